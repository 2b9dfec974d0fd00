// "Change Fabric Color" from the toolbar: the dialog opens on the active window, and the color
// taken shows in the window's status line.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FrameFixture.h"
#include "chartwindow/WindowFixture.h"
#include "colorkey/FabricColorDialog.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTables.h"
#include "controls/StatusLine.h"
#include "platform/FixedText.h"

using namespace gmh;

namespace {

// Drives the fabric color dialog from its toolbar tool to the window's status line. A one-entry
// floss table is set up first, and a timer then works the modal dialog while the click that opened
// it is still running.
class FabricDialogCommand : public test::FrameFixture {};

TEST_F(FabricDialogCommand, TheToolOpensTheDialogAndTheTakenColorShowsInTheStatusLine)
{
    FlossEntry ecru;
    StringToFixedBytes(ecru.Number, "712");
    StringToFixedBytes(ecru.ShortName, "Cream");
    StringToFixedBytes(ecru.LongName, "Cream");
    ecru.Red = 255;
    ecru.Green = 251;
    ecru.Blue = 239;
    FlossEntries = {ecru};
    // Red is in the lowest byte, then green, then blue: 255 + 64256 + 15663104 = 15727615.
    FlossRGB = {255 + 256 * 251 + 65536 * 239};
    FlossSortIndex = {0};
    // This is the last index, not a count, so 0 means one entry.
    FlossHeader.LastIndex = 0;
    chartwindow::ChartWindow* window = open();
    ASSERT_NE(window, nullptr);

    bool opened = false;
    // Queued before the click because userClick does not return until the dialog closes; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<colorkey::ChgFabrc*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = true;
        dialog->findChild<colorkey::FlossColorList*>("MhListBox")->SetSelectedRow(0);
        dialog->grab().save(test::PicturePath("fabric-dialog.png"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    bars().userClick("ToolFabric");
    EXPECT_TRUE(opened);
    EXPECT_EQ(window->view().lFabricColor, FlossRGB[0]);
    window->StatusLine().setSegment(3);
    EXPECT_EQ(window->StatusLine().segCaption().trimmed(), "Cream");
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

} // namespace
