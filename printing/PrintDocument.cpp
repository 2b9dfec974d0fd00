/*
 * Draws text, lines and shapes given in twips onto page canvases in device pixels, and runs each
 * document from StartDoc through NewPage to EndDoc or KillDoc. The pages come from a sink, chosen
 * in StartDoc as preview or printer output. A finished preview keeps its sink, from which PrintDoc
 * replays recorded pages to the printer, while printed output is released at the end. Fonts and
 * measuring depend on the paper's resolution, so they work without an open page but must follow a
 * change of paper.
 */
#include "printing/PrintDocument.h"

#include <algorithm>
#include <cmath>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/GrayCanvas.h"
#include "platform/RecordingCanvas.h"

namespace gmh::printing {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// What a document draws on between documents: nothing reaches any page.
Canvas& Nowhere()
{
    // One canvas shared by all documents, emptied at each request so that discarded drawing does
    // not pile up.
    static RecordingCanvas nowhere;
    nowhere.calls.clear();
    nowhere.excludedRects.clear();
    return nowhere;
}

} // namespace

PrintDocument::PrintDocument(const qt::PaperSetup& paper) : paper_(paper) { font_ = makeFont(fontName_, fontSize_, false, false); }

PrintDocument::~PrintDocument() = default;

// The font height is in device pixels and the measuring canvas carries the old resolution, so both
// are renewed with the paper.
void PrintDocument::setPaper(const qt::PaperSetup& paper)
{
    paper_ = paper;
    measure_.reset();
    font_ = makeFont(fontName_, fontSize_, fontBold_, fontItalic_);
}

double PrintDocument::PageWidth() const { return paper_.printableTwips().width(); }
double PrintDocument::PageHeight() const { return paper_.printableTwips().height(); }
// At 600 dpi a pixel is 1440 / 600 = 2.4 twips.
double PrintDocument::TwipsPerPixelX() const { return kTwipsPerInch / paper_.dpi; }
double PrintDocument::TwipsPerPixelY() const { return kTwipsPerInch / paper_.dpi; }

std::string PrintDocument::progressText(int page) const
{
    std::string text = progress_;
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(page));
    return text;
}

bool PrintDocument::StartDoc()
{
    // Drops an unfinished document or the last preview's pages, but not an output held by
    // openOutput, which this start may use.
    KillDoc();
    std::unique_ptr<PageSink> sink = preview_ ? CurrentPageOutputs().previewPages(paper_) : openOutput();
    if (!sink)
        return false;
    sink_ = std::move(sink);
    open_ = true;
    NewPage();
    return true;
}

void PrintDocument::NewPage()
{
    if (!inDocument())
        return;
    page_ = &sink_->beginPage();
    // The output draws the pages as given; gray tones are the document's to draw.
    if (grayscale()) {
        gray_ = std::make_unique<GrayCanvas>(*page_);
        page_ = gray_.get();
    }
    ++pages_;
    // The text colour belongs to the document, so it is carried over to each new page.
    page_->setTextColor(textColor_);
}

void PrintDocument::EndDoc()
{
    if (!inDocument())
        return;
    // The page and its gray wrapper draw on the sink's page, so they are let go before the sink
    // ends the document.
    page_ = nullptr;
    gray_.reset();
    open_ = false;
    try {
        sink_->endDocument();
    } catch (...) {
        // A document that failed to end leaves no pages behind to be shown as a preview.
        KillDoc();
        throw;
    }
    if (!preview_)
        sink_.reset();
}

void PrintDocument::KillDoc()
{
    page_ = nullptr;
    gray_.reset();
    open_ = false;
    pages_ = 0;
    sink_.reset();
}

int PrintDocument::previewPages() const { return sink_ && !open_ ? sink_->recordedPages() : 0; }

const QPicture* PrintDocument::previewPage(int index) const { return sink_ && !open_ ? sink_->recordedPage(index) : nullptr; }

// Pages count from 1, and a range with both ends at 0 or below means all. Of five pages, 4 to 9
// prints 4 and 5, and 3 to 1 prints page 3 alone. False means nothing was printed.
bool PrintDocument::PrintDoc(int first, int last)
{
    const int count = previewPages();
    if (count == 0)
        return false;
    if (first <= 0 && last <= 0) {
        first = 1;
        last = count;
    }
    first = std::clamp(first, 1, count);
    last = std::clamp(last, first, count);
    std::unique_ptr<PageSink> out = openOutput();
    if (!out)
        return false;
    for (int p = first; p <= last; ++p) {
        out->beginPage();
        out->replay(*sink_->recordedPage(p - 1));
    }
    out->endDocument();
    return true;
}

// When the output reports a sheet with another layout, the document takes over that paper, holds
// the output and returns null, because pages laid out for the old sheet would not match. The next
// call uses the held output instead of opening another, and its sheet then agrees.
std::unique_ptr<PageSink> PrintDocument::openOutput()
{
    std::unique_ptr<PageSink> out =
        held_ ? std::move(held_) : CurrentPageOutputs().printedPages(paper_, grayscale(), printed_);
    if (!out)
        return nullptr;
    if (const std::optional<qt::PaperSetup> sheet = out->paper(); sheet && !sheet->sameLayout(paper_)) {
        setPaper(*sheet);
        held_ = std::move(out);
        return nullptr;
    }
    return out;
}

