#pragma once
// The command families: each puts the bodies of its commands into the dispatcher's cases
// (CommandDispatcher::RegisterCommand), in its own file, so that families are filled in
// independently. The frame calls WireCommands once, before it installs the dispatcher.
namespace gmh::frame {

class CommandDispatcher;

void WireFileCommands(CommandDispatcher& d);              // frame/FileCommands.cpp: File menu
void WirePrintCommands(CommandDispatcher& d);             // frame/PrintCommands.cpp: the three print entries
void WireImportCommands(CommandDispatcher& d);            // frame/ImportCommands.cpp: Import
void WireEditCommands(CommandDispatcher& d);              // frame/EditCommands.cpp: Edit menu, patterns
void WireToolModeCommands(CommandDispatcher& d);          // frame/ToolModeCommands.cpp: Delete, Select, Select All, Flood Fill, Edit Line
void WireDialogCommands(CommandDispatcher& d);            // frame/DialogCommands.cpp: Preferences, Chart Properties, Calculator
void WireViewCommands(CommandDispatcher& d);              // frame/ViewCommands.cpp: View menu and view popups
void WireKeyCommands(CommandDispatcher& d);               // frame/KeyCommands.cpp: Key menu, floss tables
void WireStitchToolsCommands(CommandDispatcher& d);       // frame/StitchToolsCommands.cpp: Stitches and Tools menus
void WireLibraryWindowHelpCommands(CommandDispatcher& d); // frame/LibraryWindowHelpCommands.cpp

// All of the above.
void WireCommands(CommandDispatcher& d);

} // namespace gmh::frame
