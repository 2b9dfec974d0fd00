// The color-key print: rows, columns and pages of the table, second flosses, the no-color
// substitute, the frequency column and its total, the sort order given back, the guard against
// a header that leaves no room, the eight sample styles, and the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "KeyPrintFixture.h"
#include "ModalScript.h"
#include "platform/FileDialogs.h"
#include "printing/KeyPrintDialog.h"
#include "printing/KeyPrintJob.h"
#include "printing/KeySamples.h"
#include "printing/PrintFontName.h"
#include "printing/PrintPreview.h"
#include "settings/Options.h"
#include "support/QtPrint.h"

namespace gmh::test {
namespace {

// Runs the color-key print, the sample drawing and the key print dialog against recording pages
// and compares the recorded text, boxes, positions and settings with expected values. A test first
// fills the color key and sets the choices, then build() runs one print job on them and keeps its
// frequency total; texts() and rows() read the recorded pages back afterwards. The sample tests
// skip the job and draw straight on a page they open with StartDoc and drop with KillDoc. The
// dialog tests use a fixture of their own and must schedule their acts on a modal window before
// the call that opens it.
class KeyPrint : public KeyPrintTest {
protected:
    bool build()
    {
        printing::ColorKeyPrint job(document, *graph, choices);
        const bool built = job.Build();
        // Read while the job still exists, and after a refused Build as well, so total is never
        // left over from an earlier build.
        total = job.frequencyTotal();
        return built;
    }
    // The texts of page `i` that begin with `prefix`, in drawing order.
    std::vector<std::string> texts(size_t i, const std::string& prefix)
    {
        std::vector<std::string> out;
        // textsStarting matches on the trimmed text but hands back the call as drawn, padding
        // included, so the text is trimmed again here.
        for (const RecordedCall& c : textsStarting(page(i), prefix))
            out.push_back(Trim(c.text));
        return out;
    }
    // Row numbers of page `i`: the texts made of `letter` and digits, in drawing order.
    std::vector<std::string> rows(size_t i, char letter)
    {
        std::vector<std::string> out;
        for (const RecordedCall& c : page(i).callsOf(RecordedCall::Text)) {
            const std::string t = Trim(c.text);
            // The size test keeps a lone letter out and the digit test keeps words out: for 'N',
            // "N10" passes while "Number", "Name10" and "No color" fail at their second character.
            if (t.size() > 1 && t[0] == letter && std::all_of(t.begin() + 1, t.end(), ::isdigit))
                out.push_back(t);
        }
        return out;
    }
    int64_t total = 0;
};

TEST_F(KeyPrint, TwoColumnsShareTheRowsLeftColumnFirst)
{
    // Seven entries do not divide evenly, which shows where the odd row goes: four rows on the
    // left, three on the right.
    addEntries(7);
    choices.number = true;
    choices.twoColumns = true;
    ASSERT_TRUE(build());
    ASSERT_EQ(outputs.preview.size(), 1u);
    std::vector<std::string> left, right;
    // The untrimmed length of two admits "N0" to "N6" and leaves out the head "Number". A start at
    // x 0 means the left column; everything else counts as the right one.
    for (const RecordedCall& c : page(0).callsOf(RecordedCall::Text))
        if (c.text.size() == 2 && c.text[0] == 'N')
            (c.points[0].x == 0 ? left : right).push_back(c.text);
    EXPECT_EQ(left, (std::vector<std::string>{"N0", "N1", "N2", "N3"}));
    EXPECT_EQ(right, (std::vector<std::string>{"N4", "N5", "N6"}));
    // Half of 12240 twips is 6120, which at 2.4 twips to the pixel is pixel 2550.
    for (const RecordedCall& c : textsStarting(page(0), "N4"))
        EXPECT_EQ(c.points[0].x, pixels(12240 / 2)); // half the page width
    // Two column heads on one line.
    const auto heads = textsStarting(page(0), "Number");
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].points[0].y, heads[1].points[0].y);
    EXPECT_TRUE(heads[0].font.underline);
}

