#pragma once
// Where the pages of a print document go while they are drawn: recorded as pictures for the
// preview, or straight onto the printer or PDF of a direct job. Tests record canvas calls.
// `PageOutputs` chooses the sink for a document by its preview switch; the program uses the
// standard one, tests install their own with a PageOutputsScope.
#include <QPainter>
#include <QPicture>
#include <memory>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Installable.h"
#include "platform/qt/PrintOutput.h"

namespace gmh::printing {

class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts a new blank page and gives its canvas, valid until the next page or the end.
    virtual Canvas& beginPage() = 0;
    // Draws a recorded page onto the current page.
    virtual void replay(const QPicture& page) = 0;
    // Completes the document. Throws RuntimeError when the device fails.
    virtual void endDocument() = 0;
    // The pages recorded so far, for sinks that keep them (the preview's); 0 otherwise.
    virtual int recordedPages() const { return 0; }
    virtual const QPicture* recordedPage(int) const { return nullptr; }
    // The paper a sink of printed pages prints on, as its output chose it; none for the others.
    virtual std::optional<qt::PaperSetup> paper() const { return std::nullopt; }
};

// Draws a recorded page onto a painter at the size it was drawn. A picture replays scaled by its
// target's resolution over its own 96 dpi; pages are recorded in the paper's own pixels, so that
// scaling is taken back out here, for text and shapes alike.
void DrawRecordedPage(QPainter& painter, const QPicture& page);

// Each page a QPicture drawn at the paper's resolution.
std::unique_ptr<PageSink> MakePicturePages(const qt::PaperSetup& paper);

class PageOutputs {
public:
    virtual ~PageOutputs() = default;
    // The sink of a preview: recorded pages.
    virtual std::unique_ptr<PageSink> previewPages(const qt::PaperSetup& paper);
    // The sink of printed pages (OpenPrintOutput); null when the user cancels the choice.
    virtual std::unique_ptr<PageSink> printedPages(const qt::PaperSetup& paper, bool grayscale,
                                                   const qt::PrintedDocument& document);
};
using PageOutputsScope = InstallScope<PageOutputs>;
PageOutputs& CurrentPageOutputs();

} // namespace gmh::printing
