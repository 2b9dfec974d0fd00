#pragma once
// The preview window: holds the print document that every printout is built in and the chart
// print job's state, shows a preview document's pages, and prints them all or the page shown,
// goes back to the dialog that started it, or closes. It opens maximized; between jobs it is
// hidden and keeps its document until the next job replaces it.
//
// The print dialogs use it in this order. Preview: `iPrintDirect` := 0, hide the dialog,
// `InitializeAndPrint`, `exec()` this window; when `iPreviewBack` is -1 afterwards the dialog
// shows itself again. Direct: `iPrintDirect` := -1, hide the dialog, `InitializeAndPrint`.
#include <QDialog>
#include <QPushButton>
#include <cstdint>
#include <functional>

#include "printing/PrintDocument.h"
#include "printing/PrintJobState.h"

namespace gmh::printing {

class PreviewPages;

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    // -1 when the user left the window with "Back", 0 otherwise; reset whenever it shows.
    int32_t iPreviewBack = 0;

    // The document surface that print jobs build their documents in.
    PrintDocument& VSPrinter1() { return document_; }
    // Lays the documents that follow out on the sheet in effect now: the default printer's as
    // its options ask at this moment, or the PDF's. Every print dialog and preview begins here,
    // before anything is laid out, so that printer settings changed while the program runs
    // reach the next print; a job reads the printer as its output opens.
    void takeSheetInEffect();
    PrintJobState& jobState() { return state_; }
    PreviewPages& pages() { return *pages_; }

    // Runs the chart print job on the active chart (see ChartPrintJob.h); a direct job hides
    // the window. True when a document was built.
    bool InitializeAndPrint(const ChartPrintOptions& options);
    // Shows the document held as a preview from its first page (the color-key job calls it
    // after building its own document). `rebuild` builds the same document again as a preview
    // on the document's paper, for a print to a sheet other than the one previewed.
    void showDocument(std::function<bool()> rebuild);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void printPages(bool pageShown);
    void leaveWith(int32_t back);

    PrintDocument document_;
    PrintJobState state_;
    std::function<bool()> rebuild_;
    PreviewPages* pages_;
    QPushButton* printPage_;
    QPushButton* printAll_;
    QPushButton* back_;
    QPushButton* close_;
};

// The program's preview window, made when first asked for.
PrintPreview& ThePrintPreview();
// Unloads the preview window (at the end of the program); the next call above makes a new one.
void UnloadPrintPreview();

} // namespace gmh::printing
