#pragma once
// Message boxes and input boxes, behind an interface so that Qt-free code can ask the user
// and tests can answer by script. The user interface installs its implementation at start with
// a PromptScope (platform/Installable.h); tests install a ScriptedPrompt the same way. Texts are UTF-8.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Installable.h"

namespace gmh {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Values as the old message-box results: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Prompt {
public:
    virtual ~Prompt() = default;
    // Shows a message and waits for a button. `defaultButton` is 0 for the first button, 1 for
    // the second, 2 for the third. An empty title means the application title.
    virtual MsgResult message(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None, const std::string& title = {},
                              int defaultButton = 0) = 0;
    // Asks for a line of text; nothing when the user cancels.
    virtual std::optional<std::string> input(const std::string& promptText, const std::string& title = {},
                                             const std::string& defaultText = {}) = 0;
};

// The prompt in force: the innermost PromptScope's, or, when none is installed, one that
// answers without asking (the first button, no input) and writes the message to stderr, so
// that a program without a user interface never blocks.
Prompt& CurrentPrompt();

// Installs a prompt for its own lifetime; scopes nest.
using PromptScope = InstallScope<Prompt>;

// Answers from a queue and records what was asked. With the queue empty a message gets its
// default button and an input gets nothing; `unanswered()` counts those, so a test can tell
// that the code asked more than the script expected.
class ScriptedPrompt : public Prompt {
public:
    struct Asked {
        std::string text;
        std::string title;
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        bool isInput = false;
    };

    ScriptedPrompt& answer(MsgResult r);
    ScriptedPrompt& answerInput(std::optional<std::string> text);

    MsgResult message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                      int defaultButton) override;
    std::optional<std::string> input(const std::string& promptText, const std::string& title,
                                     const std::string& defaultText) override;

    const std::vector<Asked>& asked() const { return asked_; }
    int unanswered() const { return unanswered_; }
    // The text of the last message or input prompt shown; empty when none.
    std::string lastText() const { return asked_.empty() ? std::string() : asked_.back().text; }

private:
    std::deque<MsgResult> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<Asked> asked_;
    int unanswered_ = 0;
};

// The result a message box gives for its n-th button (0-based).
MsgResult ButtonResult(MsgButtons buttons, int index);

} // namespace gmh
