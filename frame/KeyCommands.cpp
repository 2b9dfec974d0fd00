// The Key menu commands and the floss-table choice: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireKeyCommands(CommandDispatcher&) {}

} // namespace gmh::frame
