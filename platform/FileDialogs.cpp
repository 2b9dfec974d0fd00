/*
 * Decides which dialogs answer a request, checks the names they choose, and supplies a scripted
 * set that answers from queues. A scripted open or save records its request, then takes answers
 * until RefusedChoice accepts one or a cancel turns up. Saving with a sheet goes through the same
 * save, so its names are checked and recorded alike. The answers must be queued before the dialog
 * is asked for, since an empty queue reads as Cancel.
 */
#include "platform/FileDialogs.h"

#include <sstream>

#include "platform/FileIO.h"
#include "platform/FixedText.h"

namespace gmh {

namespace {

class CancelledDialogs : public FileDialogs {
public:
    std::optional<std::filesystem::path> open(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> save(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FontChoice> font(const FontChoice&) override { return std::nullopt; }
};

// Takes the front answer off the queue. A queued empty answer and an empty queue give the same
// result, so a script can cancel one dialog and still answer the next.
template <class T>
std::optional<T> next(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    auto r = std::move(queue.front());
    queue.pop_front();
    return r;
}

// Empty pieces in the middle are kept, but a separator at the very end adds none: "a||b" gives
// three pieces, "a|" one, and an empty string none.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(item);
    return out;
}

} // namespace

FileDialogs& CurrentFileDialogs()
{
    static CancelledDialogs cancelled;
    FileDialogs* d = Installed<FileDialogs>::get();
    return d ? *d : cancelled;
}

std::string RefusedChoice(const std::filesystem::path& chosen, FileDialogMode mode)
{
    namespace fs = std::filesystem;
    if (chosen.empty())
        return {};
    // With an error code the checks do not throw; a path that cannot be examined counts as not
    // there.
    std::error_code ec;
    if (mode == FileDialogMode::Open) {
        // Names are found without regard to case, as the program reads them.
        if (fs::exists(chosen, ec) || !FindCaseInsensitive(chosen.parent_path(), chosen.filename().string()).empty())
            return {};
        return chosen.string() + "\nFile not found.\nPlease verify the correct file name was given.";
    }
    if (fs::is_directory(chosen, ec))
        return {};
    // A bare name such as "chart.gmx" has no parent path, so the current folder is checked.
    const fs::path folder = chosen.has_parent_path() ? chosen.parent_path() : fs::path(".");
    if (fs::is_directory(folder, ec))
        return {};
    return folder.string() + "\nFolder not found.\nPlease verify the correct folder name was given.";
}

std::optional<std::filesystem::path> FileDialogs::saveWithSheet(const FileDialogRequest& request, SheetChoice&)
{
    return save(request);
}

std::vector<FilterEntry> ParseDialogFilter(const std::string& filter)
{
    std::vector<FilterEntry> out;
    const auto parts = split(filter, '|');
    // Steps by pairs; a description left without patterns at the end is dropped, so "A|*.a|B"
    // gives one entry.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry e{parts[i], {}};
        for (const auto& p : split(parts[i + 1], ';'))
            if (!Trim(p).empty())
                e.patterns.push_back(Trim(p));
        out.push_back(std::move(e));
    }
    return out;
}

ScriptedFileDialogs& ScriptedFileDialogs::answerOpen(std::optional<std::filesystem::path> p)
{
    opens_.push_back(std::move(p));
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::answerSave(std::optional<std::filesystem::path> p)
{
    saves_.push_back(std::move(p));
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::answerFont(std::optional<FontChoice> f)
{
    fonts_.push_back(std::move(f));
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::answerSheet(std::string size, bool landscape)
{
    sheets_.push_back(SheetChoice{{}, std::move(size), landscape});
    return *this;
}

std::optional<std::filesystem::path> ScriptedFileDialogs::answer(std::deque<std::optional<std::filesystem::path>>& answers,
                                                                FileDialogMode mode)
{
    // Each pass uses up one answer, so the loop ends at the latest when the queue is empty. A
    // cancel stops it at once and leaves later answers for the next dialog.
    for (;;) {
        std::optional<std::filesystem::path> chosen = next(answers);
        if (!chosen)
            return chosen;
        std::string refusal = RefusedChoice(*chosen, mode);
        if (refusal.empty())
            return chosen;
        refusals_.push_back(std::move(refusal));
    }
}

std::optional<std::filesystem::path> ScriptedFileDialogs::open(const FileDialogRequest& request)
{
    requests_.push_back(request);
    return answer(opens_, FileDialogMode::Open);
}

std::optional<std::filesystem::path> ScriptedFileDialogs::save(const FileDialogRequest& request)
{
    requests_.push_back(request);
    return answer(saves_, FileDialogMode::Save);
}

std::optional<FontChoice> ScriptedFileDialogs::font(const FontChoice&)
{
    return next(fonts_);
}

std::optional<std::filesystem::path> ScriptedFileDialogs::saveWithSheet(const FileDialogRequest& request,
                                                                      SheetChoice& sheet)
{
    // Copied before the choice below overwrites it.
    sheetsShown_.push_back(sheet);
    std::optional<std::filesystem::path> name = save(request);
    // Taken even when the save was cancelled, which keeps the queued sheets in step with the saves
    // that show one.
    const std::optional<SheetChoice> chosen = next(sheets_);
    if (name && chosen) {
        sheet.size = chosen->size;
        if (sheet.turnable)
            sheet.landscape = chosen->landscape;
    }
    return name;
}

} // namespace gmh
