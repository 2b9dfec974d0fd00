/*
 * Builds the help window and the functions that open it at the contents, the search or a keyword.
 * These go through one helper that creates the window on first use, with the owner and folder
 * remembered by InitHelp, and otherwise brings the open one to the front. The index is read once,
 * at construction, and its entries match the list's rows by position. Pages are loaded by the
 * browser, whose source signal then updates the recorded page name, so links, Back and Forward are
 * tracked like pages asked for here.
 */
#include "frame/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "frame/HelpBrowser.h"
#include "platform/AppTitle.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::frame {

namespace {

const QString kContentsPage = QStringLiteral("contents.html");
const char* const kIndexFile = "keywords.txt";

QPointer<QWidget> hWndHelp;
std::filesystem::path helpFolder;
// Becomes null by itself when the window is deleted on closing, so the next help command builds a
// new one.
QPointer<HelpWindow> helpWindow;

// A page name of the index names a file of the help folder itself, nothing outside it.
bool isBarePageName(const QString& page)
{
    // Two dots in a row refuse a name wherever they stand, so even "a..b.html" is passed over.
    return !page.isEmpty() && !page.contains(QLatin1Char('/')) && !page.contains(QLatin1Char('\\')) &&
           !page.contains(QStringLiteral(".."));
}

QString toQString(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

HelpWindow& openHelpWindow()
{
    // The folder is settled only here: an InitHelp call made while the window is open takes effect
    // the next time one is created.
    if (!helpWindow) {
        const std::filesystem::path folder =
            helpFolder.empty() ? paths::shippedDataFolder() / "help" : helpFolder;
        helpWindow = new HelpWindow(folder, hWndHelp);
    }
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    return *helpWindow;
}

} // namespace

// Duplicate keywords are all kept; showKeyword then takes the first of them.
std::vector<HelpKeyword> ReadHelpKeywords(const std::filesystem::path& file)
{
    std::vector<HelpKeyword> keywords;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(file, kMaxHelpIndexBytes);
    } catch (const RuntimeError&) {
        // An empty index is the sign of failure: showPage answers it with the could-not-be-found
        // message.
        return keywords;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Covers both a line without a tab (-1) and one that starts with it (0), which has no
        // keyword.
        if (tab <= 0)
            continue;
        // Splits at the first tab. Trimming also drops the carriage return of a Windows line end:
        // "Zoom", tab, "zoom.html\r" gives "Zoom" and "zoom.html".
        HelpKeyword entry{line.left(tab).trimmed(), line.mid(tab + 1).trimmed()};
        if (!entry.keyword.isEmpty() && isBarePageName(entry.page))
            keywords.push_back(std::move(entry));
    }
    return keywords;
}

// The index is read through folder_, as the parameter has been moved from by then. This relies on
// folder_ being declared before keywords_ in the class, since members are initialized in that
// order.
HelpWindow::HelpWindow(std::filesystem::path folder, QWidget* owner)
    : QWidget(owner, Qt::Window), folder_(std::move(folder)), keywords_(ReadHelpKeywords(folder_ / kIndexFile))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kAppTitle) + QStringLiteral(" Help"));

    contents_ = new QPushButton(QStringLiteral("&Contents"), this);
    contents_->setObjectName(QStringLiteral("Contents"));
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    back_->setObjectName(QStringLiteral("Back"));
    back_->setEnabled(false);
    forward_ = new QPushButton(QStringLiteral("&Forward"), this);
    forward_->setObjectName(QStringLiteral("Forward"));
    forward_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();

    auto* search = new QWidget(this);
    keyword_ = new QLineEdit(search);
    keyword_->setObjectName(QStringLiteral("Keyword"));
    keyword_->setPlaceholderText(QStringLiteral("Type a keyword"));
    list_ = new QListWidget(search);
    list_->setObjectName(QStringLiteral("Keywords"));
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(keyword_);
    searchLayout->addWidget(list_);

    topic_ = new HelpBrowser(this);
    topic_->setObjectName(QStringLiteral("Topic"));
    topic_->setMissingPageText(notFoundText());
    // Links to outside addresses are not handed to the desktop's web browser.
    topic_->setOpenExternalLinks(false);
    auto* split = new QSplitter(this);
    split->addWidget(search);
    split->addWidget(topic_);
    split->setStretchFactor(1, 3);
    // The widths add up to the 760 of the resize below; on widening, the stretch factor gives the
    // extra room to the page.
    split->setSizes({190, 570});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split);
    resize(760, 520);
    qt::PlaceDialog(*this);

    connect(contents_, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back_, &QPushButton::clicked, topic_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, topic_, &QTextBrowser::forward);
    connect(topic_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(topic_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // Runs for links, Back and Forward as well as for showPage. The local path leaves out a
    // fragment, so a link to "zoom.html#in" records "zoom.html".
    connect(topic_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        shownPage_ = topic_->showsMissingPage() ? QString() : QFileInfo(url.toLocalFile()).fileName();
    });
    connect(keyword_, &QLineEdit::textChanged, this, &HelpWindow::filterKeywords);
    // Enter opens the first row the filter leaves visible, and does nothing when all are hidden.
    connect(keyword_, &QLineEdit::returnPressed, this, [this] {
        for (int row = 0; row < list_->count(); ++row)
            if (!list_->item(row)->isHidden())
                return openListed(row);
    });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openListed(list_->row(item)); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openListed(list_->row(item)); });

    // Rows must stay in the order of keywords_, because openListed uses the row number as the
    // index into it. Sorting the list would open the wrong pages.
    for (const HelpKeyword& k : keywords_)
        list_->addItem(k.keyword);
}

