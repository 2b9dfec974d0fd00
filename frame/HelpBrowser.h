#pragma once
// The help window's page view: a QTextBrowser that reads every file a page leads it to itself,
// whichever way the page names it (a link, a picture, a style sheet; a relative name, an absolute
// path, a file: address), and only a regular file of the local file system within
// kMaxHelpPageBytes. A huge file, a pipe or a device never reaches memory, hangs the window or is
// opened. A name is taken relative to the page shown; a picture or style sheet refused, or named
// by anything but a local file, shows as none.
#include <QTextBrowser>

namespace gmh::frame {

class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace gmh::frame