Canvas& PrintDocument::dc() { return page_ ? *page_ : Nowhere(); }

FontSpec PrintDocument::makeFont(const std::string& name, float size, bool bold, bool italic) const
{
    FontSpec f;
    const std::string face = Trim(name);
    f.face = face.empty() ? "Arial" : face;
    const double points = std::isfinite(size) && size > 0.0f ? size : 10.0;
    // Points become pixels, at least one: 10 points at 600 dpi give 83.33, stored as -83.
    f.height = -std::max(1, CLng(points * paper_.dpi / 72.0));
    f.weight = bold ? 700 : 400;
    f.italic = italic;
    f.underline = fontUnderline_;
    return f;
}

void PrintDocument::setFont(const std::string& name, float size, bool bold, bool italic)
{
    fontName_ = name;
    // The corrected size is stored, since setPaper and setFontSize rebuild the font from these
    // fields.
    fontSize_ = std::isfinite(size) && size > 0.0f ? size : 10.0f;
    fontBold_ = bold;
    fontItalic_ = italic;
    font_ = makeFont(fontName_, fontSize_, bold, italic);
}

void PrintDocument::setFontSize(float size) { setFont(fontName_, size, fontBold_, fontItalic_); }

void PrintDocument::setFontUnderline(bool underline)
{
    fontUnderline_ = underline;
    font_.underline = underline;
}

Canvas& PrintDocument::measuring()
{
    if (!measure_) {
        measureImage_ = qt::MakeSurfaceImage(1, 1);
        measure_ = std::make_unique<qt::QtCanvas>(measureImage_, paper_.dpi);
    }
    // Set at every use, as the font may have changed since the canvas was made.
    measure_->setFont(font_);
    return *measure_;
}

double PrintDocument::TextWidth(std::string_view text) { return measuring().measureText(text).width * TwipsPerPixelX(); }

double PrintDocument::TextHeight(std::string_view text) { return measuring().measureText(text).height * TwipsPerPixelY(); }

void PrintDocument::Text(std::string_view text)
{
    if (text.empty())
        return;
    Canvas& canvas = dc();
    const BackgroundMode mode = canvas.backgroundMode();
    // Keeps the text from blanking out what lies beneath it; the earlier mode is put back for
    // later drawing.
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setFont(font_);
    canvas.setTextColor(textColor_);
    canvas.drawText(pixelX(CurrentX), pixelY(CurrentY), text);
    canvas.setBackgroundMode(mode);
    CurrentX += TextWidth(text);
}

void PrintDocument::Paragraph(std::string_view text)
{
    Text(text);
    CurrentX = 0.0;
    // The line height comes from a fixed letter, so an empty paragraph still moves down one line.
    CurrentY += TextHeight("M");
}

// Leaves CurrentX and CurrentY alone and returns the height used, in twips, for the caller to move
// on by.
double PrintDocument::WrappedText(std::string_view text, double rightTwips)
{
    Canvas& canvas = dc();
    const BackgroundMode mode = canvas.backgroundMode();
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setFont(font_);
    canvas.setTextColor(textColor_);
    const int height = canvas.drawWrappedText(pixelX(CurrentX), pixelY(CurrentY), pixelX(rightTwips), text);
    canvas.setBackgroundMode(mode);
    return height * TwipsPerPixelY();
}

void PrintDocument::setTextColor(Rgb color)
{
    textColor_ = color & 0xFFFFFF;
    dc().setTextColor(textColor_);
}

void PrintDocument::applyPenAndBrush(Canvas& canvas)
{
    // A pen thinner than a pixel still draws one pixel wide.
    const int width = std::max(1, CLng(penWidth_ / TwipsPerPixelX()));
    canvas.setPen(penColor_, width, penStyle_ == kPenDot ? gmh::PenStyle::Dot : gmh::PenStyle::Solid);
    if (brushStyle_ == kBrushSolid)
        canvas.setBrush(brushColor_);
    else
        canvas.setNullBrush();
}

void PrintDocument::DrawLine(double x1, double y1, double x2, double y2)
{
    Canvas& canvas = dc();
    applyPenAndBrush(canvas);
    canvas.drawLine(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2));
}

void PrintDocument::DrawEllipse(double x1, double y1, double x2, double y2)
{
    Canvas& canvas = dc();
    applyPenAndBrush(canvas);
    canvas.drawEllipse(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2));
}

void PrintDocument::DrawRectangle(double x1, double y1, double x2, double y2)
{
    Canvas& canvas = dc();
    applyPenAndBrush(canvas);
    canvas.drawRectangle(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2));
}

// Each coordinate is rounded by itself, so shapes sharing an edge meet on the same pixel though
// their widths may differ: at 600 dpi, 100 and 200 twips give 42 and 83.
int32_t PrintDocument::pixelX(double twips) const { return CLng(twips / TwipsPerPixelX()); }
int32_t PrintDocument::pixelY(double twips) const { return CLng(twips / TwipsPerPixelY()); }

} // namespace gmh::printing
