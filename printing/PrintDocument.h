#pragma once
// The print surface: one document of pages laid out on the paper of the printer it is meant
// for, in twips (1440 to the inch) for the document's own text and shapes and in device pixels
// for the canvas that painters draw on. A preview document records its pages as pictures at
// the printer's resolution; printing replays them. A direct document draws straight onto the
// printer (or PDF) that `PageOutputs` opens.
//
// The document's own settings (pen, brush, text color, font) are applied to the canvas by its
// own drawing calls; painters that draw on the canvas set what they need themselves, as on a
// shared device context. The text color is the canvas's: setting one sets the other. A document
// in gray tones (the monochrome color mode) draws every page in grays, preview and print alike.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/qt/PrintOutput.h"
#include "platform/qt/QtCanvas.h"
#include "printing/PageSink.h"

#include <QImage>

namespace gmh::printing {

class PrintDocument {
public:
    // Values of the color mode, the brush style and the pen style.
    enum ColorModes { kMonochrome = 1, kColor = 2 };
    enum BrushStyles { kBrushSolid = 0, kBrushTransparent = 1 };
    enum PenStyles { kPenSolid = 0, kPenDot = 2 };

    explicit PrintDocument(const qt::PaperSetup& paper = {});
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // The paper; a change applies from the next document on.
    void setPaper(const qt::PaperSetup& paper);
    const qt::PaperSetup& paper() const { return paper_; }
    // The printable page (the paper less what the device cannot print), in twips.
    double PageWidth() const;
    double PageHeight() const;
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // Preview switch, color mode and the progress text (its "%d" stands for the page number).
    void setPreview(bool preview) { preview_ = preview; }
    bool Preview() const { return preview_; }
    void setColorMode(int mode) { colorMode_ = mode; }
    int ColorMode() const { return colorMode_; }
    bool grayscale() const { return colorMode_ == kMonochrome; }
    void setProgressMessage(std::string text) { progress_ = std::move(text); }
    const std::string& ProgressMessage() const { return progress_; }
    // The progress text for a page.
    std::string progressText(int page) const;
    // What is printed: the name the print job carries and the folder a PDF of it is offered
    // in, from the next document on.
    void setPrinted(qt::PrintedDocument printed) { printed_ = std::move(printed); }

    // Starts a document on the first page, replacing the one held. False, with no document,
    // when the user cancels the choice of output, or when the output was opened on another
    // sheet or resolution (see layoutAgain). Throws RuntimeError when the device fails.
    bool StartDoc();
    void NewPage();
    // Completes the document: a preview keeps its pages, a direct document is printed.
    void EndDoc();
    // Drops the document held, complete or not; nothing of it is printed.
    void KillDoc();
    bool inDocument() const { return sink_ && open_; }
    int pageCount() const { return pages_; }

    // The pages of a completed preview.
    int previewPages() const;
    const QPicture* previewPage(int index) const;
    // Prints pages first to last (1-based, clamped) of the completed preview; 0 and 0 print
    // all. False when there is no preview, the user cancelled the output, or the output was
    // opened on another sheet or resolution (see layoutAgain).
    bool PrintDoc(int first = 0, int last = 0);

    // True after a StartDoc or PrintDoc of printed pages whose output was opened on another
    // sheet or at another resolution than the document's (the user chose it at the PDF prompt,
    // or changed the printer's options since): the document now has that paper and holds the
    // output, and the next StartDoc or PrintDoc of printed pages uses it without asking again.
    // The caller lays its pages out again on the new paper, so that the page loop, the preview
    // and the printout agree, and then drops what is still held.
    bool layoutAgain() const { return held_ != nullptr; }
    void dropHeldOutput() { held_.reset(); }

    // The canvas of the current page; between documents a canvas that draws nowhere.
    Canvas& dc();

    // Where the document's text goes, in twips from the paper's corner.
    double CurrentX = 0.0;
    double CurrentY = 0.0;

    // The text font: a blank name is "Arial", a size of 0 or less is 10 points.
    void setFont(const std::string& name, float size, bool bold, bool italic);
    void setFontSize(float size);
    // Underlines the text font (kept through font changes until switched off).
    void setFontUnderline(bool underline);
    const std::string& FontName() const { return fontName_; }
    float FontSize() const { return fontSize_; }
    bool FontBold() const { return fontBold_; }
    bool FontItalic() const { return fontItalic_; }
    const FontSpec& fontSpec() const { return font_; }
    // The extent of a text in the font, in twips.
    double TextWidth(std::string_view text);
    double TextHeight(std::string_view text);
    // Prints the text at the current position; the position moves to its end.
    void Text(std::string_view text);
    // Prints the text at the current position and moves to the start of the next line.
    void Paragraph(std::string_view text);
    // Draws the text word-wrapped between the current position and `rightTwips`, from the
    // current line down, and gives the height it took in twips; the position stays.
    double WrappedText(std::string_view text, double rightTwips);

    void setTextColor(Rgb color);
    Rgb TextColor() const { return textColor_; }
    void setPenColor(Rgb color) { penColor_ = color & 0xFFFFFF; }
    Rgb PenColor() const { return penColor_; }
    void setPenStyle(int style) { penStyle_ = style; }
    int PenStyle() const { return penStyle_; }
    void setPenWidth(double twips) { penWidth_ = twips; }
    double PenWidth() const { return penWidth_; }
    void setBrushColor(Rgb color) { brushColor_ = color & 0xFFFFFF; }
    Rgb BrushColor() const { return brushColor_; }
    void setBrushStyle(int style) { brushStyle_ = style; }
    int BrushStyle() const { return brushStyle_; }

    // Shapes in twips, in the document's pen (and brush for the closed ones).
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawEllipse(double x1, double y1, double x2, double y2);
    void DrawRectangle(double x1, double y1, double x2, double y2);

    // Twips to device pixels of the page, rounded.
    int32_t pixelX(double twips) const;
    int32_t pixelY(double twips) const;

private:
    void applyPenAndBrush(Canvas& canvas);
    FontSpec makeFont(const std::string& name, float size, bool bold, bool italic) const;
    Canvas& measuring();
    // The output for printed pages: the one held, else a new one; null (holding it) when it
    // was opened on another sheet or resolution, or when the user cancelled.
    std::unique_ptr<PageSink> openOutput();

    qt::PaperSetup paper_;
    bool preview_ = true;
    int colorMode_ = kColor;
    std::string progress_;
    qt::PrintedDocument printed_{"Gridmoor Home", {}};
    std::unique_ptr<PageSink> sink_;
    std::unique_ptr<PageSink> held_;
    bool open_ = false;
    int pages_ = 0;
    Canvas* page_ = nullptr;
    std::unique_ptr<Canvas> gray_; // the page in gray tones, for a monochrome document
    std::string fontName_ = "Arial";
    float fontSize_ = 10.0f;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontUnderline_ = false;
    FontSpec font_;
    Rgb textColor_ = kBlack;
    Rgb penColor_ = kBlack;
    int penStyle_ = kPenSolid;
    double penWidth_ = 0.0;
    Rgb brushColor_ = kWhite;
    int brushStyle_ = kBrushTransparent;
    QImage measureImage_;
    std::unique_ptr<qt::QtCanvas> measure_;
};

} // namespace gmh::printing
