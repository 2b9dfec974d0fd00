/*
 * Holds the tools, menus and toolbars in one shared layout and reports changes by signals: edits
 * of a tool's properties end in toolChanged, edits of the lists or the tool set in layoutChanged.
 * A tool speaks only while its attached_ flag is set, which joining the layout sets and leaving it
 * clears. State changes come in through writeState for code and userClick for the user; both
 * settle the groups first and call the click handler last. Loading parses the whole text before
 * adopt swaps the layout in, so a failed load leaves the old one standing.
 */
#include "controls/ToolBarControl.h"

#include <QFile>
#include <QImageReader>
#include <QtGlobal>
#include <algorithm>

#include "controls/ToolBarLayoutFile.h"
#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::controls {

namespace {

constexpr int kElementNotFound = 35601;

RuntimeError notFound(const QString& id)
{
    return RuntimeError(kElementNotFound, "Element not found: " + id.toStdString(), "Toolbar");
}

void removeEntries(std::vector<ToolEntry>& entries, const QString& id)
{
    // From A, B with a separator, and C, removing B leaves A and C with the separator before C;
    // when B is the last entry its separator goes too. The loop runs on after a hit, so an id
    // listed twice is taken out of both places.
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->id == id) {
            // The separator that stood before the removed entry now stands before the next one.
            const bool separator = it->separatorBefore;
            it = entries.erase(it);
            if (separator && it != entries.end())
                it->separatorBefore = true;
        } else {
            ++it;
        }
    }
}

} // namespace

// ---- SubToolList ----

int SubToolList::Count() const
{
    return static_cast<int>(owner_.entries_.size());
}

void SubToolList::Add(const QString& id, int position)
{
    // An empty id, the mark of a standing separator, is refused here as well, because no tool has
    // one.
    if (!owner_.control_.Tools().Find(id))
        throw notFound(id);
    insert(ToolEntry{id, false}, position);
}

void SubToolList::AddSeparator(int position)
{
    insert(ToolEntry{QString(), true}, position);
}

void SubToolList::insert(ToolEntry entry, int position)
{
    // One past the end is allowed and appends: with 3 entries the positions 1 to 4 are accepted,
    // and 4 becomes offset 3, the end of the vector.
    if (position < 1 || position > Count() + 1)
        throw RuntimeError(5, "Invalid position " + std::to_string(position) + " in menu " + owner_.id_.toStdString(), "Toolbar");
    owner_.entries_.insert(owner_.entries_.begin() + (position - 1), std::move(entry));
    if (owner_.attached_)
        emit owner_.control_.layoutChanged();
}

void SubToolList::SetSeparatorBefore(int position, bool on)
{
    // The position must name an existing entry, so Count() + 1, which insert accepts, is refused
    // here.
    if (position < 1 || position > Count())
        throw RuntimeError(5, "Invalid position " + std::to_string(position) + " in menu " + owner_.id_.toStdString(), "Toolbar");
    owner_.entries_[static_cast<size_t>(position - 1)].separatorBefore = on;
    if (owner_.attached_)
        emit owner_.control_.layoutChanged();
}

// ---- Tool ----

Tool::Tool(ToolBarControl& control, QString id, ToolKind kind) : control_(control), id_(std::move(id)), kind_(kind) {}

void Tool::changed()
{
    if (attached_)
        emit control_.toolChanged(id_);
}

template <class T> void Tool::assign(T& field, const T& value)
{
    // The value is stored before the signal so that listeners read the new one. It is not compared
    // with the old value, so writing an equal value signals as well.
    field = value;
    changed();
}

void Tool::setToolCaption(const QString& caption)
{
    assign(caption_, caption);
}

void Tool::setToolGroup(const QString& group)
{
    assign(group_, group);
}

void Tool::setToolState(int32_t state)
{
    // The control does the write, since a press may have to release other tools of the layout.
    control_.writeState(*this, state);
}

void Tool::setEnabled(bool enabled)
{
    assign(enabled_, enabled);
}

void Tool::setVisible(bool visible)
{
    assign(visible_, visible);
}

void Tool::setToolStyle(int32_t style)
{
    assign(style_, style);
}

void Tool::setOption(bool on)
{
    assign(option_, on);
}

void Tool::setToolPicture(const std::filesystem::path& file)
{
    const QString name = QString::fromStdString(file.string());
    // The format is empty when no image plugin recognises the content, so an existing file that is
    // no picture gives the same error as a missing one. The check comes first, so a refused file
    // leaves the old picture in place.
    if (!QFile::exists(name) || QImageReader(name).format().isEmpty())
        throw RuntimeError(errnum::kFileNotFound, RuntimeError::describe(errnum::kFileNotFound), "Toolbar");
    assign(picture_, name);
}

