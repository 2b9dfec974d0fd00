#pragma once
// The maker's web pages of the Help menu, opened in the user's browser. Their addresses come
// from the options file ("Customer Page", "Home Page"), which is outside input: only an http or
// https address with a host is handed on, and nothing is written or started for any other.
#include <string>

namespace gmh::frame {

// An http or https address with a host.
bool IsWebPageAddress(const std::string& url);

// Opens the page in the desktop's browser. Any other address (an empty one too): "Web Page not
// Opened" under "URL Failed"; no browser to hand it to: "Could not find associated Browser"
// under "Browser Not Found".
void OpenWebPage(const std::string& url);

} // namespace gmh::frame
