// Renders a chart window with a small sample chart at several zoom levels and in every symbol
// view into PNG files under <build>/pictures, to be looked at, and saves the sample chart there
// as sample.gmx for a run of the program. Checks only that the pictures differ as they must.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/MainFrame.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/Fonts.h"

using namespace gmh;

namespace {

struct Floss {
    const char* number;
    const char* name;
    int r, g, b;
    int glyph;
};

// The order counts: the cells below use the part values 1 to 6, one for each floss, and the two
// line entries pick their colours by index.
constexpr Floss kFlosses[] = {
    {"310", "Black", 0, 0, 0, 110},     {"321", "Red", 199, 43, 59, 40},
    {"798", "Delft Blue Dk", 70, 106, 142, 50}, {"704", "Chartreuse Brt", 158, 207, 52, 60},
    {"444", "Lemon Dk", 255, 214, 0, 70}, {"3865", "Winter White", 249, 247, 241, 80},
};

ColorKeyColor colorOf(const Floss& f)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, f.number);
    StringToFixedBytes(c.shortName, f.name);
    StringToFixedBytes(c.longName, f.name);
    c.red = f.r;
    c.green = f.g;
    c.blue = f.b;
    // Red is in the lowest byte, then green, then blue. The floss Red gives 199 + 256 * 43 + 65536
    // * 59 = 3877831.
    c.rgb = f.r + 256 * f.g + 65536 * f.b;
    c.strands = 2;
    return c;
}

// A heart of full stitches with a border of half and quarter stitches, backstitch around it
// and French knots for eyes.
void fillSample(CGMGraph& g, int slot)
{
    CColorKey& key = g.ColorKey();
    // The key is filled before any cell, line or knot is placed, because those refer to its
    // entries by number.
    for (const Floss& f : kFlosses) {
        KeySymbol s;
        s.glyph = f.glyph;
        // The colour goes to the entry whose index the add returned, so nothing here assumes where
        // a new entry lands.
        const int32_t e = key.AddSymbolKey(s);
        key.SetSymbolFloss(e, colorOf(f));
    }
    // Two line entries that differ in style, second factor and colour: black with style 0, then
    // the blue at index 2 with style 3.
    for (int i = 0; i < 2; ++i) {
        KeyLine l;
        l.style = i == 0 ? 0 : 3;
        l.factor1 = 1.0f;
        l.factor2 = i == 0 ? 0.9f : 1.0f;
        const int32_t e = key.AddLineKey(l);
        key.SetLineFloss(e, colorOf(kFlosses[i == 0 ? 0 : 2]));
    }
    const int h = slot;
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 30; ++col) {
            const double x = (col - 14.5) / 11.0, y = (row - 11.0) / 11.0;
            // The curve's value is negative inside the heart and positive outside. Near the
            // middle, column 14 and row 11 give about -0.12, a full stitch; the corner at column 0
            // and row 0 gives about 12.9 and stays empty.
            const double v = std::pow(x * x + y * y - 0.5, 3) - x * x * y * y * y;
            SymbolCell c;
            if (v < -0.02) {
                c.shape = 1;
                // A checkerboard of two symbols, 1 and 2 down to row 14 and 3 and 4 below it.
                c.part[0] = static_cast<uint8_t>(1 + (col + row) % 2 + (row > 14 ? 2 : 0));
            } else if (v < 0.02) {
                // Runs through the shapes 2 to 7 along the border, so each of the six partial
                // shapes can appear in the pictures.
                c.shape = static_cast<uint8_t>(2 + (col + row) % 6);
                c.part = {5, 6, 5, 6};
            } else {
                continue;
            }
            pbSetSymbolArray(h, col + 3, row + 3, c);
        }
    LineRecord l;
    l.start = {3, 3, 0};
    l.end = {33, 3, 0};
    l.keyLine = 0;
    g.AddLine(false, l);
    l.start = {3, 27, 0};
    l.end = {33, 27, 0};
    l.keyLine = 1;
    g.AddLine(false, l);
    l.start = {3, 3, 0};
    l.end = {3, 27, 0};
    g.AddLine(false, l);
    SpecialRecord k;
    k.position = {12, 10, 3};
    k.symbol = 1;
    g.AddSpecial(false, k);
    k.position = {21, 10, 3};
    k.symbol = 3;
    g.AddSpecial(false, k);
}

} // namespace

TEST(ChartWindowPictures, SampleChartAtZoomLevelsAndViews)
{
    // The fonts have to be there before the window is made, because its load stops without the
    // symbol screen font.
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    frame::MainFrame frame;
    frame.resize(900, 700);
    frame.show();
    // Starts at the failure value, so the 0 checked below must have been written by the call.
    int32_t result = -1;
    chartwindow::NewChartWindow(result);
    ASSERT_EQ(result, 0);
    chartwindow::ChartWindow* w = chartwindow::ActiveChartWindow();
    ASSERT_NE(w, nullptr);
    w->parentWidget()->resize(760, 560);
    ChartView& v = w->view();
    fillSample(*ActiveGraph, w->iInstance);
    chartwindow::RecalcGraphSize();

    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    ActiveGraph->setChartName("sample");
    ASSERT_TRUE(SaveChart(w->iInstance, dir.toStdString(), false, false));

    QImage previous;
    // The names are one higher than the zoom values, which count from 0.
    const struct { int zoom; const char* name; } zooms[] = {{0, "1"}, {4, "5"}, {8, "9"}};
    for (const auto& z : zooms) {
        for (int symbolView = 0; symbolView <= 4; ++symbolView) {
            v.iSymbolView = symbolView;
            v.iZoom = z.zoom;
            // The new zoom value takes effect through this call, so it stands between the
            // assignment and the painting.
            chartwindow::SetZoom(v);
            w->GraphPaint();
            // A deep copy, since the next round paints the surface again while this picture is
            // still needed for comparison.
            const QImage shot = w->Graph().visibleImage().copy();
            const QString file = QStringLiteral("%1/chart-zoom%2-view%3.png").arg(dir, QLatin1String(z.name)).arg(symbolView);
            ASSERT_TRUE(shot.save(file)) << file.toStdString();
            // At one pixel a cell every view paints the cell's colour; above it the views differ.
            if (!previous.isNull() && symbolView >= 1 && symbolView <= 3 && z.zoom > 0) {
                EXPECT_NE(shot, previous) << file.toStdString();
            }
            // Each view is compared with the one just before it. View 0 is left out of the check,
            // so pictures of two zoom levels are never compared.
            previous = shot;
        }
    }
    // Clears the change mark, so that closing the window at the end of the test raises no save
    // question.
    v.iModified = 0;
    for (const auto& a : prompt.asked())
        ADD_FAILURE() << "unexpected message: " << a.text;
}
