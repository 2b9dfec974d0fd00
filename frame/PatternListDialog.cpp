/*
 * Lets the user rename and delete a chart's patterns from a sorted list. Sorting separates the row
 * order from the chart's order, so an item carries its pattern's index, and both commands turn the
 * selection into that index before they call the editing functions. A deletion can move another
 * pattern to a new index, so the item data has to be corrected before the next command reads it.
 */
#include "frame/PatternListDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "editing/NamedPatterns.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::frame {

namespace {

// The caption doubles as the object name. Auto-default is off so that focus on Rename or Delete
// does not make it the default button in place of OK.
QPushButton* button(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(name, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PatternList::PatternList(CGMGraph& graph, ChartView& view, QWidget* parent)
    : QDialog(parent), graph_(graph), view_(view)
{
    setWindowTitle("Edit Pattern List");
    list_ = new QListWidget(this);
    list_->setObjectName("PList");
    list_->setSortingEnabled(true);
    list_->setMinimumSize(280, 200);
    QPushButton* rename = button("Rename", this);
    QPushButton* remove = button("Delete", this);
    QPushButton* ok = button("OK", this);
    ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(rename, &QPushButton::clicked, this, &PatternList::Rename_Click);
    connect(remove, &QPushButton::clicked, this, &PatternList::Delete_Click);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load();
}

void PatternList::Form_Load()
{
    // The count is used as the highest index: -1 means no patterns, and 2 means patterns 0, 1 and
    // 2, hence the inclusive loop below.
    if (graph_.iCountPatterns() < 0) {
        CurrentPrompt().message("No patterns are defined", MsgButtons::Ok, MsgIcon::None, "Edit Pattern List");
        return;
    }
    for (int32_t i = 0; i <= graph_.iCountPatterns(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(PatternListText(graph_.GetPattern(i))));
        item->setData(Qt::UserRole, i);
        list_->addItem(item);
    }
}

int32_t PatternList::selectedIndex() const
{
    // An item can be current without being selected, for example after a Ctrl+click that deselects
    // it, so both are tested.
    const QListWidgetItem* item = list_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void PatternList::Rename_Click()
{
    const int32_t p = selectedIndex();
    if (p < 0) {
        CurrentPrompt().message("No Pattern has been selected", MsgButtons::Ok, MsgIcon::None, "Rename Pattern");
        return;
    }
    // An empty result leaves the item as it was. The new text may sort the item into another row,
    // but its index data moves with it.
    if (const std::optional<std::string> text = RenamePattern(graph_, view_, p))
        list_->currentItem()->setText(QString::fromStdString(*text));
}

void PatternList::Delete_Click()
{
    const int32_t p = selectedIndex();
    if (p < 0) {
        CurrentPrompt().message("No pattern is selected", MsgButtons::Ok, MsgIcon::None, "Pattern List");
        return;
    }
    const int32_t moved = DeletePatternFromList(graph_, view_, p);
    // takeItem hands ownership to the caller, and the temporary pointer frees the item at once.
    // With the row gone, the loop below cannot meet the deleted pattern's item. If deleting 1
    // returned 4, the item holding 4 is given 1.
    std::unique_ptr<QListWidgetItem>(list_->takeItem(list_->currentRow()));
    // Removing a row makes a neighbour current. Clearing that makes a second click on Delete
    // report that nothing is selected instead of deleting the neighbour.
    list_->setCurrentItem(nullptr);
    // The item of the pattern that took the deleted one's place now addresses that place.
    if (moved != p)
        for (int row = 0; row < list_->count(); ++row)
            if (list_->item(row)->data(Qt::UserRole).toInt() == moved)
                list_->item(row)->setData(Qt::UserRole, p);
    if (graph_.iCountPatterns() < 0)
        accept();
}

void ShowPatternList(CGMGraph& graph, ChartView& view, QWidget* parent)
{
    PatternList dialog(graph, view, parent);
    qt::PlaceDialog(dialog);
    dialog.exec();
}

} // namespace gmh::frame
