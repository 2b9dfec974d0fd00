// Printed lines on whole printer dots: a chart printed to PDF at 300 and at 600 pixels per inch,
// rendered at that resolution by Ghostscript (which most printer drivers rasterise with) and by
// poppler, has grid lines one and three dots wide at a grid width of 1.00 and backstitch lines
// as many dots wide as their pen, with no dot beside a line half inked; so do the color key's
// sample outlines and line samples. A stroke whose edges fall halfway through dots, or one
// exactly as wide as its dots, prints a dot wider in Ghostscript than in poppler; a box filled
// exactly on dot edges gets a faint extra dot in poppler. Sheets that are not a whole number of
// dots tall (A4) are measured beside one that is (Letter), upright and turned.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "KeyPrintFixture.h"
#include "ModalScript.h"
#include "RenderedPage.h"
#include "platform/FileDialogs.h"
#include "printing/KeyPrintJob.h"
#include "printing/PrintPreview.h"

namespace gmh::test {
namespace {

// Page 1 of the PDF rendered in gray at `dpi`; null when the renderer is not installed.
QImage Render(const std::filesystem::path& pdf, int dpi, Renderer renderer)
{
    return RenderFirstPage(pdf, dpi, renderer).convertToFormat(QImage::Format_Grayscale8);
}

// A line across the profile: where it starts and how many dots it covers.
struct Stroke {
    int at = 0;
    int dots = 0;
};

std::ostream& operator<<(std::ostream& os, const Stroke& s) { return os << s.dots << " dots at " << s.at; }

// The page's dots counted down each column: the dark ones (the printer's ink), and those with
// any ink at all.
struct Profile {
    std::vector<int> dark;
    std::vector<int> touched;
};

Profile Columns(const QImage& page)
{
    Profile p{std::vector<int>(static_cast<size_t>(page.width()), 0), std::vector<int>(static_cast<size_t>(page.width()), 0)};
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            p.dark[static_cast<size_t>(x)] += row[x] < 128 ? 1 : 0;
            p.touched[static_cast<size_t>(x)] += row[x] < 240 ? 1 : 0;
        }
    }
    return p;
}

QImage Turned(const QImage& page) { return page.transformed(QTransform().rotate(90)); }

// The lines down the page whose dark length lies between `from` and `to` shares of the longest:
// each as wide as its run of such columns. A column beside a line that has ink over half the
// line's length is a half-inked edge, and fails the test.
std::vector<Stroke> StrokesOf(const Profile& p, double from, double to)
{
    const int longest = *std::max_element(p.dark.begin(), p.dark.end());
    auto inBand = [&](size_t i) { return p.dark[i] >= longest * from && p.dark[i] <= longest * to; };
    std::vector<Stroke> strokes;
    for (size_t i = 0; i < p.dark.size(); ++i) {
        if (!inBand(i))
            continue;
        if (!strokes.empty() && static_cast<size_t>(strokes.back().at + strokes.back().dots) == i)
            ++strokes.back().dots;
        else
            strokes.push_back({static_cast<int>(i), 1});
    }
    for (const Stroke& s : strokes) {
        const int length = p.dark[static_cast<size_t>(s.at)];
        for (const int beside : {s.at - 1, s.at + s.dots})
            if (beside >= 0 && static_cast<size_t>(beside) < p.touched.size()) {
                EXPECT_LT(p.touched[static_cast<size_t>(beside)], length / 2) << "a half-inked dot beside " << s;
            }
    }
    return strokes;
}

std::vector<int> WidthsOf(const std::vector<Stroke>& strokes)
{
    std::vector<int> widths;
    for (const Stroke& s : strokes)
        widths.push_back(s.dots);
    return widths;
}

struct DotsCase {
    const char* name;
    int dpi;
    QPageSize::PageSizeId sheet; // A4 is not a whole number of dots tall, Letter is
    QPageLayout::Orientation orientation;
    bool throughPreview; // printed from the preview's recorded pages, else straight to the PDF
    int32_t lineWidth;   // the print settings' line width, in hundredths
    int backstitchDots;  // the backstitch pen it gives on squares of 30 dots
};

void PrintTo(const DotsCase& c, std::ostream* os) { *os << c.name; }

class PrintedDots : public KeyPrintTest, public ::testing::WithParamInterface<DotsCase> {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    std::filesystem::path dir = GMH_BINARY_DIR "/pictures";

    void SetUp() override
    {
        KeyPrintTest::SetUp();
        printing::UnloadPrintPreview();
        qt::ForgetPdfChoices();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        qt::ForgetPdfChoices();
        KeyPrintTest::TearDown();
    }

    // The PDF file the prompt is answered with, removed first.
    std::filesystem::path pdfNamed(const std::string& name)
    {
        const std::filesystem::path pdf = dir / ("printed-dots-" + name + ".pdf");
        std::filesystem::remove(pdf);
        dialogs.answerSave(pdf);
        return pdf;
    }
    void layOutOn(const DotsCase& c)
    {
        const double m = qt::kDesktopPrinterMarginMm;
        document.setPaper({QPageSize(c.sheet), c.dpi, c.orientation, QMarginsF(m, m, m, m)});
    }
};

