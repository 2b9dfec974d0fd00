// The selection and edit tool modes: their bodies are in frame/EditToolModes.cpp.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/EditToolModes.h"

namespace gmh::frame {

void WireToolModeCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolDelete", DeleteToolCase);
    d.RegisterCommand("ToolSelect", SelectToolCase);
    d.RegisterCommand("ToolSelectAll", SelectAllCase);
    d.RegisterCommand("ToolFlood", FloodToolCase);
    d.RegisterCommand("ToolEditLine", EditLineToolCase);
}

} // namespace gmh::frame
