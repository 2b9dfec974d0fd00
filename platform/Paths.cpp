/*
 * Builds folder paths from environment variables, with a fixed fallback for each. The per-user
 * folders are created as a side effect of asking for them; the shipped folder is only looked up.
 * Nothing is cached, so a variable changed at run time counts from the next call.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace gmh::paths {

namespace fs = std::filesystem;

namespace {

fs::path fromEnv(const char* name, const char* fallbackUnderHome)
{
    // A variable set to an empty string counts as unset.
    if (const char* v = std::getenv(name); v && *v)
        return v;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}

fs::path ensure(fs::path p)
{
    // A failed creation is not reported here: the path comes back regardless, and the caller meets
    // the error on using it.
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

fs::path executableFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

} // namespace

fs::path shippedDataFolder()
{
    if (const char* v = std::getenv("GMH_DATA_DIR"); v && *v)
        return v;
    const fs::path exeDir = executableFolder();
    std::error_code ec;
    // Build tree: <build>/app/gmhome next to <build>/data.
    if (fs::is_directory(exeDir.parent_path() / "data", ec) && fs::exists(exeDir.parent_path() / "CMakeCache.txt", ec))
        return exeDir.parent_path() / "data";
    return exeDir.parent_path() / "share" / "gmhome";
}

fs::path configFolder()
{
    return ensure(fromEnv("XDG_CONFIG_HOME", ".config") / "GMHome");
}

fs::path userDataFolder()
{
    return ensure(fromEnv("XDG_DATA_HOME", ".local/share") / "GMHome");
}

fs::path optionsFile()
{
    return configFolder() / "GMHome.ini";
}

} // namespace gmh::paths