TEST_F(KeyPrint, ASecondFlossTakesARowWithoutSampleOrFrequency)
{
    addEntries(3, {1});
    // The second argument of Cell is one more than the entry it counts for here: three cells with
    // 2 give N1 its 3, and the one with 1 gives N0 its 1. N2 gets no cell and must still print a
    // 0.
    for (int32_t c = 0; c < 3; ++c)
        setCell(c, 0, Cell(1, 2));
    setCell(3, 0, Cell(1, 1));
    choices.printSymbol = choices.number = choices.freq = true;
    ASSERT_TRUE(build());
    EXPECT_EQ(rows(0, 'N'), (std::vector<std::string>{"N0", "N1", "N2"}));
    std::vector<std::string> numbers;
    std::vector<int> samples;
    // Samples are told apart by their font, numbers and frequencies by their text. A blank text
    // would also pass the digit test and add an empty string, so the comparison below fails if the
    // second floss's row draws an empty frequency.
    for (const RecordedCall& c : page(0).callsOf(RecordedCall::Text)) {
        if (c.font.face == qt::kPrintSymbolFont)
            samples.push_back(c.points[0].y);
        const std::string t = Trim(c.text);
        if (t == "N0" || t == "N1" || t == "S1" || t == "N2" || std::all_of(t.begin(), t.end(), ::isdigit))
            numbers.push_back(t);
    }
    // Rows, each number followed by its frequency; the second floss has none; the total last.
    EXPECT_EQ(numbers, (std::vector<std::string>{"N0", "1", "N1", "3", "S1", "N2", "0", "4"}));
    // Four rows are printed but only three samples, because the row of S1 belongs to the same
    // symbol as N1.
    EXPECT_EQ(samples.size(), 3u);
    // 1 + 3 + 0; the second floss does not count its entry's cells again.
    EXPECT_EQ(total, 4);
}

TEST_F(KeyPrint, AnEntryWithoutColorPrintsTheSubstitute)
{
    addEntries(2);
    graph->ColorKey().SetSymbolFloss(1, ColorKeyColor::empty());
    choices.number = choices.shortName = choices.longName = choices.rgb = true;
    ASSERT_TRUE(build());
    // The short name column holds the substitute cut to 15 characters, the long name column all 17
    // of them. The long text also begins with the short one, but the exact list keeps the two
    // apart.
    EXPECT_EQ(texts(0, "No color"), (std::vector<std::string>{"No color assign", "No color assigned"}));
    // The full wording is the prefix here, so the cut text of the short name column cannot match
    // and the first hit is the long name, padded to 40 characters. Its y then picks out the row
    // for the count of zeros.
    const RecordedCall name = textsStarting(page(0), "No color assigned").at(0);
    EXPECT_EQ(name.text.size(), 40u);
    // Red, green and blue 0, each padded to three characters.
    EXPECT_EQ(std::count_if(page(0).calls.begin(), page(0).calls.end(),
                            [&](const RecordedCall& c) { return c.text == "0  " && c.points[0].y == name.points[0].y; }),
              3);
}

TEST_F(KeyPrint, FrequenciesAreRightAlignedAndAMillionKeepsAllItsDigits)
{
    // The second half needs a million cells, so the default chart of 200 by 200 with its 40000 is
    // too small.
    open(1000, 1000);
    addEntries(2);
    for (int32_t c = 0; c < 12; ++c)
        setCell(c, 0, Cell(1, 1));
    choices.freq = true;
    ASSERT_TRUE(build());
    // "12" ends where "888888" would end.
    ASSERT_EQ(textsStarting(page(0), "12").size(), 2u);
    // TextWidth measures in the document's current font, so the font of the print has to be set
    // again before the expected position is worked out.
    document.setFont("Arial", 8.0f, false, false);
    EXPECT_EQ(textsStarting(page(0), "12")[0].points[0].x,
              CLng((document.TextWidth("888888") - document.TextWidth("12")) / 2.4));

    // This also overwrites the twelve cells of the first half, so entry 0 falls to 0 and entry 1
    // holds all 1000 * 1000.
    for (int32_t r = 0; r < 1000; ++r)
        for (int32_t c = 0; c < 1000; ++c)
            setCell(c, r, Cell(1, 2));
    ASSERT_TRUE(build());
    const auto million = textsStarting(page(0), "1000000");
    ASSERT_EQ(million.size(), 2u); // the row and the total
    // Seven digits are wider than the six the column is aligned to, so right alignment would give
    // a negative start. The text must begin at 0 instead, with no digit lost.
    EXPECT_EQ(million[0].points[0].x, 0);
    EXPECT_EQ(total, 1000000);
}

