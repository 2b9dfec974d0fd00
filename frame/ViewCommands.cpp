// The View menu commands and the view popup menus' entries: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireViewCommands(CommandDispatcher&) {}

} // namespace gmh::frame
