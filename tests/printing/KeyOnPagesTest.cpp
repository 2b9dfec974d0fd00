// The compact color key laid onto chart pages: its columns, the 100-twip inset, the clipping
// to its rectangle, the sections the stored key options leave out, the sort order given back,
// and the key printed by the chart print job, on recording pages and to a PDF to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "KeyPrintFixture.h"
#include "platform/FileDialogs.h"
#include "printing/KeyOnChart.h"
#include "printing/KeyPrintJob.h"

namespace gmh::test {
namespace {

class KeyOnPages : public KeyPrintTest {
protected:
    // The key rectangle of the tests: (100, 200)-(1100, 900) pixels; its text starts at
    // 100 x 2.4 + 100 = 340 twips across and 200 x 2.4 + 100 = 580 down.
    void printKey()
    {
        ASSERT_TRUE(document.StartDoc());
        printing::PrintChartOnGraph(document, kSlot, 100, 200, 1100, 900);
    }
    RecordedCall text(const std::string& t)
    {
        for (const RecordedCall& c : page(0).callsOf(RecordedCall::Text))
            if (Trim(c.text) == t)
                return c;
        ADD_FAILURE() << "no text " << t;
        return {};
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const RecordedCall& c : page(0).callsOf(RecordedCall::Text))
            if (c.points[0].x == pixels(340 + 2160) || c.points[0].x == pixels(340 + 2170))
                out.push_back(Trim(c.text));
        return out;
    }
};

TEST_F(KeyOnPages, ColumnsInsetAndRows)
{
    addEntries(3, {1});
    graph->ColorKey().SetSymbolFloss(2, ColorKeyColor::empty());
    addLineEntries(1);
    printKey();
    const RecordedCall symbol = text("Symbol");
    EXPECT_EQ(symbol.points[0], (CanvasPoint{pixels(340), pixels(580)}));
    EXPECT_TRUE(symbol.font.underline);
    EXPECT_EQ(text("Number").points[0].x, pixels(340 + 1030));
    EXPECT_EQ(text("Name").points[0].x, pixels(340 + 2160));
    EXPECT_FALSE(text("N0").font.underline);
    EXPECT_EQ(text("N0").points[0].x, pixels(340 + 1030));
    // Line rows sit 10 twips further right.
    EXPECT_EQ(text("L0").points[0].x, pixels(340 + 1040));
    EXPECT_EQ(names(), (std::vector<std::string>{"Name", "NameN0", "NameN1", "NameS1", "No color assign", "NameL0"}));
    // One sample per entry (none for the second floss) in the symbol font, and the line sample.
    int samples = 0;
    for (const RecordedCall& c : page(0).callsOf(RecordedCall::Text))
        samples += c.font.face == qt::kPrintSymbolFont;
    EXPECT_EQ(samples, 3);
    EXPECT_TRUE(std::any_of(page(0).calls.begin(), page(0).calls.end(),
                            [](const RecordedCall& c) { return c.kind != RecordedCall::Text; }));
    // Clipped to the rectangle: everything around it is taken out, then the clip goes.
    ASSERT_EQ(page(0).excludedRects.size(), 4u);
    EXPECT_EQ(page(0).excludedRects[0][1].x, 100);
    EXPECT_EQ(page(0).excludedRects[1][0].x, 1100);
    EXPECT_EQ(page(0).excludedRects[2][1].y, 200);
    EXPECT_EQ(page(0).excludedRects[3][0].y, 900);
    EXPECT_EQ(page(0).clipClears, 1);
}

TEST_F(KeyOnPages, SectionsTheStoredOptionsLeaveOut)
{
    addEntries(2);
    addLineEntries(1);
    settings().KeySymbolStyle = 7; // "Do Not Print": no heading, the lines start at the top
    printKey();
    EXPECT_EQ(names(), (std::vector<std::string>{"NameL0"}));
    EXPECT_EQ(text("L0").points[0].y, pixels(580));
    document.KillDoc();

    settings().KeySymbolStyle = 0;
    settings().KeyLineStyle = 4;
    printKey();
    EXPECT_EQ(names(), (std::vector<std::string>{"Name", "NameN0", "NameN1"}));
}

TEST_F(KeyOnPages, TheStoredSortOrdersTheRowsAndTheKeyKeepsItsOwn)
{
    addEntries(2);
    graph->ColorKey().SetSymbolFloss(0, NamedFloss("N9", 1, 1, 1));
    settings().KeySortType = 1;
    printKey();
    EXPECT_EQ(names(), (std::vector<std::string>{"Name", "NameN1", "NameN9"}));
    EXPECT_EQ(graph->ColorKey().SortOrder(), 0);
}

// A chart carrying its key picture, at grid count 10 with half-inch margins: the key's corner
// at square (40, 5) of the first page.
void CarryKey(PrintChartTest& t)
{
    t.setUsed(0, 0, 59, 39);
    for (int32_t r = 0; r < 40; ++r)
        for (int32_t c = 0; c < 60; ++c)
            t.setCell(c, r, Cell(1, 1 + (c / 10 + r / 10) % 3));
    t.header().iKeyPictureShown = -1;
    t.header().KeyPicturePos = {4000, 500};
    t.header().KeyPictureSize = {1800, 1200};
    t.settings().KeyPrintNumber = -1;
    t.settings().KeySymbolStyle = 3;
}

TEST_F(KeyOnPages, TheChartPrintJobLaysTheKeyOnItsPage)
{
    addEntries(3, {0});
    CarryKey(*this);
    printing::KeyOnChartPages keys;
    printing::KeyOnChartPrinterScope scope(keys);
    ASSERT_TRUE(preview());
    const RecordedCall heading = text("Symbol");
    // Grid corner: half an inch and a pixel; the key 40 squares of 60 pixels in, and 100 twips.
    EXPECT_EQ(heading.points[0].x, pixels(CLng((301 + 40 * 60) * 2.4 + 100)));
    EXPECT_EQ(heading.points[0].y, CLng(((301 + 5 * 60) * 2.4 + 100) / 2.4));
    for (const char* row : {"N0", "S0", "N1", "N2"})
        EXPECT_EQ(text(row).points[0].x, pixels(CLng((301 + 40 * 60) * 2.4 + 100) + 1030)) << row;
    EXPECT_TRUE(prompt.asked().empty());
}

class KeyPdfs : public KeyPrintTest {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};