TEST_F(KeyPrint, TheRowsFollowTheChosenSortAndTheKeyKeepsItsOwn)
{
    addEntries(3);
    CColorKey& key = graph->ColorKey();
    // Entry 0 gets the highest number, so the order by number differs from the order of the
    // entries; with N0 both would look alike.
    key.SetSymbolFloss(0, NamedFloss("N9", 1, 1, 1));
    choices.number = true;
    choices.sortButton = 1; // "Sort by Number"
    ASSERT_TRUE(build());
    EXPECT_EQ(rows(0, 'N'), (std::vector<std::string>{"N1", "N2", "N9"}));
    // The sort is made for the print only. The key must be back in its own order 0 once the job is
    // done, or printing would rearrange the chart's key.
    EXPECT_EQ(key.SortOrder(), 0);
    choices.sortButton = 0;
    ASSERT_TRUE(build());
    EXPECT_EQ(rows(0, 'N'), (std::vector<std::string>{"N9", "N1", "N2"}));
}

TEST_F(KeyPrint, AHeaderThatLeavesNoRoomStopsWithAMessage)
{
    addEntries(3);
    // Order 3 differs both from the initial 0 and from the 1 chosen for the print, so the last
    // check can tell a restored order from a reset one or one left sorted.
    graph->ColorKey().SetSortOrder(3);
    choices.sortButton = 1;
    choices.title = "Key";
    // Half an inch is 720 twips, or 300 pixels, which the title and the column heads use up before
    // the first row.
    document.setPaper({QPageSize(QSizeF(4.0, 0.5), QPageSize::Inch), 600, QPageLayout::Portrait, {}});
    EXPECT_FALSE(build());
    EXPECT_EQ(prompt.lastText(), "Color key cannot be printed;\rthe text font leaves no room for a row on a page");
    EXPECT_EQ(prompt.asked().back().title, "Print Chart");
    EXPECT_EQ(document.previewPages(), 0);
    // The refusal has to give the order back just as a finished print does.
    EXPECT_EQ(graph->ColorKey().SortOrder(), 3);
}

TEST_F(KeyPrint, ManyRowsRunOverPagesAndTheLineSectionFollows)
{
    addEntries(108, {0, 1, 2});
    addLineEntries(2);
    choices.number = choices.printSymbol = true;
    choices.title = "Key";
    ASSERT_TRUE(build());
    // A page's lines: title 2, heads 1, then rows.
    document.setFont("Arial", 8.0f, false, false);
    const size_t perPage = static_cast<size_t>(IntDiv(15840, CLng(document.TextHeight("G"))) - 2 - 3);
    ASSERT_EQ(outputs.preview.size(), 2u);
    EXPECT_EQ(rows(0, 'N').size() + rows(0, 'S').size(), perPage);
    // Second flosses use up rows like entries do, so 108 + 3 = 111 rows are shared out. With 81 on
    // the first page, 30 would remain for the second.
    EXPECT_EQ(rows(1, 'N').size() + rows(1, 'S').size(), 111u - perPage);
    EXPECT_EQ(texts(1, "Key").size(), 1u);
    // The line section on the same page, without a second title.
    EXPECT_EQ(rows(1, 'L'), (std::vector<std::string>{"L0", "L1"}));
    EXPECT_EQ(texts(1, "Style").size(), 1u);
    // A chart without lines prints no line section.
    graph->setiCountLines(-1);
    // The two line entries are still in the key, so the missing section shows that the chart's
    // line count decides, not the key's entries.
    ASSERT_TRUE(build());
    EXPECT_TRUE(rows(1, 'L').empty());
}

