// Sample sheets of the painters held pixel for pixel against the kept pictures in
// tests/golden/chartwindow/ (look at those to see them): the eighteen line styles, every stitch
// shape in every display type, and the special-stitch views with the library labels and the
// pattern names.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>

#include "PaintingFixture.h"
#include "chartwindow/CellDrawing.h"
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
            context.graph = {panel.width(), panel.height()};
            qt::QtCanvas dc(panel);
            Picture picture(dc);
            picture.backColor = view.lFabricColor;
            picture.fontName = "GMSymbols 96 dpi";
            int col = 1;
            for (SymbolCell c : shapes) {
                DrawCell(c, picture, view, 0, static_cast<float>(col * cell), static_cast<float>(cell));
                col += 2;
            }
            dc.end();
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
