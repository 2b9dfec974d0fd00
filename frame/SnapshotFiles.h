#pragma once
// The snapshot files of the snapshot folder as the frame sees them at start and at exit.
#include <filesystem>
#include <set>
#include <string>

namespace gmh::frame {

// The names of the folder's regular files whose names have the snapshot set or marker form;
// the folder is read once.
std::set<std::string> SnapshotFileNames(const std::filesystem::path& folder);

// Deletes those files (a user's own "snap..." files stay); failures are passed over.
void DeleteSnapshotFiles(const std::filesystem::path& folder);

} // namespace gmh::frame
