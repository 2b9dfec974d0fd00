// The printed pages of a small chart, as pdftoppm renders the PDF, held pixel for pixel against
// kept pictures: every cell shape in glyphs of the four symbol fonts, fills, backstitch lines of
// several styles, knots, thin and heavy grid lines, split over four pages. The pictures catch a
// change in what reaches the paper however the drawing calls behind it are arranged.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <filesystem>

#include "support/GoldenPicture.h"
#include "PrintFixture.h"
#include "support/TempDir.h"
#include "platform/FileDialogs.h"
#include "platform/qt/Fonts.h"

namespace gmh::test {
namespace {

struct PageLook {
    const char* name;
    int32_t symbolStyle;
    int32_t lineStyle;
    int32_t specialStyle;
    int32_t gridStyle;
    bool pageDecorations; // page header, centre marks and shaded overlap
};

class PrintedPages : public PrintChartTest, public ::testing::WithParamInterface<PageLook> {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    TempDir dir;

    static constexpr int32_t kCols = 26;
    static constexpr int32_t kRows = 34;

    // Three squares to the inch: a page holds 22 x 29 squares, so the chart takes two page
    // columns and two page rows.
    void makeChart()
    {
        open(kCols, kRows);
        setUsed(0, 0, kCols - 1, kRows - 1);
        view().iCountEveryCols = view().iCountEveryRows = 5;
        PrintSettingsRecord& s = settings();
        s.GridCount = 3.0f;
        s.GridWidth = 150;
        const PageLook& look = GetParam();
        s.SymbolStyle = look.symbolStyle;
        s.LineStyle = look.lineStyle;
        s.SpecialStyle = look.specialStyle;
        s.GridStyle = look.gridStyle;
        if (look.pageDecorations) {
            s.PageNumbers = 1;
            s.ShowCenter = 1;
            s.Overlap = 2;
            s.OverlapSquares[1] = s.OverlapSquares[3] = 1;
        }
        options.title = "Printed pages";

        CColorKey& key = graph->ColorKey();
        const ColorKeyColor flosses[] = {Floss(200, 30, 40), Floss(20, 120, 60), Floss(30, 60, 200),
                                         Floss(240, 200, 20), Floss(90, 40, 120), Floss(250, 250, 250),
                                         Floss(10, 10, 10)};
        const int glyphs[] = {0, 17, 42, 66, 99, 130, 174};
        for (size_t i = 0; i < std::size(glyphs); ++i) {
            KeySymbol symbol;
            symbol.glyph = glyphs[i];
            key.SetSymbolFloss(key.AddSymbolKey(symbol), flosses[i]);
        }
        for (const int32_t style : {0, 3, 7, 12, 16}) {
            KeyLine line;
            line.style = style;
            key.AddLineKey(line);
        }
        // Runs of one shape and one symbol along a row, and shapes changing square by square,
        // with blank squares between.
        for (int32_t r = 0; r < kRows; ++r)
            for (int32_t c = 0; c < kCols; ++c) {
                if ((c + r) % 9 == 8)
                    continue;
                SymbolCell cell;
                if (r % 4 == 0) {
                    cell.shape = 1;
                    cell.part[0] = static_cast<uint8_t>(1 + (c / 6) % 7);
                } else {
                    cell.shape = static_cast<uint8_t>(1 + (c + 3 * r) % 7);
                    for (int p = 0; p < SymbolCell::partsOfShape(cell.shape); ++p)
                        cell.part[static_cast<size_t>(p)] =
                            (c + p) % 5 == 4 ? 0 : static_cast<uint8_t>(1 + (c * 3 + r + p * 2) % 7);
                }
                setCell(c, r, cell);
            }
        // Backstitch lines of every line entry, at several anchors, some across page edges.
        graph->setMaxSpecials(16);
        for (int i = 0; i < 15; ++i) {
            LineRecord line;
            line.start = {(i * 7) % kCols, (i * 5) % kRows, static_cast<uint8_t>(1 + i % 12)};
            line.end = {line.start.column + (i % 5) - 2, line.start.row + (i % 3) + 1,
                        static_cast<uint8_t>(1 + (i * 5) % 12)};
            line.keyLine = i % 5;
            graph->AddLine(false, line);
        }
        LineRecord across;
        across.start = {18, 27, 1};
        across.end = {25, 31, 1};
        across.keyLine = 1;
        graph->AddLine(false, across);
        for (int i = 0; i < 12; ++i) {
            SpecialRecord knot;
            knot.position = {(i * 11) % kCols, (i * 7 + 2) % kRows, static_cast<uint8_t>(i % 3)};
            knot.symbol = static_cast<uint8_t>(1 + i % 7);
            graph->AddSpecial(false, knot);
        }
    }
};

// The PDF's pages rendered by pdftoppm at 72 pixels per inch; empty without pdftoppm.
std::vector<QImage> RenderPages(const std::filesystem::path& pdf, const std::filesystem::path& folder)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const QString prefix = QString::fromStdString((folder / "page").string());
    if (QProcess::execute(pdftoppm, {"-r", "72", "-png", QString::fromStdString(pdf.string()), prefix}) != 0)
        return {};
    std::vector<QImage> pages;
    for (int n = 1;; ++n) {
        QImage page(prefix + "-" + QString::number(n) + ".png");
        if (page.isNull())
            return pages;
        pages.push_back(page);
    }
}

TEST_P(PrintedPages, PrintToPdfAsKept)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    makeChart();
    const std::filesystem::path pdf = dir / "chart.pdf";
    dialogs.answerSave(pdf);
    ASSERT_TRUE(printDirect());
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_EQ(state.iPageCount, 4);

    const std::vector<QImage> pages = RenderPages(pdf, dir.path());
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    ASSERT_EQ(pages.size(), 4u);
    for (size_t i = 0; i < pages.size(); ++i)
        ExpectGoldenPicture(pages[i], "printing",
                            QString("printed-%1-%2.png").arg(GetParam().name).arg(static_cast<int>(i) + 1));
}

INSTANTIATE_TEST_SUITE_P(Looks, PrintedPages,
                         ::testing::Values(PageLook{"symbols", 0, 0, 0, 0, false},
                                           PageLook{"colour", 3, 3, 1, 3, true},
                                           PageLook{"stitches", 5, 1, 2, 2, false},
                                           PageLook{"blocks", 4, 0, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
