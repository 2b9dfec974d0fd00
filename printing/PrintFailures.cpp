/*
 * Turns whatever exception a print path caught into a RuntimeError, then shows it in an OK prompt
 * whose wording and title depend on whether the error has text.
 */
#include "printing/PrintFailures.h"

#include <new>
#include <string>

#include "document/ErrorText.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::printing {

namespace {

// The caught failure as a run-time error (7 out of memory, 5 anything unknown).
RuntimeError AsPrintFailure(std::exception_ptr failure)
{
    // An exception_ptr cannot be inspected directly, so it is rethrown here for the handlers to
    // sort by type. It must hold an exception: rethrowing a null one is undefined behavior.
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return RuntimeError(errnum::kOutOfMemory, RuntimeError::describe(errnum::kOutOfMemory));
    } catch (...) {
        return RuntimeError(5, RuntimeError::describe(5)); // invalid procedure call
    }
}

} // namespace

void ReportFailure(std::exception_ptr failure, const char* titleWithText, const char* message)
{
    const RuntimeError error = AsPrintFailure(failure);
    const std::string text = ErrorText(error);
    if (!text.empty())
        CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, titleWithText);
    else
        CurrentPrompt().message(message + NumberText(int64_t{error.number()}), MsgButtons::Ok, MsgIcon::None,
                                "Print Chart");
}

} // namespace gmh::printing
