// Snapshot files of the grid and of the line array (formats in engine/Engine.h).
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineStore.h"
#include "platform/BinaryIO.h"
#include "platform/FileIO.h"

namespace gmh {

using engine::ChartStore;
using engine::registeredChart;

namespace {

constexpr uint8_t kGridMagic[8] = {'G', 'M', 'H', 'S', 'N', 'A', 'P', 'G'};
constexpr uint8_t kLinesMagic[8] = {'G', 'M', 'H', 'S', 'N', 'A', 'P', 'L'};
constexpr uint32_t kSnapshotVersion = 1;
constexpr size_t kHeaderBytes = 24;
constexpr uint32_t kCellBytes = sizeof(SymbolCell);
constexpr uint32_t kLineBytes = sizeof(LineRecord);

// A kind of snapshot file: its magic, its record size and the most records it can hold (the
// cells of the largest grid, the slots of the largest line array). A longer file is refused
// before it is read, so that a damaged or foreign file in the data folder never fills memory.
struct Kind {
    const uint8_t (&magic)[8];
    uint32_t recordBytes;
    uint64_t mostRecords;

    uint64_t mostBytes() const { return kHeaderBytes + mostRecords * recordBytes; }
};
constexpr Kind kGrid{kGridMagic, kCellBytes, uint64_t{engine::kMaxGridSide} * engine::kMaxGridSide};
constexpr Kind kLines{kLinesMagic, kLineBytes, uint64_t{engine::kMaxLineCapacity} + 1};

void writeHeader(ByteWriter& out, const uint8_t (&magic)[8], int32_t a, int32_t b, uint32_t recordBytes)
{
    out.bytes(magic);
    out.u32(kSnapshotVersion);
    out.i32(a);
    out.i32(b);
    out.u32(recordBytes);
}

struct Header {
    int32_t a = 0;
    int32_t b = 0;
};

// Reads and checks the header: the magic, version and record size of this kind of snapshot.
int32_t readHeader(ByteReader& in, const Kind& kind, Header& h)
{
    if (in.size() < kHeaderBytes) {
        const auto start = in.take(std::min(in.size(), sizeof kind.magic));
        return std::equal(start.begin(), start.end(), kind.magic) ? kSnapshotMismatch : kSnapshotForeign;
    }
    const auto seen = in.take(sizeof kind.magic);
    if (!std::equal(seen.begin(), seen.end(), kind.magic) || in.u32() != kSnapshotVersion)
        return kSnapshotForeign;
    h.a = in.i32();
    h.b = in.i32();
    if (in.u32() != kind.recordBytes)
        return kSnapshotForeign;
    return kSnapshotDone;
}

void write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, int32_t& status)
{
    try {
        WriteFileAtomically(path, bytes, Flush::No);
        status = kSnapshotDone;
    } catch (const std::exception&) {
        status = kSnapshotFileError;
    }
}

bool read(const std::filesystem::path& path, const Kind& kind, std::vector<uint8_t>& bytes, int32_t& status)
{
    try {
        bytes = ReadWholeFile(path, kind.mostBytes());
        return true;
    } catch (const FileTooLarge&) {
        status = kSnapshotMismatch;
        return false;
    } catch (const std::exception&) {
        status = kSnapshotFileError;
        return false;
    }
}

void writePoint(ByteWriter& out, const CellPoint& p)
{
    out.i32(p.column);
    out.i32(p.row);
    out.u8(p.anchor);
    out.zeros(3);
}

CellPoint readPoint(ByteReader& in)
{
    CellPoint p;
    p.column = in.i32();
    p.row = in.i32();
    p.anchor = in.u8();
    in.skip(3);
    return p;
}

// The snapshot file read and its header checked; the records start at kHeaderBytes.
int32_t readSnapshot(const std::filesystem::path& path, const Kind& kind, std::vector<uint8_t>& bytes, Header& h)
{
    int32_t status = kSnapshotDone;
    if (!read(path, kind, bytes, status))
        return status;
    ByteReader in(bytes);
    return readHeader(in, kind, h);
}

// The registered chart, with the snapshot file read and its header checked; nullptr with the
// status set when any of it fails.
ChartStore* openSnapshot(int32_t handle, const std::filesystem::path& path, const Kind& kind,
                         std::vector<uint8_t>& bytes, Header& h, int32_t& status)
{
    ChartStore* store = registeredChart(handle);
    if (!store) {
        status = kSnapshotNoChart;
        return nullptr;
    }
    status = readSnapshot(path, kind, bytes, h);
    return status == kSnapshotDone ? store : nullptr;
}

// Whether a grid snapshot fits a grid of the given size exactly.
bool gridFits(const Header& h, const std::vector<uint8_t>& bytes, int32_t width, int32_t height)
{
    return width >= 0 && height >= 0 && h.a == width && h.b == height &&
           bytes.size() - kHeaderBytes == static_cast<size_t>(width) * static_cast<size_t>(height) * kCellBytes;
}

// Whether a line snapshot fits an array of `slots` lines (wide: a capacity of the largest Long
// has one slot more than a Long holds).
bool linesFit(const Header& h, const std::vector<uint8_t>& bytes, int64_t slots)
{
    return h.a >= 0 && h.a <= slots && h.b == 0 && bytes.size() - kHeaderBytes == static_cast<size_t>(h.a) * kLineBytes;
}

// Whether every cell has a shape 0 to 7 and parts naming entries the key holds.
bool cellsFit(const std::vector<uint8_t>& bytes, const SnapshotContents& contents)
{
    constexpr uint8_t kLastShape = 7;
    for (size_t at = kHeaderBytes; at + kCellBytes <= bytes.size(); at += kCellBytes) {
        if (bytes[at] > kLastShape)
            return false;
        for (size_t p = 1; p < kCellBytes; ++p)
            if (bytes[at + p] > contents.symbolEntries)
                return false;
    }
    return true;
}

bool endOnGrid(const CellPoint& p, const SnapshotContents& contents)
{
    return p.column >= 0 && p.row >= 0 && p.column <= contents.width && p.row <= contents.height;
}

// Whether the lines in use name line entries the key holds and lie on the grid.
bool lineRecordsFit(const Header& h, const std::vector<uint8_t>& bytes, const SnapshotContents& contents)
{
    if (contents.lineCount < 0)
        return true;
    if (contents.lineCount >= h.a)
        return false;
    ByteReader in(bytes);
    in.seek(kHeaderBytes);
    for (int32_t i = 0; i <= contents.lineCount; ++i) {
        LineRecord l;
        l.start = readPoint(in);
        l.end = readPoint(in);
        l.keyLine = in.i32();
        if (l.keyLine < 0 || l.keyLine > contents.upperLineEntry || !endOnGrid(l.start, contents) ||
            !endOnGrid(l.end, contents))
            return false;
    }
    return true;
}

} // namespace

