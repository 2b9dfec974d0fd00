// The chart print job and its page loop, on recorded pages: page order and headers, the grid
// corner, overlap, graph paper, the centre marks and the key area, refusals and failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintFixture.h"

namespace gmh::test {
namespace {

using printing::ChartPrintJob;

// The texts come in the order they were drawn, which lets a test take the first one as the page
// header.
std::vector<std::string> Texts(const RecordingCanvas& page)
{
    std::vector<std::string> out;
    for (const RecordedCall& c : page.callsOf(RecordedCall::Text))
        out.push_back(c.text);
    return out;
}

// Lines that start at the point and end at the other.
int LinesBetween(const RecordingCanvas& page, CanvasPoint from, CanvasPoint to)
{
    // The direction counts: a line drawn from the end point back to the start is not found.
    const auto lines = page.callsOf(RecordedCall::Line);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const RecordedCall& c) {
        return c.points[0] == from && c.points[1] == to;
    }));
}

// The larger chart gives room for used areas beyond the 200 squares of the base fixture, such as
// the 250 rows of the page order test.
class PrintJob : public PrintChartTest {
protected:
    void SetUp() override { open(300, 300); }
};

TEST_F(PrintJob, PagesGoDownEachPageColumnWithTheirHeaders)
{
    setUsed(0, 0, 99, 249); // 74 squares across and 97 down a page: 2 page columns, 3 rows
    settings().PageNumbers = -1;
    ASSERT_TRUE(preview());
    ASSERT_EQ(outputs.preview.size(), 6u);
    EXPECT_EQ(state.iPageCount, 6);
    // The total is already filled in, while %d stays as the place for the current page number.
    EXPECT_EQ(document.ProgressMessage(), "Now Printing Page %d of 6");
    const char* headers[] = {"Page- 1 Column: 1 Row: 1", "Page- 2 Column: 1 Row: 2", "Page- 3 Column: 1 Row: 3",
                             "Page- 4 Column: 2 Row: 1", "Page- 5 Column: 2 Row: 2", "Page- 6 Column: 2 Row: 3"};
    for (size_t i = 0; i < 6; ++i) {
        const auto texts = Texts(page(i));
        // An assertion that stops the test, since front() on an empty vector is undefined.
        ASSERT_FALSE(texts.empty()) << i;
        EXPECT_EQ(texts.front(), headers[i]);
    }
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(PrintJob, TheHeaderStandsAboveTheGridAndCentreMarksMoveTheGrid)
{
    setUsed(0, 0, 9, 9);
    struct Case {
        bool numbers, centre;
        CanvasPoint grid;
    };
    // The margin is 300 pixels, plus one; the header strip 120 pixels, the centre strip 60.
    const Case cases[] = {{false, false, {301, 301}}, {true, false, {301, 421}}, {true, true, {361, 481}}, {false, true, {361, 361}}};
    // Every preview starts a new recording that clears the pages of the one before, so page(0)
    // belongs to the current case.
    for (const Case& c : cases) {
        settings().PageNumbers = c.numbers ? -1 : 0;
        settings().ShowCenter = c.centre ? -1 : 0;
        ASSERT_TRUE(preview());
        const RecordedCall firstLine = page(0).callsOf(RecordedCall::Line).front();
        EXPECT_EQ(firstLine.points[0], c.grid) << c.numbers << c.centre;
        if (c.numbers) {
            const RecordedCall header = page(0).callsOf(RecordedCall::Text).front();
            // The header starts at the grid's left edge, so the centre strip moves it right along
            // with the grid.
            EXPECT_EQ(header.points[0], (CanvasPoint{c.grid.x, c.grid.y - 120}));
            EXPECT_EQ(header.font.height, -83); // 10 points at 600 pixels per inch
            EXPECT_EQ(header.font.face, "Arial");
        }
    }
}

TEST_F(PrintJob, OverlapRepeatsTheLastColumnAndShadingGreysIt)
{
    // A page holds 74 columns and repeats one, so the second page starts at column 73 and 100
    // columns take two pages.
    setUsed(0, 0, 99, 9);
    addSymbols({Floss(10, 20, 30)});
    setCell(73, 0, Cell(1, 1));
    settings().OverlapSquares[1] = settings().OverlapSquares[3] = 1;
    settings().Overlap = 2;
    ASSERT_TRUE(preview());
    ASSERT_EQ(outputs.preview.size(), 2u);
    EXPECT_EQ(state.iPageSquaresX, 74);
    // Square 73 is the last column of page column 0 and the first of page column 1.
    EXPECT_EQ(page(0).callsOf(RecordedCall::Text).at(0).points[0], (CanvasPoint{301 + 73 * 60 + 1, 302}));
    // Column 73 is the first square here, so its symbol stands one pixel inside the grid corner at
    // 301, 301.
    EXPECT_EQ(page(1).callsOf(RecordedCall::Text).at(0).points[0], (CanvasPoint{302, 302}));
    // Picks out the fills in the overlap's gray, so that other filled rectangles don't count.
    auto shades = [](const RecordingCanvas& p) {
        std::vector<std::vector<CanvasPoint>> out;
        for (const RecordedCall& c : p.callsOf(RecordedCall::FillRect))
            if (c.color == 0xE0E0E0)
                out.push_back(c.points);
        return out;
    };
    // The repeated column is grey on the right of the first page column only (the overlap is
    // at the right and bottom edges), and no bottom strip shows on the only page row.
    ASSERT_EQ(shades(page(0)).size(), 1u);
    EXPECT_EQ(shades(page(0))[0][0], (CanvasPoint{301 + 73 * 60, 301}));
    // The strip is one square wide and ends with the chart's ten used rows, not at the bottom of
    // the page's grid.
    EXPECT_EQ(shades(page(0))[0][1], (CanvasPoint{301 + 74 * 60, 301 + 10 * 60}));
    EXPECT_TRUE(shades(page(1)).empty());
}

TEST_F(PrintJob, AnEmptyChartPrintsNothingUnlessGraphPaperIsAsked)
{
    // The fixture opens the chart with used edges of -1, which the job takes as nothing to print.
    ASSERT_FALSE(preview());
    EXPECT_TRUE(outputs.preview.empty());
    EXPECT_EQ(prompt.lastText(), "There is no chart to print");
    EXPECT_EQ(prompt.asked().back().title, "Print Chart");

    options.graphPaper = true;
    options.title = "Title";
    // Page numbers, centre marks and a style that otherwise prints in colour are switched on to
    // show that graph paper ignores them: no text, a monochrome document and the grid at the bare
    // margin corner.
    settings().PageNumbers = settings().ShowCenter = -1;
    settings().SymbolStyle = 4;
    ASSERT_TRUE(preview());
    ASSERT_EQ(outputs.preview.size(), 1u);
    EXPECT_TRUE(page(0).callsOf(RecordedCall::Text).empty());
    EXPECT_TRUE(page(0).callsOf(RecordedCall::FillRect).empty());
    EXPECT_EQ(document.ColorMode(), printing::PrintDocument::kMonochrome);
    // The grid over every square that fits, from the margin corner: 75 + 100 thin lines and
    // the heavy ones.
    EXPECT_EQ(state.iPageCols, state.iPageSquaresX);
    EXPECT_EQ(page(0).callsOf(RecordedCall::Line).front().points[0], (CanvasPoint{301, 301}));
}

TEST_F(PrintJob, ColourModeFollowsTheStyles)
{
    setUsed(0, 0, 9, 9);
    ASSERT_TRUE(preview());
    EXPECT_EQ(document.ColorMode(), printing::PrintDocument::kMonochrome);
    // The same document is used again, so the mode has to be set anew for each job.
    settings().SymbolStyle = 4;
    ASSERT_TRUE(preview());
    EXPECT_EQ(document.ColorMode(), printing::PrintDocument::kColor);
}

TEST_F(PrintJob, AFontSizeOfZeroPrintsAtTenAndStaysTen)
{
    setUsed(0, 0, 9, 9);
    // Both font fallbacks are tested together: size 0 becomes 10 points, and a name of blanks
    // becomes Arial.
    settings().FontSize = 0.0f;
    settings().PageNumbers = -1;
    StringToFixedBytes(settings().FontName, "   ");
    ASSERT_TRUE(preview());
    const RecordedCall header = page(0).callsOf(RecordedCall::Text).front();
    EXPECT_EQ(header.font.height, -83);
    EXPECT_EQ(header.font.face, "Arial");
    // The job writes the replaced size back to the chart's settings record.
    EXPECT_EQ(settings().FontSize, 10.0f);
}

TEST_F(PrintJob, RefusedSettingsShowTheMarginsMessageAndKeepNothingOfTheLastJob)
{
    setUsed(0, 0, 9, 9);
    // A job that succeeds first fills the state with 60-pixel squares, so the zeros after the
    // first refusal show that it was cleared and not just never set.
    ASSERT_TRUE(preview());
    EXPECT_EQ(state.iSquarePixelsX, 60);
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and reach the records
        // through the fixture they are given.
        void (*change)(PrintJob&);
    } cases[] = {
        {"grid count 1", [](PrintJob& t) { t.settings().GridCount = 1.0f; }},
        {"grid count 100", [](PrintJob& t) { t.settings().GridCount = 100.0f; }},
        {"aspect 0", [](PrintJob& t) { t.view().fAspect = 0.0f; }},
        {"margins", [](PrintJob& t) { t.settings().Margins[2] = 9.0f; }},
        {"border", [](PrintJob& t) { t.settings().BorderSquares = -3; }},
    };
    for (const auto& c : cases) {
        // Opens the chart again with default records, so that each case has a single bad setting
        // and none left from the case before.
        SetUp();
        setUsed(0, 0, 9, 9);
        c.change(*this);
        // A refused job starts no recording and so would not clear the old pages itself; without
        // this the check for no pages would see those of the first job.
        outputs.preview.clear();
        // A prompt of its own for each case keeps the count of messages at one; the scope puts it
        // in use until the end of the pass.
        ScriptedPrompt refusals;
        PromptScope scope(refusals);
        EXPECT_FALSE(preview()) << c.what;
        EXPECT_TRUE(outputs.preview.empty()) << c.what;
        ASSERT_EQ(refusals.asked().size(), 1u) << c.what;
        EXPECT_EQ(refusals.lastText(), "Chart cannot be printed;\rmargins are invalid");
        EXPECT_EQ(refusals.asked()[0].title, "Print Chart");
        EXPECT_EQ(state.iSquarePixelsX, 0) << c.what;
        EXPECT_EQ(state.iPageSquaresX, 0) << c.what;
        EXPECT_EQ(printing::iPrintDirect, 0);
        TearDown();
    }
    // The loop ends with the chart torn down, so it is opened once more for the fixture's own
    // TearDown to release.
    SetUp();
}

