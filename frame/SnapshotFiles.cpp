/*
 * Lists a folder's snapshot and marker files by name, and deletes exactly what that listing
 * returns.
 */
#include "frame/SnapshotFiles.h"

#include "document/Snapshots.h"

namespace fs = std::filesystem;

namespace gmh::frame {

std::set<std::string> SnapshotFileNames(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    // An error ends the loop, so an unreadable folder yields an empty set.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        std::string name = it->path().filename().string();
        if (IsSnapshotFileName(name) || IsMarkerFileName(name))
            names.insert(std::move(name));
    }
    return names;
}

void DeleteSnapshotFiles(const fs::path& folder)
{
    // The listing is complete before the first removal, so no directory iterator is open
    // meanwhile.
    for (const std::string& name : SnapshotFileNames(folder)) {
        std::error_code ec;
        fs::remove(folder / name, ec);
    }
}

} // namespace gmh::frame
