// Sample sheets of the painters held pixel for pixel against the kept pictures in
// tests/golden/chartwindow/ (look at those to see them): the eighteen line styles, every stitch
// shape in every display type, and the special-stitch views with the library labels and the
// pattern names.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>

#include "PaintingFixture.h"
#include "chartwindow/LinePainter.h"
#include "chartwindow/SpecialPainter.h"
#include "support/GoldenPicture.h"

namespace gmh::chartwindow {
namespace {

void Label(QImage& sheet, int x, int y, const QString& text)
{
    QPainter p(&sheet);
    p.setFont(qt::MakeQFont(FontSpec{"Arial", -12}));
    p.setPen(Qt::darkBlue);
    p.drawText(x, y + 11, text);
}

// A chart surface of cols x rows cells with its grid, for the view.
QImage Surface(const ChartView& view, int cols, int rows)
{
    QImage image = qt::MakeSurfaceImage(cols * view.iCellWidth + 1, rows * view.iCellHeight + 1);
    image.fill(qt::ToQColor(view.lFabricColor));
    qt::QtCanvas dc(image);
    ChartView grid = view;
    grid.iBlackboardWidth = cols;
    grid.iBlackboardHeight = rows;
    pbDrawGridPart(dc, grid, image.width(), image.height(), WholeViewArea());
    return image;
}

TEST(SampleSheets, LineStyles)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    test::FakePainterContext context;
    QImage sheet = qt::MakeSurfaceImage(1500, 18 * 70 + 40);
    int x0 = 10;
    for (int cell : {10, 20, 30}) {
        Label(sheet, x0 + 40, 4, QStringLiteral("cell size %1").arg(cell));
        for (int style = 0; style < kLineStyleCount; ++style) {
            ChartView view = test::ViewAt(cell);
            const int cols = 420 / cell;
            QImage panel = Surface(view, cols, 2);
            qt::QtCanvas dc(panel);
            LineDrawParams p;
            p.fPenFactor = 0.4f;
            p.lClipRight = panel.width();
            p.lClipBottom = panel.height();
            p.iStyleCell = p.iAnchorCellWidth = p.iAnchorCellHeight = cell;
            LineRecord straight;
            straight.start = {0, 0, 3};
            straight.end = {cols / 2 - 1, 0, 3};
            straight.keyLine = style;
            DrawStyledLine(dc, straight, p);
            LineRecord slanted;
            slanted.start = {cols - 1, 0, 3};   // drawn right to left, downward
            slanted.end = {cols / 2 + 1, 1, 3};
            slanted.keyLine = style;
            DrawStyledLine(dc, slanted, p);
            dc.end();
            const int y = 24 + style * 70;
            if (x0 == 10)
                Label(sheet, 0, y, QString::number(style));
            QPainter(&sheet).drawImage(x0 + 22, y, panel);
        }
        x0 += 480;
    }
    test::ExpectGoldenPicture(sheet, QStringLiteral("chartwindow"), QStringLiteral("sample-line-styles.png"));
}

// The small cells, where a line's marks are a pixel or two and the grid has a line every few
// pixels: every style fanned out in all directions from every anchor, lines running off the
// panel's edges, solid lines of several colours crossing them, over each grid style with its
// count lines and centre lines.
TEST(SampleSheets, LineStylesAndGridsInSmallCells)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    test::FakePainterContext context;
    test::FillKey(context);
    constexpr int kCols = 32, kRows = 13;
    const int cells[] = {3, 5, 7};
    QImage sheet = qt::MakeSurfaceImage(40 + 3 * (kCols * 7 + 1 + 16), 20 + kLineStyleCount * (kRows * 7 + 8));
    int x0 = 30;
    for (int cell : cells) {
        for (int style = 0; style < kLineStyleCount; ++style) {
            ChartView view = test::ViewAt(cell);
            view.iGridStyle = style % 4;
            view.iShowCenter = style % 3 == 0 ? 1 : 0;
            view.iCountEveryCols = style % 2 == 0 ? 10 : 7;
            view.iCountEveryRows = 5;
            view.lCountColor = MakeRgb(60, 60, 140);
            view.lSpareColor = MakeRgb(0, 160, 0);
            view.lFabricColor = MakeRgb(255, 250, 240);
            view.iBlackboardWidth = 30; // the far edge lines inside the panel
            view.iBlackboardHeight = kRows;
            QImage panel = qt::MakeSurfaceImage(kCols * cell + 1, kRows * cell + 1);
            panel.fill(qt::ToQColor(view.lFabricColor));
            qt::QtCanvas dc(panel);
            pbDrawGridPart(dc, view, panel.width(), panel.height(), WholeViewArea());
            LineDrawParams p;
            p.fPenFactor = 0.4f;
            p.lClipRight = panel.width();
            p.lClipBottom = panel.height();
            p.iStyleCell = p.iAnchorCellWidth = p.iAnchorCellHeight = cell;
            auto line = [&](CellPoint from, CellPoint to, int mode) {
                LineRecord l;
                l.start = from;
                l.end = to;
                l.keyLine = mode == 3 ? static_cast<int32_t>(from.column % 4) : style;
                LineDrawParams q = p;
                q.iColorMode = mode;
                DrawStyledLine(dc, l, q);
            };
            // A fan from the middle: 20 directions, long and short, the anchors going round.
            const int fan[][2] = {{6, 0},  {6, 2},   {6, 4},   {4, 5},   {2, 5},   {0, 5},   {-2, 5},
                                  {-4, 5}, {-6, 4},  {-6, 2},  {-6, 0},  {-6, -2}, {-6, -4}, {-4, -5},
                                  {-2, -5}, {0, -5}, {2, -5},  {4, -5},  {1, -2},  {-1, 1}};
            int n = 0;
            for (const auto& d : fan) {
                const auto a = static_cast<uint8_t>(n % 13);
                const auto b = static_cast<uint8_t>((n * 5 + style) % 13);
                line({8, 6, a}, {8 + d[0], 6 + d[1], b}, 0);
                // Solid coloured lines between the styled ones, crossing them.
                if (n % 4 == 1)
                    line({20 + n % 3, 1, b}, {26 - n % 5, 11, a}, 3);
                ++n;
            }
            // Lines that leave the panel on every side, and one along a grid line.
            line({-3, 2, 0}, {kCols + 4, 9, 3}, 0);
            line({kCols - 4, -3, 1}, {kCols - 7, kRows + 3, 2}, 0);
            line({kCols + 2, 1, 0}, {kCols - 9, 4, 0}, 0);
            line({17, kRows + 1, 0}, {14, kRows - 3, 3}, 0);
            line({16, 0, 0}, {16, kRows, 0}, 0);
            dc.end();
            const int y = 16 + style * (kRows * 7 + 8);
            if (x0 == 30)
                Label(sheet, 0, y, QString::number(style));
            QPainter(&sheet).drawImage(x0, y, panel);
        }
        x0 += kCols * 7 + 1 + 16;
    }
    test::ExpectGoldenPicture(sheet, QStringLiteral("chartwindow"), QStringLiteral("sample-small-cell-lines.png"));
}

