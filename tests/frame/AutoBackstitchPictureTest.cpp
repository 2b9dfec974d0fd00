// Renders a chart window after an auto backstitch around a blob of full, half and quarter
// stitches into <build>/pictures/auto-backstitch.png, to be looked at: the outline must follow
// the diagonals, the halves and the quarters, and stitches of another symbol inside the blob
// stay inside it (all-symbols mode). Checks only that lines were added and drawn.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "FrameFixture.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "editing/AutoBackstitch.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"

using namespace gmh;

namespace {

ColorKeyColor colour(const char* number, int r, int g, int b)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, number);
    StringToFixedBytes(c.shortName, number);
    c.red = r;
    c.green = g;
    c.blue = b;
    c.rgb = r + 256 * g + 65536 * b;
    c.strands = 2;
    return c;
}

void fillKey(CColorKey& key)
{
    ColorKeyColor symbols[] = {colour("321", 199, 43, 59), colour("798", 70, 106, 142), colour("444", 255, 214, 0)};
    for (int i = 0; i < 3; ++i) {
        KeySymbol s;
        s.glyph = 40 + 10 * i;
        key.SetSymbolFloss(key.AddSymbolKey(s), symbols[i]);
    }
    KeyLine l;
    l.factor1 = 1.0f;
    l.factor2 = 0.9f;
    ColorKeyColor black = colour("310", 0, 0, 0);
    key.SetLineFloss(key.AddLineKey(l), black);
}

// A 7 × 5 blob: full stitches inside, one of another symbol, and a rim of halves and quarters.
void fillBlob(int32_t handle)
{
    const char* rows[] = {
        ".a123b.",
        "4FFFFF5",
        "6FFGFF7",
        "4FFFFF5",
        ".c8q9d.",
    };
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 7; ++c) {
            SymbolCell cell;
            switch (rows[r][c]) {
            case 'F': cell = {1, {1, 0, 0, 0}}; break;
            case 'G': cell = {1, {2, 0, 0, 0}}; break;
            case 'a': cell = {3, {0, 1, 0, 0}}; break; // lower-right triangle
            case 'b': cell = {2, {1, 0, 0, 0}}; break; // lower-left triangle
            case 'c': cell = {2, {0, 1, 0, 0}}; break; // upper-right triangle
            case 'd': cell = {3, {1, 0, 0, 0}}; break; // upper-left triangle
            case '1': cell = {6, {0, 1, 0, 0}}; break; // bottom half
            case '2': cell = {7, {0, 0, 3, 1}}; break; // bottom quarters
            case '3': cell = {7, {0, 0, 1, 0}}; break; // bottom-left quarter
            case '4': cell = {5, {0, 1, 0, 0}}; break; // right half
            case '5': cell = {5, {1, 0, 0, 0}}; break; // left half
            case '6': cell = {4, {0, 0, 1, 0}}; break; // right triangle
            case '7': cell = {4, {1, 1, 0, 1}}; break; // top, left and bottom triangles
            case '8': cell = {6, {1, 0, 0, 0}}; break; // top half
            case 'q': cell = {7, {1, 2, 0, 0}}; break; // top quarters
            case '9': cell = {7, {1, 0, 0, 0}}; break; // top-left quarter
            default: continue;
            }
            pbSetSymbolArray(handle, c + 2, r + 2, cell);
        }
}

} // namespace

class AutoBackstitchPicture : public test::FrameFixture {};

TEST_F(AutoBackstitchPicture, BlobOfMixedStitches)
{
    frame_->resize(700, 560);
    chartwindow::ChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    w->parentWidget()->resize(560, 420);
    ChartView& v = w->view();
    fillKey(ActiveGraph->ColorKey());
    fillBlob(w->iInstance);
    v.iZoom = 8;
    chartwindow::SetZoom(v);
    chartwindow::RecalcGraphSize();
    w->GraphPaint();
    const QImage before = w->Graph().visibleImage().copy();

    AutoBackstitch(*ActiveGraph, 1, static_cast<float>(v.iCellWidth * 5 + 3), static_cast<float>(v.iCellHeight * 4 + 3), v);
    EXPECT_GT(ActiveGraph->iCountLines(), 20);
    EXPECT_TRUE(prompt_.asked().empty());
    w->GraphPaint();
    const QImage after = w->Graph().visibleImage().copy();
    EXPECT_NE(before, after);

    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    ASSERT_TRUE(before.save(dir + "/auto-backstitch-before.png"));
    ASSERT_TRUE(after.save(dir + "/auto-backstitch.png"));
}
