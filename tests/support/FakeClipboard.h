#pragma once
// A clipboard for tests: holds what the test sets and installs itself while it lives.
#include "platform/Clipboard.h"

namespace gmh::test {

class FakeClipboard : public Clipboard {
public:
    FakeClipboard() = default;
    explicit FakeClipboard(ClipboardContent c) : content_(c) {}
    ClipboardContent content() const override { return content_; }
    void set(ClipboardContent c) { content_ = c; }
    // As text would read.
    void setText(std::string_view text) { content_ = ClassifyClipboardText(text); }

private:
    ClipboardContent content_ = ClipboardContent::NoText;
    ClipboardScope scope_{*this};
};

} // namespace gmh::test
