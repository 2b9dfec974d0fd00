#pragma once
// The pages of a preview document, one below the other on a grey ground, at a zoom in percent
// of their printed size on the screen. The page shown is the one that takes most of the view.
#include <QImage>
#include <QScrollArea>
#include <map>

namespace gmh::printing {

class PrintDocument;

class PreviewPages : public QScrollArea {
    Q_OBJECT
public:
    explicit PreviewPages(QWidget* parent = nullptr);

    // Shows the document's preview pages from the first; call after every new document.
    void setDocument(const PrintDocument* document);
    void setZoom(int percent);
    int pageCount() const;
    // The page shown, 1-based; 0 without pages.
    int currentPage() const;
    // Scrolls the view to the top of page n (1-based).
    void showPage(int page);
    // Page n as shown, rendered at the view's scale (for tests and the paint event).
    QImage renderPage(int page);

private:
    class Sheet;
    QSize pageSize() const;
    int pageStride() const { return pageSize().height() + kGap; }
    void relayout();

    static constexpr int kGap = 16;
    const PrintDocument* document_ = nullptr;
    int zoom_ = 100;
    Sheet* sheet_;
    std::map<int, QImage> cache_;
};

} // namespace gmh::printing
