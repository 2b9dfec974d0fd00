#pragma once
// Scanning through SANE. SANE runs in the scanner helper (import/scanhelper/), one process for
// each call, so a changed configuration is read afresh and nothing of SANE stays open between
// calls; a backend that hangs or crashes never takes the program with it. The program waits for
// the helper's answer without blocking its windows and ends the helper when the scanner falls
// silent for too long (ScannerHelper.h): the outcome is then NotResponding.
//
// A scan reads every frame the device sends (one gray or color frame, or three one-color frames
// of a three-pass scanner) into a picture; it is handed over only when it was read whole, so a
// failed or cancelled scan leaves the caller's picture as it was. Frames that cannot be a picture
// (no width, a depth other than 1, 8 or 16, lines shorter than their pixels, frames of different
// sizes, more pixels than the import takes: PictureFitsImport) fail the scan.
#include <QImage>
#include <string>
#include <vector>

#include "import/PictureSources.h"
#include "import/ScanWire.h"
#include "import/ScannerHelper.h"

namespace gmh::imports {

// The scanners SANE finds into `devices` (none when SANE cannot start or the helper gave no
// answer), and how the wait for them ended.
HelperEnd ListScanners(std::vector<ScannerDevice>& devices);

// Scans one picture from the device (empty: the first scanner found). `picture` becomes the
// scanned picture in 32-bit RGB and `info` its size and bits per pixel (1 or 8 for gray, 16 for
// 16-bit gray, 24 or 48 for color) only when the outcome is Scanned.
ScanOutcome ScanPicture(const std::string& device, QImage& picture, PictureInfo& info);

// The scanner chosen with Select Source, for the rest of the run; empty: none chosen.
const std::string& ChosenScanner();
void SetChosenScanner(const std::string& device);

} // namespace gmh::imports
