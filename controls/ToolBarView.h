#pragma once
// Shows a ToolBarControl in a main window: its menu bar, its toolbars and its popup menus,
// one QAction per tool shared by every menu and toolbar that lists the tool. The view follows
// the control's signals; a user's click goes back to the control, which raises the click event.
//
// Icons: the tool's run-time picture when one is set, else the first of its layout icon names
// that exists, a name with an extension being a file of `iconFolder`, any other name an icon of
// the desktop's icon theme. Style 0 shows a tool as text, other styles show its icon (with its
// caption in menus).
//
// Keys: the captions' "&" mnemonics open the menus (Alt+F opens File), F10 opens the menu bar's
// first menu, and a tool with a key (from the keys function the owner installs) shows it in its
// menu entry; a key triggers the tool's action, the very path of a click.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <functional>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <vector>

#include "controls/ToolBarControl.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace gmh::controls {

class ToolBarView : public QObject {
    Q_OBJECT
public:
    ToolBarView(ToolBarControl& control, QMainWindow& window, std::filesystem::path iconFolder);
    ~ToolBarView() override;

    // The action of a tool (for a menu tool, its menu's action), or null.
    QAction* action(const QString& id) const;
    // The menu of a menu tool, or null.
    QMenu* menu(const QString& id) const;
    // The toolbar of this name, or null.
    QToolBar* toolBar(const QString& name) const;

    // The keys of each tool, asked again whenever a tool's action is shown afresh.
    using KeysOf = std::function<QList<QKeySequence>(const QString& id)>;
    void setKeys(KeysOf keysOf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openFromBar(QAction* entry);

    struct Shown {
        ToolKind kind;
        QPointer<QAction> action;
        QPointer<QMenu> menu;
    };
    struct ShownToolBar {
        ToolBarLine line;
        QPointer<QToolBar> bar;
        // The drop-down buttons' own actions, whose visibility follows their tool.
        std::vector<std::pair<QString, QPointer<QAction>>> widgetActions;
    };

    void rebuild();
    void rebuildToolBars();
    void updateTool(const QString& id);
    void refreshAll();
    void popup(const QString& menuId, float x, float y);
    void click(const QString& id);
    QIcon iconFor(const Tool& tool);

    ToolBarControl& control_;
    QMainWindow& window_;
    std::filesystem::path iconFolder_;
    QHash<QString, Shown> shown_;
    std::vector<ShownToolBar> toolBars_;
    QHash<QString, QIcon> iconCache_;
    KeysOf keysOf_;
    QPointer<QAction> menuBarKey_;
};

} // namespace gmh::controls
