/*
 * Looks up the installed hooks, falling back to one shared do-nothing object.
 */
#include "editing/EditingHooks.h"

namespace gmh {

EditingHooks& CurrentEditingHooks()
{
    static EditingHooks none;
    EditingHooks* installed = Installed<EditingHooks>::get();
    return installed ? *installed : none;
}

} // namespace gmh
