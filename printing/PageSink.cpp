/*
 * Carries drawn pages either into pictures kept in memory or onto a print output. Both sinks draw
 * through a QtCanvas: the picture sink makes a new one per page, the printer sink keeps one for
 * the whole job. beginPage comes before any drawing or replay, and endDocument ends the painter,
 * which completes the last page.
 */
#include "printing/PageSink.h"

#include <QPainter>
#include <deque>

#include "platform/RuntimeError.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::printing {

void DrawRecordedPage(QPainter& painter, const QPicture& page)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    // drawPicture enlarges by the device's resolution over the picture's, for example 600 / 96 =
    // 6.25; the scale of 96 / 600 = 0.16 set here cancels that. Save and restore keep the caller's
    // own transform.
    painter.save();
    painter.scale(static_cast<qreal>(page.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<qreal>(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

namespace {

class PicturePages : public PageSink {
public:
    explicit PicturePages(int dpi) : dpi_(dpi) {}
    ~PicturePages() override { closePage(); }

    Canvas& beginPage() override
    {
        // The previous picture has to be finished before the canvas moves to the new one.
        closePage();
        pages_.emplace_back();
        canvas_ = std::make_unique<qt::QtCanvas>(pages_.back(), dpi_);
        return *canvas_;
    }
    void replay(const QPicture& page) override
    {
        // Without an open page there is nothing to draw on, and the call does nothing.
        if (canvas_)
            DrawRecordedPage(canvas_->begin(), page);
    }
    void endDocument() override { closePage(); }
    int recordedPages() const override { return static_cast<int>(pages_.size()); }
    // Indexes start at 0. The pointer stays good while later pages are added, since a deque does
    // not move its elements when it grows at the end.
    const QPicture* recordedPage(int index) const override
    {
        return index >= 0 && index < recordedPages() ? &pages_[static_cast<size_t>(index)] : nullptr;
    }

private:
    void closePage()
    {
        if (canvas_)
            canvas_->end();
        canvas_.reset();
    }
    int dpi_;
    std::deque<QPicture> pages_; // a deque: the canvas keeps the address of its page
    std::unique_ptr<qt::QtCanvas> canvas_;
};

class PrinterPages : public PageSink {
public:
    // output_ is declared before canvas_, so it is already set when the canvas asks for its
    // device, and it outlives the canvas on destruction.
    explicit PrinterPages(std::unique_ptr<qt::PrintOutput> output)
        : output_(std::move(output)), canvas_(output_->device(), output_->device().resolution())
    {
    }

    Canvas& beginPage() override
    {
        QPainter& painter = canvas_.begin();
        if (!painter.isActive())
            throw RuntimeError(errnum::kPrinterError, RuntimeError::describe(errnum::kPrinterError));
        // A print device starts with its first page open, so newPage is called from the second
        // page on; calling it at once would leave a blank sheet in front.
        if (pages_++ > 0 && !output_->device().newPage())
            throw RuntimeError(errnum::kPrinterError, RuntimeError::describe(errnum::kPrinterError));
        return canvas_;
    }
    void replay(const QPicture& page) override { DrawRecordedPage(canvas_.begin(), page); }
    void endDocument() override
    {
        // The painter must end before the output is finished, as it is still drawing on that
        // device.
        canvas_.end();
        output_->finish();
    }
    std::optional<qt::PaperSetup> paper() const override { return output_->paper(); }

private:
    std::unique_ptr<qt::PrintOutput> output_;
    qt::QtCanvas canvas_;
    int pages_ = 0;
};

} // namespace

std::unique_ptr<PageSink> MakePicturePages(const qt::PaperSetup& paper) { return std::make_unique<PicturePages>(paper.dpi); }

std::unique_ptr<PageSink> PageOutputs::previewPages(const qt::PaperSetup& paper) { return MakePicturePages(paper); }

std::unique_ptr<PageSink> PageOutputs::printedPages(const qt::PaperSetup& paper, bool grayscale,
                                                    const qt::PrintedDocument& document)
{
    std::unique_ptr<qt::PrintOutput> output = qt::OpenPrintOutput(paper, grayscale, document);
    if (!output)
        return nullptr;
    return std::make_unique<PrinterPages>(std::move(output));
}

PageOutputs& CurrentPageOutputs()
{
    // The standard chooser serves whenever none is installed; the check is made on each call, so a
    // scope takes effect at once.
    static PageOutputs standard;
    PageOutputs* installed = Installed<PageOutputs>::get();
    return installed ? *installed : standard;
}

} // namespace gmh::printing
