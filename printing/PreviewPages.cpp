/*
 * Shows a document's recorded pages as one tall column inside a scroll area. Sheet paints the
 * exposed part and asks renderPage for each page it touches, which draws the picture at the
 * current zoom and caches the image. Painting, scrolling and finding the current page all rest on
 * the same stride, page height plus gap. A new document or zoom must clear the cache before the
 * column is laid out again.
 */
#include "printing/PreviewPages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "printing/PrintDocument.h"

namespace gmh::printing {

namespace {

constexpr int kCachedPages = 8;

} // namespace

// The widget the pages are painted on, inside the scroll area.
class PreviewPages::Sheet : public QWidget {
public:
    // With this attribute Qt does not erase the background, so paintEvent has to fill the whole
    // exposed rectangle itself.
    explicit Sheet(PreviewPages& owner) : owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(128, 128, 128));
        const int count = owner_.pageCount();
        if (count == 0)
            return;
        const int stride = owner_.pageStride();
        // With a stride of 1016, exposed rows 1100 to 2500 give indexes 1 to 2; renderPage takes
        // the number one higher.
        const int first = std::max(0, (event->rect().top() - kGap) / stride);
        const int last = std::min(count - 1, event->rect().bottom() / stride);
        for (int i = first; i <= last; ++i) {
            const QImage page = owner_.renderPage(i + 1);
            p.drawImage(QPoint(kGap, kGap + i * stride), page);
        }
    }

private:
    PreviewPages& owner_;
};

PreviewPages::PreviewPages(QWidget* parent) : QScrollArea(parent), sheet_(new Sheet(*this))
{
    setObjectName("VSPrinter1");
    setWidget(sheet_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Dark);
}

void PreviewPages::setDocument(const PrintDocument* document)
{
    // The document is not owned and must stay alive while it is shown here.
    document_ = document;
    cache_.clear();
    relayout();
    verticalScrollBar()->setValue(0);
}

void PreviewPages::setZoom(int percent)
{
    zoom_ = std::clamp(percent, 10, 400);
    // Cached images have the size of the old zoom.
    cache_.clear();
    relayout();
}

int PreviewPages::pageCount() const { return document_ ? document_->previewPages() : 0; }

QSize PreviewPages::pageSize() const
{
    if (!document_)
        return {0, 0};
    // The whole sheet, so that the strips the printer leaves blank show as they will on paper.
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    const QSizeF inches = document_->paper().layout().fullRect(QPageLayout::Inch).size();
    // Letter paper, 8.5 by 11 inches, at 96 dpi and 50 percent gives 408 by 528. The minimum of 1
    // keeps the image from being empty.
    return {std::max(1, static_cast<int>(inches.width() * dpi * zoom_ / 100.0)),
            std::max(1, static_cast<int>(inches.height() * dpi * zoom_ / 100.0))};
}

void PreviewPages::relayout()
{
    const int count = pageCount();
    const QSize page = pageSize();
    sheet_->resize(page.width() + 2 * kGap, count == 0 ? 0 : kGap + count * pageStride());
    sheet_->update();
}

int PreviewPages::currentPage() const
{
    // The page that takes the most of the view.
    const int count = pageCount();
    const int top = verticalScrollBar()->value(), bottom = top + viewport()->height();
    int best = 0, bestShown = -1;
    // The quotient is an index from 0 used as a number from 1, so the search begins one page
    // early, which costs one extra step. On a tie the earlier page wins, and without pages the
    // result stays 0.
    for (int page = std::max(1, (top - kGap) / pageStride()); page <= count; ++page) {
        const int pageTop = kGap + (page - 1) * pageStride();
        if (pageTop > bottom)
            break;
        const int shown = std::min(bottom, pageTop + pageSize().height()) - std::max(top, pageTop);
        if (shown > bestShown) {
            best = page;
            bestShown = shown;
        }
    }
    return best;
}

void PreviewPages::showPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    page = std::clamp(page, 1, count);
    // This stops a gap's height above the page, so the grey strip over it stays visible.
    verticalScrollBar()->setValue((page - 1) * pageStride());
}

QImage PreviewPages::renderPage(int page)
{
    if (auto it = cache_.find(page); it != cache_.end())
        return it->second;
    // Page numbers start at 1 here and at 0 in the document. A page without a picture comes out
    // white.
    const QPicture* picture = document_ ? document_->previewPage(page - 1) : nullptr;
    const QSize size = pageSize();
    QImage image(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (picture) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Sheet pixels per device pixel; the recorded page starts at the printable area's corner.
        const QPageLayout layout = document_->paper().layout();
        // A 408 pixel wide image of 8.5 inches at 600 dpi gives 408 / 5100 = 0.08.
        const double scale = size.width() / (layout.fullRect(QPageLayout::Inch).width() * document_->paper().dpi);
        p.scale(scale, scale);
        // Set after the scale, so the offset counts in device pixels: a quarter inch at 600 dpi is
        // 150.
        p.translate(layout.paintRect(QPageLayout::Inch).topLeft() * document_->paper().dpi);
        DrawRecordedPage(p, *picture);
    }
    if (document_ && document_->grayscale())
        image = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    // The map is ordered by page number, so the lowest page goes, not the oldest image.
    if (cache_.size() >= kCachedPages)
        cache_.erase(cache_.begin());
    cache_[page] = image;
    return image;
}

} // namespace gmh::printing
