/*
 * Lets the user pick a fabric color from the floss table and writes it into the chart view of one
 * window slot. The constructor builds the controls and fills the list; searching only scrolls that
 * list, and the choice is made from the selected row. List rows are display positions, so both
 * search and choice go through FlossSortIndex to reach a table entry. The view changes only when a
 * color is taken, and the command repaints after the dialog has closed.
 */
#include "colorkey/FabricColorDialog.h"

#include <QGroupBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/StatusReadouts.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTables.h"
#include "document/FlossConversion.h"
#include "document/ViewRecords.h"
#include "platform/FixedText.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/TextConvert.h"

namespace gmh::colorkey {

namespace {

const std::string kTitle = "Change Fabric Color";

QString TrimmedText(const uint8_t* bytes, size_t size)
{
    return qt::FromAnsi(Trim(FixedBytesToString(std::span<const uint8_t>(bytes, size))));
}

} // namespace

bool FabricSearchMatches(const QString& s, const FlossEntry& entry)
{
    if (s.isEmpty())
        return false;
    // The first character alone picks the field to compare, so a name that contains digits is not
    // found by a search starting with one. The empty case must be ruled out before s[0] is read.
    if (s[0] >= u'0' && s[0] <= u'9')
        return TrimmedText(entry.Number, sizeof entry.Number).startsWith(s);
    return TrimmedText(entry.ShortName, sizeof entry.ShortName).toUpper().contains(s);
}

ChgFabrc::ChgFabrc(int32_t slot, QWidget* parent) : QDialog(parent), iInstance(slot)
{
    // A red of -1 means no color chosen yet; TakeColor relies on it to leave the view alone when
    // OK is pressed without a selection.
    ChosenFloss.Red = ChosenFloss.Green = ChosenFloss.Blue = -1;
    BuildControls();
    Load();
}

void ChgFabrc::BuildControls()
{
    setObjectName("ChgFabrc");
    setWindowTitle(QString::fromStdString(kTitle));
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName("SSFrame1");
    CurrentColor = new QLabel(SSFrame1);
    CurrentColor->setObjectName("CurrentColor");
    MhListBox = new FlossColorList(SSFrame1);
    MhListBox->setObjectName("MhListBox");
    MhListBox->setMinimumSize(260, 300);
    SearchText = new QLineEdit(SSFrame1);
    SearchText->setObjectName("SearchText");
    Search = new QPushButton("Search", SSFrame1);
    Search->setObjectName("Search");
    // An auto-default button takes over Enter while it has the focus; with this off on Search and
    // Cancel, OK stays the dialog's default button.
    Search->setAutoDefault(false);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setDefault(true);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Cancel->setAutoDefault(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SearchText);
    searchRow->addWidget(Search);
    auto* frame = new QVBoxLayout(SSFrame1);
    frame->addWidget(CurrentColor);
    frame->addWidget(MhListBox);
    frame->addLayout(searchRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(SSFrame1);
    all->addLayout(buttons);

    connect(Search, &QPushButton::clicked, this, &ChgFabrc::SearchClicked);
    connect(OK, &QPushButton::clicked, this, &ChgFabrc::TakeColor);
    connect(MhListBox, &FlossColorList::rowDoubleClicked, this, &ChgFabrc::TakeColor);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ChgFabrc::Load()
{
    qt::PlaceDialog(*this);
    // With `false` a failure is reported by its number alone. The message has been shown by the
    // time this returns, so the flag only has to keep exec() from opening the dialog.
    loadFailed_ = !FillFlossColorList(*MhListBox, kTitle, false);
    if (loadFailed_)
        return;
    // A number written with a leading dash is listed without it.
    for (int32_t row = 0; row < MhListBox->RowCount(); ++row) {
        // FlossRowText puts the trimmed number first, so a dash can be tested at position 0:
        // "-12", tab, "Red" becomes "12", tab, "Red". Only the row's text changes, not the table
        // entry or the row's colors.
        const std::string text = MhListBox->RowText(row);
        if (!text.empty() && text[0] == '-')
            MhListBox->SetRowText(row, Trim(" " + text.substr(1)));
    }
    const ColorKeyColor& fabric = ChartViews.at(static_cast<size_t>(iInstance)).FabricEntry;
    CurrentColor->setText(qt::FromAnsi(FixedBytesToString(fabric.longName)));
}

int ChgFabrc::exec()
{
    if (loadFailed_)
        return QDialog::Rejected;
    return QDialog::exec();
}

void ChgFabrc::SearchClicked()
{
    const QString s = SearchText->text().trimmed().toUpper();
    if (s.isEmpty())
        return;
    // The same text again goes on below the last hit: after a hit in row 4 the scan starts at row
    // 5. A new text starts at row 0. Since the text is upper-cased first, changing only its case
    // counts as the same search.
    int32_t start = LastFoundRow + 1;
    if (qt::ToAnsi(s) != LastSearchText) {
        LastSearchText = qt::ToAnsi(s);
        start = 0;
    }
    // The scan ends at the last row without wrapping; when nothing matches, the list and
    // LastFoundRow stay as they are.
    for (int32_t row = std::max(start, 0); row <= FlossHeader.LastIndex; ++row) {
        const FlossEntry& entry = FlossEntries.at(static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(row))));
        if (FabricSearchMatches(s, entry)) {
            MhListBox->SetTopRow(row);
            // The hit itself, not the top row the list shows: near the end of the list the top
            // row lies above the hit, and going on from there would find the same row forever.
            LastFoundRow = row;
            return;
        }
    }
}

void ChgFabrc::TakeColor()
{
    const int32_t row = MhListBox->SelectedRow();
    // Row 5 with FlossSortIndex[5] = 12 takes table entry 12. With no selection the row is -1 and
    // ChosenFloss keeps its value.
    if (row >= 0 && row <= FlossHeader.LastIndex)
        ChosenFloss = FlossEntries.at(static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(row))));
    if (ChosenFloss.Red >= 0) {
        ChartView& view = ChartViews.at(static_cast<size_t>(iInstance));
        // Red sits in the lowest byte: 255, 128, 0 gives 255 + 32768 + 0 = 33023.
        view.lFabricColor = ChosenFloss.Red + 256 * ChosenFloss.Green + 65536 * ChosenFloss.Blue;
        ConvertFlossRecord(view.FabricEntry, ChosenFloss, -1);
        // The fabric is saved with the chart, so taking one is a change to save.
        view.iModified = -1;
        chartwindow::ShowFabricStatus();
    }
    accept();
}

void ChangeFabricColor()
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window)
        return;
    {
        // The inner block destroys the dialog before the chart is repainted. The repaint follows a
        // cancel as well.
        ChgFabrc dialog(window->iInstance, window);
        dialog.exec();
    }
    chartwindow::ShowFabricStatus();
    window->GraphPaint();
    chartwindow::DrawSilhouette();
}

} // namespace gmh::colorkey
