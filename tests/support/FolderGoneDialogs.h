#pragma once
// Save dialogs whose chosen folder is removed once they have taken the name, as when another
// program removes it while the user answers: what a write into a folder that is gone meets.
#include <filesystem>
#include <optional>

#include "platform/FileDialogs.h"

namespace gmh::test {

class FolderGoneAfterTheDialog : public ScriptedFileDialogs {
public:
    std::optional<std::filesystem::path> save(const FileDialogRequest& request) override
    {
        std::optional<std::filesystem::path> chosen = ScriptedFileDialogs::save(request);
        if (chosen)
            std::filesystem::remove_all(chosen->parent_path());
        return chosen;
    }
};

} // namespace gmh::test
