#pragma once
// Scanning through SANE. Each call opens SANE for its own duration (so a changed configuration is
// read afresh) and closes it again before it returns; nothing of SANE stays open between calls.
//
// A scan reads every frame the device sends (one gray or color frame, or three one-color frames
// of a three-pass scanner) into a picture; it is handed over only when it was read whole, so a
// failed or cancelled scan leaves the caller's picture as it was. Frames that cannot be a picture
// (no width, a depth other than 1, 8 or 16, lines shorter than their pixels, frames of different
// sizes, more than the picture allocation limit) fail the scan.
#include <QImage>
#include <string>
#include <vector>

#include "import/PictureSources.h"

namespace gmh::imports {

struct ScannerDevice {
    std::string name;    // what sane_open takes
    std::string vendor, model, type;
};

// The scanners SANE finds; none when SANE cannot start.
std::vector<ScannerDevice> ListScanners();

enum class ScanOutcome { Scanned, NoScanner, Cancelled, Failed };

// Scans one picture from the device (empty: the first scanner found). `picture` becomes the
// scanned picture in 32-bit RGB and `info` its size and bits per pixel (1 or 8 for gray, 16 for
// 16-bit gray, 24 or 48 for color) only when the outcome is Scanned.
ScanOutcome ScanPicture(const std::string& device, QImage& picture, PictureInfo& info);

// The scanner chosen with Select Source, for the rest of the run; empty: none chosen.
const std::string& ChosenScanner();
void SetChosenScanner(const std::string& device);

} // namespace gmh::imports
