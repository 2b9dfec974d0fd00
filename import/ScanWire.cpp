/*
 * Writes and reads the records that carry the helper's answer. The Encode functions build a
 * payload and put a header before it; ReplyReader::add cuts the incoming stream back into records,
 * judging them by their headers, and keeps the first that is not Alive. devices() and scan() parse
 * that kept payload when called and leave it unchanged, so they can be called again. Writer and
 * reader each spell out the field order: a field added or moved on one side must change on the
 * other.
 */
#include "import/ScanWire.h"

#include "platform/BinaryIO.h"

namespace gmh::imports {

namespace {

constexpr size_t kHeaderBytes = 5;
// A device as written with four empty texts: their four lengths.
constexpr size_t kSmallestDeviceBytes = 4 * sizeof(uint32_t);

// The longest payload a record of this kind may have; none for a kind the helper never sends.
std::optional<uint32_t> LongestPayload(uint8_t kind)
{
    // A byte that matches no case falls through to nullopt. Besides the picture's bytes, a scan
    // takes 8 bytes for outcome and count and 28 for each frame: 92 with three frames, within the
    // 4096 allowed.
    switch (static_cast<RecordKind>(kind)) {
    case RecordKind::Alive: return 0;
    case RecordKind::Devices: return kDeviceListLimitBytes;
    // The picture's bytes and a few fields for each of its frames.
    case RecordKind::Scan: return kScanLimitBytes + 4096;
    }
    return std::nullopt;
}

std::vector<uint8_t> Record(RecordKind kind, const std::vector<uint8_t>& payload)
{
    ByteWriter out;
    out.reserve(kHeaderBytes + payload.size());
    out.u8(static_cast<uint8_t>(kind));
    out.u32(static_cast<uint32_t>(payload.size()));
    out.bytes(payload);
    return out.take();
}

void Text(ByteWriter& out, const std::string& s)
{
    out.u32(static_cast<uint32_t>(s.size()));
    out.bytes(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

std::string Text(ByteReader& in)
{
    const auto bytes = in.take(in.u32());
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::vector<uint8_t> EncodeAlive() { return Record(RecordKind::Alive, {}); }

std::vector<uint8_t> EncodeDevices(const std::vector<ScannerDevice>& devices)
{
    ByteWriter out;
    // Holds the place of the count, which is known only after the loop has found how many devices
    // fit.
    out.u32(0);
    int32_t count = 0;
    for (const ScannerDevice& d : devices) {
        // Built apart so that a device goes in whole or not at all. The first that does not fit
        // ends the list, even if a shorter one follows.
        ByteWriter device;
        for (const std::string* s : {&d.name, &d.vendor, &d.model, &d.type})
            Text(device, *s);
        if (out.size() + device.size() > kDeviceListLimitBytes)
            break;
        out.bytes(device.data());
        ++count;
    }
    out.patchI32(0, count);
    return Record(RecordKind::Devices, out.data());
}

std::vector<uint8_t> EncodeScan(const ScanReply& reply)
{
    ByteWriter out;
    out.i32(static_cast<int32_t>(reply.outcome));
    out.u32(static_cast<uint32_t>(reply.frames.size()));
    for (const ScanFrame& f : reply.frames) {
        for (int32_t v : {f.format, int32_t{f.last}, f.bytesPerLine, f.pixelsPerLine, f.lines, f.depth})
            out.i32(v);
        out.u32(static_cast<uint32_t>(f.data.size()));
        out.bytes(f.data);
    }
    return Record(RecordKind::Scan, out.data());
}

bool ReplyReader::add(const char* bytes, size_t size)
{
    // A fault is final; bytes that come after the answer are dropped and still return true.
    if (fault_ != WireFault::None || answer_)
        return fault_ == WireFault::None;
    pending_.insert(pending_.end(), bytes, bytes + size);
    // One call may bring part of a record or several. An incomplete one stays in pending_, and its
    // header is read again on the next call.
    while (!answer_ && pending_.size() >= kHeaderBytes) {
        ByteReader header(pending_);
        const uint8_t kind = header.u8();
        const uint32_t length = header.u32();
        const std::optional<uint32_t> longest = LongestPayload(kind);
        // Judged before the payload is complete, so that an oversized length is not waited for.
        if (!longest)
            fault_ = WireFault::UnknownKind;
        else if (length > *longest)
            fault_ = WireFault::TooLong;
        if (fault_ != WireFault::None)
            return false;
        // The loop's condition keeps this subtraction from wrapping below zero.
        if (pending_.size() - kHeaderBytes < length)
            break;
        pending_.erase(pending_.begin(), pending_.begin() + kHeaderBytes);
        if (kind == static_cast<uint8_t>(RecordKind::Alive))
            continue;
        // The answer is the last record; its bytes (a whole picture) move rather than copy.
        pending_.resize(length);
        answer_ = Record{static_cast<RecordKind>(kind), std::move(pending_)};
        // A moved-from vector's content is unspecified, so it is emptied explicitly.
        pending_.clear();
    }
    return true;
}

std::optional<std::vector<ScannerDevice>> ReplyReader::devices(WireFault* fault) const
{
    WireFault ignored;
    WireFault& why = fault ? *fault : ignored;
    why = WireFault::None;
    if (!answer_ || answer_->kind != RecordKind::Devices)
        return std::nullopt;
    try {
        ByteReader in(answer_->payload);
        const uint32_t count = in.u32();
        // Keeps a huge count from reaching reserve(): with 40 bytes left, 40 / 16 = 2 devices is
        // the most.
        if (count > in.remaining() / kSmallestDeviceBytes) {
            why = WireFault::CountBeyondRecord;
            return std::nullopt;
        }
        std::vector<ScannerDevice> devices;
        devices.reserve(count);
        for (uint32_t n = count; n > 0; --n) {
            ScannerDevice d;
            for (std::string* s : {&d.name, &d.vendor, &d.model, &d.type})
                *s = Text(in);
            devices.push_back(std::move(d));
        }
        // Bytes left over are refused like a field cut short: both end at Malformed below.
        if (in.atEnd())
            return devices;
    } catch (const RuntimeError&) {
    }
    why = WireFault::Malformed;
    return std::nullopt;
}

std::optional<ScanReply> ReplyReader::scan() const
{
    if (!answer_ || answer_->kind != RecordKind::Scan)
        return std::nullopt;
    try {
        ByteReader in(answer_->payload);
        ScanReply reply;
        const int32_t outcome = in.i32();
        // Checked before the cast, so that a number beyond Failed never becomes an outcome.
        if (outcome < 0 || outcome > static_cast<int32_t>(ScanOutcome::Failed))
            return std::nullopt;
        reply.outcome = static_cast<ScanOutcome>(outcome);
        const uint32_t count = in.u32();
        if (count > kMostScanFrames)
            return std::nullopt;
        for (uint32_t n = count; n > 0; --n) {
            ScanFrame f;
            f.format = in.i32();
            f.last = in.i32() != 0;
            f.bytesPerLine = in.i32();
            f.pixelsPerLine = in.i32();
            f.lines = in.i32();
            f.depth = in.i32();
            const auto data = in.take(in.u32());
            f.data.assign(data.begin(), data.end());
            reply.frames.push_back(std::move(f));
        }
        return in.atEnd() ? std::optional(std::move(reply)) : std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace gmh::imports
