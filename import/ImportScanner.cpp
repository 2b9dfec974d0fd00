// The import window's scanner commands: Acquire and Select Source.
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "import/ImportWindow.h"
#include "import/ConvertImageToChart.h"
#include "import/SaneScanner.h"
#include "import/ThreadLean.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::imports {

namespace {

// A backend call that never returned: the scanner helper was ended, and the picture shown stays.
constexpr const char* kNotResponding = "The scanner did not respond";

void Tell(const std::string& text)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, "Import");
}

// A helper that cannot be run is an installation fault, not a missing scanner: the user is told
// which file to look for.
void TellHelperNotStarted()
{
    Tell("The scanner helper program cannot be started:\n" + ScannerHelperProgram().toStdString());
}

QString DeviceText(const ScannerDevice& d)
{
    // The device name in brackets tells apart two scanners of the same make and model.
    return QString::fromStdString(d.vendor + " " + d.model + " (" + d.name + ")");
}

// The list of scanners; the row chosen, or -1.
int ChooseScanner(QWidget* parent, const std::vector<ScannerDevice>& devices)
{
    QDialog dialog(parent);
    dialog.setObjectName("SelectSource");
    dialog.setWindowTitle("Select Source");
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("SourceList");
    // The first row is selected when the scanner chosen earlier is not in the list. SelectSource
    // calls this only with at least one device, so that row exists.
    int current = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        list->addItem(DeviceText(devices[i]));
        if (devices[i].name == ChosenScanner())
            current = static_cast<int>(i);
    }
    list->setCurrentRow(current);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // The list belongs to the dialog, which lives until this function returns, so its row can
    // still be read after the dialog has closed.
    return dialog.exec() == QDialog::Accepted ? list->currentRow() : -1;
}

} // namespace

void Import2::SelectSource()
{
    std::vector<ScannerDevice> devices;
    HelperEnd end = HelperEnd::Failed;
    {
        // The inner block ends the wait cursor before a message or the dialog appears.
        qt::WaitCursor wait;
        end = ListScanners(devices);
    }
    // The user ended the search, so no message follows.
    if (end == HelperEnd::Cancelled)
        return;
    if (end == HelperEnd::Silent) {
        Tell(kNotResponding);
        return;
    }
    if (end == HelperEnd::NotStarted) {
        TellHelperNotStarted();
        return;
    }
    // HelperEnd::Failed has no branch of its own: with an empty list it is reported as no scanner
    // found, and if devices were listed they are offered.
    if (devices.empty()) {
        Tell("No scanner was found");
        return;
    }
    const int row = ChooseScanner(this, devices);
    // The name is kept rather than the row, because a later search may list the devices in another
    // order.
    if (row >= 0)
        SetChosenScanner(devices[static_cast<size_t>(row)].name);
}

void Import2::AcquireFromScanner()
{
    QImage scanned;
    PictureInfo info;
    ScanOutcome outcome = ScanOutcome::Failed;
    {
        qt::WaitCursor wait;
        outcome = ScanPicture(ChosenScanner(), scanned, info);
    }
    // Every outcome but Scanned returns before takePicture, so the picture in the window stays as
    // it was.
    switch (outcome) {
    case ScanOutcome::NoScanner: Tell("No scanner was found"); return;
    case ScanOutcome::Cancelled: Tell("Scan was canceled"); return;
    case ScanOutcome::Failed: Tell("Error encountered acquiring image"); return;
    case ScanOutcome::NotResponding: Tell(kNotResponding); return;
    case ScanOutcome::HelperNotStarted: TellHelperNotStarted(); return;
    case ScanOutcome::Scanned: break;
    }
    // The scan is converted with the thread colors of the floss table in use at this moment. A
    // null result is reported like a failed scan.
    IndexedImage picture = IndexedImage::FromImage(scanned, ThreadColors(CurrentFlossTable()));
    if (picture.isNull()) {
        Tell("Error encountered acquiring image");
        return;
    }
    // A second wait cursor covers the rest of the function, after the last message that could need
    // an answer.
    qt::WaitCursor wait;
    fColorsPossible = 0;
    ShowImageInfo(info);
    // `picture` is moved from here and must not be used afterwards.
    takePicture(std::move(picture), "notitle");
}

} // namespace gmh::imports
