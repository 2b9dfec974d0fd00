// Text in a screen font as stitches: the dense block of a small printed picture byte for byte,
// the cut to the blackboard with its messages, and a block larger than the buffer.
#include <gtest/gtest.h>

#include <QImage>

#include "ChartTextFixture.h"
#include "editing/ClipboardBlock.h"
#include "import/TrueTypeText.h"

namespace gmh::test {
namespace {

std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// The black floss in its 91-character block form, laid out by hand.
std::string blackFlossText()
{
    return " " + padded("310", 7) + padded("Black", 40) + padded("Blk", 15) + "DMC" + padded("403", 7) +
           "000000000001002003";
}

class TrueTypeTextTest : public ChartTextFixture {
protected:
    // A printed picture of 3 x 2 text pixels in its 2-pixel margin: black at (0, 0) and (2, 1),
    // an anti-aliased grey at (1, 0), black in the margin at (3, 0) that the block leaves out.
    static QImage fixturePicture()
    {
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(2, 1, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(1, 1, 1));
        picture.setPixel(3, 0, qRgb(0, 0, 0));
        return picture;
    }
    std::string build(const QImage& picture, int w, int h)
    {
        return imports::TrueTypeTextBlock(picture, w, h, view(), window->GMGraph().ColorKey(), 0, width, height);
    }
    int32_t width = -1, height = -1;
};

TEST_F(TrueTypeTextTest, DenseBlockOfAPrintedPictureByteForByte)
{
    const std::string block = build(fixturePicture(), 3, 2);

    std::string expected = "GMHOME5.0" "0003" "0002";
    expected += '\x01';                                 // no line styles
    expected += '\x02';                                 // one symbol entry
    expected += std::string{'\x0D', 2, 2, 1, 2, 2};     // glyph 12 + 1, the five values + 2
    expected += blackFlossText() + '\xFF';              // first floss, no second
    expected += "000000000000000000000000000000";       // five empty sections
    expected += std::string("1\x01") + "0";             // column 0
    expected += "00";                                   // column 1: the grey pixel is no stitch
    expected += std::string("0") + "1\x01";             // column 2
    ASSERT_EQ(block.size(), imports::kTextBlockBuffer);
    EXPECT_EQ(block.substr(0, expected.size()), expected);
    EXPECT_EQ(block.find_first_not_of(' ', expected.size()), std::string::npos);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(prompt_.asked().empty());
}

TEST_F(TrueTypeTextTest, TextWiderOrTallerThanTheBlackboardIsCutWidthFirst)
{
    struct Case {
        int w, h;
        int32_t width, height;
        std::vector<std::string> messages;
    } cases[] = {
        {10, 6, 10, 6, {}},
        {11, 6, 10, 6, {"Text too wide for blackboard; it has been clipped"}},
        {10, 7, 10, 6, {"Text too tall for blackboard; it has been clipped"}},
        {12, 9, 10, 6,
         {"Text too wide for blackboard; it has been clipped", "Text too tall for blackboard; it has been clipped"}},
    };
    view().iBlackboardWidth = 10;
    view().iBlackboardHeight = 6;
    QImage picture(14, 11, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        PromptScope scope(prompt);
        const std::string block = build(picture, c.w, c.h);
        EXPECT_EQ(width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(height, c.height) << c.w << "x" << c.h;
        std::vector<std::string> shown;
        for (const auto& a : prompt.asked()) {
            shown.push_back(a.text);
            EXPECT_EQ(a.title, "Chart Text");
        }
        EXPECT_EQ(shown, c.messages);
        const BlockReading read = ReadClipboardBlock(block);
        ASSERT_EQ(read.fault, BlockFault::None) << read.reason;
        EXPECT_EQ(read.block.cells.size(), static_cast<size_t>(c.width * c.height));
    }
}

TEST_F(TrueTypeTextTest, ABlockBeyondTheBufferIsWrittenWhole)
{
    view().iBlackboardWidth = view().iBlackboardHeight = 300;
    QImage picture(252, 182, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string block = build(picture, 250, 180);
    EXPECT_GT(block.size(), imports::kTextBlockBuffer);
    const BlockReading read = ReadClipboardBlock(block);
    ASSERT_EQ(read.fault, BlockFault::None) << read.reason;
    EXPECT_EQ(read.block.width, 250);
    EXPECT_EQ(read.block.cells.size(), 250u * 180u);
}

TEST_F(TrueTypeTextTest, PrintedTextIsPureBlackOnWhite)
{
    imports::HiddenBox box;
    const QFont font = imports::TrueTypeFont("Liberation Sans", 12, false, false);
    ASSERT_TRUE(imports::PrintHiddenText(box, font, "Gridmoor"));
    EXPECT_EQ(box.picture.width(), box.width + 2);
    EXPECT_EQ(box.picture.height(), box.height + 2);
    EXPECT_GT(box.width, 40);
    int black = 0, other = 0;
    for (int y = 0; y < box.picture.height(); ++y)
        for (int x = 0; x < box.picture.width(); ++x) {
            const QRgb p = box.picture.pixel(x, y) & 0xFFFFFF;
            black += p == 0 ? 1 : 0;
            other += p != 0 && p != 0xFFFFFF ? 1 : 0;
        }
    EXPECT_GT(black, 50);
    EXPECT_EQ(other, 0) << "no smoothing: every pixel is black or white";
}

} // namespace
} // namespace gmh::test
