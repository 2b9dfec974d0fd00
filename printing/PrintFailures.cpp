#include "printing/PrintFailures.h"

#include <new>
#include <string>

#include "document/ErrorText.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::printing {

void ReportFailure(int number, const char* titleWithText, const char* message)
{
    const std::string text = ErrorText(number);
    if (!text.empty())
        CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, titleWithText);
    else
        CurrentPrompt().message(message + NumberText(int64_t{number}), MsgButtons::Ok, MsgIcon::None, "Print Chart");
}

int FailureNumber(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeError& e) {
        return e.number();
    } catch (const std::bad_alloc&) {
        return 7; // out of memory
    } catch (...) {
        return 5; // invalid procedure call
    }
}

} // namespace gmh::printing
