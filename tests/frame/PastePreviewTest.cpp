// The paste preview over a chart window: both looks, their removal, and the pictures looked at.
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include "FrameFixture.h"
#include "KeyColors.h"
#include "chartwindow/ChartSurface.h"
#include "chartwindow/PastePreview.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "engine/Engine.h"
#include "settings/Options.h"

namespace gmh::test {
namespace {

// Creates the directory first, because saving an image does not create missing folders.
QString picturePath(const QString& name)
{
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Each test starts with a small motif already on the clipboard: SetUp draws it, selects it and
// runs ToolCopy. armAt then begins a paste at a chosen cell without any mouse movement.
class PastePreviewTest : public FrameFixture {
protected:
    chartwindow::ChartWindow* w = nullptr;

    void SetUp() override
    {
        FrameFixture::SetUp();
        w = open();
        ASSERT_NE(w, nullptr);
        w->resize(520, 420);
        CColorKey& key = w->GMGraph().ColorKey();
        const ColorKeyColor colours[] = {PlainFloss(200, 30, 40), PlainFloss(30, 120, 200), PlainFloss(40, 160, 60)};
        for (int i = 0; i < 3; ++i) {
            // Gives the keys the symbols 20, 27 and 34, one for each colour.
            const int32_t n = key.AddSymbolKey(KeySymbol{20 + 7 * i});
            key.SetSymbolFloss(n, colours[i]);
        }
        key.AddLineKey(KeyLine{});
        key.SetLineFloss(0, colours[0]);
        // A small motif: a 4 × 3 block of stitches, a line round two sides and a knot.
        for (int32_t c = 0; c < 4; ++c)
            for (int32_t r = 0; r < 3; ++r)
                pbSetSymbolArray(w->iInstance, c + 1, r + 1,
                                 SymbolCell{static_cast<uint8_t>(1 + (c + r) % 7), {static_cast<uint8_t>(1 + c % 3), 2, 3, 1}});
        LineRecord l;
        l.start = {1, 4, 0};
        l.end = {5, 4, 0};
        w->GMGraph().AddLine(false, l);
        w->GMGraph().AddSpecial(false, SpecialRecord{{5, 1, 0}, 3});
        w->view().iActiveEntry = 0;
        // The selection is in pixels, not cells. It runs from the left edge of column 1 to the
        // left edge of column 5, and in the same way over rows 1 to 3, so exactly the 4 by 3 block
        // of stitches is copied. The later geometry and paste expectations rest on that size.
        EditState& e = w->edit();
        e.iSelBox = -1;
        e.iSelX1 = w->view().iCellWidth;
        e.iSelY1 = w->view().iCellHeight;
        e.iSelX2 = 5 * w->view().iCellWidth;
        e.iSelY2 = 4 * w->view().iCellHeight;
        // The copy reads the selection set just above, so it has to come after it.
        press(QStringLiteral("ToolCopy"));
        w->GraphPaint();
    }
    void TearDown() override
    {
        // The paste style is a setting shared by the process; left at 1, it would change the look
        // in the tests that expect the full highlight.
        settings::iPasteStyle = 0;
        FrameFixture::TearDown();
    }
    void armAt(int32_t column, int32_t row)
    {
        press(QStringLiteral("ToolPaste"));
        // -1 means the paste is armed. Without it, the cell set below would belong to no paste, so
        // the prompt's last text is shown as the likely reason.
        ASSERT_EQ(w->edit().iPastePending, -1) << prompt_.lastText();
        w->edit().iPasteCol = column;
        w->edit().iPasteRow = row;
        chartwindow::ShowPastePreview(1);
    }
    QWidget* pastePicture() { return w->Graph().findChild<QWidget*>(QStringLiteral("PastePicture")); }
};

TEST_F(PastePreviewTest, TheFullHighlightFollowsThePasteCellOverTheSurface)
{
    armAt(7, 5);
    QWidget* picture = pastePicture();
    ASSERT_NE(picture, nullptr);
    const ChartView& v = w->view();
    EXPECT_TRUE(picture->isVisible());
    // The picture covers the pasted block plus one pixel on every side. With cells 10 pixels wide,
    // the block takes 70 to 109, and the picture starts at 69 and is 42 wide, ending at 110.
    EXPECT_EQ(picture->geometry(), QRect(7 * v.iCellWidth - 1, 5 * v.iCellHeight - 1, 4 * v.iCellWidth + 2, 3 * v.iCellHeight + 2));
    w->grab().save(picturePath(QStringLiteral("paste-preview-full.png")));
    tool("ToolPaste").setToolState(0); // released: the paste ends
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(w->edit().iPastePending, 0);
}

TEST_F(PastePreviewTest, TheStitchesOnlyHighlightComesOffWhenShownAgainAndAfterARepaint)
{
    settings::iPasteStyle = 1;
    // Taken before arming, this is the reference for removal: in this style the highlight is drawn
    // into the surface's own image, so hiding it must bring back every pixel.
    const QImage before = w->Graph().visibleImage().copy();
    armAt(7, 5);
    const QImage shown = w->Graph().visibleImage().copy();
    EXPECT_NE(shown, before);
    w->grab().save(picturePath(QStringLiteral("paste-preview-stitches.png")));
    // Hides the highlight without ending the paste, which is why the repaint that follows shows it
    // again.
    chartwindow::ShowPastePreview(0);
    EXPECT_EQ(w->Graph().visibleImage(), before);
    w->GraphPaint(); // the repaint shows the waiting preview once
    EXPECT_EQ(w->Graph().visibleImage(), shown);
    tool("ToolPaste").setToolState(0);
    EXPECT_EQ(w->Graph().visibleImage(), before);
}

TEST_F(PastePreviewTest, AClickPastesWhereThePictureLiesAndThePasteStaysArmed)
{
    press(QStringLiteral("ToolPaste"));
    ASSERT_EQ(w->edit().iPastePending, -1) << prompt_.lastText();
    const ChartView& v = w->view();
    const double cw = v.iCellWidth, ch = v.iCellHeight;
    // Sends the event straight to the given widget and returns once it is handled, so the paste
    // cell can be checked on the next line.
    auto send = [](QWidget& target, QEvent::Type type, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, at, target.mapToGlobal(at), b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &e);
    };
    // With no button held the preview follows the cell under the pointer.
    send(w->Graph(), QEvent::MouseMove, {10.5 * cw, 12.5 * ch}, Qt::NoButton, Qt::NoButton);
    // Half a cell is added to aim at the middle: 10.5 cells falls in column 10 and 12.5 in row 12.
    EXPECT_EQ(w->edit().iPasteCol, 10);
    EXPECT_EQ(w->edit().iPasteRow, 12);
    QWidget* picture = pastePicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());

