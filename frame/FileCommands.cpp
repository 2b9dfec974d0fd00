// The File menu commands: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireFileCommands(CommandDispatcher&) {}

} // namespace gmh::frame
