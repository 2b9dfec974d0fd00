/*
 * Checks how font requests turn into pixel heights for a canvas's resolution, and that a Picture
 * reads its public settings at the moment of each drawing call and passes them to the canvas,
 * where the recorded calls show them.
 */
#include <gtest/gtest.h>

#include "platform/DrawingHelpers.h"
#include "platform/Picture.h"
#include "platform/RecordingCanvas.h"

namespace gmh {
namespace {

TEST(MakeFont, PointSizesBecomeCharacterHeightsNegativeSizesStay)
{
    RecordingCanvas screen({100, 100}, 96), printer({100, 100}, 600);
    EXPECT_EQ(MakeFont(9.75f, screen, 0, 400, 0, 0, "Arial").height, -13); // round(9.75) = 10 pt
    // Points are scaled by resolution over 72: 10 * 600 / 72 is 83.3, hence 83, negated.
    EXPECT_EQ(MakeFont(10.0f, printer, 0, 400, 0, 0, "Arial").height, -83);
    EXPECT_EQ(MakeFont(-20.5f, screen, 0, 400, 0, 0, "Arial").height, -20); // half to even
    // Sizes whose height no Long holds give the largest height, never a wrapped one.
    EXPECT_EQ(MakeFont(3.0e38f, printer, 0, 400, 0, 0, "Arial").height, -INT32_MAX);
    const FontSpec f = MakeFont(8, screen, 900, 700, 1, -1, std::string(40, 'x'));
    // The 40 letters given are cut to 31.
    EXPECT_EQ(f.face.size(), 31u);
    EXPECT_EQ(f.angle, 900);
    EXPECT_TRUE(f.italic && f.underline);
    EXPECT_EQ(f.weight, 700);
}

TEST(Picture, MethodsDrawWithThePicturesSettings)
{
    RecordingCanvas dc;
    Picture pic(dc);
    pic.drawMode = kDrawModeXorPen;
    pic.drawWidth = 3;
    pic.foreColor = kRed;
    pic.line(1, 2, 3, 4);
    pic.fillSolid = true;
    pic.fillColor = kBlue;
    pic.circle(10, 10, 4, kRed);
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].raster, RasterMode::XorPen);
    EXPECT_EQ(dc.calls[0].penWidth, 3);
    EXPECT_EQ(dc.calls[0].color, kRed);
    EXPECT_EQ(dc.calls[1].kind, RecordedCall::Ellipse);
    // The first corner is the centre less the radius: 10 - 4 = 6 both ways.
    EXPECT_EQ(dc.calls[1].points[0], (CanvasPoint{6, 6}));
    EXPECT_EQ(dc.calls[1].brush, kBlue);
}

} // namespace
} // namespace gmh
