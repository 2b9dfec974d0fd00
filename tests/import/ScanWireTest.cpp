// The scanner helper's answer as the program reads it: whatever the helper's bytes are, the
// reader gives the answer that was sent, or none; it never reads past what it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "import/ScanWire.h"
#include "platform/BinaryIO.h"

using namespace gmh::imports;

namespace gmh::imports {
void PrintTo(WireFault fault, std::ostream* os)
{
    static const char* const names[] = {"None", "UnknownKind", "TooLong", "CountBeyondRecord", "Malformed"};
    *os << names[static_cast<int>(fault)];
}
} // namespace gmh::imports

namespace {

ScanReply TwoFrames()
{
    ScanReply reply{ScanOutcome::Scanned, {}};
    reply.frames.push_back({2, false, 3, 3, 1, 8, {1, 2, 3}});
    reply.frames.push_back({3, true, 4, 3, -1, 8, {4, 5, 6, 7}});
    return reply;
}

std::vector<uint8_t> Stream(const std::vector<uint8_t>& answer)
{
    std::vector<uint8_t> bytes = EncodeAlive();
    const auto alive = EncodeAlive();
    bytes.insert(bytes.end(), alive.begin(), alive.end());
    bytes.insert(bytes.end(), answer.begin(), answer.end());
    return bytes;
}

bool Add(ReplyReader& reader, const std::vector<uint8_t>& bytes)
{
    return reader.add(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A Devices record laid out by hand: its header, declaring `length` payload bytes, and `payload`.
std::vector<uint8_t> ListRecord(uint32_t length, const std::vector<uint8_t>& payload)
{
    gmh::ByteWriter record;
    record.u8('d');
    record.u32(length);
    record.bytes(payload);
    return record.take();
}

// `count`, then the devices' texts, each a length and its bytes.
std::vector<uint8_t> ListRecord(uint32_t count, const std::vector<ScannerDevice>& devices)
{
    gmh::ByteWriter payload;
    payload.u32(count);
    for (const ScannerDevice& d : devices)
        for (const std::string* s : {&d.name, &d.vendor, &d.model, &d.type}) {
            payload.u32(static_cast<uint32_t>(s->size()));
            payload.bytes(std::span(reinterpret_cast<const uint8_t*>(s->data()), s->size()));
        }
    return ListRecord(static_cast<uint32_t>(payload.size()), payload.data());
}

std::vector<uint8_t> ListRecord(const std::vector<ScannerDevice>& devices)
{
    return ListRecord(static_cast<uint32_t>(devices.size()), devices);
}

// A count of 0xFFFFFFFF and `zeros` bytes after it.
std::vector<uint8_t> AllOnesCount(size_t zeros)
{
    std::vector<uint8_t> payload(4 + zeros, 0);
    std::fill_n(payload.begin(), 4, 0xFF);
    return payload;
}

// Devices of 512 bytes each as written, the last one longer, whose list's payload is `bytes` long.
std::vector<ScannerDevice> DevicesFilling(size_t bytes)
{
    const ScannerDevice base{"", "Noname", "frontend-tester", "flatbed scanner"};
    const size_t fixed = 16 + base.vendor.size() + base.model.size() + base.type.size();
    std::vector<ScannerDevice> devices;
    for (size_t left = bytes - 4; left > 0;) {
        const size_t size = left >= 1024 ? 512 : left;
        devices.push_back(base);
        devices.back().name = "test:" + std::string(size - fixed - 5, 'n');
        left -= size;
    }
    return devices;
}

TEST(ScanWire, TheAnswerArrivesWholeInAnyPieces)
{
    const auto bytes = Stream(EncodeScan(TwoFrames()));
    for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, bytes.size()}) {
        ReplyReader reader;
        for (size_t at = 0; at < bytes.size(); at += piece) {
            EXPECT_FALSE(reader.answered()) << piece;
            ASSERT_TRUE(reader.add(reinterpret_cast<const char*>(bytes.data()) + at, std::min(piece, bytes.size() - at)));
        }
        ASSERT_TRUE(reader.answered()) << piece;
        const auto scan = reader.scan();
        ASSERT_TRUE(scan) << piece;
        EXPECT_EQ(scan->outcome, ScanOutcome::Scanned);
        ASSERT_EQ(scan->frames.size(), 2u);
        EXPECT_EQ(scan->frames[1].data, (std::vector<uint8_t>{4, 5, 6, 7}));
        EXPECT_EQ(scan->frames[1].lines, -1);
        EXPECT_FALSE(scan->frames[0].last);
        EXPECT_FALSE(reader.devices()) << "a scan answer is no list";
    }
    ReplyReader list;
    ASSERT_TRUE(Add(list, Stream(EncodeDevices({{"test:0", "Noname", "frontend-tester", "virtual device"}}))));
    ASSERT_TRUE(list.devices());
    EXPECT_EQ(list.devices()->front().model, "frontend-tester");
}

TEST(ScanWire, ACutOrDamagedAnswerIsNoAnswerOrAWellFormedOne)
{
    for (const auto& answer : {EncodeScan(TwoFrames()), EncodeDevices({{"a", "b", "c", "d"}, {"e", "f", "g", "h"}})}) {
        for (size_t cut = 0; cut < answer.size(); ++cut) {
            ReplyReader reader;
            Add(reader, std::vector<uint8_t>(answer.begin(), answer.begin() + static_cast<long>(cut)));
            EXPECT_FALSE(reader.answered()) << cut;
        }
        for (size_t at = 0; at < answer.size(); ++at)
            for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
                auto damaged = answer;
                damaged[at] ^= flip;
                ReplyReader reader;
                Add(reader, damaged);
                // Reading it must not go past its end, whatever the counts and lengths say.
                if (const auto scan = reader.scan()) {
                    for (const ScanFrame& f : scan->frames)
                        EXPECT_LE(f.data.size(), answer.size());
                }
                if (const auto devices = reader.devices()) {
                    EXPECT_LE(devices->size(), answer.size());
                }
            }
    }
}

