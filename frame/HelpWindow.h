#pragma once
// Online help: HTML pages of our own in the shipped data folder's "help" folder, shown in one
// window for the program, "Gridmoor Home Help": the page on the right, with Contents, Back and
// Forward buttons, and on the left the keyword index, filtered as a keyword is typed.
//
// The folder holds "contents.html" (the contents page, linking every other page) and
// "keywords.txt", the index: one keyword a line, a tab, then the file name of its page in the
// same folder. Lines without a tab, and page names that leave the folder, are passed over.
//
// A page that is missing, empty, not a regular file or longer than any help page
// (kMaxHelpPageBytes), or a folder without its index, shows "The help for Gridmoor Home could not
// be found." and the folder looked in; nothing else is reported. The message shows as plain
// text whatever was shown or selected before. For a page asked for by the contents, the index or
// a link it is a step of Back and Forward like a page: Back returns to the page shown before it.
// (A folder without its index never shows a page, so there is nothing to go back to.)
//
// Every file the window shows (a page, a page reached by a link, a picture, a style sheet) is
// read within that bound, and only a regular file of the local file system: anything else is
// never opened, and a picture or style sheet refused shows as none. Pictures given as data:
// addresses are refused with the rest: the shipped pages name their pictures as files.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace gmh::frame {

class HelpBrowser;

struct HelpKeyword {
    QString keyword;
    QString page;
};

// The keyword index of `file`, in file order; empty when it cannot be read, also when it is not
// a regular file or is longer than any index (kMaxHelpIndexBytes).
inline constexpr uint64_t kMaxHelpIndexBytes = 1024 * 1024;
std::vector<HelpKeyword> ReadHelpKeywords(const std::filesystem::path& file);

// The longest file the help window reads as a page or a picture (the shipped pages hold a few
// kilobytes).
inline constexpr uint64_t kMaxHelpPageBytes = 1024 * 1024;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(std::filesystem::path folder, QWidget* owner);

    void showContents();
    // The search: the keyword field holds `keyword` (the index filtered by it) and has the focus.
    void showSearch(const QString& keyword);
    // The page of the index entry that is `keyword` (letters in any case); false when none is.
    bool showKeyword(const QString& keyword);
    // The page `file` of the help folder, or the message that the help could not be found.
    void showPage(const QString& file);

    // The page shown: its file name, empty while the could-not-be-found message shows.
    QString shownPage() const;
    // The text shown, as plain text.
    QString shownText() const;
    // The keywords the index shows now, in order.
    QStringList listedKeywords() const;

private:
    void filterKeywords(const QString& typed);
    void openListed(int row);
    QString notFoundText() const;
    void showNotFound();

    std::filesystem::path folder_;
    std::vector<HelpKeyword> keywords_;
    QPushButton* contents_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QListWidget* list_ = nullptr;
    HelpBrowser* topic_ = nullptr;
    QString shownPage_;
};

// Remembers the window the help belongs to (the main frame) and the help folder (by default the
// shipped data folder's "help").
void InitHelp(QWidget* owner, std::filesystem::path folder = {});
// Closes the help window.
void HelpQuit();
void HelpContents();
void HelpSearch();
// The page of the trimmed keyword; a keyword with no page opens the search with it filled in.
void HelpOnKeyword(const std::string& keyword);
// The help window while it is open, else null.
HelpWindow* TheHelpWindow();

} // namespace gmh::frame
