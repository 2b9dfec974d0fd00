#include "colorkey/FlossListPrint.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "chartwindow/ChartFileCommands.h"
#include "colorkey/DialogFailure.h"
#include "colorkey/FlossTables.h"
#include "document/ErrorText.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/PrintOutput.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::colorkey {

namespace {

const std::string kTitle = "Print Floss List";
const std::string kColumnHeader = "Number  Name                                    Red Grn Blu Fam Itm DMC";
// "Courier New" on the systems the list was made for; Liberation Mono has its metrics.
constexpr const char* kListFont = "Liberation Mono";
constexpr double kListPoints = 12.0;
// The printable area's corner, in inches from the paper's.
constexpr double kMarginInches = 0.5;

std::string RightAligned(int64_t value, size_t width)
{
    std::string text = std::to_string(value);
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Right-aligned in 3 places and a blank; a longer value keeps its last 4 characters.
std::string NumberColumn(int32_t value)
{
    const std::string text = RightAligned(value, 3) + " ";
    return text.substr(text.size() - 4);
}

// A stored field at its full width (a NUL ends the stored text early).
template <size_t N>
std::string Field(const uint8_t (&bytes)[N])
{
    std::string text = FixedBytesToString(bytes);
    text.resize(N, ' ');
    return text;
}

std::vector<std::string> PageHeader()
{
    const FlossTableInfo& info = FlossTables.at(static_cast<size_t>(iFlossTableCur));
    return {"List of colors in floss table: " + Field(info.TableName), kColumnHeader, " "};
}

// The job's name (UTF-8) says which table's list it is: "DMC Corporation Floss List".
std::string FlossListJobName()
{
    const FlossTableInfo& info = FlossTables.at(static_cast<size_t>(iFlossTableCur));
    const std::string table = qt::ToUtf8(qt::FromAnsi(Trim(FixedBytesToString(info.TableName))));
    return table.empty() ? "Floss List" : table + " Floss List";
}

void ReportPrintFailure(const std::exception& e)
{
    const RuntimeError error = AsRuntimeError(e);
    std::string text = ErrorText(error);
    if (text.empty())
        text = "Error printing list; error=" + NumberText(static_cast<int64_t>(error.number()));
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle);
}

void PrintPages(const std::vector<std::vector<std::string>>& pages)
{
    // Its pages hold a fixed number of rows, which only an upright sheet has room for.
    // A table has no folder of the user's: its PDF is offered where the chart dialogs start.
    std::unique_ptr<qt::PrintOutput> output =
        qt::OpenPrintOutput(true, {FlossListJobName(), chartwindow::ChartDialogFolder()}, qt::Turn::Never);
    if (!output)
        return;
    qt::WaitCursor wait;
    QPdfWriter& printer = output->device();
    QPainter painter;
    if (!painter.begin(&printer))
        throw RuntimeError(errnum::kPrinterError, RuntimeError::describe(errnum::kPrinterError));
    const int x = static_cast<int>(kMarginInches * printer.resolution());
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage())
            throw RuntimeError(errnum::kPrinterError, RuntimeError::describe(errnum::kPrinterError));
        QFont font(kListFont);
        font.setPointSizeF(kListPoints);
        painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        int y = static_cast<int>(kMarginInches * printer.resolution()) + metrics.ascent();
        for (const std::string& line : pages[p]) {
            painter.drawText(x, y, qt::FromAnsi(line));
            y += metrics.lineSpacing();
        }
    }
    painter.end();
    output->finish();
}

} // namespace

std::string FlossListLine(const FlossEntry& entry)
{
    const std::string stored = Field(entry.Number);
    const int32_t value = CLng(Val(stored));
    std::string line = value > 0 ? RightAligned(value, 7) + " " : " " + stored;
    line += Field(entry.LongName);
    for (int32_t n : {int32_t{entry.Red}, int32_t{entry.Green}, int32_t{entry.Blue}, int32_t{entry.Family},
                      int32_t{entry.Item}})
        line += NumberColumn(n);
    return line + Field(entry.DMCEquiv);
}

std::vector<std::vector<std::string>> FlossListPages()
{
    std::vector<std::vector<std::string>> pages;
    int lines = 0;
    for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p) {
        if (lines == 0 || lines == kFlossListRowsPerPage) {
            pages.push_back(PageHeader());
            lines = 0;
        }
        const auto e = static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(p)));
        pages.back().push_back(FlossListLine(FlossEntries.at(e)));
        ++lines;
    }
    return pages;
}

void PrintFlossList()
{
    try {
        PrintPages(FlossListPages());
    } catch (const std::exception& e) {
        ReportPrintFailure(e);
    }
}

} // namespace gmh::colorkey
