// The chart window's whole paint, pixel for pixel, against pictures kept in the repository
// (tests/golden/chartwindow/): a chart of every cell shape, the eighteen line styles, French
// knots, every symbol view, line view, specials view and grid style, at several zoom levels.
// The painters are tuned for speed; these pictures hold them to the pixels they gave before.
//
// After a change that is meant to alter what the chart looks like, write the pictures anew and
// look at them before committing:
//   GMH_WRITE_GOLDEN=1 ./build/tests/test_chartwindow --gtest_filter='GoldenPictures*'
// A failing comparison leaves the picture it got, and a map of the differing pixels, under
// build/pictures/golden/chartwindow/.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <string>

#include "WindowFixture.h"
#include "chartwindow/ChartSurface.h"
#include "document/ChartHeader.h"
#include "engine/Engine.h"
#include "support/GoldenPicture.h"

using namespace gmh;
using gmh::test::ExpectGoldenPicture;
using gmh::test::LoadedWindow;

namespace {

constexpr int kTileWidth = 200;
constexpr int kTileHeight = 150;

// One view of the sheet: symbol view, line view, specials view, grid style, and the first of
// the five consecutive line styles the key's line entries take.
struct Tile {
    int32_t symbolView;
    int32_t lineView;
    int32_t specialView;
    int32_t gridStyle;
    int32_t firstStyle;
};

// Every symbol view with styled lines (the five tiles name all eighteen styles between them),
// then every other line view; the specials views and grid styles go round.
constexpr Tile kTiles[] = {
    {0, 0, 0, 0, 0}, {1, 0, 1, 1, 5},  {2, 0, 2, 2, 10}, {3, 0, 3, 3, 15}, {4, 0, 2, 0, 2},
    {1, 1, 2, 1, 0}, {0, 2, 3, 0, 0}, {2, 3, 1, 3, 0},  {3, 4, 0, 4, 0},
};
constexpr int kTilesAcross = 3;

// Every zoom level (cell sizes 1, 3, 5, 7, 10, 15, 20, 25 and 30): one pixel a cell, strokes
// reaching into the neighbouring cells, blocks without symbols, the smallest symbols, half and
// quarter symbols, wide stitch strokes, the largest cells.
constexpr int32_t kZooms[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

struct SheetChart : LoadedWindow {
    SheetChart()
    {
        key().DeleteColorKey();
        addSymbols(12);
        addLines(5);
        CGMGraph& g = window().GMGraph();
        std::mt19937 random(19);
        // Cells of every shape with every combination of filled parts nearest the origin, where
        // even the largest cells show them; farther out a random mix.
        int32_t n = 0;
        for (int32_t r = 0; r < 40; ++r)
            for (int32_t c = 0; c < 60; ++c, ++n) {
                if (r >= 4 && random() % 4 == 0)
                    continue;
                SymbolCell cell;
                cell.shape = static_cast<uint8_t>(1 + n % 7);
                const int parts = cell.shape == 1 ? 1 : (cell.shape == 4 || cell.shape == 7) ? 4 : 2;
                for (int p = 0; p < parts; ++p)
                    cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>((n / 7 + p) % 13);
                if (r >= 4)
                    for (int p = 0; p < parts; ++p)
                        cell.part[static_cast<size_t>(p)] = static_cast<uint8_t>(random() % 13);
                pbSetSymbolArray(g.GraphHandle(), c, r, cell);
            }
        // Short lines near the origin from every anchor, and long ones across the view's edges.
        for (int i = 0; i < 30; ++i) {
            LineRecord line;
            const int32_t c = static_cast<int32_t>(random() % 6), r = static_cast<int32_t>(random() % 5);
            line.start = {c, r, static_cast<uint8_t>(i % 13)};
            line.end = {c + static_cast<int32_t>(random() % 3), r + static_cast<int32_t>(random() % 3),
                        static_cast<uint8_t>(random() % 13)};
            line.keyLine = i % 5;
            g.AddLine(false, line);
        }
        for (int i = 0; i < 20; ++i) {
            LineRecord line;
            line.start = {static_cast<int32_t>(random() % 70), static_cast<int32_t>(random() % 50), 0};
            line.end = {static_cast<int32_t>(random() % 70), static_cast<int32_t>(random() % 50),
                        static_cast<uint8_t>(random() % 13)};
            line.keyLine = i % 5;
            g.AddLine(false, line);
        }
        for (int i = 0; i < 24; ++i) {
            SpecialRecord knot;
            knot.position = {static_cast<int32_t>(random() % 7), static_cast<int32_t>(random() % 5),
                             static_cast<uint8_t>(random() % 4)};
            knot.symbol = static_cast<uint8_t>(1 + random() % 12);
            g.AddSpecial(false, knot);
        }
    }

    // The window sized so that its chart surface is exactly one tile.
    void sizeSurface()
    {
        chartwindow::ChartWindow& w = window();
        for (int i = 0; i < 3; ++i) {
            chartwindow::ChartSurface& s = w.Graph();
            w.resize(w.width() + kTileWidth - s.width(), w.height() + kTileHeight - s.height());
            w.FormResize();
        }
    }

    QImage paint(int32_t zoom, const Tile& tile)
    {
        ChartView& v = view();
        v.iZoom = zoom;
        chartwindow::SetZoom(v);
        v.iSymbolView = tile.symbolView;
        v.iLineView = tile.lineView;
        v.iSpecialView = tile.specialView;
        v.iGridStyle = tile.gridStyle;
        v.iFirstCol = v.iFirstRow = 0;
        for (int32_t e = 0; e <= key().NoOfLines(); ++e) {
            KeyLine l = key().GetKeyLine(e);
            l.style = (tile.firstStyle + e) % 18;
            key().SetKeyLine(e, l);
        }
        window().SetDisplayType();
        sizeSurface();
        window().GraphPaint();
        return window().Graph().visibleImage().copy(0, 0, kTileWidth, kTileHeight);
    }

    QImage sheet(int32_t zoom)
    {
        const int rows = (static_cast<int>(std::size(kTiles)) + kTilesAcross - 1) / kTilesAcross;
        QImage out(kTileWidth * kTilesAcross, kTileHeight * rows, QImage::Format_RGB32);
        out.fill(Qt::black);
        QPainter p(&out);
        int i = 0;
        for (const Tile& tile : kTiles) {
            p.drawImage(kTileWidth * (i % kTilesAcross), kTileHeight * (i / kTilesAcross), paint(zoom, tile));
            ++i;
        }
        return out;
    }
};

class GoldenPictures : public ::testing::TestWithParam<int32_t> {};

} // namespace

TEST_P(GoldenPictures, TheWholePaintGivesTheKeptPixels)
{
    const int32_t zoom = GetParam();
    SheetChart chart;
    ExpectGoldenPicture(chart.sheet(zoom), QStringLiteral("chartwindow"), QStringLiteral("zoom%1.png").arg(zoom + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryPaintPath, GoldenPictures, ::testing::ValuesIn(kZooms),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Zoom" + std::to_string(info.param + 1);
                         });

namespace {

// A pattern library in a chart window: each named pattern outlined in red on the grid, its name
// drawn exclusive-or at its top left, over cells of several colours.
TEST(GoldenPatternLibrary, OutlinesAndNamesOverTheCells)
{
    LoadedWindow chart(420, 300);
    chart.addSymbols(4);
    CGMGraph& g = chart.window().GMGraph();
    for (int32_t r = 0; r < 12; ++r)
        for (int32_t c = 0; c < 20; ++c)
            if ((r + c) % 3 != 0)
                pbSetSymbolArray(g.GraphHandle(), c, r, SymbolCell{1, {static_cast<uint8_t>(1 + (r + c) % 4), 0, 0, 0}});
    struct Named {
        const char* name;
        int32_t left, top, right, bottom;
    };
    for (const Named& n : {Named{"Rose border", 1, 1, 9, 5}, Named{"Leaf", 11, 2, 14, 9}, Named{"Corner", 2, 7, 4, 9}}) {
        PatternRecord p;
        StringToFixedBytes(p.name, n.name);
        p.left = n.left;
        p.top = n.top;
        p.right = n.right;
        p.bottom = n.bottom;
        g.AddPattern(false, p);
    }
    ChartHeader& header = ChartHeaders[static_cast<size_t>(chart.window().iInstance)];
    const int32_t kindBefore = header.iLibraryKind;
    header.iLibraryKind = 2;
    ChartView& v = chart.view();
    v.iZoom = 5;
    chartwindow::SetZoom(v);
    v.iFirstCol = v.iFirstRow = 0;
    chart.window().SetDisplayType();
    chart.window().GraphPaint();
    const QImage got = chart.window().Graph().visibleImage().copy(0, 0, 300, 200);
    header.iLibraryKind = kindBefore;
    ExpectGoldenPicture(got, QStringLiteral("chartwindow"), QStringLiteral("pattern-library.png"));
}

} // namespace