TEST_F(KeyPrint, TitleAndRemarksHeadTheFirstPage)
{
    addEntries(1);
    StringToFixedBytes(header().sRemarks, "Stitch the roses first, then the leaves.");
    choices.title = "  Roses ";
    choices.centerTitle = choices.remarks = choices.number = true;
    ASSERT_TRUE(build());
    // The match ignores blanks but the comparison below does not: the title must be drawn already
    // trimmed, or its blanks would shift the centering.
    const RecordedCall title = textsStarting(page(0), "Roses").at(0);
    EXPECT_EQ(title.text, "Roses");
    document.setFont("Arial", 8.0f, false, false);
    EXPECT_EQ(title.points[0].x, pixels(IntDiv(12240 - CLng(document.TextWidth("Roses")), 2)));
    const RecordedCall remarks = textsStarting(page(0), "Stitch").at(0);
    ASSERT_EQ(remarks.points.size(), 2u);
    // The second point is the right edge of the area the remarks wrap in; 12240 twips / 2.4 is the
    // full page width of 5100 pixels.
    EXPECT_EQ(remarks.points[1].x, 5100); // wrapped across the page
    EXPECT_GT(remarks.points[0].y, title.points[0].y);
}

// One style with the calls it must make. The order of kinds matters: a filled box has to come
// before its glyph or it would cover it, while an unfilled box may follow. An entry of -1 means no
// entry to take a color from, and a missing fill means an unfilled box. For styles 0 and 1
// glyphColor is not compared, since they print in the document's current text color.
struct SampleCase {
    int style;
    int32_t entry;
    std::vector<RecordedCall::Kind> kinds;
    Rgb glyphColor;
    std::optional<Rgb> fill;
};

TEST_F(KeyPrint, TheEightSampleStyles)
{
    addEntries(1);
    const Rgb c = graph->ColorKey().GetSymbolFloss(0).rgb;
    using K = RecordedCall::Kind;
    const SampleCase cases[] = {
        {0, 0, {K::Text}, kBlack, {}},
        {1, 0, {K::Text, K::Rectangle}, kBlack, {}},
        {2, 0, {K::Text}, c, {}},
        {2, -1, {K::Text}, kBlack, {}},
        {3, 0, {K::Text, K::Rectangle}, c, {}},
        {4, 0, {K::Rectangle, K::Text}, kWhite, c},
        {4, -1, {K::Rectangle, K::Text}, kWhite, kBlack},
        {5, 0, {K::Rectangle, K::Text}, kBlack, c},
        {5, -1, {K::Rectangle, K::Text}, kBlack, kWhite},
        {6, 0, {K::Rectangle}, kBlack, c},
        {6, -1, {K::Rectangle}, kBlack, kBlack},
        {7, 0, {}, kBlack, {}},
    };
    ASSERT_TRUE(document.StartDoc());
    for (const SampleCase& s : cases) {
        SCOPED_TRACE("style " + std::to_string(s.style) + " entry " + std::to_string(s.entry));
        page(0).calls.clear();
        choices.symbolStyle = s.style;
        // Bold, italic and an unusual text color are set so that a style that changes them and
        // does not put them back is noticed. The position of 1200, 2400 twips is pixel 500, 1000.
        document.setFont("Arial", 8.0f, true, true);
        document.setTextColor(0x123456);
        document.CurrentX = 1200;
        document.CurrentY = 2400;
        printing::DrawKeySampleByName(document, choices, graph->ColorKey(), 0, s.entry);
        std::vector<K> kinds;
        for (const RecordedCall& call : page(0).calls) {
            kinds.push_back(call.kind);
            if (call.kind == K::Text) {
                EXPECT_EQ(call.text, "!");
                EXPECT_EQ(call.color, s.style <= 1 ? 0x123456 : s.glyphColor);
                // Style 2 prints at the position itself; the others a ninth of "G" further.
                EXPECT_EQ(call.points[0].x == 500, s.style == 2);
            }
            if (call.kind == K::Rectangle) {
                EXPECT_EQ(call.points[0], (CanvasPoint{500, 1000}));
                EXPECT_EQ(call.brush, s.fill);
            }
        }
        EXPECT_EQ(kinds, s.kinds);
        // Position, text color, bold and italic given back.
        EXPECT_EQ(document.CurrentX, 1200);
        EXPECT_EQ(document.CurrentY, 2400);
        EXPECT_EQ(document.TextColor(), 0x123456);
        EXPECT_TRUE(document.FontBold());
        EXPECT_TRUE(document.FontItalic());
    }
    // The last glyph code prints character 207.
    page(0).calls.clear();
    choices.symbolStyle = 0;
    printing::DrawKeySampleByName(document, choices, graph->ColorKey(), 174, 0);
    // Glyph codes are offset by 33: glyph 0 printed "!", character 33, so 174 gives 207.
    EXPECT_EQ(page(0).calls.at(0).text, std::string(1, static_cast<char>(207)));
    // The box of style 1 is a square of the height of "G" and 20 twips more.
    page(0).calls.clear();
    choices.symbolStyle = 1;
    printing::DrawKeySampleByName(document, choices, graph->ColorKey(), 0, 0);
    const RecordedCall box = page(0).callsOf(K::Rectangle).at(0);
    EXPECT_EQ(box.points[1].x - box.points[0].x, box.points[1].y - box.points[0].y);
    document.KillDoc();
}

