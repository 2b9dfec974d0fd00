// The Stitches and Tools menu commands: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireStitchToolsCommands(CommandDispatcher&) {}

} // namespace gmh::frame
