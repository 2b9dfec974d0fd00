/*
 * Passes clipboard requests to whichever implementation is installed at the moment of the call,
 * with a fixed answer when there is none, and tells block text from other text by its first
 * characters.
 */
#include "platform/Clipboard.h"

#include <array>

namespace gmh {

ClipboardContent CurrentClipboardContent()
{
    const Clipboard* clipboard = Installed<Clipboard>::get();
    return clipboard ? clipboard->content() : ClipboardContent::NoText;
}

std::optional<std::string> ClipboardBlockText()
{
    const Clipboard* clipboard = Installed<Clipboard>::get();
    return clipboard ? clipboard->blockText() : std::nullopt;
}

bool PutClipboardBlockText(std::string_view bytes)
{
    Clipboard* clipboard = Installed<Clipboard>::get();
    return clipboard && clipboard->setBlockText(bytes);
}

ClipboardContent ClassifyClipboardText(std::string_view text)
{
    if (text.empty())
        return ClipboardContent::NoText;
    static constexpr std::array<std::string_view, 3> kBlockTags{kOtherSparseBlockTag, kSparseBlockTag, kDenseBlockTag};
    // substr stops at the text's end, so a text shorter than a tag compares unequal instead of
    // failing.
    for (std::string_view tag : kBlockTags)
        if (text.substr(0, tag.size()) == tag)
            return ClipboardContent::Block;
    return ClipboardContent::OtherText;
}

} // namespace gmh