TEST(SampleSheets, ShapesInEveryDisplayType)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    test::FakePainterContext context;
    test::FillKey(context);
    const SymbolCell shapes[] = {{1, {1, 0, 0, 0}}, {2, {2, 3, 0, 0}}, {3, {4, 5, 0, 0}}, {4, {6, 7, 10, 9}},
                                 {5, {10, 11, 0, 0}}, {6, {12, 1, 0, 0}}, {7, {2, 6, 8, 4}}, {1, {8, 0, 0, 0}}};
    const char* views[] = {"Symbols", "Color", "Stitches", "Blocks"};
    // A row for each display type, a column for each cell size.
    QImage sheet = qt::MakeSurfaceImage(1000, 4 * 130 + 30);
    int x0 = 60;
    for (int cell : {5, 15, 30}) {
        Label(sheet, x0, 4, QStringLiteral("cell size %1").arg(cell));
        int width = 0;
        for (int display = 0; display < 4; ++display) {
            ChartView view = test::ViewAt(cell, display);
            view.lFabricColor = MakeRgb(250, 245, 230);
            // Painted as the window paints them: the display type of the view at this size.
            if ((cell < 10 && display <= 1) || (cell < 2 && display == 2))
                view.iDisplayType = 3;
            context.view = view;
            QImage panel = Surface(view, 2 * 8 + 1, 3);
            test::RegisterChart(view);
            int col = 1;
            for (const SymbolCell& c : shapes) {
                pbSetSymbolArray(test::kSlot, col, 1, c);
                col += 2;
            }
            qt::QtCanvas dc(panel);
            test::PaintSymbolLayers(dc, view, context);
            dc.end();
            pbUnRegisterInstance(test::kSlot);
            const int y = 24 + display * 130;
            if (x0 == 60)
                Label(sheet, 2, y + 30, QString::fromLatin1(views[display]));
            QPainter(&sheet).drawImage(x0, y, panel);
            width = panel.width();
        }
        x0 += width + 30;
    }
    test::ExpectGoldenPicture(sheet, QStringLiteral("chartwindow"), QStringLiteral("sample-cell-shapes.png"));
}

