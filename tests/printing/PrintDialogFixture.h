#pragma once
// The print dialogs on the chart of the print fixture, measured on the preview window's
// document, with a default printer whose paper is that of the worked examples: 8 x 10.5 inches at 600 pixels per inch (4800 x
// 6300 pixels, 2.4 twips a pixel), no margins, 10 squares per inch, a used area of 120 x 80.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "ModalScript.h"
#include "PrintFixture.h"
#include "platform/FileDialogs.h"
#include "printing/PrintPreview.h"

namespace gmh::test {

class PrintDialogTest : public PrintChartTest {
protected:
    ScriptedFileDialogs fileDialogs;
    FileDialogsScope fileDialogsScope{fileDialogs};
    // The default printer whose paper every dialog, preview and job takes when it begins.
    StandInPrinter printer;
    qt::PrintSystemScope printerStandInScope{printer};

    void SetUp() override
    {
        open(1000, 1000);
        printer.ownPaper = {QPageSize(QSizeF(8.0, 10.5), QPageSize::Inch), 600, QPageLayout::Portrait, {}};
        for (float& m : settings().Margins)
            m = 0.0f;
        settings().NoTitle = -1;
        settings().Overlap = 1;
        settings().OverlapSquares[1] = settings().OverlapSquares[3] = 1;
        setUsed(0, 0, 119, 79);
        StringToFixedBytes(header().sChartName, "Roses");
        graph->setChartName("Roses");
    }
    void TearDown() override
    {
        printing::UnloadPrintPreview();
        PrintChartTest::TearDown();
    }

    static QString Text(QWidget& dialog, const char* name)
    {
        if (auto* label = dialog.findChild<QLabel*>(name))
            return label->text();
        auto* box = dialog.findChild<QLineEdit*>(name);
        return box ? box->text() : QString("<no control %1>").arg(name);
    }
};

} // namespace gmh::test
