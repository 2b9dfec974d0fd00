// The scanner helper's answer as the program reads it from the pipe. The input's first byte says
// how many of the bytes after it are piece sizes (0 to 7); the rest is the stream, handed to one
// reader in pieces of those sizes in turn, as a pipe delivers them, and to another whole. The two
// must agree, and an answer must be the record after the stream's leading Alive records, and
// read again as itself once written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "import/ScanWire.h"

using namespace gmh;
using namespace gmh::fuzz;
using namespace gmh::imports;

namespace {

bool Add(ReplyReader& reader, std::span<const uint8_t> bytes)
{
    return reader.add(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Reads the stream in pieces of the given sizes, in turn; a piece of 0 is a read that brought
// nothing. A refused stream stays refused and an answer stays the answer, whatever comes after.
bool AddInPieces(ReplyReader& reader, std::span<const uint8_t> stream, std::span<const uint8_t> sizes)
{
    const bool progress = std::any_of(sizes.begin(), sizes.end(), [](uint8_t s) { return s > 0; });
    if (!progress)
        return Add(reader, stream);
    bool ok = true;
    for (size_t at = 0, turn = 0; at < stream.size(); ++turn) {
        const size_t piece = std::min<size_t>(sizes[turn % sizes.size()], stream.size() - at);
        const bool answered = reader.answered();
        const bool added = Add(reader, stream.subspan(at, piece));
        FuzzCheck(ok || !added, "a refused stream was taken up again");
        FuzzCheck(!answered || (added && reader.answered()), "an answer was lost to the bytes after it");
        ok = added;
        at += piece;
    }
    return ok;
}

// The offset of the first record that is not an empty Alive record.
size_t AfterAlive(std::span<const uint8_t> stream)
{
    const std::vector<uint8_t> alive = EncodeAlive();
    size_t at = 0;
    while (stream.size() - at >= alive.size() &&
           std::equal(alive.begin(), alive.end(), stream.begin() + static_cast<long>(at)))
        at += alive.size();
    return at;
}

void CheckAnswer(const ReplyReader& reader, std::span<const uint8_t> stream)
{
    const size_t at = AfterAlive(stream);
    FuzzCheck(at < stream.size(), "an answer came from Alive records alone");
    const uint8_t kind = stream[at];
    WireFault listFault = WireFault::None;
    const auto devices = reader.devices(&listFault);
    FuzzCheck((listFault != WireFault::None) == (kind == static_cast<uint8_t>(RecordKind::Devices) && !devices),
              "a list was refused without a reason, or a reason given where none was refused");
    if (devices) {
        FuzzCheck(kind == static_cast<uint8_t>(RecordKind::Devices), "a list was read from a record of another kind");
        // A list has one way to be written: written again, it is the record that was read.
        const std::vector<uint8_t> record = EncodeDevices(*devices);
        FuzzCheck(stream.size() - at >= record.size() &&
                      std::equal(record.begin(), record.end(), stream.begin() + static_cast<long>(at)),
                  "the list read is not the record sent");
        ReplyReader again;
        FuzzCheck(Add(again, record) && again.devices() == devices, "a list written back reads otherwise");
    }
    if (const auto scan = reader.scan()) {
        FuzzCheck(kind == static_cast<uint8_t>(RecordKind::Scan), "a scan was read from a record of another kind");
        FuzzCheck(scan->outcome <= ScanOutcome::Failed, "the helper gave an outcome that only the program gives");
        size_t bytes = 0;
        for (const ScanFrame& f : scan->frames)
            bytes += f.data.size();
        FuzzCheck(bytes <= stream.size() - at, "a scan holds more bytes than were sent");
        ReplyReader again;
        FuzzCheck(Add(again, EncodeScan(*scan)) && again.scan() == scan, "a scan written back reads otherwise");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const uint8_t> input(data, size);
    const size_t count = std::min<size_t>(input[0] % 8, size - 1);
    const std::span<const uint8_t> sizes = input.subspan(1, count);
    const std::span<const uint8_t> stream = input.subspan(1 + count);

    ReplyReader whole;
    const bool wholeOk = Add(whole, stream);
    ReplyReader pieces;
    const bool piecesOk = AddInPieces(pieces, stream, sizes);
    FuzzCheck(wholeOk == piecesOk, "the stream is refused read whole but not in pieces, or the other way");
    FuzzCheck(wholeOk == (whole.fault() == WireFault::None), "a stream was refused without a reason, or the other way");
    FuzzCheck(whole.fault() == pieces.fault(), "the stream is refused for one reason whole, another in pieces");
    FuzzCheck(whole.answered() == pieces.answered(), "the stream answers whole but not in pieces, or the other way");
    FuzzCheck(whole.devices() == pieces.devices(), "the list read whole differs from the list read in pieces");
    FuzzCheck(whole.scan() == pieces.scan(), "the scan read whole differs from the scan read in pieces");
    FuzzCheck(!whole.devices() || !whole.scan(), "one answer read as a list and as a scan");
    if (whole.answered())
        CheckAnswer(whole, stream);
    else
        FuzzCheck(!whole.devices() && !whole.scan(), "an answer was read before the stream answered");
    return 0;
}