TEST(ScanWire, AStreamThatCannotBeAnAnswerIsRefusedAtOnce)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        WireFault fault;
    };
    const Case cases[] = {
        {"unknown kind", {'x', 0, 0, 0, 0}, WireFault::UnknownKind},
        {"alive with a payload", {'a', 1, 0, 0, 0, 0}, WireFault::TooLong},
        {"longer than any picture", {'s', 0xFF, 0xFF, 0xFF, 0x7F}, WireFault::TooLong},
    };
    for (const Case& c : cases) {
        ReplyReader reader;
        EXPECT_FALSE(Add(reader, c.bytes)) << c.what;
        EXPECT_FALSE(reader.answered()) << c.what;
        EXPECT_EQ(reader.fault(), c.fault) << c.what;
    }
}

// A device list is small: a list longer than any list can be is refused from its header, before
// its bytes are collected, and a count is held against the bytes left before any device is made.
TEST(ScanWire, ADeviceListIsBoundedAndItsCountHeldAgainstItsBytes)
{
    const std::vector<ScannerDevice> two{{"a", "b", "c", "d"}, {"e", "f", "g", "h"}};
    const std::vector<ScannerDevice> mostEmpty((kDeviceListLimitBytes - 4) / 16);
    const std::vector<ScannerDevice> atTheBound = DevicesFilling(kDeviceListLimitBytes);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        WireFault fault;
        std::optional<std::vector<ScannerDevice>> list;
    };
    const Case cases[] = {
        {"a count larger than the bytes left", ListRecord(3, two), WireFault::CountBeyondRecord, std::nullopt},
        {"a count of 0xFFFFFFFF in 16 bytes", ListRecord(16, AllOnesCount(12)), WireFault::CountBeyondRecord,
         std::nullopt},
        {"a count of 0xFFFFFFFF in a list at the bound",
         ListRecord(kDeviceListLimitBytes, AllOnesCount(kDeviceListLimitBytes - 4)), WireFault::CountBeyondRecord,
         std::nullopt},
        {"a list one byte over the bound", ListRecord(DevicesFilling(kDeviceListLimitBytes + 1)), WireFault::TooLong,
         std::nullopt},
        {"a list of 1 MB", ListRecord(DevicesFilling(1024 * 1024)), WireFault::TooLong, std::nullopt},
        {"the header of a list as long as a scan", ListRecord(kScanLimitBytes, AllOnesCount(12)), WireFault::TooLong,
         std::nullopt},
        {"a list at the bound", ListRecord(atTheBound), WireFault::None, atTheBound},
        {"as many empty devices as the bound holds", ListRecord(mostEmpty), WireFault::None, mostEmpty},
    };
    for (const Case& c : cases) {
        ReplyReader reader;
        const bool added = Add(reader, c.bytes);
        EXPECT_EQ(added, c.fault != WireFault::TooLong) << c.what;
        WireFault listFault = WireFault::Malformed;
        const auto list = reader.devices(&listFault);
        EXPECT_EQ(added ? listFault : reader.fault(), c.fault) << c.what;
        EXPECT_TRUE(list == c.list) << c.what;
    }
}

// The helper's list is one the program takes: the devices past the bound are left out.
TEST(ScanWire, TheHelperLeavesOutTheDevicesPastTheBound)
{
    std::vector<ScannerDevice> devices = DevicesFilling(kDeviceListLimitBytes);
    const std::vector<ScannerDevice> fitting = devices;
    devices.push_back({"test:1", "", "", ""});
    devices.push_back({"", "", "", ""});
    ReplyReader reader;
    ASSERT_TRUE(Add(reader, EncodeDevices(devices)));
    EXPECT_TRUE(reader.devices() == fitting);
}

// A scan is at most three frames, as the helper sends them; a scan counting more is refused before
// any frame is read, so that a record of many empty frames builds none of them.
TEST(ScanWire, AScanOfMoreFramesThanAPictureHasIsRefused)
{
    ScanReply three{ScanOutcome::Scanned, {}};
    for (int32_t format : {2, 3, 4})
        three.frames.push_back({format, format == 4, 2, 2, 1, 8, {9, 9}});
    ScanReply four = three;
    four.frames.push_back(four.frames.back());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<ScanReply> reply;
    };
    const Case cases[] = {
        {"red, green and blue", EncodeScan(three), three},
        {"a fourth frame", EncodeScan(four), std::nullopt},
    };
    for (const Case& c : cases) {
        ReplyReader reader;
        ASSERT_TRUE(Add(reader, c.bytes)) << c.what;
        EXPECT_TRUE(reader.scan() == c.reply) << c.what;
    }
}

} // namespace
