/*
 * Tests the view that shows a tool control in a Qt main window as actions, menus and toolbars.
 * Triggering an action reaches the control as a user click, and the resulting changes in the
 * control come back as the action's checked state, text, enabled state and visibility. The tests
 * therefore act on one side and look at the other. After removing a tool or loading a layout they
 * let pending events run before they look at the window again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "controls/DropDownToolButton.h"
#include "controls/ToolBarControl.h"
#include "controls/ToolBarView.h"
#include "support/QtPrint.h"

using gmh::controls::ToolBarControl;
using gmh::controls::ToolBarView;

namespace {

class ToolBarViewTest : public ::testing::Test {
protected:
    ToolBarViewTest() : view(control, window, gmh::paths::shippedDataFolder() / "icons")
    {
        control.setClickHandler([this](gmh::controls::Tool& t) { clicks.emplace_back(t.ToolID(), t.ToolState()); });
    }

    QStringList menuTexts(const char* menu)
    {
        // A separator is listed as a dash, so one too many or too few also fails the comparison.
        QStringList texts;
        for (QAction* a : view.menu(menu)->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // Declared before view, which is built from this control and the window. Members are made in
    // this order and destroyed in reverse, so the view goes first.
    ToolBarControl control;
    QMainWindow window;
    ToolBarView view;
    std::vector<std::pair<QString, int>> clicks;
};

using Click = std::pair<QString, int>;

TEST_F(ToolBarViewTest, MenuBarShowsTheNineMenus)
{
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Key", "&Stitches", "&Tools", "&Library", "&Window", "&Help"}));
    EXPECT_EQ(menuTexts("mnuTools"),
              (QStringList{"Chart &Text", "&Shift Chart", "S&cale Chart", "&Calculator", "Auto Backstitch"}));
    // This tool is itself a menu, so its action in the Tools menu has to open that same submenu
    // object.
    EXPECT_EQ(view.action("ToolAutoBackstitch")->menu(), view.menu("ToolAutoBackstitch"));
}

TEST_F(ToolBarViewTest, UserClickGoesThroughTheControlAndTheActionsShowTheStates)
{
    view.action("ToolFull")->trigger();
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolFull", 1}}));
    EXPECT_TRUE(view.action("ToolFull")->isChecked());

    // Pressing ToolLines releases ToolFull without a click for it, so the view has to learn of the
    // release by another way than the click handler.
    view.action("ToolLines")->trigger();
    EXPECT_TRUE(view.action("ToolLines")->isChecked());
    EXPECT_FALSE(view.action("ToolFull")->isChecked());

    // The pressed tool of a group stays pressed when clicked again, though Qt unchecks it.
    view.action("ToolLines")->trigger();
    EXPECT_TRUE(view.action("ToolLines")->isChecked());
    EXPECT_EQ(clicks.back(), (Click{"ToolLines", 1}));

    // A write by code, with no action triggered, must show in the view as well.
    control.Tools().Item("ToolGridStyleDotted").setToolState(1);
    EXPECT_TRUE(view.action("ToolGridStyleDotted")->isChecked());
    EXPECT_FALSE(view.action("ToolNew")->isCheckable());
}

TEST_F(ToolBarViewTest, OpeningAMenuClicksItsTitle)
{
    // Emitting the signal by hand does the part of opening the menu that matters here, without a
    // popup on the screen.
    emit view.menu("mnuFile")->aboutToShow();
    EXPECT_EQ(clicks, (std::vector<Click>{{"mnuFile", 0}}));
}

TEST_F(ToolBarViewTest, PropertiesFollowTheTool)
{
    auto& tool = control.Tools().Item("ToolLast1");
    tool.setToolCaption("&1 rose.gmx");
    tool.setEnabled(false);
    tool.setVisible(false);
    QAction* a = view.action("ToolLast1");
    EXPECT_EQ(a->text(), "&1 rose.gmx");
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(a->isVisible());
    // For a tool that is a menu, the caption appears as the menu's title.
    control.Tools().Item("ToolSelectFlossTable").setToolCaption("Tables");
    EXPECT_EQ(view.menu("ToolSelectFlossTable")->title(), "Tables");
    EXPECT_EQ(view.action("ToolNew")->statusTip(), "start a new graph");
    EXPECT_EQ(view.action("ToolNew")->toolTip(), "new");
}

TEST_F(ToolBarViewTest, MenusFollowInsertsAndRemovals)
{
    control.Tools().Add("window0", 1).setToolCaption("&1: untitled");
    // Position 4 is one past the three built-in entries, so the tool is appended.
    control.Tools().Item("mnuWindow").SubTools().Add("window0", 4);
    EXPECT_EQ(menuTexts("mnuWindow"), (QStringList{"Cascade", "Tile Horizontal", "Tile Vertical", "&1: untitled"}));

    QToolBar* standard = view.toolBar("Standard");
    ASSERT_NE(standard, nullptr);
    // Used only while ToolText exists. After the removal the action is looked up by id again, and
    // the toolbar is searched by caption.
    QAction* text = view.action("ToolText");
    EXPECT_TRUE(standard->actions().contains(text));
    control.Tools().Remove("ToolText");
    // Lets the view finish work that waits for the event loop. The toolbar is fetched anew
    // afterwards, in case the old one was replaced.
    QApplication::processEvents();
    EXPECT_EQ(view.action("ToolText"), nullptr);
    EXPECT_FALSE(menuTexts("mnuTools").contains("Chart &Text"));
    EXPECT_FALSE(menuTexts("mnuLibrary").contains("Chart &Text"));
    standard = view.toolBar("Standard");
    ASSERT_NE(standard, nullptr);
    for (QAction* a : standard->actions())
        EXPECT_NE(a->text(), "Chart &Text");
}

TEST_F(ToolBarViewTest, EveryToolbarButtonHasAnIcon)
{
    for (const auto& bar : control.toolBars())
        for (const auto& e : bar.entries)
            EXPECT_FALSE(view.action(e.id)->icon().isNull()) << e.id.toStdString();
}

TEST_F(ToolBarViewTest, DropDownArrowRaisesTheDropDownEventAndTheButtonTheClick)
{
    // Shown first, so that the buttons have their laid-out size when arrowRect is asked for.
    window.show();
    QString dropped;
    control.setDropDownHandler([&](gmh::controls::Tool& t, float&, float&) { dropped = t.ToolID(); });
    gmh::controls::DropDownToolButton* grid = nullptr;
    // The class alone does not single out one button, so the right one is known by its default
    // action, the action of ToolViewGrid.
    for (auto* b : window.findChildren<gmh::controls::DropDownToolButton*>())
        if (b->defaultAction() == view.action("ToolViewGrid"))
            grid = b;
    ASSERT_NE(grid, nullptr);

    const QPointF arrow = grid->arrowRect().center();
    // A real press event at the centre of the arrow, because the position decides between the
    // drop-down and the click.
    QMouseEvent press(QEvent::MouseButtonPress, arrow, grid->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    EXPECT_EQ(dropped, "ToolViewGrid");
    EXPECT_TRUE(clicks.empty());

    // click() activates the button as a whole and not a point on it, so it raises the tool's click
    // and not the drop-down.
    grid->click();
    EXPECT_EQ(clicks, (std::vector<Click>{{"ToolViewGrid", 0}}));
}

TEST_F(ToolBarViewTest, PopupMenuOpensAtThePoint)
{
    QMenu* zoom = view.menu("mnuZoom");
    // Two points, so that a menu which opens at a fixed place, or stays where it first opened,
    // fails. It is hidden after each round so that the next call has to open it again.
    for (const QPoint at : {QPoint(40, 50), QPoint(130, 90)}) {
        control.PopupMenu("mnuZoom", static_cast<float>(at.x()), static_cast<float>(at.y()));
        EXPECT_TRUE(zoom->isVisible());
        EXPECT_EQ(zoom->geometry().topLeft(), at);
        zoom->hide();
    }
}

TEST_F(ToolBarViewTest, LoadedLayoutReplacesMenusAndToolbars)
{
    // This layout has one menu, one pressed state tool and one toolbar, and none of their names is
    // looked up elsewhere as built in. Whatever is left of the old layout therefore shows in the
    // checks for ToolNew and Standard.
    control.loadLayoutText("GMHomeToolbarLayout 1\nmenubar\n  item mnuA\ntool mnuA menu\n  caption \"&A\"\n"
                           "  item ToolB\ntool ToolB state\n  caption \"B\"\n  state 1\ntoolbar Only\n  item ToolB\n");
    QApplication::processEvents();
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    EXPECT_EQ(window.menuBar()->actions()[0]->text(), "&A");
    EXPECT_TRUE(view.action("ToolB")->isChecked());
    EXPECT_EQ(view.action("ToolNew"), nullptr);
    EXPECT_EQ(view.toolBar("Standard"), nullptr);
    ASSERT_NE(view.toolBar("Only"), nullptr);
    // Style 0 shows a tool as its caption.
    auto* button = qobject_cast<QToolButton*>(view.toolBar("Only")->widgetForAction(view.action("ToolB")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

} // namespace
