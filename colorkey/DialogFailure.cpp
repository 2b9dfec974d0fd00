/*
 * Reduces a caught exception to a numbered error and shows the user that number; a RuntimeError
 * keeps its own.
 */
#include "colorkey/DialogFailure.h"

#include <new>

#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"

namespace gmh::colorkey {

RuntimeError AsRuntimeError(const std::exception& e)
{
    if (const auto* runtime = dynamic_cast<const RuntimeError*>(&e))
        return *runtime;
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return RuntimeError(7, "Out of memory");
    // Everything else ends here, including the std::out_of_range that at() throws for a bad index.
    return RuntimeError(errnum::kSubscriptOutOfRange, RuntimeError::describe(errnum::kSubscriptOutOfRange));
}

void ReportUnexpectedError(const std::exception& e, const std::string& title)
{
    const RuntimeError error = AsRuntimeError(e);
    CurrentPrompt().message("An unexpected error has occurred:" + NumberText(static_cast<int64_t>(error.number())),
                            MsgButtons::Ok, MsgIcon::None, title);
}

} // namespace gmh::colorkey
