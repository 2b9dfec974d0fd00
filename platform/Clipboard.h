#pragma once
// The system clipboard as the program sees it: whether it holds a block of chart that Paste can
// take. The user interface installs its implementation with a ClipboardScope (platform/Installable.h);
// tests install a fake. With nothing installed the clipboard holds no text.
//
// A block travels under the program's own type and as text headed by one of the block tags;
// text with any other start is someone else's. Only the presence of text and its first
// characters are looked at here: what a block holds is checked when it is pasted.
//
// A block text is bytes (0 to 255). As text each byte v is the character U+00v, so that every
// byte, control characters and codes above 127 included, comes back as it was put.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Installable.h"

namespace gmh {

enum class ClipboardContent {
    NoText,    // empty, or only a picture or other data
    Block,     // a block of chart
    OtherText, // text that is no block
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // What the clipboard holds now. Cheap: asked at every mouse press, so implementations keep
    // the answer up to date as the clipboard changes rather than fetch its data on each call.
    virtual ClipboardContent content() const = 0;
    // The block text on the clipboard as bytes: the program's own type where it is there, else
    // the text with each character taken as its byte. Nothing when there is no text or a
    // character lies above U+00FF (such a text is no block).
    virtual std::optional<std::string> blockText() const = 0;
    // Puts a block text in place of what the clipboard held; false when the clipboard refused.
    virtual bool setBlockText(std::string_view bytes) = 0;
};

using ClipboardScope = InstallScope<Clipboard>;

// The installed clipboard's content; NoText when none is installed.
ClipboardContent CurrentClipboardContent();

// The installed clipboard's block text (nothing when none is installed), and a block text put
// on it (false when none is installed or it refused).
std::optional<std::string> ClipboardBlockText();
bool PutClipboardBlockText(std::string_view bytes);

// The tags a block text begins with: dense cells, or sparse cells under either of two tags.
inline constexpr std::string_view kDenseBlockTag = "GMHOME5.0";
inline constexpr std::string_view kSparseBlockTag = "GMHOME5,0";
inline constexpr std::string_view kOtherSparseBlockTag = "GMHOME5:0";

// How clipboard text reads: empty text is none; a block when it begins with one of the block
// tags. The one tag check: the paste's reader and every clipboard use it.
ClipboardContent ClassifyClipboardText(std::string_view text);

} // namespace gmh
