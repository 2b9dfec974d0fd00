/*
 * Reads the text form of a toolbar layout into tools, menus and toolbars, and writes it back in
 * the same line grammar. Parsing goes once through the lines, keeping the current block and the
 * list that item lines fill, and then checks what needs the whole text: item ids, the menu bar and
 * menus nested in themselves. The first error throws with a line number, so a caller gets a
 * complete layout or none. Tools are filled directly and stay unattached, so nothing is signalled
 * while reading. The writer leaves out settings at their defaults, which a new tool already has
 * when the text is read again.
 */
#include "controls/ToolBarLayoutFile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <string>

#include "platform/RuntimeError.h"

namespace gmh::controls {

namespace {

// Shared by both directions: the writer puts this word and the version at the head, and the parser
// accepts no other first line apart from blanks and comments.
const QString kHeader = QStringLiteral("GMHomeToolbarLayout");
constexpr int kVersion = 1;

// Being marked as never returning lets callers end a branch with it, as toFlag does and as the
// choice of the tool kind does before its variable is used.
[[noreturn]] void fail(int line, const QString& why)
{
    throw RuntimeError(LayoutFile::kInvalidFormat,
                       "Invalid file format: line " + std::to_string(line) + ": " + why.toStdString(), "Toolbar");
}

// Splits one line into words: bare runs of non-blank characters, or double-quoted text.
QStringList splitWords(const QString& line, int lineNo)
{
    // The line caption "Say \"hi\"" gives two words, caption and Say "hi". An empty pair of quotes
    // gives an empty word, so a setting with empty text still has its two words.
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                // Three escapes exist: \n for a line feed, and a quote or a backslash for itself.
                // A backslash at the very end of the line leaves the text unclosed and is reported
                // as that.
                if (c == u'\\') {
                    if (i >= n)
                        break;
                    const QChar e = line[i++];
                    if (e == u'n')
                        word += u'\n';
                    else if (e == u'"' || e == u'\\')
                        word += e;
                    else
                        fail(lineNo, QStringLiteral("unknown escape \\") + e);
                } else {
                    word += c;
                }
            }
            if (!closed)
                fail(lineNo, QStringLiteral("unterminated quoted text"));
            // A blank or the end of the line must follow the closing quote, so "a"b is an error
            // and not two words.
            if (i < n && !line[i].isSpace())
                fail(lineNo, QStringLiteral("text runs on after a closing quote"));
        } else {
            // Escapes have no meaning in a bare word; a backslash there is an ordinary character.
            while (i < n && !line[i].isSpace()) {
                if (line[i] == u'"')
                    fail(lineNo, QStringLiteral("quote inside a word"));
                word += line[i++];
            }
        }
        words << word;
    }
    return words;
}

int toNumber(const QString& word, int lineNo)
{
    // The whole word must be a number that fits an int, so 12x and 2147483648 are both refused.
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok)
        fail(lineNo, QStringLiteral("not a number: ") + word);
    return v;
}

bool toFlag(const QString& word, int lineNo)
{
    if (word == u"1")
        return true;
    if (word == u"0")
        return false;
    fail(lineNo, QStringLiteral("not 0 or 1: ") + word);
}

// The count includes the key itself: 2 means a key with one value.
void expectCount(const QStringList& words, qsizetype count, int lineNo)
{
    if (words.size() != count)
        fail(lineNo, QStringLiteral("wrong number of words after ") + words[0]);
}

QString quoted(const QString& text)
{
    // The counterpart of the quoted branch of splitWords. A line feed must be escaped because the
    // parser cuts the text at line feeds before it looks at quotes; a carriage return is dropped.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            continue;
        else
            out += c;
    }
    return out + u'"';
}

// Ids and icon names stay bare when they can; anything else is quoted.
QString word(const QString& text)
{
    // The plus sign asks for at least one character, so empty text is quoted and still counts as a
    // word when read. mnuFile stays bare, while an id with a blank in it gets quotes.
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_.&/:+-]+$"));
    return bare.match(text).hasMatch() ? text : quoted(text);
}