void Tool::setDescription(const QString& text)
{
    assign(description_, text);
}

void Tool::setToolTip(const QString& text)
{
    assign(toolTip_, text);
}

void Tool::setIconNames(const QStringList& names)
{
    assign(iconNames_, names);
}

void Tool::setDropDown(bool on)
{
    assign(dropDown_, on);
}

SubToolList& Tool::SubTools()
{
    if (kind_ != ToolKind::Menu)
        throw RuntimeError(5, "Tool " + id_.toStdString() + " has no submenu", "Toolbar");
    return subTools_;
}

// ---- ToolCollection ----

Tool* ToolCollection::Find(const QString& id) const
{
    for (const auto& t : control_.layout_.tools)
        if (t->id_ == id)
            return t.get();
    return nullptr;
}

Tool& ToolCollection::Item(const QString& id) const
{
    if (Tool* t = Find(id))
        return *t;
    throw notFound(id);
}

int ToolCollection::Count() const
{
    return static_cast<int>(control_.layout_.tools.size());
}

Tool& ToolCollection::Add(const QString& id, int kind)
{
    if (id.isEmpty() || Find(id))
        throw RuntimeError(457, "This key is already associated with an element of this collection: " + id.toStdString(), "Toolbar");
    // This range check is what makes the cast below valid; it relies on Menu being the highest
    // kind.
    if (kind < 0 || kind > static_cast<int>(ToolKind::Menu))
        throw RuntimeError(5, "Invalid tool kind " + std::to_string(kind), "Toolbar");
    auto tool = std::make_shared<Tool>(control_, id, static_cast<ToolKind>(kind));
    // The caption is set directly while the tool is still unattached, so a new tool causes one
    // layoutChanged and no toolChanged.
    tool->caption_ = id;
    tool->attached_ = true;
    control_.layout_.tools.push_back(tool);
    emit control_.layoutChanged();
    return *tool;
}

void ToolCollection::Remove(const QString& id)
{
    auto& tools = control_.layout_.tools;
    const auto it = std::find_if(tools.begin(), tools.end(), [&](const auto& t) { return t->id_ == id; });
    if (it == tools.end())
        throw notFound(id);
    (*it)->attached_ = false;
    // The tool can outlive this erase when its own click is running, because writeState and
    // userClick hold a shared pointer to it. The cleared flag keeps it silent from then on.
    tools.erase(it);
    for (const auto& t : tools)
        removeEntries(t->entries_, id);
    removeEntries(control_.layout_.menuBar, id);
    for (auto& bar : control_.layout_.toolBars)
        removeEntries(bar.entries, id);
    emit control_.layoutChanged();
}

std::vector<Tool*> ToolCollection::all() const
{
    // The layout keeps ownership; the pointers must not be used after their tool is removed or
    // another layout is loaded.
    std::vector<Tool*> out;
    out.reserve(control_.layout_.tools.size());
    for (const auto& t : control_.layout_.tools)
        out.push_back(t.get());
    return out;
}

// ---- ToolBarControl ----

ToolBarControl::ToolBarControl(QObject* parent)
    : QObject(parent),
      modeGroups_{{QStringLiteral("ToolSelect"), QStringLiteral("ToolFlood"), QStringLiteral("ToolEditLine")},
                  {QStringLiteral("ToolDelete"), QStringLiteral("ToolFlood")}}
{
    // The signal sent by this first load reaches nobody, as nothing can be connected yet; a view
    // has to read the initial layout for itself.
    loadBuiltInLayout();
}

ToolBarControl::~ToolBarControl()
{
    for (const auto& t : layout_.tools)
        t->attached_ = false;
}

void ToolBarControl::adopt(ToolBarLayout layout)
{
    // Old tools fall silent before they are dropped and new ones are attached only once they are
    // in place, so listeners get a single layoutChanged for the whole exchange.
    for (const auto& t : layout_.tools)
        t->attached_ = false;
    layout_ = std::move(layout);
    for (const auto& t : layout_.tools)
        t->attached_ = true;
    emit layoutChanged();
}

void ToolBarControl::loadLayoutText(const QString& text)
{
    adopt(LayoutFile::parse(*this, text));
}

QString ToolBarControl::layoutText() const
{
    return LayoutFile::write(layout_);
}

