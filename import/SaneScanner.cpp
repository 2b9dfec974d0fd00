/*
 * Turns the scanner helper's answer into a device list or a picture. A scan passes three gates:
 * how the wait for the helper ended, the outcome the helper reported, and whether the frames agree
 * on a size the import takes. Their samples are then merged into one 32-bit image, which reaches
 * the caller only after the last check. The chosen scanner is one string for the whole process;
 * ScanPicture does not consult it, so the caller passes the device.
 */
#include "import/SaneScanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "import/ScannerHelper.h"

namespace gmh::imports {

namespace {

// Ties the wire's byte limit to the import's allocation limit, so that changing one alone stops
// the build.
static_assert(kScanLimitBytes == static_cast<uint32_t>(kPictureAllocationLimitMb) * 1024 * 1024);

enum FrameFormat { kGray = 0, kRgb = 1, kRed = 2, kGreen = 3, kBlue = 4 };

// A frame the helper sent, cut to its whole lines.
struct Frame {
    // Borrowed, not copied: the ScanFrame must outlive this Frame.
    const ScanFrame& sent;
    int channels = 1;
    int height = 0;

    // Sample c of pixel x in line y, as 0 to 255 (1-bit samples: 1 is black).
    int sample(int x, int y, int c) const
    {
        const uint8_t* row = sent.data.data() + static_cast<size_t>(y) * static_cast<size_t>(sent.bytesPerLine);
        const size_t i = static_cast<size_t>(x) * static_cast<size_t>(channels) + static_cast<size_t>(c);
        switch (sent.depth) {
        // The leftmost pixel is the highest bit: gray pixel 10 is bit 5 of byte 1.
        case 1: return (row[i / 8] >> (7 - i % 8)) & 1 ? 0 : 255;
        case 8: return row[i];
        default: {
            uint16_t v = 0;
            // Copied out because the row need not be aligned for a uint16_t. The value is taken in
            // the machine's own byte order, and 0xABCD gives 0xAB.
            std::memcpy(&v, row + 2 * i, sizeof v);
            return v >> 8;
        }
        }
    }
};

// The frame when its parameters can describe a picture and it holds at least one whole line.
std::optional<Frame> CheckedFrame(const ScanFrame& f)
{
    if (f.format < kGray || f.format > kBlue)
        return std::nullopt;
    Frame frame{f, f.format == kRgb ? 3 : 1, 0};
    if (f.pixelsPerLine <= 0 || f.bytesPerLine <= 0 || (f.depth != 1 && f.depth != 8 && f.depth != 16))
        return std::nullopt;
    // Counted in 64 bits, as a large width times 3 channels times 16 bits would overflow an int.
    // Ten 1-bit gray pixels need (10 + 7) / 8 = 2 bytes.
    const int64_t bits = int64_t{f.pixelsPerLine} * frame.channels * f.depth;
    if ((bits + 7) / 8 > f.bytesPerLine)
        return std::nullopt;
    const size_t lines = f.data.size() / static_cast<size_t>(f.bytesPerLine);
    // The bytes received bound the height whatever the frame declares: 1050 bytes at 100 a line
    // make 10 lines, or 8 when it declares 8; a negative count leaves it at 10.
    frame.height = static_cast<int>(f.lines >= 0 ? std::min<size_t>(lines, static_cast<size_t>(f.lines)) : lines);
    return frame.height > 0 ? std::optional(frame) : std::nullopt;
}

// The channel a frame fills: 0 red, 1 green, 2 blue; all three for gray and color frames.
std::optional<int> SingleChannel(int32_t format)
{
    switch (format) {
    case kRed: return 0;
    case kGreen: return 1;
    case kBlue: return 2;
    default: return std::nullopt;
    }
}

bool Assemble(const std::vector<ScanFrame>& sent, QImage& picture, PictureInfo& info)
{
    std::vector<Frame> frames;
    for (const ScanFrame& f : sent) {
        const auto frame = CheckedFrame(f);
        if (!frame)
            return false;
        frames.push_back(*frame);
    }
    if (frames.empty())
        return false;
    const Frame& first = frames.front();
    const int w = first.sent.pixelsPerLine;
    const int h = first.height;
    for (const Frame& f : frames)
        if (f.sent.pixelsPerLine != w || f.height != h)
            return false;
    if (!PictureFitsImport(w, h))
        return false;
    QImage rgb(w, h, QImage::Format_RGB32);
    if (rgb.isNull())
        return false;
    // One-color frames each replace one channel and keep the other two, so red, green and blue may
    // come in any order; a channel that no frame fills stays 0.
    rgb.fill(Qt::black);
    for (const Frame& f : frames) {
        const std::optional<int> only = SingleChannel(f.sent.format);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < w; ++x) {
                std::array<int, 3> c{qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
                if (only)
                    c[static_cast<size_t>(*only)] = f.sample(x, y, 0);
                else
                    for (int k = 0; k < 3; ++k)
                        c[static_cast<size_t>(k)] = f.sample(x, y, f.channels == 3 ? k : 0);
                line[x] = qRgb(c[0], c[1], c[2]);
            }
        }
    }
    const bool gray = first.sent.format == kGray;
    info = {w, h, gray ? first.sent.depth : 3 * first.sent.depth};
    picture = std::move(rgb);
    return true;
}

std::string& Chosen()
{
    static std::string device;
    return device;
}

} // namespace

HelperEnd ListScanners(std::vector<ScannerDevice>& devices)
{
    ReplyReader reply;
    const HelperEnd end = RunScannerHelper({"list"}, reply);
    // Replaces the caller's list even on failure, so no devices of an earlier call remain.
    devices = reply.devices().value_or(std::vector<ScannerDevice>{});
    return end;
}

ScanOutcome ScanPicture(const std::string& device, QImage& picture, PictureInfo& info)
{
    ReplyReader reply;
    switch (RunScannerHelper({"scan", QString::fromStdString(device)}, reply)) {
    case HelperEnd::Silent: return ScanOutcome::NotResponding;
    case HelperEnd::Cancelled: return ScanOutcome::Cancelled;
    case HelperEnd::Failed: return ScanOutcome::Failed;
    case HelperEnd::NotStarted: return ScanOutcome::HelperNotStarted;
    case HelperEnd::Answered: break;
    }
    const std::optional<ScanReply> scan = reply.scan();
    if (!scan)
        return ScanOutcome::Failed;
    if (scan->outcome != ScanOutcome::Scanned)
        return scan->outcome;
    // A reply of Scanned without frames also ends as Failed, since Assemble refuses an empty list.
    return Assemble(scan->frames, picture, info) ? ScanOutcome::Scanned : ScanOutcome::Failed;
}

const std::string& ChosenScanner() { return Chosen(); }
void SetChosenScanner(const std::string& device) { Chosen() = device; }

} // namespace gmh::imports