QString kindName(ToolKind kind)
{
    // These words are the ones the parser compares a tool line with; both places must change
    // together.
    switch (kind) {
    case ToolKind::Button: return QStringLiteral("button");
    case ToolKind::StateButton: return QStringLiteral("state");
    case ToolKind::Menu: return QStringLiteral("menu");
    }
    return {};
}

void writeEntries(QString& out, const std::vector<ToolEntry>& entries)
{
    for (const ToolEntry& e : entries) {
        // An entry with a separator before it gives a separator line and then its item line. A
        // standing separator has the flag but no id, so it gives the separator line alone.
        if (e.separatorBefore)
            out += QStringLiteral("  separator\n");
        if (!e.isSeparator())
            out += QStringLiteral("  item ") + word(e.id) + u'\n';
    }
}

} // namespace

ToolBarLayout LayoutFile::parse(ToolBarControl& control, const QString& text)
{
    ToolBarLayout layout;
    // The pointers stay good while the tool list grows, since each tool is a separate object held
    // by a shared pointer.
    QHash<QString, Tool*> byId;
    QSet<QString> toolBarNames;

    enum class Block { None, MenuBar, Tool, ToolBar };
    Block block = Block::None;
    Tool* tool = nullptr;
    std::vector<ToolEntry>* entries = nullptr;
    // A separator line is only remembered here, because what follows decides its meaning. The
    // lines item A, separator, item B, separator give A, B with a separator before it, and a
    // standing separator at the end.
    bool separatorPending = false;
    // A separator line that no item follows in its list stands there alone.
    const auto closeList = [&] {
        if (separatorPending && entries)
            entries->push_back(ToolEntry{QString(), true});
        separatorPending = false;
    };
    bool headerSeen = false;
    bool menuBarSeen = false;

    // Item lines name tools that may come later in the file; they are checked at the end.
    struct Reference {
        QString id;
        int line;
    };
    std::vector<Reference> references;

    // Cutting at line feeds and trimming each line also takes off the carriage return of files
    // with two-character line ends.
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNo = static_cast<int>(index) + 1;
        const QString trimmed = lines[index].trimmed();
        // Skipping blank lines here guarantees at least one word below, so words[0] exists. A #
        // marks a comment only at the start of a line.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QStringList words = splitWords(trimmed, lineNo);
        const QString& key = words[0];

        if (!headerSeen) {
            // The number of words is tested before the second word is read, so a header without a
            // version is refused cleanly.
            if (key != kHeader || words.size() != 2 || toNumber(words[1], lineNo) != kVersion)
                fail(lineNo, QStringLiteral("not a toolbar layout of version 1"));
            headerSeen = true;
            continue;
        }

        // The old list must be closed before the branches below point entries elsewhere. For a
        // toolbar it also has to come before the push_back, which may move the bar that entries
        // still points into.
        if (key == u"menubar" || key == u"tool" || key == u"toolbar")
            closeList();
        if (key == u"allowallup") {
            expectCount(words, 2, lineNo);
            layout.allUpGroups << words[1];
            // Leaves the current block, so a tool setting or a caption directly after this line is
            // refused as an unknown line.
            block = Block::None;
        } else if (key == u"menubar") {
            expectCount(words, 1, lineNo);
            if (menuBarSeen)
                fail(lineNo, QStringLiteral("a second menu bar"));
            menuBarSeen = true;
            block = Block::MenuBar;
            entries = &layout.menuBar;
            separatorPending = false;
        } else if (key == u"tool") {
            expectCount(words, 3, lineNo);
            const QString& id = words[1];
            if (id.isEmpty() || byId.contains(id))
                fail(lineNo, QStringLiteral("empty or repeated tool id ") + id);
            ToolKind kind;
            if (words[2] == u"button")
                kind = ToolKind::Button;
            else if (words[2] == u"state")
                kind = ToolKind::StateButton;
            else if (words[2] == u"menu")
                kind = ToolKind::Menu;
            else
                fail(lineNo, QStringLiteral("unknown tool kind ") + words[2]);
            layout.tools.push_back(std::make_shared<Tool>(control, id, kind));
            tool = layout.tools.back().get();
            byId.insert(id, tool);
            block = Block::Tool;
            // A button has no list, and the null pointer makes an item or separator line below it
            // an error.
            entries = kind == ToolKind::Menu ? &tool->entries_ : nullptr;
            separatorPending = false;
        } else if (key == u"toolbar") {
            expectCount(words, 2, lineNo);
            if (words[1].isEmpty() || toolBarNames.contains(words[1]))
                fail(lineNo, QStringLiteral("empty or repeated toolbar name ") + words[1]);
            toolBarNames.insert(words[1]);
            // The caption starts as the name and stays so unless a caption line follows.
            layout.toolBars.push_back(ToolBarLine{words[1], words[1], {}});
            block = Block::ToolBar;
            entries = &layout.toolBars.back().entries;
            separatorPending = false;
        } else if (key == u"item" || key == u"separator") {
            if (!entries)
                fail(lineNo, key + QStringLiteral(" outside a menu, toolbar or the menu bar"));
            if (key == u"separator") {
                expectCount(words, 1, lineNo);
                separatorPending = true;
            } else {
                expectCount(words, 2, lineNo);
                entries->push_back(ToolEntry{words[1], separatorPending});
                references.push_back({words[1], lineNo});
                separatorPending = false;
            }
        } else if (key == u"caption" && block == Block::ToolBar) {
            // Applies to the toolbar begun last; the caption of a tool is handled with the other
            // tool settings below.
            expectCount(words, 2, lineNo);
            layout.toolBars.back().caption = words[1];
        } else if (block == Block::Tool) {
            // Taken before the word count is checked, since an icon line may carry several names.
            // A second icon line replaces the names of the first.
            if (key == u"icon") {
                if (words.size() < 2)
                    fail(lineNo, QStringLiteral("an icon line names at least one icon"));
                tool->iconNames_ = words.mid(1);
                continue;
            }
            expectCount(words, 2, lineNo);
            // Settings may come in any order and a repeated one overrides the earlier value. A
            // state is stored as it stands, without releasing other tools of the group or raising
            // a click.
            const QString& value = words[1];
            if (key == u"caption")
                tool->caption_ = value;
            else if (key == u"description")
                tool->description_ = value;
            else if (key == u"tooltip")
                tool->toolTip_ = value;
            else if (key == u"group")
                tool->group_ = value;
            else if (key == u"state")
                tool->state_ = toNumber(value, lineNo);
            else if (key == u"enabled")
                tool->enabled_ = toFlag(value, lineNo);
            else if (key == u"visible")
                tool->visible_ = toFlag(value, lineNo);
            else if (key == u"style")
                tool->style_ = toNumber(value, lineNo);
            else if (key == u"option")
                tool->option_ = toFlag(value, lineNo);
            else if (key == u"dropdown")
                tool->dropDown_ = toFlag(value, lineNo);
            else if (key == u"picture")
                tool->picture_ = value;
            else
                fail(lineNo, QStringLiteral("unknown tool setting ") + key);
        } else {
            fail(lineNo, QStringLiteral("unknown line ") + key);
        }
    }

    // The last list has no following block line to close it, so a separator at the end of the text
    // is added here.
    closeList();
    if (!headerSeen)
        fail(1, QStringLiteral("not a toolbar layout"));
    // This has to come before the menu bar check, which looks up each listed id and uses the tool
    // found without testing for null.
    for (const Reference& r : references)
        if (!byId.contains(r.id))
            fail(r.line, QStringLiteral("no tool ") + r.id);
    if (layout.menuBar.empty())
        fail(1, QStringLiteral("the menu bar is empty"));
    for (const ToolEntry& e : layout.menuBar)
        if (!e.isSeparator() && byId.value(e.id)->kind() != ToolKind::Menu)
            fail(1, e.id + QStringLiteral(" on the menu bar is no menu"));

    // A menu that lists itself, directly or through its submenus, could never be shown. Walked
    // with a stack of its own, since a damaged file may nest menus very deep.
    QHash<const Tool*, int> mark; // 1 on the path being walked, 2 done
    // Each menu is a possible start, so menus that no other menu lists are covered too. If A lists
    // B and B lists A, the walk marks A and then B with 1, meets A again with mark 1 and fails.
    for (const auto& root : layout.tools) {
        if (root->kind() != ToolKind::Menu || mark.contains(root.get()))
            continue;
        std::vector<std::pair<const Tool*, std::size_t>> path{{root.get(), 0}};
        mark[root.get()] = 1;
        while (!path.empty()) {
            // These are references into the last element of the path. The push_back further down
            // may move that element, so they must not be used after it; the next round binds them
            // anew.
            auto& [menu, next] = path.back();
            // All entries of this menu are done. With mark 2 a submenu shared by two menus is
            // accepted, and it is not walked a second time.
            if (next == menu->entries_.size()) {
                mark[menu] = 2;
                path.pop_back();
                continue;
            }
            // The position advances before the walk goes down, so the menu resumes at its next
            // entry later. A standing separator has an empty id, finds no tool and is passed over.
            const Tool* sub = byId.value(menu->entries_[next++].id);
            if (!sub || sub->kind() != ToolKind::Menu)
                continue;
            const int m = mark.value(sub, 0);
            if (m == 1)
                fail(1, QStringLiteral("menu ") + sub->ToolID() + QStringLiteral(" lies inside itself"));
            if (m == 0) {
                mark[sub] = 1;
                path.push_back({sub, 0});
            }
        }
    }

    return layout;
}

