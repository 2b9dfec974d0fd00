/*
 * Maps error numbers to short message texts; the overload for a caught failure starts from its
 * number's text and adds the failure's description only where that says something different.
 */
#include "document/ErrorText.h"

#include "platform/FixedText.h"

namespace gmh {

std::string ErrorText(int32_t errorNumber)
{
    switch (errorNumber) {
    case 53: return "File not found";
    case 55: return "file already open";
    case 57: return "device i/o error";
    case 58: return "file already exists";
    case 61: return "disk full";
    case 64: return "bad file name";
    case 67: return "too many files";
    case 68: return "device unavailable";
    case 71: return "disk not ready";
    case 75: return "path/file access error";
    case 76: return "Path not found or invalid file name entered";
    case 380: return "invalid property value";
    case 482: return "printer error";
    // The same file errors as raised by the other file channel, 655 higher.
    case 708: return "File not found";
    case 710: return "file already open";
    case 712: return "device i/o error";
    case 713: return "file already exists";
    case 716: return "disk full";
    case 719: return "bad file name";
    case 722: return "too many files";
    case 731: return "Path not found or invalid file name entered";
    default: return {};
    }
}

std::string ErrorText(const RuntimeError& failure)
{
    std::string text = ErrorText(failure.number());
    const std::string& account = failure.description();
    // A description that merely repeats the words, or the standard text for the number, in
    // whatever letter case, adds nothing. Number 482 with "Tray empty" gives "printer error", a
    // line feed and "Tray empty"; with "Printer Error" it gives "printer error" alone.
    if (text.empty() || account.empty() || EqualsIgnoringCase(account, text) ||
        EqualsIgnoringCase(account, RuntimeError::describe(failure.number())))
        return text;
    return text + "\n" + account;
}

} // namespace gmh
