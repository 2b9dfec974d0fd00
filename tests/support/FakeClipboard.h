#pragma once
// A clipboard for tests: holds what the test sets and installs itself while it lives.
#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace gmh::test {

class FakeClipboard : public Clipboard {
public:
    FakeClipboard() = default;
    explicit FakeClipboard(ClipboardContent c) : content_(c) {}
    ClipboardContent content() const override { return content_; }
    std::optional<std::string> blockText() const override { return text_; }
    bool setBlockText(std::string_view bytes) override
    {
        if (refuse)
            return false;
        setText(bytes);
        return true;
    }
    void set(ClipboardContent c) { content_ = c; }
    // As text would read.
    void setText(std::string_view text)
    {
        text_ = std::string(text);
        content_ = ClassifyClipboardText(text);
    }
    const std::optional<std::string>& text() const { return text_; }

    // While set, putting a block on the clipboard fails.
    bool refuse = false;

private:
    ClipboardContent content_ = ClipboardContent::NoText;
    std::optional<std::string> text_;
    ClipboardScope scope_{*this};
};

} // namespace gmh::test