void ToolBarControl::LoadLayout(const std::filesystem::path& file)
{
    // A file larger than any layout is refused before it is read.
    const std::vector<uint8_t> bytes = ReadWholeFile(file, LayoutFile::kMaxBytes);
    loadLayoutText(QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

void ToolBarControl::SaveLayout(const std::filesystem::path& file) const
{
    WriteFileAtomically(file, layoutText().toStdString());
}

void ToolBarControl::loadBuiltInLayout()
{
    QFile f(QStringLiteral(":/gmhome/GMHome5.Atb"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("The built-in toolbar layout is missing from the program");
    adopt(LayoutFile::parse(*this, QString::fromUtf8(f.readAll())));
}

void ToolBarControl::PopupMenu(const QString& menuId, float x, float y)
{
    const Tool& menu = tools_.Item(menuId);
    if (menu.kind() != ToolKind::Menu)
        throw RuntimeError(5, "Tool " + menuId.toStdString() + " is no menu", "Toolbar");
    emit popupRequested(menuId, x, y);
}

void ToolBarControl::Refresh()
{
    emit refreshRequested();
}

std::shared_ptr<Tool> ToolBarControl::owning(Tool& tool) const
{
    // Compared by address. A tool that has already left the layout gives an empty pointer.
    for (const auto& t : layout_.tools)
        if (t.get() == &tool)
            return t;
    return {};
}

void ToolBarControl::raiseClick(Tool& tool)
{
    if (clickHandler_)
        clickHandler_(tool);
}

void ToolBarControl::pressInGroup(Tool& tool)
{
    // ToolFlood is in both mode groups, so pressing it releases ToolSelect, ToolEditLine and
    // ToolDelete, while pressing ToolDelete releases ToolFlood but leaves ToolSelect alone.
    auto sharesModeGroup = [this, &tool](const Tool& other) {
        for (const QStringList& group : modeGroups_)
            if (group.contains(tool.id_) && group.contains(other.id_))
                return true;
        return false;
    };
    for (const auto& other : layout_.tools) {
        if (other.get() == &tool || other->state_ == 0)
            continue;
        // Without the test for an empty group, all tools that have no group would count as one
        // group. The state is cleared directly and not through writeState, which would raise a
        // click for each release.
        if ((!tool.group_.isEmpty() && other->group_ == tool.group_) || sharesModeGroup(*other)) {
            other->state_ = 0;
            other->changed();
        }
    }
}

void ToolBarControl::writeState(Tool& tool, int32_t state)
{
    if (tool.state_ == state)
        return;
    // The handler may remove the tool; keep it alive until this write is done.
    const std::shared_ptr<Tool> keep = owning(tool);
    tool.state_ = state;
    // Only the value 1 counts as a press; any other new state is stored and raises the click
    // without releasing other tools.
    if (state == 1)
        pressInGroup(tool);
    tool.changed();

    // Done in a destructor so that a plain button falls back to 0 even when the handler throws. It
    // is declared after the shared pointer and therefore runs before that pointer lets go of the
    // tool.
    struct MomentaryRelease {
        Tool& tool;
        ~MomentaryRelease()
        {
            if (tool.kind_ == ToolKind::Button && tool.state_ != 0) {
                tool.state_ = 0;
                tool.changed();
            }
        }
    } release{tool};
    raiseClick(tool);
}

void ToolBarControl::userClick(const QString& id)
{
    Tool* found = tools_.Find(id);
    if (!found || !found->enabled_)
        return;
    const std::shared_ptr<Tool> keep = owning(*found);
    Tool& tool = *keep;
    if (tool.kind_ == ToolKind::StateButton) {
        const bool allUp = tool.group_.isEmpty() || layout_.allUpGroups.contains(tool.group_);
        // A pressed tool goes to 0 if it has no group or its group is in allUpGroups, otherwise it
        // stays at 1; a released tool goes to 1. The click is raised even when the state stays the
        // same, unlike in writeState.
        const int32_t next = tool.state_ == 1 && allUp ? 0 : 1;
        tool.state_ = next;
        if (next == 1)
            pressInGroup(tool);
        tool.changed();
    }
    try {
        raiseClick(tool);
    } catch (const std::exception& e) {
        // The dispatcher reports its own failures; anything that still escapes must not leave
        // through the event loop.
        qWarning("Unhandled failure in the command of %s: %s", qPrintable(id), e.what());
    }
}

void ToolBarControl::userDropDown(const QString& id, float x, float y)
{
    Tool* tool = tools_.Find(id);
    if (!tool || !tool->enabled_ || !dropDownHandler_)
        return;
    try {
        dropDownHandler_(*tool, x, y);
    } catch (const std::exception& e) {
        qWarning("Unhandled failure in the drop-down of %s: %s", qPrintable(id), e.what());
    }
}

} // namespace gmh::controls
