/*
 * Shows message and input boxes with Qt and translates between the program's buttons, icons and
 * answers and Qt's. For a message, the list from buttonsOf drives everything: the buttons added,
 * the default, the Esc button and the way from the clicked button back to a MsgResult. Texts go in
 * and out as UTF-8, and both calls return only when the user has closed the box.
 */
#include "platform/qt/QtPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/AppTitle.h"
#include "platform/qt/TextConvert.h"

namespace gmh::qt {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgResult result;
};

// The order of the list counts, since message takes defaultButton as an index into it: for
// YesNoCancel, 1 is No. The list is never empty; a value outside the enumeration gives Ok alone,
// so there is always a button to make the default.
std::vector<ButtonSpec> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, MsgResult::Ok}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgResult::Abort}, {QMessageBox::Retry, MsgResult::Retry},
                {QMessageBox::Ignore, MsgResult::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
    }
    return {{QMessageBox::Ok, MsgResult::Ok}};
}

// An empty title becomes the program's own.
QString titleOr(const std::string& title)
{
    return FromUtf8(title.empty() ? std::string(kAppTitle) : title);
}

} // namespace

MsgResult QtPrompt::message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                            int defaultButton)
{
    QMessageBox box(qtIcon(icon), titleOr(title), FromUtf8(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto specs = buttonsOf(buttons);
    for (const auto& s : specs)
        box.addButton(s.button);
    // An index that is negative or past the end falls back to the first button: with YesNo, 2
    // gives Yes.
    const size_t def = defaultButton >= 0 && static_cast<size_t>(defaultButton) < specs.size() ? defaultButton : 0;
    box.setDefaultButton(specs[def].button);
    // Esc answers Cancel where there is one, else the only button.
    for (const auto& s : specs)
        if (s.result == MsgResult::Cancel || specs.size() == 1)
            box.setEscapeButton(s.button);
    box.exec();
    // A box closed without a button has no clicked button; that gives NoButton, which matches no
    // entry of the list.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& s : specs)
        if (s.button == clicked)
            return s.result;
    // Closed without a button: Cancel where offered, else No, else the default.
    for (const auto& s : specs)
        if (s.result == MsgResult::Cancel)
            return s.result;
    return specs[def].result;
}

std::optional<std::string> QtPrompt::input(const std::string& promptText, const std::string& title,
                                           const std::string& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), FromUtf8(promptText),
                                               QLineEdit::Normal, FromUtf8(defaultText), &ok);
    // Tells a cancelled box (nullopt) from one accepted with an empty text (an empty string).
    if (!ok)
        return std::nullopt;
    return ToUtf8(text);
}

} // namespace gmh::qt
