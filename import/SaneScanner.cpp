#include "import/SaneScanner.h"

#include <sane/sane.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace gmh::imports {

namespace {

constexpr size_t kLimitBytes = static_cast<size_t>(kPictureAllocationLimitMb) * 1024 * 1024;

// SANE open for the scope's lifetime.
class SaneSession {
public:
    SaneSession() { ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        if (ok_)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// An open device; a scan in progress is cancelled before it is closed.
class SaneDevice {
public:
    explicit SaneDevice(const std::string& name)
    {
        if (sane_open(name.c_str(), &handle_) != SANE_STATUS_GOOD)
            handle_ = nullptr;
    }
    ~SaneDevice()
    {
        if (handle_) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;
    SANE_Handle handle() const { return handle_; }

private:
    SANE_Handle handle_ = nullptr;
};

std::string Text(SANE_String_Const s) { return s ? std::string(s) : std::string(); }

std::vector<ScannerDevice> Devices()
{
    std::vector<ScannerDevice> devices;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    for (const SANE_Device** d = list; *d; ++d)
        devices.push_back({Text((*d)->name), Text((*d)->vendor), Text((*d)->model), Text((*d)->type)});
    return devices;
}

// One frame as the device sent it, cut to its whole lines.
struct Frame {
    SANE_Parameters p{};
    int channels = 1;
    int height = 0;
    std::vector<uint8_t> data;

    // Sample c of pixel x in line y, as 0 to 255 (1-bit samples: 1 is black).
    int sample(int x, int y, int c) const
    {
        const uint8_t* row = data.data() + static_cast<size_t>(y) * static_cast<size_t>(p.bytes_per_line);
        const size_t i = static_cast<size_t>(x) * static_cast<size_t>(channels) + static_cast<size_t>(c);
        switch (p.depth) {
        case 1: return (row[i / 8] >> (7 - i % 8)) & 1 ? 0 : 255;
        case 8: return row[i];
        default: {
            uint16_t v = 0;
            std::memcpy(&v, row + 2 * i, sizeof v);
            return v >> 8;
        }
        }
    }
};

bool PlausibleParameters(const SANE_Parameters& p, int channels)
{
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16))
        return false;
    const int64_t bits = int64_t{p.pixels_per_line} * channels * p.depth;
    return (bits + 7) / 8 <= p.bytes_per_line;
}

// Reads one frame after sane_start; the status that ended it (GOOD for a whole frame).
SANE_Status ReadFrame(SANE_Handle h, size_t alreadyRead, Frame& frame)
{
    if (sane_get_parameters(h, &frame.p) != SANE_STATUS_GOOD)
        return SANE_STATUS_INVAL;
    frame.channels = frame.p.format == SANE_FRAME_RGB ? 3 : 1;
    if (!PlausibleParameters(frame.p, frame.channels))
        return SANE_STATUS_INVAL;
    std::array<SANE_Byte, 32768> buffer{};
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(h, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return status;
        if (length < 0 || alreadyRead + frame.data.size() + static_cast<size_t>(length) > kLimitBytes)
            return SANE_STATUS_NO_MEM;
        frame.data.insert(frame.data.end(), buffer.begin(), buffer.begin() + length);
    }
    const size_t lines = frame.data.size() / static_cast<size_t>(frame.p.bytes_per_line);
    frame.height = static_cast<int>(frame.p.lines >= 0 ? std::min<size_t>(lines, static_cast<size_t>(frame.p.lines)) : lines);
    return frame.height > 0 ? SANE_STATUS_GOOD : SANE_STATUS_INVAL;
}

// The frames of one picture: one gray or color frame, or one frame for each color.
SANE_Status ReadFrames(SANE_Handle h, std::vector<Frame>& frames)
{
    size_t read = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const SANE_Status started = sane_start(h);
        if (started != SANE_STATUS_GOOD)
            return started;
        Frame frame;
        const SANE_Status status = ReadFrame(h, read, frame);
        if (status != SANE_STATUS_GOOD)
            return status;
        read += frame.data.size();
        const bool last = frame.p.last_frame || frame.p.format == SANE_FRAME_GRAY || frame.p.format == SANE_FRAME_RGB;
        frames.push_back(std::move(frame));
        if (last)
            return SANE_STATUS_GOOD;
    }
    return SANE_STATUS_GOOD;
}

// The channel a frame fills: 0 red, 1 green, 2 blue; all three for gray and color frames.
std::optional<int> SingleChannel(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_RED: return 0;
    case SANE_FRAME_GREEN: return 1;
    case SANE_FRAME_BLUE: return 2;
    default: return std::nullopt;
    }
}

bool Assemble(const std::vector<Frame>& frames, QImage& picture, PictureInfo& info)
{
    const Frame& first = frames.front();
    const int w = first.p.pixels_per_line;
    const int h = first.height;
    for (const Frame& f : frames)
        if (f.p.pixels_per_line != w || f.height != h)
            return false;
    if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > kLimitBytes)
        return false;
    QImage rgb(w, h, QImage::Format_RGB32);
    if (rgb.isNull())
        return false;
    rgb.fill(Qt::black);
    for (const Frame& f : frames) {
        const std::optional<int> only = SingleChannel(f.p.format);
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
    const bool gray = first.p.format == SANE_FRAME_GRAY;
    info = {w, h, gray ? first.p.depth : 3 * first.p.depth};
    picture = std::move(rgb);
    return true;
}

std::string& Chosen()
{
    static std::string device;
    return device;
}

} // namespace

std::vector<ScannerDevice> ListScanners()
{
    SaneSession sane;
    return sane.ok() ? Devices() : std::vector<ScannerDevice>{};
}

ScanOutcome ScanPicture(const std::string& device, QImage& picture, PictureInfo& info)
{
    SaneSession sane;
    if (!sane.ok())
        return ScanOutcome::NoScanner;
    std::string name = device;
    if (name.empty()) {
        const auto devices = Devices();
        if (devices.empty())
            return ScanOutcome::NoScanner;
        name = devices.front().name;
    }
    SaneDevice scanner(name);
    if (!scanner.handle())
        return ScanOutcome::Failed;
    std::vector<Frame> frames;
    const SANE_Status status = ReadFrames(scanner.handle(), frames);
    if (status == SANE_STATUS_CANCELLED)
        return ScanOutcome::Cancelled;
    if (status != SANE_STATUS_GOOD || frames.empty())
        return ScanOutcome::Failed;
    return Assemble(frames, picture, info) ? ScanOutcome::Scanned : ScanOutcome::Failed;
}

const std::string& ChosenScanner() { return Chosen(); }
void SetChosenScanner(const std::string& device) { Chosen() = device; }

} // namespace gmh::imports
