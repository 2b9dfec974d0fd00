// The View menu commands and the view popup menus' entries: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

#include "colorkey/FabricColorDialog.h"

namespace gmh::frame {

void WireViewCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolFabric", [](CommandContext&) { colorkey::ChangeFabricColor(); });
}

} // namespace gmh::frame
