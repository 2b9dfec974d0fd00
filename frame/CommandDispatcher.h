#pragma once
// The command dispatcher: every click of a menu entry or toolbar tool, by the user or by code
// that presses a tool, arrives here (the frame installs `SSActiveToolBars1_ToolClick` as the
// toolbar's click handler). One click:
//   1. ignored while `iToolBusy` is set (controls/ToolBusy.h), and nothing else happens;
//   2. from here on any failure ends the click with the failure messages (below);
//   3. with no chart window open, a new empty one is made in slot 0; "ToolNew" ends there, any
//      other command runs on that window;
//   4. the active chart window's slot is read;
//   5. the case of CommandVocabulary() that the id matches runs (frame/CommandVocabulary.h);
//   6. a tool of the group "WindowList" ("window" + slot digit) then gives the focus to the
//      first chart window, in creation order, whose caption begins with slot + 1 and ":".
// The dispatcher keeps no state between clicks, and sets and clears no busy flag.
//
// Putting a command in (the one thing later code does here)
// ----------------------------------------------------------
// Every command case starts without a body and does nothing until its family puts one in:
//
//     void WireFileCommands(CommandDispatcher& d)          // in frame/FileCommands.cpp
//     {
//         d.RegisterCommand("ToolOpen", [](CommandContext& c) { ClearStates(true); ... });
//     }
//
// Each family has its own Wire function in its own file (frame/CommandWiring.h lists them, and
// the frame calls them all at start-up), so two families never edit the same lines. A body
// lives where its work belongs; the family file only connects it. A case of several ids is
// registered under its first id ("ToolFull" for the six stitch tools, "ToolLines" for the two
// line tools), a range under its first id ("ToolPaste00", "TT00"); the body reads the clicked
// id from the context. Registering again replaces the body (tests put probes in this way).
//
// Failures: a body reports its own expected problems in its own messages. Anything it throws
// ends the click with two boxes, "The attempted action could not be completed" and "Error:" +
// number, description and source; nothing done before is undone. Once a body has set the
// context's `progressText` (Change Color Key), a failure shows instead one box,
// "An unexpected error has occurred:" + the progress text + number ":" description ":" source.
// Nothing leaves the click: a nested click (a body pressing a tool) reports its own failure and
// returns to the outer one.
//
// Lower folders run a command by pressing its tool: controls::PressFrameTool("ToolZoomIn").
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gmh::controls {
class Tool;
}
namespace gmh::chartwindow {
class ChartWindow;
}

namespace gmh::frame {

class MainFrame;

// What a command body works on: read once where the click starts, passed down.
struct CommandContext {
    controls::Tool& tool;              // the clicked tool; its state is read after the click
    const QString& id;                 // its id
    int32_t iInstance;                 // the active chart window's slot
    chartwindow::ChartWindow& window;  // the active chart window (gone once a body closes it)
    MainFrame& frame;
    // Change Color Key names the step it begins here; a failure then reports that step.
    std::optional<std::string>& progressText;
};

using CommandFn = std::function<void(CommandContext&)>;

class CommandDispatcher {
public:
    explicit CommandDispatcher(MainFrame& frame);

    // Puts `body` into the command case whose key is `key` (see above). std::invalid_argument
    // for an id that is no case's key or a case that does nothing or belongs to the dispatcher.
    void RegisterCommand(std::string_view key, CommandFn body);
    // The case has a body.
    bool HasCommand(std::string_view key) const;

    // The toolbar's click event.
    void SSActiveToolBars1_ToolClick(controls::Tool& tool);

private:
    void dispatch(controls::Tool& tool, std::optional<std::string>& progressText);
    void makeFirstWindow();
    void runCase(CommandContext& context);
    void activateListedWindow(const controls::Tool& tool);

    MainFrame& frame_;
    std::vector<CommandFn> bodies_; // one per case of CommandVocabulary()
};

} // namespace gmh::frame
