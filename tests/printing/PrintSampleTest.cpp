// Prints a sample chart to pictures/print-sample.pdf in the build folder through the real
// output (no system printer, so a PDF whose name the file dialog gives), and renders it to PNG
// with pdftoppm when that is installed, to be looked at.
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
#include "support/FolderGoneDialogs.h"

namespace gmh::test {
namespace {

class PrintSample : public PrintChartTest {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};

    void SetUp() override { open(200, 200); }
};

// A 120 by 80 chart: its left half in pure red, the right half in blue, a backstitch frame and
// a few knots.
void FillSample(PrintChartTest& t)
{
    t.setUsed(0, 0, 119, 79);
    t.addSymbols({Floss(255, 0, 0), Floss(40, 90, 200)});
    for (int32_t row = 0; row < 80; ++row)
        for (int32_t col = 0; col < 120; ++col)
            t.setCell(col, row, Cell(1, col < 60 ? 1 : 2));
    KeyLine style;
    style.style = 3;
    t.graph->ColorKey().AddLineKey(style);
    LineRecord l;
    l.start = {10, 10, 8};
    l.end = {110, 10, 8};
    t.graph->AddLine(false, l);
    l.end = {10, 70, 8};
    t.graph->AddLine(false, l);
    for (int32_t i = 0; i < 5; ++i) {
        SpecialRecord k;
        k.position = {20 + 20 * i, 40, 0};
        k.symbol = 2;
        t.graph->AddSpecial(false, k);
    }
    PrintSettingsRecord& s = t.settings();
    s.SymbolStyle = 4; // "Colored block"
    s.GridStyle = 0;
    s.Overlap = 2;
    s.OverlapSquares[1] = s.OverlapSquares[3] = 1;
    s.PageNumbers = -1;
    s.ShowCenter = -1;
    s.GridCount = 10.0f;
    t.options.title = "Colored block";
}

int PdfPages(const QByteArray& pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at, 12) != "/Type /Pages";
    return pages;
}

TEST_F(PrintSample, TwoPagesToPdf)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    FillSample(*this);
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    const std::filesystem::path pdf = (dir + "/print-sample.pdf").toStdString();
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);
    ASSERT_TRUE(printDirect());
    EXPECT_TRUE(prompt.asked().empty());
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].defaultExtension, "pdf");

    QFile file(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(bytes), 2);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]")) << "Letter";
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(pdf.parent_path()))
        entries += e.path().filename().string().starts_with(".print-sample.pdf");
    EXPECT_EQ(entries, 0);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    const QString prefix = dir + "/print-sample";
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "50", "-png", QString::fromStdString(pdf.string()), prefix}), 0);
    QImage first(prefix + "-1.png");
    ASSERT_FALSE(first.isNull());
    int red = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, y);
            red += c.red() > 220 && c.green() < 40 && c.blue() < 40;
        }
    EXPECT_GT(red, first.width() * first.height() / 10) << "the red half fills much of page 1";
}

// Page 1 of a PDF rendered at 50 dpi; null without pdftoppm.
QImage RenderFirstPage(const std::filesystem::path& pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const QString prefix = QString::fromStdString(pdf.string()).chopped(4);
    if (QProcess::execute(pdftoppm, {"-r", "50", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf.string()), prefix}) != 0)
        return {};
    return QImage(prefix + "-1.png");
}

// The pages printed from the preview are the pages a direct job prints: same size of text and
// squares, same place.
TEST_F(PrintSample, ThePreviewPrintsWhatADirectJobPrints)
{
    ASSERT_TRUE(qt::RegisterSymbolFonts());
    FillSample(*this);
    const std::filesystem::path dir = GMH_BINARY_DIR "/pictures";
    std::filesystem::create_directories(dir);
    const std::filesystem::path direct = dir / "print-direct.pdf";
    const std::filesystem::path fromPreview = dir / "print-from-preview.pdf";
    dialogs.answerSave(direct);
    ASSERT_TRUE(printDirect());
    ASSERT_TRUE(preview());
    dialogs.answerSave(fromPreview);
    ASSERT_TRUE(document.PrintDoc());

    const QImage want = RenderFirstPage(direct);
    if (want.isNull())
        GTEST_SKIP() << "pdftoppm is not installed; the PDFs are not compared";
    const QImage got = RenderFirstPage(fromPreview);
    ASSERT_EQ(got.size(), want.size());
    int differing = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            differing += std::abs(qGray(want.pixel(x, y)) - qGray(got.pixel(x, y))) > 64;
    EXPECT_LT(differing, want.width() * want.height() / 100);
}

TEST_F(PrintSample, CancellingThePdfNamePrintsNothing)
{
    FillSample(*this);
    dialogs.answerSave(std::nullopt);
    EXPECT_FALSE(printDirect());
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(printing::iPrintDirect, 0);
}

TEST_F(PrintSample, AnUnwritablePdfIsReportedAndLeavesNoFile)
{
    FillSample(*this);
    // The folder goes after the dialog took it: the dialog itself refuses one that is not there.
    const std::filesystem::path pdf = std::filesystem::path(GMH_BINARY_DIR) / "folder-gone" / "x.pdf";
    std::filesystem::create_directories(pdf.parent_path());
    FolderGoneAfterTheDialog gone;
    const FileDialogsScope goneScope(gone);
    gone.answerSave(pdf);
    EXPECT_FALSE(printDirect());
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].title, "Print Chart-");
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace gmh::test