TEST_F(KeyPrint, ALineSampleIsDrawnTheSameEitherWayAndInThePrintsLineWidth)
{
    addLineEntries(1);
    ASSERT_TRUE(document.StartDoc());
    // Returns a copy of the calls, because the next sample clears the page's own list.
    auto sample = [&](int32_t x1, int32_t x2, int32_t width) {
        page(0).calls.clear();
        settings().LineWidth = width;
        LineRecord l;
        l.start = {x1, 2400, 0};
        l.end = {x2, 2400, 0};
        printing::DrawKeyLineSample(document, choices, l);
        return page(0).calls;
    };
    const auto forward = sample(1200, 2100, 0);
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(sample(2100, 1200, 0).size(), forward.size());
    // The ends are swapped but the first stroke has the same points in the same order, so the
    // direction of the line does not show in the key.
    EXPECT_EQ(sample(2100, 1200, 0)[0].points, forward[0].points);
    // A negative line width draws like width 0.
    EXPECT_EQ(sample(1200, 2100, -5)[0].penWidth, forward[0].penWidth);
    EXPECT_GT(sample(1200, 2100, 1000)[0].penWidth, forward[0].penWidth);
    document.KillDoc();
}

class KeyPrintDialog : public KeyPrintTest {
protected:
    ScriptedFileDialogs fileDialogs;
    // Declared after fileDialogs because it refers to it; members are destroyed in reverse, so the
    // scope ends while the scripted dialogs still exist.
    FileDialogsScope fileDialogsScope{fileDialogs};