QString LayoutFile::write(const ToolBarLayout& layout)
{
    QString out;
    out += QStringLiteral("# Gridmoor Home toolbar layout\n");
    out += kHeader + u' ' + QString::number(kVersion) + QStringLiteral("\n\n");
    // Written ahead of the blocks, since such a line ends the block it stands in when read.
    for (const QString& g : layout.allUpGroups)
        out += QStringLiteral("allowallup ") + quoted(g) + u'\n';
    out += QStringLiteral("\nmenubar\n");
    writeEntries(out, layout.menuBar);
    // Tools keep their order, and a menu may be written before the tools it lists, because the
    // parser checks item ids only after the last line.
    for (const auto& t : layout.tools) {
        out += QStringLiteral("\ntool ") + word(t->ToolID()) + u' ' + kindName(t->kind()) + u'\n';
        out += QStringLiteral("  caption ") + quoted(t->caption_) + u'\n';
        if (!t->description_.isEmpty())
            out += QStringLiteral("  description ") + quoted(t->description_) + u'\n';
        if (!t->toolTip_.isEmpty())
            out += QStringLiteral("  tooltip ") + quoted(t->toolTip_) + u'\n';
        if (!t->group_.isEmpty())
            out += QStringLiteral("  group ") + quoted(t->group_) + u'\n';
        // From here on a setting is written only when it differs from the initial value in Tool.
        // Changing such an initial value would therefore also change what a saved file without
        // that line means.
        if (t->state_ != 0)
            out += QStringLiteral("  state ") + QString::number(t->state_) + u'\n';
        if (!t->enabled_)
            out += QStringLiteral("  enabled 0\n");
        if (!t->visible_)
            out += QStringLiteral("  visible 0\n");
        if (t->style_ != 0)
            out += QStringLiteral("  style ") + QString::number(t->style_) + u'\n';
        if (t->option_)
            out += QStringLiteral("  option 1\n");
        if (t->dropDown_)
            out += QStringLiteral("  dropdown 1\n");
        // An empty list writes no line at all, because the parser refuses an icon line without
        // names.
        if (!t->iconNames_.isEmpty()) {
            out += QStringLiteral("  icon");
            for (const QString& name : t->iconNames_)
                out += u' ' + word(name);
            out += u'\n';
        }
        if (!t->picture_.isEmpty())
            out += QStringLiteral("  picture ") + quoted(t->picture_) + u'\n';
        // Only menus can have entries, so this adds nothing for buttons.
        writeEntries(out, t->entries_);
    }
    for (const ToolBarLine& bar : layout.toolBars) {
        out += QStringLiteral("\ntoolbar ") + word(bar.name) + u'\n';
        // Written even when empty: without the line, reading would put the toolbar's name in its
        // place.
        out += QStringLiteral("  caption ") + quoted(bar.caption) + u'\n';
        writeEntries(out, bar.entries);
    }
    return out;
}

} // namespace gmh::controls