void HelpWindow::showContents()
{
    showPage(kContentsPage);
}

void HelpWindow::showSearch(const QString& keyword)
{
    keyword_->setText(keyword);
    // setText signals a change only when the text differs, so the direct call makes sure the
    // filter matches in either case.
    filterKeywords(keyword);
    keyword_->setFocus();
}

// Compares the whole keyword, unlike the filter. True means an entry was found, even if its page
// then cannot be read.
bool HelpWindow::showKeyword(const QString& keyword)
{
    for (const HelpKeyword& k : keywords_)
        if (k.keyword.compare(keyword, Qt::CaseInsensitive) == 0) {
            showPage(k.page);
            return true;
        }
    return false;
}

void HelpWindow::showPage(const QString& file)
{
    if (keywords_.empty())
        return showNotFound();
    // The browser itself tells a page it cannot read, so that the message it shows instead takes
    // its place in Back and Forward, the same whether a link or the index asked for the page.
    topic_->setSource(QUrl::fromLocalFile(QFileInfo(toQString(folder_ / file.toStdString())).absoluteFilePath()));
}

QString HelpWindow::shownPage() const
{
    return shownPage_;
}

QString HelpWindow::shownText() const
{
    return topic_->toPlainText();
}

QStringList HelpWindow::listedKeywords() const
{
    QStringList shown;
    for (int row = 0; row < list_->count(); ++row)
        if (!list_->item(row)->isHidden())
            shown << list_->item(row)->text();
    return shown;
}

// Hides rows instead of removing them, which keeps row numbers valid. The typed text may stand
// anywhere in a keyword: "oo" keeps "Zoom". Empty text matches every row.
void HelpWindow::filterKeywords(const QString& typed)
{
    const QString wanted = typed.trimmed();
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setHidden(!list_->item(row)->text().contains(wanted, Qt::CaseInsensitive));
}

void HelpWindow::openListed(int row)
{
    if (row >= 0 && static_cast<size_t>(row) < keywords_.size())
        showPage(keywords_[static_cast<size_t>(row)].page);
}

QString HelpWindow::notFoundText() const
{
    return QStringLiteral("The help for ") + QString::fromUtf8(kAppTitle) +
           QStringLiteral(" could not be found.\n\nIt was looked for in ") + toQString(folder_) + QStringLiteral(".");
}

void HelpWindow::showNotFound()
{
    // Setting plain text sends no sourceChanged, so the page name has to be cleared by hand.
    shownPage_.clear();
    // Plain text takes the browser's current character format, which is a link's after a link
    // was followed: the message would be drawn as that link and lead to it. With a selection, a
    // new format reaches only the selected text, so the cursor first goes to the start alone.
    QTextCursor start = topic_->textCursor();
    start.movePosition(QTextCursor::Start);
    topic_->setTextCursor(start);
    topic_->setCurrentCharFormat(QTextCharFormat());
    topic_->setPlainText(notFoundText());
}

void InitHelp(QWidget* owner, std::filesystem::path folder)
{
    hWndHelp = owner;
    helpFolder = std::move(folder);
}

// Deletes at once, where closing would leave the deletion to the event loop.
void HelpQuit()
{
    if (helpWindow)
        delete helpWindow.data();
}

void HelpContents()
{
    openHelpWindow().showContents();
}

// The empty text also clears a filter left from an earlier search.
void HelpSearch()
{
    openHelpWindow().showSearch(QString());
}

void HelpOnKeyword(const std::string& keyword)
{
    const QString trimmed = QString::fromStdString(keyword).trimmed();
    HelpWindow& window = openHelpWindow();
    if (!window.showKeyword(trimmed))
        window.showSearch(trimmed);
}

HelpWindow* TheHelpWindow()
{
    return helpWindow.data();
}

} // namespace gmh::frame
