/*
 * An address is checked before the desktop gets it, and a refusal at either step is reported
 * through the current prompt.
 */
#include "frame/WebPages.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/Prompt.h"

namespace gmh::frame {

bool IsWebPageAddress(const std::string& url)
{
    // StrictMode rejects malformed text instead of repairing it; blanks around the address are
    // trimmed first.
    const QUrl address(QString::fromStdString(url).trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

void OpenWebPage(const std::string& url)
{
    if (!IsWebPageAddress(url)) {
        CurrentPrompt().message("Web Page not Opened", MsgButtons::Ok, MsgIcon::Exclamation, "URL Failed");
        return;
    }
    // Parsed exactly as in the check, so what opens is what was checked.
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url).trimmed(), QUrl::StrictMode)))
        CurrentPrompt().message("Could not find associated Browser", MsgButtons::Ok, MsgIcon::Exclamation,
                                "Browser Not Found");
}

} // namespace gmh::frame
