#pragma once
// The open, save and font dialogs, behind an interface so that tests answer them by script.
// Filters are given as the program's commands give them: pairs of description and patterns
// separated by "|" ("Chart Files (*.gmx)|*.gmx|All Files (*.*)|*.*"); patterns match without
// regard to case. A cancelled dialog gives nothing.
//
// Every dialog takes only what it can hand on: an open dialog a file that exists, a save dialog
// a name in a folder that exists. A name that fails is refused where it is chosen, with a word
// naming what is missing, and the dialog asks again; no folder is ever made for a name.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Installable.h"

namespace gmh {

struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension; // without the dot, added when the user typed none
    std::string initialName;
    std::filesystem::path folder;
};

// The sheet of paper offered beside a file name where a file stands in for a printer (the PDF a
// print goes to): the size, one of the names offered, and which way up it lies.
struct SheetChoice {
    std::vector<std::string> sizes;
    std::string size;
    bool landscape = false;
    bool turnable = true; // false: pages laid out upright only; the way up is not offered
};

struct FontChoice {
    std::string name;
    float size = 10.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

enum class FileDialogMode { Open, Save };

// The words a dialog of `mode` refuses `chosen` with, naming the missing file or folder; empty
// when it takes the name. An existing folder chosen where a file is asked for is no refusal: the
// dialog opens that folder instead.
std::string RefusedChoice(const std::filesystem::path& chosen, FileDialogMode mode);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::filesystem::path> open(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> save(const FileDialogRequest& request) = 0;
    // A save dialog that also offers the sheet: `sheet` comes in as first shown and leaves as
    // chosen; on Cancel it is left as it came. Dialogs that cannot offer it ask the name alone.
    virtual std::optional<std::filesystem::path> saveWithSheet(const FileDialogRequest& request, SheetChoice& sheet);
    virtual std::optional<FontChoice> font(const FontChoice& initial) = 0;
};

// The dialogs in force: the innermost FileDialogsScope's, or, when none is installed, dialogs
// that are always cancelled.
FileDialogs& CurrentFileDialogs();
using FileDialogsScope = InstallScope<FileDialogs>;

// The (description, patterns) pairs of a "|"-separated filter; patterns are split at ";".
struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};
std::vector<FilterEntry> ParseDialogFilter(const std::string& filter);

// Answers from queues and records the requests. An answer the dialog refuses (RefusedChoice) is
// recorded with its words and the next answer is taken, as a user asked again would give it;
// with none left the dialog is cancelled.
class ScriptedFileDialogs : public FileDialogs {
public:
    ScriptedFileDialogs& answerOpen(std::optional<std::filesystem::path> p);
    ScriptedFileDialogs& answerSave(std::optional<std::filesystem::path> p);
    ScriptedFileDialogs& answerFont(std::optional<FontChoice> f);
    // The sheet the next save with a sheet chooses; without one queued it keeps the sheet shown.
    ScriptedFileDialogs& answerSheet(std::string size, bool landscape);

    std::optional<std::filesystem::path> open(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> save(const FileDialogRequest& request) override;
    std::optional<FontChoice> font(const FontChoice& initial) override;
    std::optional<std::filesystem::path> saveWithSheet(const FileDialogRequest& request, SheetChoice& sheet) override;

    const std::vector<FileDialogRequest>& requests() const { return requests_; }
    // The words of every refusal, in order.
    const std::vector<std::string>& refusals() const { return refusals_; }
    // The sheets shown by saves with a sheet, as they came in.
    const std::vector<SheetChoice>& sheetsShown() const { return sheetsShown_; }

private:
    std::optional<std::filesystem::path> answer(std::deque<std::optional<std::filesystem::path>>& answers,
                                                FileDialogMode mode);

    std::deque<std::optional<std::filesystem::path>> opens_, saves_;
    std::deque<std::optional<FontChoice>> fonts_;
    std::deque<std::optional<SheetChoice>> sheets_;
    std::vector<SheetChoice> sheetsShown_;
    std::vector<FileDialogRequest> requests_;
    std::vector<std::string> refusals_;
};

} // namespace gmh
