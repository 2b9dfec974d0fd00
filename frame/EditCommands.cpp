// The Edit menu commands and the pattern paste commands: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireEditCommands(CommandDispatcher&) {}

} // namespace gmh::frame