    static QString dir()
    {
        const QString d = QStringLiteral(GMH_BINARY_DIR "/pictures");
        QDir().mkpath(d);
        return d;
    }
    static int pdfPages(const std::filesystem::path& pdf)
    {
        QFile file(QString::fromStdString(pdf.string()));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        int pages = 0;
        for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
            pages += bytes.mid(at, 12) != "/Type /Pages";
        return pages;
    }
    // Renders the PDF's pages to PNG beside it, to be looked at; false when pdftoppm is missing.
    static bool render(const std::filesystem::path& pdf, const QString& prefix)
    {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty())
            return false;
        EXPECT_EQ(QProcess::execute(pdftoppm, {"-r", "60", "-png", QString::fromStdString(pdf.string()), prefix}), 0);
        return true;
    }
};

TEST_F(KeyPdfs, AFullKeyToPdf)
{
    addEntries(108, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95});
    for (int32_t c = 0; c < 108; ++c)
        for (int32_t r = 0; r <= c % 7; ++r)
            setCell(c, r, Cell(r % 2 ? 2 : 1, static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c + 1)));
    setUsed(0, 0, 107, 6);
    addLineEntries(3);
    StringToFixedBytes(header().sRemarks, "Work the border in long-armed cross stitch; the key lists every "
                                          "floss of the chart with its stitch counts and strands.");
    choices.title = "Color Key for Chart: Meadow";
    choices.centerTitle = choices.remarks = true;
    choices.printSymbol = choices.companyID = choices.number = choices.dmc = choices.shortName = true;
    choices.longName = choices.freq = choices.symCount = choices.strands = choices.rgb = true;
    choices.symbolStyle = 3; // "Color Symbol in box"
    choices.KeyFontSize = choices.SymbolFontSize = 9.0f;
    printing::ColorKeyPrint job(document, *graph, choices);
    ASSERT_TRUE(job.Build());
    const std::filesystem::path pdf = (dir() + "/key-print.pdf").toStdString();
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);
    ASSERT_TRUE(document.PrintDoc());
    EXPECT_GE(pdfPages(pdf), 2);
    EXPECT_TRUE(prompt.asked().empty());
    if (!render(pdf, dir() + "/key-print"))
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    EXPECT_FALSE(QImage(dir() + "/key-print-1.png").isNull());
}

TEST_F(KeyPdfs, AChartCarryingItsKeyToPdf)
{
    addEntries(3, {1});
    CarryKey(*this);
    settings().SymbolStyle = 4;
    printing::KeyOnChartPages keys;
    printing::KeyOnChartPrinterScope scope(keys);
    const std::filesystem::path pdf = (dir() + "/print-with-key.pdf").toStdString();
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);
    ASSERT_TRUE(printDirect());
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(prompt.asked().empty());
    if (!render(pdf, dir() + "/print-with-key"))
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    const QImage picture(dir() + "/print-with-key-1.png");
    ASSERT_FALSE(picture.isNull());
}

} // namespace
} // namespace gmh::test