    // A press on the picture is a press on the surface at the picture's place plus the offset.
    const QPointF onPicture(2.5 * cw + 1, 1.5 * ch + 1);
    // The picture begins one pixel before cell (10, 12), which the + 1 in the offset makes up for.
    // 10 + 2.5 = 12.5 cells gives column 12, and 12 + 1.5 = 13.5 gives row 13.
    send(*picture, QEvent::MouseButtonPress, onPicture, Qt::LeftButton, Qt::LeftButton);
    send(*picture, QEvent::MouseButtonRelease, onPicture, Qt::LeftButton, Qt::NoButton);
    SymbolCell source, pasted;
    // Cell (1, 1) is the top left of the copied block, so it must turn up at the clicked cell
    // itself.
    pbGetSymbolArray(w->iInstance, 1, 1, source);
    pbGetSymbolArray(w->iInstance, 12, 13, pasted);
    EXPECT_EQ(pasted.shape, source.shape); // a full stitch: its first part is what it holds
    EXPECT_EQ(pasted.part[0], source.part[0]);
    EXPECT_EQ(w->edit().iPasteCol, 12);
    EXPECT_EQ(w->edit().iPasteRow, 13);
    EXPECT_EQ(w->edit().iPastePending, -1) << "every further click pastes again";
    EXPECT_TRUE(picture->isVisible());
}

TEST_F(PastePreviewTest, APictureTooLargeEndsThePaste)
{
    // The paste is armed by hand and not through ToolPaste, so the width of 5000 reaches the size
    // check as it is. The refusal must also clear the pending state, or the chart would go on
    // waiting for a paste it cannot show.
    w->edit().iPastePending = -1;
    PasteWidth = 5000;
    EXPECT_FALSE(chartwindow::PreparePasteHighlight());
    EXPECT_EQ(prompt_.lastText(), "Paste is too large to show. Try pasting a smaller area or use a lower zoom level");
    EXPECT_EQ(prompt_.asked().back().title, "Paste Highlight");
    EXPECT_EQ(w->edit().iPastePending, 0);
}

} // namespace
} // namespace gmh::test
