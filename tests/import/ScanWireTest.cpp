// The scanner helper's answer as the program reads it: whatever the helper's bytes are, the
// reader gives the answer that was sent, or none; it never reads past what it was given.
#include <gtest/gtest.h>

#include <algorithm>

#include "import/ScanWire.h"

using namespace gmh::imports;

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

} // namespace
