// The picture import command: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireImportCommands(CommandDispatcher&) {}

} // namespace gmh::frame
