// The selection and edit tool modes: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireToolModeCommands(CommandDispatcher&) {}

} // namespace gmh::frame
