#include "platform/BusyPointer.h"

namespace gmh {

namespace {

bool& busyPointerFlag()
{
    static bool shown = false;
    return shown;
}

} // namespace

BusyPointerScope::BusyPointerScope(Show show) : FlagScope<bool>(busyPointerFlag(), true, std::move(show)) {}

bool BusyPointerShown()
{
    return busyPointerFlag();
}

} // namespace gmh
