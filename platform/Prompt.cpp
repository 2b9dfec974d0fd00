/*
 * Decides who answers a question and supplies two prompts that never wait for a user. One writes
 * messages to stderr, the other plays back queued answers and keeps a record. Both turn a default
 * button into a result through `ButtonResult`, so a given default means the same in either.
 */
#include "platform/Prompt.h"

#include <iostream>

#include "platform/AppTitle.h"

namespace gmh {

namespace {

class UnattendedPrompt : public Prompt {
public:
    MsgResult message(const std::string& text, MsgButtons buttons, MsgIcon, const std::string& title,
                      int defaultButton) override
    {
        std::cerr << (title.empty() ? kAppTitle : title) << ": " << text << '\n';
        // The caller's default decides: a YesNo question with default 1 is answered No.
        return ButtonResult(buttons, defaultButton);
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

} // namespace

MsgResult ButtonResult(MsgButtons buttons, int index)
{
    auto pick = [index](std::initializer_list<MsgResult> list) {
        // An index outside the list falls back to the first button, so index 2 with YesNo gives
        // Yes.
        const int i = (index >= 0 && index < static_cast<int>(list.size())) ? index : 0;
        return *(list.begin() + i);
    };
    switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::OkCancel: return pick({MsgResult::Ok, MsgResult::Cancel});
    case MsgButtons::AbortRetryIgnore: return pick({MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore});
    case MsgButtons::YesNoCancel: return pick({MsgResult::Yes, MsgResult::No, MsgResult::Cancel});
    case MsgButtons::YesNo: return pick({MsgResult::Yes, MsgResult::No});
    case MsgButtons::RetryCancel: return pick({MsgResult::Retry, MsgResult::Cancel});
    }
    return MsgResult::Ok;
}

Prompt& CurrentPrompt()
{
    // Static, so the returned reference outlives the call. An installed prompt is looked up anew
    // each time; a reference to it should not be kept beyond its scope.
    static UnattendedPrompt unattended;
    Prompt* p = Installed<Prompt>::get();
    return p ? *p : unattended;
}

ScriptedPrompt& ScriptedPrompt::answer(MsgResult r)
{
    answers_.push_back(r);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerInput(std::optional<std::string> text)
{
    inputs_.push_back(std::move(text));
    return *this;
}

MsgResult ScriptedPrompt::message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title, int defaultButton)
{
    // Recorded before the queue is looked at, so questions without a scripted answer appear in
    // `asked()` too.
    asked_.push_back({text, title, buttons, icon, false});
    if (answers_.empty()) {
        ++unanswered_;
        return ButtonResult(buttons, defaultButton);
    }
    // The answer is not checked against `buttons`: a queued Yes is returned even for an OkCancel
    // box.
    const MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

std::optional<std::string> ScriptedPrompt::input(const std::string& promptText, const std::string& title,
                                                 const std::string&)
{
    asked_.push_back({promptText, title, MsgButtons::OkCancel, MsgIcon::None, true});
    // A queued empty optional is a scripted cancel and does not count as unanswered. Inputs have
    // their own queue, so the script does not fix their order relative to messages.
    if (inputs_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    auto r = std::move(inputs_.front());
    inputs_.pop_front();
    return r;
}

} // namespace gmh