TEST_F(PrintJob, AFailedJobIsReportedDropsItsDocumentAndResetsTheDirectSwitch)
{
    setUsed(0, 0, 9, 9);
    // The recorded output throws in endDocument, so the failure comes after the page was drawn.
    // The job has to catch it, show its text and drop the document that is still open.
    outputs.failPrinting = true;
    EXPECT_FALSE(printDirect());
    // printDirect() sets the switch to -1 and the job itself must reset it, since TearDown does so
    // only after this check.
    EXPECT_EQ(printing::iPrintDirect, 0);
    EXPECT_FALSE(document.inDocument());
    EXPECT_EQ(document.pageCount(), 0);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.lastText(), "printer error");
    EXPECT_EQ(prompt.asked()[0].title, "Print Chart-");
}

TEST_F(PrintJob, CancellingTheOutputPrintsNothingAndSaysNothing)
{
    setUsed(0, 0, 9, 9);
    // The output then hands back no page sink at all, which the job takes as the user's choice and
    // not as an error.
    outputs.cancelPrinting = true;
    EXPECT_FALSE(printDirect());
    EXPECT_EQ(printing::iPrintDirect, 0);
    EXPECT_TRUE(outputs.printed.empty());
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(PrintJob, ADirectJobGoesToThePrintedOutput)
{
    setUsed(0, 0, 9, 9);
    EXPECT_TRUE(printDirect());
    EXPECT_EQ(outputs.printedDocuments, 1);
    EXPECT_EQ(outputs.printed.size(), 1u);
    EXPECT_TRUE(outputs.preview.empty());
    EXPECT_EQ(printing::iPrintDirect, 0);
}

// Records where and on which page the key was asked for.
class KeyRecorder : public printing::KeyOnChartPrinter {
public:
    // Keeps a reference only, so the outputs must outlive the recorder.
    explicit KeyRecorder(RecordingOutputs& outputs) : outputs_(outputs) {}
    struct Call {
        size_t page;
        int32_t slot, left, top, right, bottom;
    };
    std::vector<Call> calls;
    void PrintChartOnGraph(printing::PrintDocument&, int32_t slot, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) override
    {
        // A page is added to the recording when it begins, so the last one is the page being
        // drawn. This holds for previews only, as printed pages are recorded in another list.
        calls.push_back({outputs_.preview.size() - 1, slot, left, top, right, bottom});
    }

private:
    RecordingOutputs& outputs_;
};

TEST_F(PrintJob, TheKeyAreaIsLeftBlankAndTheKeyPrintedOnThePagesWhoseGridItMeets)
{
    setUsed(0, 0, 99, 9);
    KeyRecorder keys(outputs);
    printing::KeyOnChartPrinterScope scope(keys);
    // Positions and sizes of the key are in hundredths of a square. Column 10 starts at 301 + 10 x
    // 60 = 901 and row 5 at 601; 5 by 3 squares add 300 and 180 pixels, giving 1201 and 781.
    header().iKeyPictureShown = -1;
    header().KeyPicturePos = {1000, 500};  // column 10, row 5
    header().KeyPictureSize = {500, 300};  // 5 by 3 squares
    ASSERT_TRUE(preview());
    ASSERT_EQ(outputs.preview.size(), 2u);
    ASSERT_EQ(page(0).excludedRects.size(), 1u);
    EXPECT_EQ(page(0).excludedRects[0][0], (CanvasPoint{901, 601}));
    EXPECT_EQ(page(0).excludedRects[0][1], (CanvasPoint{1201, 781}));
    ASSERT_EQ(keys.calls.size(), 1u);
    EXPECT_EQ(keys.calls[0].page, 0u);
    EXPECT_EQ(keys.calls[0].slot, kSlot);
    EXPECT_EQ(keys.calls[0].left, 901);
    EXPECT_EQ(keys.calls[0].bottom, 781);

    // A key just right of the first page's grid, still on its paper, belongs to the second
    // page only.
    keys.calls.clear();
    // Column 75 would start at 301 + 75 x 60 = 4801 on the first page, beyond the grid's edge at
    // 4741 but within the paper's 5100 pixels. The second page starts at column 74, so there the
    // key is one square in.
    header().KeyPicturePos = {7500, 500};
    ASSERT_TRUE(preview());
    ASSERT_EQ(keys.calls.size(), 1u);
    EXPECT_EQ(keys.calls[0].page, 1u);
    EXPECT_EQ(keys.calls[0].left, 301 + 60);
}

// Column marks: strokes from two pixels above the grid at the mark's x.
int ColumnMarks(const RecordingCanvas& page, int32_t gridLeft, int32_t gridTop, int32_t x)
{
    // A mark is two strokes that meet at its tip, so a complete one counts 2.
    return LinesBetween(page, {gridLeft + x, gridTop - 2}, {gridLeft + x - 20, gridTop - 22}) +
           LinesBetween(page, {gridLeft + x, gridTop - 2}, {gridLeft + x + 20, gridTop - 22});
}

TEST_F(PrintJob, TheCentreMarkIsOnThePageThatHoldsTheCentre)
{
    settings().ShowCenter = -1;
    // Margins for 50 squares across: 5100 - (3.1667 x 600 + 150) - 2 = 3048 pixels.
    settings().Margins[3] = 2.6667f;
    struct Case {
        int32_t width, border;
        size_t page;
        int32_t x;
    };
    // The x values are pixels from the grid's left edge on the page that holds the centre. A width
    // of 99 has its centre at 49.5 squares, 2970 pixels. A width of 100 with a border of 2 on each
    // side makes 104 squares with the centre at 52, and the second page starts at square 50.
    const Case cases[] = {
        {98, 0, 0, 49 * 60},            // centre on the boundary of squares 48 and 49
        {99, 0, 0, 2970},               // centre in square 49, the first page's last
        {100, 2, 1, 2 * 60},            // centre 52: two squares into the second page column
    };
    for (const Case& c : cases) {
        settings().BorderSquares = c.border;
        setUsed(0, 0, c.width - 1, 9);
        ASSERT_TRUE(preview()) << c.width;
        // The expected pages and positions hold only with 50 squares across, so the test stops if
        // the margins give another number.
        ASSERT_EQ(state.iPageSquaresX, 50);
        for (size_t p = 0; p < outputs.preview.size(); ++p)
            EXPECT_EQ(ColumnMarks(page(p), 361, 361, c.x), p == c.page ? 2 : 0) << c.width << " page " << p;
    }
}

TEST_F(PrintJob, CellAnchorPointsAndSquareLines)
{
    settings().GridCount = 15.0f; // 40-pixel squares
    setUsed(0, 0, 9, 9);
    // The grid corner is still at 0, 0, so square 2, 1 starts at 80, 40. Anchor 6 lies three
    // quarters across and one quarter down, which adds 30 and 10 pixels; anchor 8 and the unknown
    // 200 give the square's left edge.
    auto job = preparedJob();
    int32_t x = 0, y = 0;
    job->CellAnchorPoint(CellPoint{2, 1, 6}, x, y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 50);
    job->CellAnchorPoint(CellPoint{2, 1, 8}, x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 40);
    job->CellAnchorPoint(CellPoint{2, 1, 200}, x, y);
    EXPECT_EQ(x, 80);

    // Lines need an open page, which preparing the job does not start.
    ASSERT_TRUE(document.StartDoc());
    // With true the shorter leg is stretched to the length of the longer one and keeps its sign,
    // so -3 becomes -10; with false the line ends where it was asked to.
    job->DrawLineTwips(0, 0, 10, -3, true);
    job->DrawLineTwips(0, 0, 10, -3, false);
    const auto lines = page(0).callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[1], (CanvasPoint{10, -10}));
    EXPECT_EQ(lines[1].points[1], (CanvasPoint{10, -3}));
}

} // namespace
} // namespace gmh::test
