// The print commands of the File menu: the print-chart dialog shown modal, the same dialog
// driven straight into its preview, and the color-key print dialog. Each use is a fresh dialog.
// The chart prints its used area, so both chart prints count it afresh first (a chart drawn by
// hand has widened it stroke by stroke); every print gives the chart window the focus back.
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ZoomAndSize.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/MainFrame.h"
#include "printing/KeyPrintDialog.h"
#include "printing/PrintChartDialog.h"

namespace gmh::frame {

void WirePrintCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolPrintGraph", [](CommandContext& c) {
        chartwindow::RecalcGraphSize();
        {
            printing::GMXPrint2 dialog(&c.frame);
            dialog.exec();
        }
        c.window.setFocus();
    });
    d.RegisterCommand("ToolPrintPreview", [](CommandContext& c) {
        chartwindow::RecalcGraphSize();
        {
            printing::GMXPrint2 dialog(&c.frame);
            dialog.PreviewCommand();
        }
        c.window.setFocus();
    });
    // The question whether a printer exists is always answered yes: output can go to a PDF file.
    d.RegisterCommand("ToolPrintChart", [](CommandContext& c) {
        {
            printing::GMXPrntG dialog(&c.frame);
            dialog.exec();
        }
        c.window.setFocus();
    });
}

} // namespace gmh::frame