    void TearDown() override
    {
        printing::UnloadPrintPreview();
        KeyPrintTest::TearDown();
    }
    template <class W = QPushButton>
    static W* child(QWidget& w, const char* name)
    {
        W* c = w.findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(KeyPrintDialog, OpensOnTheStoredChoices)
{
    // The settings are filled in before the dialog is built, since it reads them while being
    // constructed. Some are out of range on purpose: size 0 becomes 8, a blank font name Arial,
    // line style 9 the first item and 5 columns the one-column button.
    StringToFixedBytes(header().sChartName, "Roses");
    settings().FontSize = 0.0f;
    std::fill(std::begin(settings().FontName), std::end(settings().FontName), uint8_t{' '});
    settings::sTextFont.clear();
    settings().KeyPrintNumber = -1;
    settings().KeySymbolStyle = 3;
    settings().KeyLineStyle = 9;
    settings().KeySortType = 2;
    settings().KeyColumns = 5;
    printing::GMXPrntG d;
    EXPECT_EQ(d.windowTitle(), "Print Color Key");
    EXPECT_FLOAT_EQ(d.KeyFontSize, 8.0f);
    EXPECT_FLOAT_EQ(d.SymbolFontSize, 8.0f);
    EXPECT_EQ(child<QLabel>(d, "TextFont")->text(), "Arial");
    // The chart name is a fixed field and the title keeps its padding: 5 letters and 251 blanks.
    EXPECT_EQ(d.ReportTitle->text().toStdString(), "Color Key for Chart: Roses" + std::string(251, ' '));
    EXPECT_TRUE(child<QCheckBox>(d, "PrintNumber")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "PrintSymCount")->isChecked());
    EXPECT_EQ(child<QComboBox>(d, "SymbolStyle")->currentText(), "Color Symbol in box");
    EXPECT_EQ(child<QComboBox>(d, "BSStyle")->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>(d, "ChartSort_2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(d, "NoColumns_0")->isChecked());
    EXPECT_EQ(settings().KeyColumns, 5); // changed only when the user prints
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    d.show();
    EXPECT_TRUE(d.grab().save(dir + "/key-print-dialog.png"));
}

TEST_F(KeyPrintDialog, PrintStoresThePreviewsBackKeepsTheDialogAndCloseEndsIt)
{
    addEntries(2);
    settings().FontSize = 9.0f;
    DefaultView.iStrandsSymbols = 3;
    DefaultView.iStrandsLines = 2;
    printing::GMXPrntG d;
    int previews = 0;
    // exec() below does not return until the dialog closes, so the script is scheduled first and
    // runs from a timer inside the dialog's event loop. The same holds for each preview, which is
    // scheduled before OK is clicked.
    WhenShown<printing::GMXPrntG>([&](printing::GMXPrntG& shown) {
        child<QCheckBox>(shown, "PrintShort")->setChecked(true);
        child<QRadioButton>(shown, "NoColumns_1")->setChecked(true);
        child<QComboBox>(shown, "SymbolStyle")->setCurrentIndex(6);
        WhenShown<printing::PrintPreview>([&](printing::PrintPreview& preview) {
            ++previews;
            EXPECT_EQ(settings().KeyPrintShort, -1);
            EXPECT_EQ(settings().KeyColumns, 1);
            EXPECT_EQ(settings().KeySymbolStyle, 6);
            EXPECT_EQ(settings().FUStrands[0], 3);
            EXPECT_EQ(settings().FUStrands[1], 2);
            child(preview, "Back")->click();
            // Back: the dialog stays open with its choices, ready to print again.
            WhenShown<printing::GMXPrntG>([&](printing::GMXPrntG& still) {
                EXPECT_TRUE(child<QRadioButton>(still, "NoColumns_1")->isChecked());
                WhenShown<printing::PrintPreview>([&](printing::PrintPreview& again) {
                    ++previews;
                    child(again, "Close")->click();
                });
                child(still, "OK")->click();
            });
        });
        child(shown, "OK")->click();
    });
    d.exec();
    // Acts that never ran would leave their checks out unnoticed, so the count confirms that both
    // previews were reached.
    EXPECT_EQ(previews, 2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(KeyPrintDialog, AFontChoiceIsStoredAtOnceAndCancelKeepsIt)
{
    printing::GMXPrntG d;
    // The answer is queued before the click, because the font dialog is asked for during it.
    fileDialogs.answerFont(FontChoice{"Liberation Serif", 11.0f, false, true});
    child(d, "SelectFont")->click();
    EXPECT_EQ(FixedBytesToTrimmed(settings().FontName), "Liberation Serif");
    EXPECT_FLOAT_EQ(settings().FontSize, 11.0f);
    EXPECT_EQ(settings().FontItalic, -1);
    EXPECT_FLOAT_EQ(d.SymbolFontSize, 11.0f);
    EXPECT_EQ(printing::sPrintFont, "Liberation Serif");
    // Set after the dialog was built, so the 0 found at the end shows that Cancel stored nothing
    // from the radio button, while the font chosen earlier stays.
    settings().KeyColumns = 0;
    child<QRadioButton>(d, "NoColumns_1")->setChecked(true);
    child(d, "Cancel")->click();
    EXPECT_EQ(FixedBytesToTrimmed(settings().FontName), "Liberation Serif");
    EXPECT_EQ(settings().KeyColumns, 0);
}

} // namespace
} // namespace gmh::test
