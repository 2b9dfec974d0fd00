#include "controls/LayoutStartup.h"

#include <QtGlobal>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/Paths.h"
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

bool loadStartupLayout(ToolBarControl& control, const std::filesystem::path& file, bool skip)
{
    std::error_code ec;
    if (skip || !std::filesystem::is_regular_file(file, ec))
        return false;
    try {
        control.LoadLayout(file);
        return true;
    } catch (const RuntimeError& e) {
        qInfo("Toolbar layout %s not used: %s", file.c_str(), e.what());
        return false;
    }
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
