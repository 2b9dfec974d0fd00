// The commands that open the preferences and chart-properties dialogs: their bodies go into the dispatcher's cases here.
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireDialogCommands(CommandDispatcher&) {}

} // namespace gmh::frame
