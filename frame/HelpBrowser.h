#pragma once
// The help window's page view: a QTextBrowser that reads every file a page leads it to itself,
// whichever way the page names it (a link, a picture, a style sheet; a relative name, an absolute
// path, a file: address), and only a regular file of the local file system within
// kMaxHelpPageBytes. A huge file, a pipe or a device never reaches memory, hangs the window or is
// opened. A name is taken relative to the page shown; a picture or style sheet refused, or named
// by anything but a local file, shows as none. That includes a picture given as a data: address:
// the shipped pages name their pictures as files of the help folder, and keep doing so.
//
// A page that cannot be read (missing, empty, refused, or at any address but a local file) shows
// the missing-page text the window gives, as a page of the history in its own right: Back leaves
// it for the page shown before it, and Forward comes back to it.
#include <QString>
#include <QTextBrowser>

namespace gmh::frame {

class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent);

    // The text shown in place of a page that cannot be read, as plain text.
    void setMissingPageText(const QString& text);
    // Whether the page shown is the missing-page text.
    bool showsMissingPage() const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString missingPageText_;
    bool showsMissingPage_ = false;
};

} // namespace gmh::frame
