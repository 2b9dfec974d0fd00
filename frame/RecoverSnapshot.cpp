/*
 * Finds snapshot files left by a run that did not end normally and rebuilds a chart from a set the
 * user picks. DetectAbnormalEnd reads the snapshot folder and looks for a marker other than that
 * of the active chart window. If there is one and at least one complete set, it asks, and on
 * agreement shows the dialog. The dialog lists the complete sets by their A file, and OK_Click
 * restores the chosen set into a new chart window.
 */
#include "frame/RecoverSnapshot.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "document/ChartObject.h"
#include "document/Snapshots.h"
#include "frame/SnapshotFiles.h"
#include "platform/AppTitle.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"

namespace fs = std::filesystem;

namespace gmh::frame {

namespace {

// The time the file was last modified, in the format of the user's locale, to help tell the sets
// apart in the list.
QString fileTime(const fs::path& file)
{
    const QDateTime time = QFileInfo(QString::fromStdString(file.string())).lastModified();
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(time.time(), QLocale::LongFormat);
}

} // namespace

// A set is four files that differ in the letter at index 6, and the A file stands for it. With A,
// B and D present but C absent, the set is left out. The result keeps the sorted order of `names`.
std::vector<std::string> CompleteSnapshotSets(const std::set<std::string>& names)
{
    std::vector<std::string> sets;
    for (const std::string& name : names) {
        // The name test comes first, so that index 6 is read only from a name that passed it.
        if (!IsSnapshotFileName(name) || name[6] != 'A')
            continue;
        if (names.contains(WithSetLetter(name, 'B')) && names.contains(WithSetLetter(name, 'C')) &&
            names.contains(WithSetLetter(name, 'D')))
            sets.push_back(name);
    }
    return sets;
}

namespace {

// Compared without regard to case. An empty own marker matches no marker file, so each marker then
// counts as another's.
bool IsOtherMarker(const std::string& name, const std::string& ownMarker)
{
    return IsMarkerFileName(name) && Utf8ToUpper(name) != Utf8ToUpper(ownMarker);
}

} // namespace

bool HoldsOtherMarker(const std::set<std::string>& names, const std::string& ownMarker)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return IsOtherMarker(name, ownMarker); });
}

RecoverSnapshot::RecoverSnapshot(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoverSnapshot"));
    setWindowTitle(QStringLiteral("Recover From Snapshot"));
    setModal(true);
    static const char* const kTexts[] = {
        "Snapshot files are part of Gridmoor Home's Undo feature. Whenever a large change is made to the chart, a "
        "snapshot is taken of the chart before the change is made.",
        "This window is used to recover work in progress after a system error by reading these snapshot files.",
        "Several sets of these files may be on your disk.",
        "To attempt a recovery, select one of the file names in the listbox and click Recover. Press F1 for more "
        "information.",
    };
    auto* layout = new QVBoxLayout(this);
    // Runs over all four texts of kTexts; the count has to follow when a text is added or removed.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kTexts[i]), this);
        label->setObjectName(QStringLiteral("Description%1").arg(i));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("SnapshotList"));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Recover"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &RecoverSnapshot::OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fillList();
    resize(480, 360);
    qt::PlaceDialog(*this);
}

// Each row is the A file's name, a blank and its time. OK_Click cuts the name back out of this
// text, so the name must stay in front. The folder is read anew here, apart from the reading in
// DetectAbnormalEnd.
void RecoverSnapshot::fillList()
{
    const fs::path folder = CGMGraph::SnapshotFolder();
    for (const std::string& name : CompleteSnapshotSets(SnapshotFileNames(folder)))
        list_->addItem(QString::fromStdString(name) + QLatin1Char(' ') + fileTime(folder / name));
}

void RecoverSnapshot::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Restores into a new chart window, leaving the charts already open as they are. accept() only
// hides the dialog, so its list and this object remain valid for the rest of the function.
void RecoverSnapshot::OK_Click()
{
    const QListWidgetItem* item = list_->currentItem();
    // With no row selected the dialog simply closes and nothing is recovered.
    if (!item || !item->isSelected()) {
        accept();
        return;
    }
    // The first 11 characters of the row are the file name; the blank and the time follow.
    const std::string name = item->text().left(11).toStdString();
    accept();
    // Stays -1 when no window could be made. The test below also covers the case of no active
    // window, since the new window is reached as the active one.
    int32_t result = -1;
    chartwindow::NewChartWindow(result);
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (result == -1 || !window)
        return;
    // A set that cannot be read leaves no empty window behind; the reason has been shown.
    if (!window->GMGraph().RestoreSnapshot(window->view(), name)) {
        // Cleared before the close, so that closing the empty window does not ask to save it. The
        // parent is closed because it is the frame around the chart window.
        window->view().iModified = 0;
        if (QWidget* sub = window->parentWidget())
            sub->close();
        return;
    }
    // The rebuilt chart exists nowhere else: closing it asks to save it.
    window->view().iModified = -1;
    // The set holds no used size: it is counted from the rebuilt chart, as after an undo.
    chartwindow::RecalcGraphSize();
    // Both the chart and the silhouette are redrawn last, once the rebuilt chart and its used size
    // are in place.
    window->update();
    chartwindow::RefreshSilhouette();
}

// A marker of another run that is still there means that run did not remove it at its end. Without
// such a marker the function returns silently.
void DetectAbnormalEnd()
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    // This run's own marker has to be known so that it is not taken for a leftover. With no active
    // chart window it is empty, and any marker found counts as another's.
    const std::string own = window ? MarkerFileName(window->GMGraph().SnapPrefix()) : "";
    const fs::path folder = CGMGraph::SnapshotFolder();
    const std::set<std::string> names = SnapshotFileNames(folder);
    if (!HoldsOtherMarker(names, own))
        return;
    if (CompleteSnapshotSets(names).empty()) {
        // Nothing could be recovered, so asking would only offer an empty list. The other run's
        // markers go as its normal end would have removed them, so that the next start is quiet.
        for (const std::string& name : names) {
            // With an error code, remove() does not throw, so a file that cannot be deleted does
            // not stop the start or the removal of the other markers.
            std::error_code ec;
            if (IsOtherMarker(name, own))
                fs::remove(folder / name, ec);
        }
        return;
    }
    const MsgResult answer = CurrentPrompt().message(
        "The program has detected that previously it did not end normally.\n"
        "Would you like to attempt to recover designs in progress?\n"
        "The files used to recover designs in progress will be\n"
        "deleted when you exit the program normally.",
        MsgButtons::YesNo, MsgIcon::Question, kAppTitle, 1);
    // Answering No deletes nothing here, so the sets and markers stay in the folder.
    if (answer == MsgResult::No)
        return;
    RecoverSnapshot dialog(QApplication::activeWindow());
    dialog.exec();
}

} // namespace gmh::frame
