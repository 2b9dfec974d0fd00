// The print commands of the File menu: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WirePrintCommands(CommandDispatcher&) {}

} // namespace gmh::frame
