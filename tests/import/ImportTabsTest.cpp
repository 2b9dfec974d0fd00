// The import window's option tabs: the box rules, the refused tab change, the size boxes' aspect
// coupling and unit switch, effect and rotation previews and when they are committed, despeckle,
// and the floss-table choice.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QScrollBar>

#include "ImportWindowFixture.h"
#include "colorkey/FlossTables.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "import/ImportOptionRules.h"

namespace {

// Tests the option tabs on two levels: the text rules as plain functions fed from tables, and the
// window itself, driven by setting widget values and calling its handlers directly. Most window
// tests compare two pictures, the working one and the one on display. Effects, noise filters,
// rotations and flips first change the display alone; leaving the tab that holds a setting, or
// Apply, makes the display the working picture and clears the settings. Display pictures are
// therefore captured before the step that commits them, and compared afterwards.
class ImportTabs : public ImportWindowFixture {
protected:
    // Two colors, red on the left and white on the right, with one black pixel in the white half.
    std::string writeSpeckled(int w, int h, QPoint speck)
    {
        QImage image(w, h, QImage::Format_RGB32);
        // With w = 20, columns 0 to 9 are red and 10 to 19 white, so a mirrored picture can be
        // told from an unmirrored one by a single corner pixel.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x < w / 2 ? 0xFFFF0000u : 0xFFFFFFFFu);
        // Set after the fill, which would otherwise paint over it. At (15, 5) in a 20 x 10 picture
        // all eight neighbours are white, so a median filter has to turn the speck white.
        image.setPixel(speck, 0xFF000000u);
        const QString path = dir_.filePath("speckled.png");
        // PNG is lossless, so the tests can compare exact pixel values after loading.
        image.save(path);
        return path.toStdString();
    }
    // Pictures are compared by the colors they show, not by palette indexes, which may differ for
    // equal pictures.
    static QImage Rgb(const IndexedImage& picture) { return picture.toRgb(); }
    // setText emits textChanged but moves no focus, so a test that needs the rule for leaving a
    // box calls the LostFocus handler itself.
    void type(QLineEdit* box, const char* text) { box->setText(QString::fromLatin1(text)); }
};

using Rule = std::string (*)(const std::string&);
// One row of the rule table: `typed` goes through `rule` and must come out as `shown`; `box` only
// labels a failure.
struct RuleCase {
    Rule rule;
    const char* box;
    const char* typed;
    const char* shown;
};

// What each box shows after it loses the focus, and what the angle arrows make of an angle.
TEST(ImportTabsRules, BoxesArrowsAndClampsTable)
{
    // Angles wrap: 725 - 2 × 360 = 5. 99999999999 is first held to 2147483647, whose remainder by
    // 360 is 127. The arrows step by 5 in the middle of the range and by 1 near its ends: up from
    // 10 gives 15 but from 350 gives 351, down from 11 gives 6 but from 10 gives 9. The other
    // boxes drop a minus sign and then clamp: colors to 1 to 108, inches to 1 to 100 with
    // fractions kept, squares to 10 to 1000. Text that is no number ends at the lower limit.
    const RuleCase cases[] = {
        {AngleText, "angle", "725", "5"},
        {AngleText, "angle", "360", "0"},
        {AngleText, "angle", "-90", "270"},
        {AngleText, "angle", "99999999999", "127"},
        {AngleUp, "up", "9", "10"},
        {AngleUp, "up", "10", "15"},
        {AngleUp, "up", "349", "354"},
        {AngleUp, "up", "350", "351"},
        {AngleUp, "up", "359", "0"},
        {AngleDown, "down", "0", "359"},
        {AngleDown, "down", "10", "9"},
        {AngleDown, "down", "11", "6"},
        {AngleDown, "down", "350", "345"},
        {AngleDown, "down", "351", "350"},
        {ColorCountText, "colors", "0", "1"},
        {ColorCountText, "colors", "0.4", "1"},
        {ColorCountText, "colors", "", "1"},
        {ColorCountText, "colors", "200", "108"},
        {ColorCountText, "colors", "108.5", "108"},
        {ColorCountText, "colors", "55.5", "56"},
        {ColorCountText, "colors", "-30", "30"},
        {ColorCountText, "colors", "99999999999", "108"},
        {InchesText, "inches", "0.5", "1"},
        {InchesText, "inches", "150", "100"},
        {InchesText, "inches", "12.5", "12.5"},
        {InchesText, "inches", "-7", "7"},
        {InchesText, "inches", "1e40", "100"},
        {SquaresText, "squares", "5", "10"},
        {SquaresText, "squares", "1200", "1000"},
        {SquaresText, "squares", "1000.4", "1000"},
        {SquaresText, "squares", "abc", "10"},
        {SquaresText, "squares", "99999999999", "1000"},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(c.rule(c.typed), c.shown) << c.box << " " << c.typed;

    // Effect amounts keep their sign, unlike the size and color boxes, and are held to -1000 to
    // 1000. Text that is no number counts as 0, meaning no effect.
    EXPECT_EQ(EffectAmount("5000"), 1000);
    EXPECT_EQ(EffectAmount("-99999999999"), -1000);
    EXPECT_EQ(EffectAmount("-250.5"), -250);
    EXPECT_EQ(EffectAmount("x"), 0);
}

TEST(ImportTabsRules, UnitSwitchAndAspectCoupling)
{
    // 4 × 14 = 56 and 3 × 14 = 42; dividing by the same fabric count must lead back to the inches.
    const auto squares = InchesToSquares({"4", "3"}, "14");
    ASSERT_TRUE(squares);
    EXPECT_EQ(squares->width, "56");
    EXPECT_EQ(squares->height, "42");
    const auto inches = SquaresToInches(*squares, "14");
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->width, "4");
    EXPECT_EQ(inches->height, "3");
    // 14 × 10.25 = 143.5, to the even 144.
    EXPECT_EQ(InchesToSquares({"10.25", "10.25"}, "14")->height, "144");
    // An empty result means that no conversion is possible. One bad side or a bad fabric count
    // refuses the pair as a whole, and 0.4 squares is refused although it is above zero.
    EXPECT_FALSE(InchesToSquares({"4", "0"}, "14"));
    EXPECT_FALSE(InchesToSquares({"4", "3"}, "0"));
    EXPECT_FALSE(SquaresToInches({"56", "0.4"}, "14"));
    EXPECT_FALSE(SquaresToInches({"56", "42"}, "ten"));

    // The first flag says that the typed value is the height, the second that the unit is inches.
    // For a 200 x 100 picture a width of 100 gives 100 × 100 / 200 = 50 and a height of 30 gives
    // 30 × 200 / 100 = 60. In inches the fraction stays: 3 gives 1.5.
    EXPECT_EQ(CoupledSize("100", false, false, 200, 100), "50");
    EXPECT_EQ(CoupledSize("30", true, false, 200, 100), "60");
    EXPECT_EQ(CoupledSize("3", false, true, 200, 100), "1.5");
    EXPECT_EQ(CoupledSize("2.5", true, true, 200, 100), "5");
}

TEST_F(ImportTabs, NoTabChangesWithoutAPicture)
{
    Import2& w = window();
    // The index is read straight after the call, so the refusal must be complete by the time
    // setCurrentIndex returns. The same call holds once a picture is open.
    w.ImportOptions->setCurrentIndex(2);
    EXPECT_EQ(w.ImportOptions->currentIndex(), 0);
    open(writePicture(20, 10));
    w.ImportOptions->setCurrentIndex(2);
    EXPECT_EQ(w.ImportOptions->currentIndex(), 2);
}

TEST_F(ImportTabs, SizeBoxesKeepTheAspectAndSwitchUnits)
{
    Import2& w = window();
    w.AspectQuestion->setChecked(true);
    type(w.ScaleSize[0], "77");
    EXPECT_EQ(w.ScaleSize[1]->text(), "") << "no coupling without a picture";

    open(writePicture(200, 100));
    EXPECT_EQ(w.ScaleSize[0]->text(), "200");
    EXPECT_EQ(w.ScaleSize[1]->text(), "100");
    type(w.ScaleSize[0], "100");
    EXPECT_EQ(w.ScaleSize[1]->text(), "50");
    type(w.ScaleSize[1], "30");
    EXPECT_EQ(w.ScaleSize[0]->text(), "60");
    // The clamp rewrites the box, and the other follows.
    type(w.ScaleSize[0], "5");
    // 5 becomes 10, and the height follows with 10 × 100 / 200 = 5. That is below the 10 a squares
    // box allows: the box that follows is not clamped itself.
    w.ScaleSize_LostFocus(0);
    EXPECT_EQ(w.ScaleSize[0]->text(), "10");
    EXPECT_EQ(w.ScaleSize[1]->text(), "5");

    // Without this, typing 42 would change the width again, as 56 x 42 does not have the picture's
    // 2:1 shape.
    w.AspectQuestion->setChecked(false);
    type(w.ScaleSize[0], "56");
    type(w.ScaleSize[1], "42");
    // The count has to be in place before the unit changes, because the switch divides by it.
    w.FabricCount->setCurrentText("14");
    w.ResizeOpt[0]->setChecked(true);
    EXPECT_EQ(w.ScaleSize[0]->text(), "4");
    EXPECT_EQ(w.ScaleSize[1]->text(), "3");
    EXPECT_EQ(w.CurrentSettings().ResizeOpt, 0);
    // 150 would stand as squares; that it becomes 100 shows that the clamp follows the chosen
    // unit.
    type(w.ScaleSize[1], "150");
    w.ScaleSize_LostFocus(1);
    EXPECT_EQ(w.ScaleSize[1]->text(), "100");
    type(w.ScaleSize[1], "3");
    w.ResizeOpt[1]->setChecked(true);
    EXPECT_EQ(w.ScaleSize[0]->text(), "56");
    EXPECT_EQ(w.ScaleSize[1]->text(), "42");

    // A fabric count that is not positive leaves both boxes.
    w.FabricCount->setCurrentText("0");
    w.ResizeOpt[0]->setChecked(true);
    EXPECT_EQ(w.ScaleSize[0]->text(), "56");
    EXPECT_EQ(w.ScaleSize[1]->text(), "42");
}

TEST_F(ImportTabs, EffectsPreviewOnTheDisplayAndAreCommittedWhenTheirTabIsLeft)
{
    open(writePicture(40, 30));
    Import2& w = window();
    const QImage loaded = Rgb(w.WorkingImage);
    w.ImportOptions->setCurrentIndex(Import2::kEffectsTab);
    w.EffectOpt[1]->click();
    EXPECT_EQ(w.iCurrentEffect, 1);
    EXPECT_EQ(w.EffectSlider->pageStep(), 100);
    // One slider move has to reach the text box, the stored amount of the chosen effect and the
    // display.
    w.EffectSlider->setValue(-500);
    EXPECT_EQ(w.EffectNo->text(), "-500");
    EXPECT_EQ(w.iEffectValue[1], -500);
    EXPECT_EQ(Rgb(w.WorkingImage), loaded) << "a preview leaves the working picture";
    const QImage darker = Rgb(w.DisplayImage->picture());
    EXPECT_NE(darker, loaded);
    // The typed amount moves the slider, held to its range.
    type(w.EffectNo, "5000");
    EXPECT_EQ(w.EffectSlider->value(), 1000);
    w.EffectNo_LostFocus();
    EXPECT_EQ(w.EffectNo->text(), "1000");
    // Gives effect 1 an amount other than zero again, so that its return after the visit to effect
    // 2 can be seen.
    type(w.EffectNo, "-500");
    // Each effect keeps its own amount.
    w.EffectOpt[2]->click();
    EXPECT_EQ(w.EffectSlider->value(), 0);
    w.EffectOpt[1]->click();
    EXPECT_EQ(w.EffectSlider->value(), -500);

    // The commit keeps the previewed colors as they are: only the copy Convert reduces leans.
    const QImage committed = Rgb(w.DisplayImage->picture());
    w.ImportOptions->setCurrentIndex(0);
    EXPECT_EQ(Rgb(w.WorkingImage), committed);
    EXPECT_EQ(Rgb(w.DisplayImage->picture()), committed);
    // The amounts are cleared with the commit; otherwise a later visit to the tab would apply the
    // same effect on top of itself.
    EXPECT_EQ(w.iEffectValue, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(w.EffectNo->text(), "0");
    EXPECT_TRUE(w.Noise[0]->isChecked());
}

TEST_F(ImportTabs, LeavingTheEffectsTabCommitsOnlyWithAnAmountOrANoiseFilter)
{
    open(writeSpeckled(20, 10, {15, 5}));
    Import2& w = window();
    const QImage loaded = Rgb(w.WorkingImage);
    w.ImportOptions->setCurrentIndex(Import2::kEffectsTab);
    // A flip alters the display but is neither an amount nor a noise filter, so leaving the tab
    // does not commit it.
    w.FlipItem(0);
    w.ImportOptions->setCurrentIndex(0);
    EXPECT_EQ(Rgb(w.WorkingImage), loaded) << "nothing set: the flipped display is not committed";

    w.ImportOptions->setCurrentIndex(Import2::kEffectsTab);
    w.Noise[1]->click();
    const QImage median = Rgb(w.DisplayImage->picture());
    EXPECT_EQ(median.pixel(15, 5), 0xFFFFFFFFu) << "the median takes the speck out";
    w.ImportOptions->setCurrentIndex(0);
    EXPECT_EQ(Rgb(w.WorkingImage), median);
    // The choice falls back to no filter, so that leaving the tab again has nothing to commit.
    EXPECT_TRUE(w.Noise[0]->isChecked());
}

TEST_F(ImportTabs, TheAngleIsPreviewedAndCommittedOnLeavingTheAdjustTabOrByApply)
{
    open(writePicture(40, 30));
    Import2& w = window();
    const QImage loaded = Rgb(w.WorkingImage);
    w.ImportOptions->setCurrentIndex(Import2::kAdjustTab);
    type(w.RotateText, "725");
    w.RotateText_LostFocus();
    EXPECT_EQ(w.RotateText->text(), "5");
    // Below 10 the arrow adds 1, so 5 becomes 6.
    w.RotateUp->click();
    EXPECT_EQ(w.RotateText->text(), "6");
    type(w.RotateText, "90");
    w.RotateText_LostFocus();
    // Turned by 90 degrees the 40 x 30 picture is only 30 wide in a frame still 40 wide, which
    // leaves the corners uncovered.
    const QImage turned = Rgb(w.DisplayImage->picture());
    EXPECT_EQ(turned.size(), QSize(40, 30)) << "the preview keeps the picture's size";
    EXPECT_EQ(turned.pixel(0, 0), 0xFFFFFFFFu) << "uncovered corners are white";
    EXPECT_EQ(Rgb(w.WorkingImage), loaded);

    w.ImportOptions->setCurrentIndex(0);
    EXPECT_EQ(Rgb(w.WorkingImage), turned);
    // An emptied box marks the angle as used up.
    EXPECT_EQ(w.RotateText->text(), "");

    // Apply commits the display whatever the tabs hold: here a menu flip.
    w.FlipItem(1);
    const QImage flipped = Rgb(w.DisplayImage->picture());
    w.Apply->click();
    EXPECT_EQ(Rgb(w.WorkingImage), flipped);
    EXPECT_EQ(w.EffectSlider->value(), 0);
}

TEST_F(ImportTabs, DespeckleWithTheAngleAtZeroFiltersTheWorkingPictureOnly)
{
    open(writeSpeckled(20, 10, {15, 5}));
    Import2& w = window();
    // Makes the display differ from the working picture, so the result shows which of the two was
    // filtered.
    w.FlipItem(0);
    type(w.RotateText, "0");
    w.DespeckleImage->click();
    const QImage result = Rgb(w.WorkingImage);
    EXPECT_EQ(result.pixel(15, 5), 0xFFFFFFFFu);
    EXPECT_EQ(result.pixel(0, 0), 0xFFFF0000u) << "the flipped display was not committed";
    EXPECT_EQ(Rgb(w.DisplayImage->picture()), result);
    EXPECT_EQ(w.RotateText->text(), "0");
}

TEST_F(ImportTabs, NumberOfColorsIsHeldToItsRangeAndReachesTheConversion)
{
    Import2& w = window();
    type(w.NoColors, "200");
    w.NoColors_LostFocus();
    EXPECT_EQ(w.NoColors->text(), "108");
    w.ComparisonMethod[1]->setChecked(true);
    EXPECT_EQ(w.CurrentSettings().NoColors, "108");
    EXPECT_EQ(w.CurrentSettings().ComparisonMethod, kVariance);
}

TEST_F(ImportTabs, TheFlossTableChoiceIsGlobalAndChecksItsToolQuietly)
{
    // The table list and the current table are globals, set up before window() is called.
    // iFlossTableLast is the last index, hence one more entry in the combo box.
    ListFlossTables();
    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    ASSERT_GE(iFlossTableLast, 1);
    controls::ToolBarControl bars;
    controls::FrameToolBarsScope barsScope(bars);
    std::vector<std::pair<QString, int16_t>> clicks;
    // The busy flag is recorded at the moment of the click, since it is back at 0 by the time the
    // test could read it.
    bars.setClickHandler([&](controls::Tool& tool) { clicks.emplace_back(tool.ToolID(), controls::iToolBusy); });

    Import2& w = window();
    ASSERT_EQ(w.FlossCompany->count(), iFlossTableLast + 1);
    EXPECT_EQ(w.FlossCompany->currentIndex(), 0);
    FlossEntries[0].Red = 77;  // a reload would undo this
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the test
    // emits it by hand.
    emit w.FlossCompany->activated(0);
    EXPECT_EQ(FlossEntries[0].Red, 77) << "the current table is not read again";
    EXPECT_TRUE(clicks.empty());

    w.FlossCompany->setCurrentIndex(1);
    emit w.FlossCompany->activated(1);
    EXPECT_EQ(iFlossTableCur, 1);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().first, "TT01");
    EXPECT_EQ(clicks.back().second, -1) << "pressed while the dispatcher ignores it";
    EXPECT_EQ(controls::iToolBusy, 0);
}

} // namespace
