// Printing without a printer: the PDF's page is a printed sheet's, the paper less a desktop
// printer's unprintable strips, turned as the paper asks. A chart that fills the page prints
// with its whole border on the sheet, checked on the PDF as pdftoppm renders it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "PrintFixture.h"
#include "platform/FileDialogs.h"
#include "platform/qt/Fonts.h"
#include "printing/PageArithmetic.h"

namespace gmh::test {
namespace {

struct SheetCase {
    const char* name;
    QPageLayout::Orientation orientation;
};

class PdfPage : public PrintChartTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
};

// The page rendered at 72 pixels per inch (one pixel a point); null without pdftoppm.
QImage RenderPage(const std::filesystem::path& pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const QString prefix = QString::fromStdString(pdf.string()).chopped(4);
    if (QProcess::execute(pdftoppm, {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                                     QString::fromStdString(pdf.string()), prefix}) != 0)
        return {};
    return QImage(prefix + ".png");
}

bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

TEST_P(PdfPage, AChartFillingThePagePrintsWithItsWholeBorderOnTheSheet)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    qt::PaperSetup paper = qt::DefaultPaper();
    const QSizeF sheet = paper.size.size(QPageSize::Point);
    for (const double m : {paper.unprintableMm.left(), paper.unprintableMm.top(), paper.unprintableMm.right(),
                           paper.unprintableMm.bottom()})
        EXPECT_DOUBLE_EQ(m, qt::kDesktopPrinterMarginMm) << "no printer: a desktop printer's margins";
    paper.orientation = GetParam().orientation;
    document.setPaper(paper);
    const bool landscape = GetParam().orientation == QPageLayout::Landscape;
    EXPECT_DOUBLE_EQ(printing::ScaleWidthh(document) / paper.dpi * 72.0,
                     (landscape ? sheet.height() : sheet.width()) - 36.0)
        << "the page is the sheet less a quarter inch each side";

    // No margins of the chart's own: the squares reach the printable area's edges. Learn how
    // many fit, then make the chart exactly that size.
    PrintSettingsRecord& s = settings();
    for (float& m : s.Margins)
        m = 0.0f;
    s.GridStyle = 0;
    options.title.clear();
    setUsed(0, 0, 199, 199);
    preparedJob();
    const int32_t across = state.iPageSquaresX, down = state.iPageSquaresY;
    ASSERT_GT(across, 10);
    ASSERT_LT(across, 200);
    ASSERT_GT(down, 10);
    ASSERT_LT(down, 200);
    EXPECT_EQ(across > down, landscape);
    setUsed(0, 0, across - 1, down - 1);
    addSymbols({Floss(40, 90, 200)});
    for (int32_t row = 0; row < down; ++row)
        for (int32_t col = 0; col < across; ++col)
            setCell(col, row, Cell(1, 1));

    const std::filesystem::path dir = GMH_BINARY_DIR "/pictures";
    std::filesystem::create_directories(dir);
    const std::filesystem::path pdf = dir / (std::string("pdf-page-") + GetParam().name + ".pdf");
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);
    ASSERT_TRUE(printDirect());
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();

    const QImage page = RenderPage(pdf);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    // One pixel a point: the rendered sheet has the paper's size, turned as asked.
    EXPECT_NEAR(page.width(), landscape ? sheet.height() : sheet.width(), 1);
    EXPECT_NEAR(page.height(), landscape ? sheet.width() : sheet.height(), 1);

    // Along the middle row and column: the chart's first and last ink lie inside the sheet,
    // a margin of white before them, and the chart reaches to near the printable edges.
    const int midY = page.height() / 2, midX = page.width() / 2;
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < page.width(); ++x)
        if (Ink(page, x, midY)) {
            right = x;
            if (left < 0)
                left = x;
        }
    for (int y = 0; y < page.height(); ++y)
        if (Ink(page, midX, y)) {
            bottom = y;
            if (top < 0)
                top = y;
        }
    const int margin = 18; // a quarter inch in points
    for (const int ink : {left, top}) {
        EXPECT_GE(ink, margin - 1);
        EXPECT_LE(ink, margin + 4);
    }
    EXPECT_GE(page.width() - 1 - right, margin - 1);
    EXPECT_LE(page.width() - 1 - right, margin + 12);
    EXPECT_GE(page.height() - 1 - bottom, margin - 1);
    EXPECT_LE(page.height() - 1 - bottom, margin + 12);
    page.save(QString::fromStdString((dir / (std::string("pdf-page-") + GetParam().name + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Sheets, PdfPage,
                         ::testing::Values(SheetCase{"portrait", QPageLayout::Portrait},
                                           SheetCase{"landscape", QPageLayout::Landscape}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