// A chart of 40 by 30 empty squares of 30 dots, thin lines between them and heavy ones every
// ten, a vertical and a horizontal backstitch line through the middles of squares.
TEST_P(PrintedDots, GridAndBackstitchLinesCoverWholeDots)
{
    const DotsCase& c = GetParam();
    layOutOn(c);
    setUsed(0, 0, 39, 29);
    PrintSettingsRecord& s = settings();
    s.GridStyle = 0;
    s.GridWidth = 100;
    s.GridCount = static_cast<float>(c.dpi / 30);
    s.LineStyle = 1; // black, solid
    s.LineWidth = c.lineWidth;
    options.title.clear();
    KeyLine style;
    style.style = 0;
    const int32_t entry = graph->ColorKey().AddLineKey(style);
    graph->ColorKey().SetLineFloss(entry, NamedFloss("L", 0, 0, 0));
    for (const auto& [from, to] : {std::pair{CellPoint{5, 2, 3}, CellPoint{5, 25, 3}},
                                   std::pair{CellPoint{2, 5, 3}, CellPoint{25, 5, 3}}}) {
        LineRecord line;
        line.start = from;
        line.end = to;
        line.keyLine = entry;
        graph->AddLine(false, line);
    }

    const std::filesystem::path pdf = pdfNamed(c.name);
    if (c.throughPreview) {
        ASSERT_TRUE(preview());
        ASSERT_TRUE(document.PrintDoc());
    } else {
        ASSERT_TRUE(printDirect());
    }
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();

    for (const Renderer renderer : {Renderer::Ghostscript, Renderer::Poppler}) {
        SCOPED_TRACE(NameOf(renderer));
        const QImage page = Render(pdf, c.dpi, renderer);
        if (page.isNull())
            GTEST_SKIP() << NameOf(renderer) << " is not installed; the PDF is not rendered";
        for (const bool across : {false, true}) {
            SCOPED_TRACE(across ? "horizontal lines" : "vertical lines");
            const Profile profile = Columns(across ? Turned(page) : page);
            // Grid lines run the grid's whole length, the backstitch lines about two thirds of it.
            const std::vector<Stroke> grid = StrokesOf(profile, 0.9, 1.0);
            std::vector<int> expected(41 - (across ? 10 : 0), 1);
            for (size_t i = 0; i < expected.size(); i += 10)
                expected[i] = 3;
            EXPECT_EQ(WidthsOf(grid), expected) << "thin lines one dot wide, heavy lines three";
            const std::vector<Stroke> backstitch = StrokesOf(profile, 0.5, 0.85);
            EXPECT_EQ(WidthsOf(backstitch), std::vector<int>{c.backstitchDots}) << "as many dots as the pen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, PrintedDots,
                         ::testing::Values(DotsCase{"A4At300", 300, QPageSize::A4, QPageLayout::Portrait, false, 75, 3},
                                           DotsCase{"LetterAt600ThroughThePreview", 600, QPageSize::Letter,
                                                    QPageLayout::Portrait, true, 125, 5},
                                           DotsCase{"A4LandscapeAt300ThroughThePreview", 300, QPageSize::A4,
                                                    QPageLayout::Landscape, true, 25, 1},
                                           DotsCase{"A4At600", 600, QPageSize::A4, QPageLayout::Portrait, false, 50, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The color key as printed without a printer, at 600: each entry's sample an outlined block of
// its (white) floss, each line entry's sample a black line in the pen the line width gives.
TEST_F(PrintedDots, KeySampleOutlinesAndLinesCoverWholeDots)
{
    addEntries(3);
    for (int32_t e = 0; e < 3; ++e)
        graph->ColorKey().SetSymbolFloss(e, NamedFloss("W" + std::to_string(e), 255, 255, 255));
    addLineEntries(2);
    settings().LineStyle = 1;
    choices.symbolStyle = 6;
    choices.lineStyle = 0;
    choices.printSymbol = true;
    const std::filesystem::path pdf = pdfNamed("key");
    WhenShown<printing::PrintPreview>(
        [](printing::PrintPreview& preview) { preview.findChild<QPushButton*>("PrintAll")->click(); });
    printing::PrintColorKey(choices);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::vector<int> sampleDots[2]; // in Ghostscript and in poppler

    for (const Renderer renderer : {Renderer::Ghostscript, Renderer::Poppler}) {
        SCOPED_TRACE(NameOf(renderer));
        const QImage page = Render(pdf, 600, renderer);
        if (page.isNull())
            GTEST_SKIP() << NameOf(renderer) << " is not installed; the PDF is not rendered";
        // The boxes' sides are the only long runs down the page: one column of boxes.
        const std::vector<Stroke> sides = StrokesOf(Columns(page), 0.5, 1.0);
        ASSERT_EQ(sides.size(), 2u);
        EXPECT_EQ(WidthsOf(sides), (std::vector<int>{1, 1})) << "outlines one dot wide";
        // Between the sides, down the longest run of the left one (a box): its top and bottom.
        const int left = sides[0].at + 1, right = sides[1].at;
        int top = 0, length = 0;
        for (int y = 0, run = 0; y < page.height(); ++y) {
            run = page.constScanLine(y)[sides[0].at] < 128 ? run + 1 : 0;
            if (run > length) {
                length = run;
                top = y - run + 1;
            }
        }
        ASSERT_GT(right - left, 10);
        const QImage boxes = page.copy(left, top, right - left, length);
        EXPECT_EQ(WidthsOf(StrokesOf(Columns(Turned(boxes)), 0.9, 1.0)), (std::vector<int>{1, 1}))
            << "outlines one dot wide";
        // The longest runs across the page: the two line samples.
        const std::vector<Stroke> samples = StrokesOf(Columns(Turned(page)), 0.9, 1.0);
        ASSERT_EQ(samples.size(), 2u);
        sampleDots[renderer == Renderer::Ghostscript ? 0 : 1] = WidthsOf(samples);
    }
    EXPECT_EQ(sampleDots[0], sampleDots[1]) << "the line samples as wide in both renderers";
}

} // namespace
} // namespace gmh::test