TEST(SampleSheets, SpecialStitchViewsAndLibraryLabels)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    test::FakePainterContext context;
    test::FillKey(context);
    for (int i = 0; i < 6; ++i) {
        SpecialRecord s;
        s.position = {1 + 2 * i, 1, static_cast<uint8_t>(i % 3)};
        s.symbol = static_cast<uint8_t>(i + 1);
        context.specials.push_back(s);
    }
    const char* views[] = {"White", "Black", "Color", "Stitches"};
    QImage sheet = qt::MakeSurfaceImage(1500, 560);
    int y0 = 6;
    for (int cell : {10, 20, 30}) {
        int x0 = 10;
        Label(sheet, 4, y0, QStringLiteral("cell size %1").arg(cell));
        for (int kind = 0; kind < 4; ++kind) {
            context.specialsKind = static_cast<SpecialsView>(kind);
            ChartView view = test::ViewAt(cell, 3);
            view.lFabricColor = MakeRgb(180, 200, 190);
            QImage panel = Surface(view, 13, 3);
            qt::QtCanvas dc(panel);
            Picture picture(dc);
            DrawSpecials(picture, WholeViewArea(), view);
            dc.end();
            Label(sheet, x0, y0 + 14, QString::fromLatin1(views[kind]));
            QPainter(&sheet).drawImage(x0, y0 + 30, panel);
            x0 += panel.width() + 20;
        }
        y0 += 3 * cell + 50;
    }
    // A font library's labels and a pattern library's names, drawn exclusive-or.
    ChartView view = test::ViewAt(10, 3);
    context.library = {3, 4, 32, 70};
    QImage labels = Surface(view, 57, 12);
    {
        qt::QtCanvas dc(labels);
        Picture picture(dc);
        DrawLabelText(0, picture, WholeViewArea(), view);
    }
    Label(sheet, 10, y0, QStringLiteral("font library labels, pattern names"));
    QPainter(&sheet).drawImage(10, y0 + 16, labels);
    PatternRecord pattern;
    const char name[] = "Rose border";
    std::memcpy(pattern.name, name, sizeof name - 1);
    pattern.left = 2;
    pattern.top = 1;
    context.patterns = {pattern};
    QImage names = Surface(view, 30, 6);
    {
        qt::QtCanvas dc(names);
        Picture picture(dc);
        DrawPatternNames(0, picture, WholeViewArea(), view);
    }
    QPainter(&sheet).drawImage(labels.width() + 40, y0 + 16, names);
    test::ExpectGoldenPicture(sheet, QStringLiteral("chartwindow"), QStringLiteral("sample-special-stitches.png"));
}

} // namespace
} // namespace gmh::chartwindow