void pbTakeSnapshotArray(int32_t handle, const std::filesystem::path& path, int32_t& status)
{
    const ChartStore* store = registeredChart(handle);
    if (!store) {
        status = kSnapshotNoChart;
        return;
    }
    ByteWriter out;
    const auto cells = store->cells();
    out.reserve(kHeaderBytes + cells.size_bytes());
    writeHeader(out, kGridMagic, store->width(), store->height(), kCellBytes);
    // A symbol cell is five single bytes: its memory image is its file form.
    out.bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(cells.data()), cells.size_bytes()));
    write(path, out.data(), status);
}

void pbRestoreSnapshotArray(int32_t handle, const std::filesystem::path& path, int32_t& status)
{
    std::vector<uint8_t> bytes;
    Header h;
    ChartStore* store = openSnapshot(handle, path, kGrid, bytes, h, status);
    if (!store)
        return;
    auto cells = store->cells();
    if (!gridFits(h, bytes, store->width(), store->height())) {
        status = kSnapshotMismatch;
        return;
    }
    std::copy_n(bytes.begin() + kHeaderBytes, cells.size_bytes(), reinterpret_cast<uint8_t*>(cells.data()));
    status = kSnapshotDone;
}

void pbTakeSnapshotLines(int32_t handle, const std::filesystem::path& path, int32_t& status)
{
    const ChartStore* store = registeredChart(handle);
    if (!store) {
        status = kSnapshotNoChart;
        return;
    }
    ByteWriter out;
    out.reserve(kHeaderBytes + static_cast<size_t>(store->lineSlots()) * kLineBytes);
    writeHeader(out, kLinesMagic, store->lineSlots(), 0, kLineBytes);
    for (const LineRecord& l : store->lines()) {
        writePoint(out, l.start);
        writePoint(out, l.end);
        out.i32(l.keyLine);
    }
    write(path, out.data(), status);
}

void pbRestoreSnapshotLines(int32_t handle, const std::filesystem::path& path, int32_t& status)
{
    std::vector<uint8_t> bytes;
    Header h;
    ChartStore* store = openSnapshot(handle, path, kLines, bytes, h, status);
    if (!store)
        return;
    if (!linesFit(h, bytes, store->lineSlots())) {
        status = kSnapshotMismatch;
        return;
    }
    ByteReader in(bytes);
    in.seek(kHeaderBytes);
    auto lines = store->lines();
    std::vector<LineRecord> restored(lines.size());
    for (int32_t i = 0; i < h.a; ++i) {
        LineRecord& l = restored[static_cast<size_t>(i)];
        l.start = readPoint(in);
        l.end = readPoint(in);
        l.keyLine = in.i32();
    }
    std::copy(restored.begin(), restored.end(), lines.begin());
    status = kSnapshotDone;
}

void pbCheckSnapshotArray(const std::filesystem::path& path, int32_t width, int32_t height, int32_t& status,
                          const SnapshotContents& contents)
{
    std::vector<uint8_t> bytes;
    Header h;
    status = readSnapshot(path, kGrid, bytes, h);
    if (status == kSnapshotDone && !(gridFits(h, bytes, width, height) && cellsFit(bytes, contents)))
        status = kSnapshotMismatch;
}

void pbCheckSnapshotLines(const std::filesystem::path& path, int32_t lineCapacity, int32_t& status,
                          const SnapshotContents& contents)
{
    std::vector<uint8_t> bytes;
    Header h;
    status = readSnapshot(path, kLines, bytes, h);
    if (status == kSnapshotDone && !(linesFit(h, bytes, int64_t{lineCapacity} + 1) && lineRecordsFit(h, bytes, contents)))
        status = kSnapshotMismatch;
}

} // namespace gmh
