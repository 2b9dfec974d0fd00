/*
 * Mirrors the control's tools, menus and toolbars into Qt objects of the main window and passes
 * clicks back to the control. shown_ maps a tool's id to its one action, which the menu bar, menus
 * and toolbars share, so a single update reaches them together. A layout change runs rebuild,
 * which drops stale actions, creates new ones and then fills menus, menu bar and toolbars; this
 * order matters because the later steps look their actions up in shown_. A change to one tool runs
 * only updateTool. Clicks go through click to the control, whose state is then shown again.
 */
#include "controls/ToolBarView.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include "controls/DropDownToolButton.h"

namespace gmh::controls {

ToolBarView::ToolBarView(ToolBarControl& control, QMainWindow& window, std::filesystem::path iconFolder)
    : QObject(&window), control_(control), window_(window), iconFolder_(std::move(iconFolder))
{
    connect(&control_, &ToolBarControl::layoutChanged, this, &ToolBarView::rebuild);
    connect(&control_, &ToolBarControl::toolChanged, this, &ToolBarView::updateTool);
    connect(&control_, &ToolBarControl::refreshRequested, this, &ToolBarView::refreshAll);
    connect(&control_, &ToolBarControl::popupRequested, this, &ToolBarView::popup);
    // F10 opens the menu bar as the desktop's programs do; Qt gives only Alt and the mnemonics.
    menuBarKey_ = new QAction(this);
    menuBarKey_->setShortcut(QKeySequence(Qt::Key_F10));
    window_.addAction(menuBarKey_);
    connect(menuBarKey_, &QAction::triggered, this, [this] {
        // The entry is searched for at each press, since a rebuild refills the menu bar and a
        // remembered action could be gone. Hidden and disabled entries are passed over, so F10
        // opens the first menu that can be used.
        for (QAction* a : window_.menuBar()->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                openFromBar(a);
                return;
            }
    });
    window_.menuBar()->installEventFilter(this);
    // The signals connected above report only later changes, so a layout the control already holds
    // must be shown here.
    rebuild();
}

void ToolBarView::openFromBar(QAction* entry)
{
    // Opened after the key's event is done: opened inside it, the menu bar's own handling of
    // the key closes the menu again at once.
    QPointer<QAction> guarded(entry);
    // A rebuild can run between the key and the timer, so the action is tested again: the guarded
    // pointer is null if it was deleted meanwhile. With this view as context, the call is dropped
    // if the view goes first.
    QTimer::singleShot(0, this, [this, guarded] {
        if (guarded && guarded->isVisible() && guarded->isEnabled())
            window_.menuBar()->setActiveAction(guarded);
    });
}

bool ToolBarView::eventFilter(QObject* watched, QEvent* event)
{
    // A caption's mnemonic (Alt+F for "&File") opens its menu.
    if (watched == window_.menuBar() && event->type() == QEvent::Shortcut) {
        // The event carries the key that fired, which is compared with the mnemonic of each
        // caption. If two captions share one, the first in bar order wins. Returning true keeps
        // the menu bar from handling the key itself.
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        for (QAction* a : window_.menuBar()->actions())
            if (!a->isSeparator() && QKeySequence::mnemonic(a->text()) == key) {
                openFromBar(a);
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

void ToolBarView::setKeys(KeysOf keysOf)
{
    keysOf_ = std::move(keysOf);
    // Tools already shown get their keys now instead of at their next change.
    refreshAll();
}

ToolBarView::~ToolBarView()
{
    // Toolbars and menus are children of the window, so they would outlive the view if not deleted
    // here. One that is already destroyed reads as null, and deleting null does nothing. Plain
    // actions are children of the view and go with it.
    for (auto& bar : toolBars_)
        delete bar.bar.data();
    for (auto& s : shown_)
        delete s.menu.data();
}

QAction* ToolBarView::action(const QString& id) const
{
    const auto it = shown_.find(id);
    return it == shown_.end() ? nullptr : it->action.data();
}

QMenu* ToolBarView::menu(const QString& id) const
{
    const auto it = shown_.find(id);
    return it == shown_.end() ? nullptr : it->menu.data();
}

QToolBar* ToolBarView::toolBar(const QString& name) const
{
    for (const auto& bar : toolBars_)
        if (bar.line.name == name)
            return bar.bar.data();
    return nullptr;
}

QIcon ToolBarView::iconFor(const Tool& tool)
{
    // A run-time picture bypasses the cache and is loaded on each call, so a changed picture shows
    // at the next update.
    if (!tool.ToolPicture().isEmpty())
        return QIcon(tool.ToolPicture());
    for (const QString& name : tool.iconNames()) {
        // A null icon in the cache means the name was looked up and not found, which spares the
        // file or theme check next time. An icon that appears later under that name is therefore
        // not noticed while the view lives.
        if (const auto it = iconCache_.constFind(name); it != iconCache_.constEnd()) {
            if (!it->isNull())
                return *it;
            continue;
        }
        QIcon icon;
        // For the names "document-new new.svg", the first has no dot and is asked of the theme; if
        // the theme lacks it, new.svg is looked for in iconFolder_.
        if (name.contains(u'.')) {
            const QString file = QString::fromStdString((iconFolder_ / name.toStdString()).string());
            if (QFileInfo::exists(file))
                icon = QIcon(file);
        } else if (QIcon::hasThemeIcon(name)) {
            icon = QIcon::fromTheme(name);
        }
        iconCache_.insert(name, icon);
        if (!icon.isNull())
            return icon;
    }
    return {};
}

void ToolBarView::click(const QString& id)
{
    // Handlers of the click can change the layout, so the tool is looked up by id again
    // afterwards.
    control_.userClick(id);
    // A checkable action flips itself before it reports the click; the tool's state, which the
    // control decided, is what it must show.
    if (control_.Tools().Find(id))
        updateTool(id);
}

void ToolBarView::rebuild()
{
    // Actions and menus of tools that are gone (or changed kind) go; deleted later, since the
    // change may come from inside one of their own signals.
    for (auto it = shown_.begin(); it != shown_.end();) {
        const Tool* tool = control_.Tools().Find(it.key());
        if (!tool || tool->kind() != it->kind) {
            // A menu owns its menu action, so deleting the menu takes the action along; only a
            // plain action is deleted by itself.
            if (it->menu)
                it->menu->deleteLater();
            else if (it->action)
                it->action->deleteLater();
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }

    // Actions for all tools are made before any menu is filled, because an entry may name a tool
    // that comes later in the list.
    for (Tool* tool : control_.Tools().all()) {
        const QString id = tool->ToolID();
        if (shown_.contains(id))
            continue;
        Shown s{tool->kind(), nullptr, nullptr};
        if (tool->kind() == ToolKind::Menu) {
            s.menu = new QMenu(&window_);
            s.action = s.menu->menuAction();
            // Opening a menu counts as its click, reported before the menu appears, so handlers
            // can still change its entries. The id is captured instead of the Tool pointer, so the
            // connection does not depend on that object living on.
            connect(s.menu, &QMenu::aboutToShow, this, [this, id] { click(id); });
        } else {
            s.action = new QAction(this);
            connect(s.action, &QAction::triggered, this, [this, id] { click(id); });
        }
        shown_.insert(id, s);
    }

    for (Tool* tool : control_.Tools().all()) {
        updateTool(tool->ToolID());
        if (tool->kind() != ToolKind::Menu)
            continue;
        QMenu* m = shown_.value(tool->ToolID()).menu;
        // Clearing deletes only actions the menu itself owns, such as its separators. The shared
        // tool actions belong to the view or to their submenu and survive.
        m->clear();
        for (const ToolEntry& e : tool->entries()) {
            if (e.separatorBefore)
                m->addSeparator();
            if (!e.isSeparator())
                m->addAction(shown_.value(e.id).action);
        }
    }

    QMenuBar* bar = window_.menuBar();
    bar->clear();
    for (const ToolEntry& e : control_.menuBar())
        if (!e.isSeparator())
            bar->addAction(shown_.value(e.id).action);

    rebuildToolBars();
}

// Toolbars are kept when their number, order, names and entries are unchanged, so a new caption
// alone only retitles them. Otherwise every toolbar is taken down and built anew. One whose widget
// has been destroyed counts as changed.
void ToolBarView::rebuildToolBars()
{
    const auto& lines = control_.toolBars();
    bool same = lines.size() == toolBars_.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i)
        same = toolBars_[i].bar && toolBars_[i].line.name == lines[i].name && toolBars_[i].line.entries == lines[i].entries;
    if (same) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            toolBars_[i].bar->setWindowTitle(lines[i].caption);
        return;
    }

    for (auto& old : toolBars_) {
        if (old.bar) {
            // The row break belongs to the window, not the toolbar, and is found through the
            // toolbar, so it must go before the toolbar is removed.
            if (window_.toolBarBreak(old.bar))
                window_.removeToolBarBreak(old.bar);
            window_.removeToolBar(old.bar);
            // Deleted later for the same reason as the actions: the change may come from a button
            // on this toolbar.
            old.bar->deleteLater();
        }
    }
    toolBars_.clear();

    for (const ToolBarLine& line : lines) {
        ShownToolBar shown{line, new QToolBar(line.caption, &window_), {}};
        // QMainWindow identifies toolbars by object name when it saves and restores their
        // positions.
        shown.bar->setObjectName(line.name);
        for (const ToolEntry& e : line.entries) {
            if (e.separatorBefore)
                shown.bar->addSeparator();
            if (e.isSeparator())
                continue;
            const Tool& tool = control_.Tools().Item(e.id);
            QAction* a = shown_.value(e.id).action;
            if (tool.dropDown()) {
                auto* button = new DropDownToolButton(shown.bar);
                button->setDefaultAction(a);
                const QString id = e.id;
                connect(button, &DropDownToolButton::dropDownClicked, this, [this, id](QPoint at) {
                    control_.userDropDown(id, static_cast<float>(at.x()), static_cast<float>(at.y()));
                });
                // The toolbar wraps the button in an action of its own, which does not follow the
                // tool's action. It is kept with the tool's id so that updateTool can show or hide
                // it.
                shown.widgetActions.emplace_back(e.id, shown.bar->addWidget(button));
            } else {
                shown.bar->addAction(a);
            }
        }
        window_.addToolBar(shown.bar);
        // One row each: the buttons of a long toolbar stay in view instead of folding away.
        if (!toolBars_.empty())
            window_.insertToolBarBreak(shown.bar);
        // Stored only after the test above, so the first toolbar gets no break: three toolbars get
        // two breaks.
        toolBars_.push_back(std::move(shown));
    }
    // Button styles are set on the buttons, not the actions, and the new buttons exist only now;
    // the updates made earlier in rebuild could not reach them.
    for (Tool* tool : control_.Tools().all())
        updateTool(tool->ToolID());
}

void ToolBarView::updateTool(const QString& id)
{
    const Tool* tool = control_.Tools().Find(id);
    const auto it = shown_.constFind(id);
    if (!tool || it == shown_.constEnd() || !it->action)
        return;
    QAction* a = it->action;
    if (it->menu)
        it->menu->setTitle(tool->ToolCaption());
    else
        a->setText(tool->ToolCaption());
    a->setToolTip(tool->toolTip());
    a->setStatusTip(tool->description());
    a->setCheckable(tool->kind() == ToolKind::StateButton);
    // Setting the check emits toggled but not triggered, so showing a state does not come back as
    // a click.
    if (a->isCheckable())
        a->setChecked(tool->ToolState() == 1);
    a->setEnabled(tool->Enabled());
    a->setVisible(tool->Visible());
    a->setIcon(iconFor(*tool));
    a->setIconVisibleInMenu(tool->ToolStyle() != 0);
    if (!it->menu && keysOf_) {
        const QList<QKeySequence> keys = keysOf_(id);
        if (a->shortcuts() != keys)
            a->setShortcuts(keys);
        // Held by the frame too, the key works while no menu or toolbar shows its tool.
        if (!keys.isEmpty() && !window_.actions().contains(a))
            window_.addAction(a);
    }

    // The style acts on toolbar buttons here and on menu icons above: 0 gives text without an
    // icon, any other value an icon alone on the toolbar.
    const auto buttonStyle = tool->ToolStyle() != 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly;
    for (const auto& bar : toolBars_) {
        if (!bar.bar)
            continue;
        // This finds the button the toolbar made for a plain action. For a drop-down tool the
        // toolbar holds only the wrapping action, so the result is null and the loop below finds
        // the button.
        if (auto* button = qobject_cast<QToolButton*>(bar.bar->widgetForAction(a)))
            button->setToolButtonStyle(buttonStyle);
        for (const auto& [wid, widgetAction] : bar.widgetActions) {
            if (wid != id || !widgetAction)
                continue;
            widgetAction->setVisible(tool->Visible());
            if (auto* button = qobject_cast<QToolButton*>(bar.bar->widgetForAction(widgetAction)))
                button->setToolButtonStyle(buttonStyle);
        }
    }
}

void ToolBarView::refreshAll()
{
    for (Tool* tool : control_.Tools().all())
        updateTool(tool->ToolID());
}

void ToolBarView::popup(const QString& menuId, float x, float y)
{
    // An id without a menu is ignored. QMenu takes screen coordinates, and fractions are cut off,
    // so 10.9 becomes 10.
    if (QMenu* m = menu(menuId))
        m->popup(QPoint(static_cast<int>(x), static_cast<int>(y)));
}

} // namespace gmh::controls
