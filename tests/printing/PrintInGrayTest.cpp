// A document printed in gray tones prints every colour as its gray, straight onto the output or
// through the preview, while a document in colour keeps its colours: checked on the PDF as
// pdftoppm renders it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <ostream>
#include <string>

#include "PrintFixture.h"
#include "RenderedPage.h"
#include "platform/FileDialogs.h"
#include "platform/GrayCanvas.h"

namespace gmh::test {
namespace {

struct GrayCase {
    const char* name;
    bool preview;
    int colorMode;
};

void PrintTo(const GrayCase& c, std::ostream* os) { *os << c.name; }

class PagesInGray : public PrintChartTest, public ::testing::WithParamInterface<GrayCase> {
protected:
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
};

TEST_P(PagesInGray, AreGrayOnlyInGrayTones)
{
    const Rgb rose = MakeRgb(200, 30, 60);
    const std::filesystem::path dir = GMH_BINARY_DIR "/pictures";
    std::filesystem::create_directories(dir);
    const std::filesystem::path pdf = dir / (std::string("in-gray-") + GetParam().name + ".pdf");
    std::filesystem::remove(pdf);
    dialogs.answerSave(pdf);
    const qt::PaperSetup paper = qt::DefaultPaper();
    document.setPaper(paper);
    document.setColorMode(GetParam().colorMode);
    document.setPreview(GetParam().preview);
    ASSERT_TRUE(document.StartDoc());
    document.dc().fillRect(0, 0, paper.dpi, paper.dpi, rose); // an inch square in the page's corner
    document.EndDoc();
    if (GetParam().preview) {
        ASSERT_TRUE(document.PrintDoc());
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const QImage page = RenderFirstPage(pdf, 72, Renderer::Poppler, Inks::Colour);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed; the PDF is not rendered";
    ASSERT_FALSE(page.isNull());
    // The square's middle, a printer's margin and half an inch in, in points.
    const int middle = static_cast<int>(paper.unprintableMm.left() / 25.4 * 72.0) + 36;
    const QColor ink = page.pixelColor(middle, middle);
    if (GetParam().colorMode == printing::PrintDocument::kMonochrome) {
        EXPECT_EQ(ink.red(), ink.green());
        EXPECT_EQ(ink.green(), ink.blue());
        EXPECT_NEAR(ink.red(), RedOf(GrayOf(rose)), 2);
    } else {
        EXPECT_NEAR(ink.red(), 200, 2);
        EXPECT_NEAR(ink.green(), 30, 2);
        EXPECT_NEAR(ink.blue(), 60, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PagesInGray,
    ::testing::Values(GrayCase{"Direct", false, printing::PrintDocument::kMonochrome},
                      GrayCase{"ThroughThePreview", true, printing::PrintDocument::kMonochrome},
                      GrayCase{"DirectInColour", false, printing::PrintDocument::kColor},
                      GrayCase{"ThroughThePreviewInColour", true, printing::PrintDocument::kColor}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
