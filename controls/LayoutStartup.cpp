#include "controls/LayoutStartup.h"

#include <QtGlobal>
#include <string>
#include <system_error>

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
    return found.empty() ? folder / kLayoutFileName : found;
}

namespace {

// Keeps the unusable file beside the layout file and says so; the built-in layout stays.
void setAside(const std::filesystem::path& file, const std::string& why)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ec;
    std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing, ec);
    CurrentPrompt().message("The saved toolbar layout " + file.filename().string() + " " + why +
                            "; the standard layout is used" +
                            (ec ? std::string(".") : "; the file was kept as " + backup.filename().string() + "."));
}

} // namespace

bool loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip)
{
    std::error_code ec;
    if (skip || !std::filesystem::is_regular_file(file, ec))
        return false;
    // The tools the program needs are those of the layout in place (the built-in one).
    QStringList needed;
    for (const Tool* tool : control.Tools().all())
        needed << tool->ToolID();
    try {
        control.LoadLayout(file);
    } catch (const RuntimeError& e) {
        qInfo("Toolbar layout %s not used: %s", file.c_str(), e.what());
        setAside(file, "is damaged");
        return false;
    }
    for (const QString& id : needed) {
        if (!control.Tools().Find(id)) {
            control.loadBuiltInLayout();
            setAside(file, "lacks tools of this release");
            return false;
        }
    }
    return true;
}

bool saveExitLayout(const ToolBarControl& control, const std::filesystem::path& file)
{
    try {
        control.SaveLayout(file);
        return true;
    } catch (const RuntimeError& e) {
        qWarning("Toolbar layout %s not saved: %s", file.c_str(), e.what());
        return false;
    }
}

} // namespace gmh::controls
