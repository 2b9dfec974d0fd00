#pragma once
// The frame's toolbar control: every menu, menu entry, toolbar button and popup menu of the
// program is a tool of this one object, known by its id ("ToolOpen", "mnuFile"). The control
// is a model only; ToolBarView shows it as a menu bar, toolbars and popup menus.
//
// How tools behave:
// - Kinds: a plain button (0) is a command; a state button (1) keeps a pressed state (1) or
//   released state (0); a menu (2) holds an ordered list of tools (a menu-bar menu, a popup
//   menu or a submenu). `Tools().Add(id, kind)` takes these numbers.
// - Writing a state that differs from the current one raises the click event for that tool
//   synchronously, before the write returns, exactly as a user's click does; the handler reads
//   the new state. Writing the same state raises nothing. A plain button's state is momentary:
//   it reads 1 inside the click that writing 1 raised and falls back to 0 afterwards, so that
//   code can press the same button again later.
// - Groups: of the tools of one group one is pressed at a time. A tool that becomes pressed
//   releases the others of its group; those releases raise no click of their own. A user's
//   click on the pressed tool of a group keeps it pressed, unless the group allows all its tools
//   up (a layout setting), in which case the click releases it. A user's click on a state
//   button without a group flips it. The click is raised after the state has changed.
// - Mode groups: the tools that put the chart surface into a lasting mode of the mouse (select,
//   flood fill, edit line, erase) each act on every press, so two of them pressed at once would
//   let the wrong one act on the next drag. A tool of a mode group that becomes pressed releases
//   the other tools of that mode group, as a group does, whatever groups the layout gives them
//   (a saved layout of an older run keeps this). Select and Erase are no mode group of each
//   other: each has its own rule for the other, kept by its command.
// - Menu titles raise their click when the menu opens.
// - Removing a tool takes it out of every menu, toolbar and the menu bar that list it.
// - Style is kept and saved with the tool; 0 shows a tool as text in menus and as text on
//   toolbars, 1 as its picture with the caption in menus and the picture alone on toolbars.
//   The further option flag is kept and saved; it changes nothing in how a tool is shown.
// - A missing id given to `Item`, `Remove`, `SubTools().Add` or `PopupMenu` is an error
//   (RuntimeError 35601 "Element not found"); callers that expect it pass it over.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace gmh::controls {

class Tool;
class ToolBarControl;
class LayoutFile;

enum class ToolKind : int { Button = 0, StateButton = 1, Menu = 2 };

// One place of a tool in a menu, a toolbar or the menu bar. An entry with no id is a separator
// standing alone: it stays when the entries around it go (the Window menu keeps its separator
// after its last window entry is removed).
struct ToolEntry {
    QString id;
    bool separatorBefore = false;

    bool isSeparator() const { return id.isEmpty(); }

    bool operator==(const ToolEntry&) const = default;
};

// The tool list of a menu tool: what the menu shows, in order.
class SubToolList {
public:
    explicit SubToolList(Tool& owner) : owner_(owner) {}

    int Count() const;
    // Puts the existing tool `id` into this menu at the 1-based `position` (Count() + 1 appends).
    void Add(const QString& id, int position);
    // Shows (or hides) a separator line before the entry at the 1-based `position`.
    void SetSeparatorBefore(int position, bool on);
    // Puts a separator of its own into this menu at the 1-based `position`.
    void AddSeparator(int position);

private:
    void insert(ToolEntry entry, int position);

    Tool& owner_;
};

class Tool {
public:
    Tool(ToolBarControl& control, QString id, ToolKind kind);
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    const QString& ToolID() const { return id_; }
    ToolKind kind() const { return kind_; }

    const QString& ToolCaption() const { return caption_; }
    void setToolCaption(const QString& caption);

    const QString& ToolGroup() const { return group_; }
    void setToolGroup(const QString& group);

    int32_t ToolState() const { return state_; }
    // Raises the click event when the state changes (see the header comment).
    void setToolState(int32_t state);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    int32_t ToolStyle() const { return style_; }
    void setToolStyle(int32_t style);
    bool option() const { return option_; }
    void setOption(bool on);

    // The picture file shown for the tool in place of its layout icon; RuntimeError 53 when the
    // file does not exist or is no picture.
    const QString& ToolPicture() const { return picture_; }
    void setToolPicture(const std::filesystem::path& file);

    const QString& description() const { return description_; }
    void setDescription(const QString& text);
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& text);
    // Icon names from the layout: desktop icon-theme names, or file names (with an extension)
    // of the shipped icon folder; the first that exists is shown.
    const QStringList& iconNames() const { return iconNames_; }
    void setIconNames(const QStringList& names);
    // On a toolbar the tool shows a drop-down arrow that raises the drop-down event.
    bool dropDown() const { return dropDown_; }
    void setDropDown(bool on);

    // Menus only; RuntimeError for other kinds.
    SubToolList& SubTools();
    const std::vector<ToolEntry>& entries() const { return entries_; }

