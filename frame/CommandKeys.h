#pragma once
// The desktop's standard keys of the commands. They live here, beside the command vocabulary,
// and not in the toolbar layout file: a layout saved by an earlier release, which knows nothing
// of keys, still gets them. A key runs its tool exactly as a click on it does (the menu action's
// shortcut), so the busy guard, the cleared states and the group release all hold.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

namespace gmh::frame {

struct CommandKey {
    const char* id;                 // the tool the key presses
    QKeySequence::StandardKey key;  // the desktop's binding, which the platform theme resolves
    const char* fallback = nullptr; // the freedesktop key where a theme binds none (Save As, Quit)
};

// Every command with a standard key, one row each.
const std::vector<CommandKey>& CommandKeys();

// The key sequences of one tool under the running platform theme (its fallback where the theme
// binds none); empty for a tool without a key.
QList<QKeySequence> KeysOfTool(const QString& id);

} // namespace gmh::frame
