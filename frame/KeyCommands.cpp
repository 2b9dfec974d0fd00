// The Key menu commands and the floss-table choice: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

#include "colorkey/FlossTableEditor.h"

namespace gmh::frame {

void WireKeyCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolEditFlossTable", [](CommandContext&) { colorkey::EditFlossTable(); });
}

} // namespace gmh::frame
