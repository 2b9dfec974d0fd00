#pragma once
// What the scanner helper (import/scanhelper/) tells the program over its standard output. The
// helper runs SANE in a process of its own; the program reads its answer as untrusted bytes.
//
// The answer is a stream of records: a kind byte, a 32-bit little-endian payload length, the
// payload. Alive records (no payload) come after every backend call of a scan that returned, so
// that the program can tell a slow scanner from one that hangs; the last record is the answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gmh::imports {

struct ScannerDevice {
    std::string name;    // what sane_open takes
    std::string vendor, model, type;

    friend bool operator==(const ScannerDevice&, const ScannerDevice&) = default;
};

// The helper sends Scanned to Failed; NotResponding and HelperNotStarted are the program's own.
enum class ScanOutcome { Scanned, NoScanner, Cancelled, Failed, NotResponding, HelperNotStarted };

// One frame as the device sent it: SANE's parameters and the bytes read. `format` is SANE's frame
// code (0 gray, 1 RGB, 2 red, 3 green, 4 blue).
struct ScanFrame {
    int32_t format = 0;
    bool last = true;
    int32_t bytesPerLine = 0;
    int32_t pixelsPerLine = 0;
    int32_t lines = 0;   // negative: unknown until the end of the frame
    int32_t depth = 0;
    std::vector<uint8_t> data;

    friend bool operator==(const ScanFrame&, const ScanFrame&) = default;
};

struct ScanReply {
    ScanOutcome outcome = ScanOutcome::Failed;
    std::vector<ScanFrame> frames;   // only when Scanned

    friend bool operator==(const ScanReply&, const ScanReply&) = default;
};

enum class RecordKind : uint8_t { Alive = 'a', Devices = 'd', Scan = 's' };

// The most frames one scan delivers: a picture is one gray or color frame, or one frame for each of
// red, green and blue. The reader refuses a scan that counts more, before reading any frame.
inline constexpr uint32_t kMostScanFrames = 3;
// The largest picture a scan may deliver, in bytes, over all its frames.
inline constexpr uint32_t kScanLimitBytes = 256u * 1024 * 1024;
// The longest device list, in bytes as sent: a few hundred devices of a few hundred bytes each
// (a device's name, vendor, model and type are short texts). The reader refuses a longer list
// from its header, before collecting its bytes; the writer leaves out the devices past it.
inline constexpr uint32_t kDeviceListLimitBytes = 256u * 1024;

// Why the helper's bytes were refused.
enum class WireFault {
    None,
    UnknownKind,        // a record of a kind the helper never sends
    TooLong,            // a record longer than one of its kind may be (an Alive record has no payload)
    CountBeyondRecord,  // more items than the record's bytes left could hold, however short each
    Malformed,          // a field cut short, bytes after the last item, a value the helper never sends
};

std::vector<uint8_t> EncodeAlive();
// The devices in order, as many as fit kDeviceListLimitBytes.
std::vector<uint8_t> EncodeDevices(const std::vector<ScannerDevice>& devices);
std::vector<uint8_t> EncodeScan(const ScanReply& reply);

// Collects the helper's bytes as they come and keeps the first record that is not Alive.
class ReplyReader {
public:
    // Takes more bytes; false once the stream cannot be an answer (an unknown kind, a record
    // longer than any answer may be).
    bool add(const char* bytes, size_t size);
    // Why add() refused the stream; None while it has not.
    WireFault fault() const { return fault_; }
    bool answered() const { return answer_.has_value(); }
    // The answer, when it is one of this kind and well formed. `fault`, when given, says why an
    // answer of this kind was refused (None when there is a list, or no answer of this kind).
    std::optional<std::vector<ScannerDevice>> devices(WireFault* fault = nullptr) const;
    std::optional<ScanReply> scan() const;

private:
    std::vector<uint8_t> pending_;
    WireFault fault_ = WireFault::None;
    struct Record {
        RecordKind kind;
        std::vector<uint8_t> payload;
    };
    std::optional<Record> answer_;
};

} // namespace gmh::imports
