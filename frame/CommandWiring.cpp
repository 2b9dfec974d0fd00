/*
 * Fills the dispatcher by calling the families in turn; for a key registered twice, the later
 * call's body would stay.
 */
#include "frame/CommandWiring.h"

namespace gmh::frame {

void WireCommands(CommandDispatcher& d)
{
    WireFileCommands(d);
    WirePrintCommands(d);
    WireImportCommands(d);
    WireEditCommands(d);
    WireToolModeCommands(d);
    WireDialogCommands(d);
    WireViewCommands(d);
    WireKeyCommands(d);
    WireStitchToolsCommands(d);
    WireLibraryWindowHelpCommands(d);
}

} // namespace gmh::frame
