/*
 * Asks the installed ShiftKey afresh on every call, caching nothing.
 */
#include "platform/ShiftKey.h"

namespace gmh {

bool ShiftKeyHeld()
{
    ShiftKey* key = Installed<ShiftKey>::get();
    return key && key->held();
}

} // namespace gmh
