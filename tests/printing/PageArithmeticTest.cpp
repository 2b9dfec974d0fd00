// Page arithmetic: square sizes, what is left of the page, squares and pages across and down,
// the refusals, and the symbol fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PrintFixture.h"
#include "printing/PageArithmetic.h"

namespace gmh::printing {
namespace {

// 600 pixels to the inch; a page of 11520 twips (4800 pixels) square; half-inch margins.
PageLayoutInput Input()
{
    // A valid input that each test copies and then changes in the fields it is about. With it 4800
    // - 600 - 2 = 4198 pixels are left each way, which hold 69 squares of 60 pixels.
    PageLayoutInput in;
    in.pageWidthTwips = in.pageHeightTwips = 11520.0;
    in.twipsPerPixelX = in.twipsPerPixelY = 2.4;
    in.gridCount = 10.0f;
    in.margins = {0.5f, 0.5f, 0.5f, 0.5f};
    in.usedWidth = in.usedHeight = 100;
    return in;
}

TEST(PrintPage, SquarePixelsFromTheGridCountAndTheAspect)
{
    struct Case {
        float gridCount;
        float aspect;
        int32_t x, y;
    };
    // The plain size is 600 pixels / grid count, rounded: 600 / 14 = 42.86 gives 43. The aspect
    // only ever enlarges one side: 0.8 widens x to 60 / 0.8 = 75, and 1.25 raises y to 60 * 1.25 =
    // 75, while the other side stays 60.
    const Case cases[] = {{10.0f, 1.0f, 60, 60}, {14.0f, 1.0f, 43, 43}, {10.0f, 0.8f, 75, 60},
                          {10.0f, 1.25f, 60, 75}, {99.99f, 1.0f, 6, 6},  {2.0f, 1.0f, 300, 300}};
    for (const Case& c : cases) {
        PageLayoutInput in = Input();
        in.gridCount = c.gridCount;
        in.aspect = c.aspect;
        in.margins = {0, 0, 0, 0};
        const PageLayout out = ComputePageLayout(in);
        ASSERT_TRUE(out.valid) << c.gridCount << " " << c.aspect;
        EXPECT_EQ(out.squarePixelsX, c.x) << c.gridCount << " " << c.aspect;
        EXPECT_EQ(out.squarePixelsY, c.y) << c.gridCount << " " << c.aspect;
        EXPECT_EQ(out.squarePixels, std::min(c.x, c.y));
    }
}

TEST(PrintPage, SixtySevenSquaresAcrossAndTwoPageColumnsForTheWorkedExample)
{
    PageLayoutInput in = Input();
    in.centerMarks = true;
    in.border = {2, 2, 2, 2};
    // Neighboring pages share one square, so each page after the first brings only 66 new ones.
    in.overlap = {0, 1, 0, 1};
    const PageLayout out = ComputePageLayout(in);
    ASSERT_TRUE(out.valid);
    EXPECT_EQ(out.pageSquaresX, 67); // (4800 - 750 - 2) \ 60
    EXPECT_EQ(out.lastPageCol, 1);   // (100 - 1 + 4 - 1) \ (67 - 1)
}

TEST(PrintPage, AChartAsWideAsOnePageTakesOnePageColumnAndOneSquareMoreTwo)
{
    PageLayoutInput in = Input();
    const int32_t across = ComputePageLayout(in).pageSquaresX;
    in.usedWidth = across;
    EXPECT_EQ(ComputePageLayout(in).lastPageCol, 0);
    in.usedWidth = across + 1;
    EXPECT_EQ(ComputePageLayout(in).lastPageCol, 1);
}

TEST(PrintPage, StripsForPageNumbersAndCentreMarksAndNoneForGraphPaper)
{
    struct Case {
        bool numbers, centre, graphPaper;
        int32_t squaresX, squaresY;
    };
    // 4800 - 600 - 2 = 4198 pixels without strips; a strip is 150 pixels.
    const Case cases[] = {{false, false, false, 69, 69}, {true, false, false, 69, 67}, {true, true, false, 67, 67},
                          {false, true, false, 67, 67},  {true, true, true, 69, 69}};
    for (const Case& c : cases) {
        PageLayoutInput in = Input();
        in.pageNumbers = c.numbers;
        in.centerMarks = c.centre;
        in.graphPaper = c.graphPaper;
        const PageLayout out = ComputePageLayout(in);
        EXPECT_EQ(out.pageSquaresX, c.squaresX) << c.numbers << c.centre << c.graphPaper;
        EXPECT_EQ(out.pageSquaresY, c.squaresY) << c.numbers << c.centre << c.graphPaper;
    }
}

TEST(PrintPage, ATitleReservesItsLineHeight)
{
    PageLayoutInput in = Input();
    in.titleHeightTwips = 600.0; // 250 pixels
    EXPECT_EQ(ComputePageLayout(in).pageSquaresY, (4800 - 600 - 250 - 2) / 60);
    EXPECT_EQ(ComputePageLayout(in).pageSquaresX, 69);
}

TEST(PrintPage, SettingsThatLeaveNoRoomAreRefusedWithNothingLeftOver)
{
    struct Case {
        const char* what;
        void (*change)(PageLayoutInput&);
    };
    // The grid count must be at least 2 and below 100, so 1.99 and 100 sit right at the limits.
    // Margins of 4.0 and 3.9998 inches leave 0.0002 inch, about 0.12 pixel.
    const Case cases[] = {
        {"grid count below 2", [](PageLayoutInput& in) { in.gridCount = 1.99f; }},
        {"grid count 100", [](PageLayoutInput& in) { in.gridCount = 100.0f; }},
        {"grid count 0", [](PageLayoutInput& in) { in.gridCount = 0.0f; }},
        {"aspect 0", [](PageLayoutInput& in) { in.aspect = 0.0f; }},
        {"aspect negative", [](PageLayoutInput& in) { in.aspect = -1.0f; }},
        {"margins leave less than half a pixel", [](PageLayoutInput& in) { in.margins = {0, 0, 4.0f, 3.9998f}; }},
        {"margin not a number", [](PageLayoutInput& in) { in.margins[0] = std::numeric_limits<float>::quiet_NaN(); }},
        {"one square per page with an overlap of one",
         [](PageLayoutInput& in) {
             // 298 pixels hold one square of 200, and the overlap takes it away again: each
             // further page would bring 1 - 1 = 0 new squares, a division by zero in the page
             // count.
             in.gridCount = 3.0f;                  // 200-pixel squares
             in.margins = {0.5f, 0.5f, 0.5f, 7.0f}; // 4800 - 4500 - 2 leaves one
             in.overlap = {0, 0, 0, 1};
         }},
        {"negative border", [](PageLayoutInput& in) { in.border[2] = -1; }},
        {"negative overlap", [](PageLayoutInput& in) { in.overlap[1] = -1; }},
    };
    for (const Case& c : cases) {
        PageLayoutInput in = Input();
        c.change(in);
        const PageLayout out = ComputePageLayout(in);
        EXPECT_FALSE(out.valid) << c.what;
        // A refused layout must hold zeros, so that a caller does not pick up sizes worked out
        // before the refusal.
        EXPECT_EQ(out.squarePixelsX, 0) << c.what;
        EXPECT_EQ(out.pageSquaresX, 0) << c.what;
        EXPECT_EQ(out.lastPageCol, 0) << c.what;
    }
}

TEST(PrintPage, EveryChartThatPrintsHasAtLeastOnePage)
{
    PageLayoutInput in = Input();
    in.usedWidth = in.usedHeight = 1;
    in.overlap = {0, 1, 0, 1};
    // An empty chart makes the dividend negative: 0 - 1 - 1 = -2 over 68 must come out as page
    // index 0, not -1.
    for (int32_t used : {0, 1, 2}) {
        in.usedWidth = in.usedHeight = used;
        const PageLayout out = ComputePageLayout(in);
        ASSERT_TRUE(out.valid);
        EXPECT_EQ(out.lastPageCol, 0) << used;
        EXPECT_EQ(out.lastPageRow, 0) << used;
    }
}

TEST(PrintPage, SymbolFontsOfThirtyOnePixelSquares)
{
    const auto fonts = CreateSymbolFonts(31, "Gridmoor Symbols");
    // The sign is part of the result: only the first of the four fonts has a negative height.
    EXPECT_EQ(fonts[0].height, -29);
    EXPECT_EQ(fonts[1].height, 14);
    EXPECT_EQ(fonts[2].height, 9);
    EXPECT_EQ(fonts[3].height, 14);
    for (const FontSpec& f : fonts) {
        EXPECT_EQ(f.face, "Gridmoor Symbols");
        EXPECT_EQ(f.weight, 400);
        EXPECT_FALSE(f.italic);
    }
}

TEST(PrintPage, ScaleWidthAndHeightAreThePageInDevicePixels)
{
    PrintDocument doc(test::LetterAt600());
    // Letter paper is 8.5 by 11 inches, so 600 pixels per inch give 5100 by 6600, and 1440 twips /
    // 600 is 2.4.
    EXPECT_DOUBLE_EQ(ScaleWidthh(doc), 5100.0);
    EXPECT_DOUBLE_EQ(ScaleHeightt(doc), 6600.0);
    EXPECT_DOUBLE_EQ(doc.TwipsPerPixelX(), 2.4);
}

} // namespace
} // namespace gmh::printing