private:
    friend class ToolBarControl;
    friend class SubToolList;
    friend class LayoutFile;
    friend class ToolCollection;
    void changed();
    template <class T> void assign(T& field, const T& value);

    ToolBarControl& control_;
    QString id_;
    ToolKind kind_;
    QString caption_;
    QString group_;
    int32_t state_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    int32_t style_ = 0;
    bool option_ = false;
    QString picture_;
    QString description_;
    QString toolTip_;
    QStringList iconNames_;
    bool dropDown_ = false;
    bool attached_ = false;
    std::vector<ToolEntry> entries_;
    SubToolList subTools_{*this};
};

// A toolbar of the layout: its name and its buttons in order.
struct ToolBarLine {
    QString name;
    QString caption;
    std::vector<ToolEntry> entries;

    bool operator==(const ToolBarLine&) const = default;
};

// The collection of all tools of the control.
class ToolCollection {
public:
    explicit ToolCollection(ToolBarControl& control) : control_(control) {}

    // The tool with this id; RuntimeError 35601 when there is none.
    Tool& Item(const QString& id) const;
    // The tool with this id, or null.
    Tool* Find(const QString& id) const;
    int Count() const;
    // A new tool of the given kind (0 button, 1 state button, 2 menu), in no menu yet, captioned
    // with its id until the caller captions it; RuntimeError when the id is empty or taken.
    Tool& Add(const QString& id, int kind);
    // Deletes the tool and takes it out of every menu and toolbar; RuntimeError 35601 when
    // there is no such tool.
    void Remove(const QString& id);
    // The tools in the order they were made.
    std::vector<Tool*> all() const;

private:
    ToolBarControl& control_;
};

// Everything a layout file holds.
struct ToolBarLayout {
    std::vector<std::shared_ptr<Tool>> tools;
    std::vector<ToolEntry> menuBar;
    std::vector<ToolBarLine> toolBars;
    QStringList allUpGroups;
};

class ToolBarControl : public QObject {
    Q_OBJECT
public:
    // Starts with the built-in tool set.
    explicit ToolBarControl(QObject* parent = nullptr);
    ~ToolBarControl() override;

    ToolCollection& Tools() { return tools_; }
    const ToolCollection& Tools() const { return tools_; }

    const std::vector<ToolEntry>& menuBar() const { return layout_.menuBar; }
    const std::vector<ToolBarLine>& toolBars() const { return layout_.toolBars; }
    const QStringList& allUpGroups() const { return layout_.allUpGroups; }
    // The mode groups (see above), each a list of tool ids.
    const std::vector<QStringList>& modeGroups() const { return modeGroups_; }

    // Replaces the tools, menus and toolbars by those of the file. On any failure (missing,
    // unreadable or damaged file) nothing changes and a RuntimeError says why.
    void LoadLayout(const std::filesystem::path& file);
    // Writes the tools, menus and toolbars to the file (written beside and renamed into place).
    void SaveLayout(const std::filesystem::path& file) const;
    // The same as text.
    void loadLayoutText(const QString& text);
    QString layoutText() const;
    // Replaces everything by the built-in tool set.
    void loadBuiltInLayout();

    // Pops up the menu tool `menuId` at the screen position x, y (pixels).
    void PopupMenu(const QString& menuId, float x, float y);
    // Redraws every tool from its properties.
    void Refresh();

    // The click event: one handler, installed by the frame.
    using ClickHandler = std::function<void(Tool&)>;
    void setClickHandler(ClickHandler handler) { clickHandler_ = std::move(handler); }
    // The drop-down event of a tool with a drop-down arrow: the tool and the screen position
    // (pixels) of the arrow's lower left corner.
    using DropDownHandler = std::function<void(Tool&, float& x, float& y)>;
    void setDropDownHandler(DropDownHandler handler) { dropDownHandler_ = std::move(handler); }

    // What a user's click and a click on a drop-down arrow do; the view calls them.
    void userClick(const QString& id);
    void userDropDown(const QString& id, float x, float y);

signals:
    // A property of one tool changed (caption, state, enabled, visible, picture ...).
    void toolChanged(const QString& id);
    // Tools were added or removed, or the menus, toolbars or the menu bar changed.
    void layoutChanged();
    void popupRequested(const QString& menuId, float x, float y);
    void refreshRequested();

private:
    friend class Tool;
    friend class ToolCollection;
    friend class SubToolList;

    void writeState(Tool& tool, int32_t state);
    void pressInGroup(Tool& tool);
    void raiseClick(Tool& tool);
    std::shared_ptr<Tool> owning(Tool& tool) const;
    void adopt(ToolBarLayout layout);

    ToolBarLayout layout_;
    std::vector<QStringList> modeGroups_;
    ToolCollection tools_{*this};
    ClickHandler clickHandler_;
    DropDownHandler dropDownHandler_;
};

} // namespace gmh::controls
