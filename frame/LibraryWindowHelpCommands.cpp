// The Library, Window and Help menu commands: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireLibraryWindowHelpCommands(CommandDispatcher&) {}

} // namespace gmh::frame
