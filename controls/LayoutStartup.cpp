/*
 * Finds the saved toolbar layout, loads it at start-up and writes it back at exit. A file that
 * fails to load or lacks a needed tool goes through setAside, which tries to back it up and tells
 * the user. The StartupLayout result must be carried to saveExitLayout, since it alone decides
 * there whether a save is attempted.
 */
#include "controls/LayoutStartup.h"

#include <QtGlobal>
#include <new>
#include <string>
#include <system_error>

#include "controls/ToolBarLayoutFile.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::controls {

namespace {
const char* const kLayoutFileName = "GMHome5.Atb";
}

std::filesystem::path layoutFilePath()
{
    const std::filesystem::path folder = paths::userDataFolder();
    const std::filesystem::path found = FindCaseInsensitive(folder, kLayoutFileName);
    // With no match the standard name is returned, so the exit has a path to create.
    return found.empty() ? folder / kLayoutFileName : found;
}

namespace {

// Keeps the unusable file beside the layout file and says so; the built-in layout stays. A file
// larger than any layout is not copied: it stays where it is.
StartupLayout setAside(const std::filesystem::path& file, const std::string& why)
{
    std::filesystem::path backup = file;
    // GMHome5.Atb becomes GMHome5.Atb.bak; the extension is added, not replaced.
    backup += ".bak";
    std::error_code ec;
    // One error code runs through the size query, the limit and the copy; a failure skips the
    // later steps and selects both the closing words of the message and LeftAlone.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > LayoutFile::kMaxBytes)
        ec = std::make_error_code(std::errc::file_too_large);
    if (!ec)
        std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing, ec);
    CurrentPrompt().message("The saved toolbar layout " + file.filename().string() + " " + why +
                            "; the standard layout is used" +
                            (ec ? std::string("; the file is left as it is.")
                                : "; the file was kept as " + backup.filename().string() + "."));
    return ec ? StartupLayout::LeftAlone : StartupLayout::SetAside;
}

} // namespace

StartupLayout loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip)
{
    std::error_code ec;
    if (skip || !std::filesystem::exists(file, ec))
        return StartupLayout::NotRead;
    // The tools the program needs are those of the layout in place (the built-in one).
    QStringList needed;
    // The ids are copied out before loading, which puts other tools in place.
    for (const Tool* tool : control.Tools().all())
        needed << tool->ToolID();
    try {
        // LoadLayout must leave the control unchanged when it throws, because neither handler
        // restores the built-in layout.
        control.LoadLayout(file);
    } catch (const RuntimeError& e) {
        qInfo("Toolbar layout %s not used: %s", file.c_str(), e.what());
        return setAside(file, "is damaged");
    } catch (const std::bad_alloc&) {
        qInfo("Toolbar layout %s not used: out of memory", file.c_str());
        return setAside(file, "is damaged");
    }
    for (const QString& id : needed) {
        if (!control.Tools().Find(id)) {
            // The incomplete layout is already in place by now, so it has to be replaced. Extra
            // tools in the file are accepted.
            control.loadBuiltInLayout();
            return setAside(file, "lacks tools of this release");
        }
    }
    return StartupLayout::Loaded;
}

bool saveExitLayout(const ToolBarControl& control, const std::filesystem::path& file, StartupLayout atStartup)
{
    if (atStartup == StartupLayout::LeftAlone)
        return false;
    try {
        control.SaveLayout(file);
        return true;
    } catch (const RuntimeError& e) {
        qWarning("Toolbar layout %s not saved: %s", file.c_str(), e.what());
        return false;
    }
}

} // namespace gmh::controls
