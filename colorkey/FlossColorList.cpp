/*
 * Shows floss colors as painted rows of a two-column tree and fills that tree from the floss
 * table. Each row keeps its color in its brushes and, as a number, in a data role; the delegate
 * paints from the brushes and RowColor reads the number back. Filling walks the table in sort
 * order after clearing the list, so row p shows entry FlossSortIndex[p], which callers use to turn
 * a selected row back into an entry. Repainting is off during a fill and must come back on along
 * every exit.
 */
#include "colorkey/FlossColorList.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <new>
#include <optional>

#include "colorkey/DialogFailure.h"
#include "colorkey/FlossTables.h"
#include "document/Geometry.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::colorkey {

namespace {

constexpr int kColorRole = Qt::UserRole + 1;

// Paints the row's own color also under the selection, and marks the selected row with a frame
// in its text color.
class FlossRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Called once per cell, so the frame around a selected row is put together from the pieces
    // that its cells draw.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain(option);
        const bool selected = option.state & QStyle::State_Selected;
        // Without these two states the base class draws the cell as unselected, and no highlight
        // covers the row's color.
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        QStyledItemDelegate::paint(painter, plain, index);
        if (!selected)
            return;
        const QColor mark = index.data(Qt::ForegroundRole).value<QBrush>().color();
        painter->save();
        painter->setPen(QPen(mark, 2));
        // A pen 2 wide reaches one pixel to each side of its line; moving the rectangle in by 1
        // keeps the frame inside the cell, where a neighbor's fill does not cut it.
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        // The left edge belongs to the first column and the right edge to the last, so no line
        // runs between number and name.
        if (index.column() == 0)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        if (index.column() == index.model()->columnCount() - 1)
            painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};

void SplitRow(const std::string& text, QString& number, QString& name)
{
    // Only the first tab divides the text. Without one, the whole text becomes the number and the
    // name is empty.
    const size_t tab = text.find('\t');
    number = qt::FromAnsi(text.substr(0, tab));
    name = tab == std::string::npos ? QString() : qt::FromAnsi(text.substr(tab + 1));
}

void PaintRow(QTreeWidgetItem& row, Rgb color, Rgb textColor)
{
    for (int c = 0; c < 2; ++c) {
        row.setBackground(c, QBrush(qt::ToQColor(color)));
        row.setForeground(c, QBrush(qt::ToQColor(textColor)));
    }
    // Kept beside the brushes so that RowColor can answer the 24-bit number without converting a
    // brush back.
    row.setData(0, kColorRole, static_cast<int>(color & 0xFFFFFF));
}

} // namespace

FlossColorList::FlossColorList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // No indentation, so the first cell and its color start at the left edge of the list.
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setItemDelegate(new FlossRowDelegate(this));
    header()->setStretchLastSection(true);
    setColumnWidth(0, 56);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row, int) { emit rowClicked(indexOfTopLevelItem(row)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row, int) { emit rowDoubleClicked(indexOfTopLevelItem(row)); });
}

// The range check the row methods share: a negative row is caught here, and topLevelItem answers
// null past the end.
QTreeWidgetItem* FlossColorList::item(int32_t row) const { return row >= 0 ? topLevelItem(row) : nullptr; }

int32_t FlossColorList::AddRow(const std::string& text, Rgb color, Rgb textColor)
{
    // Constructing the item with the tree as parent appends it and gives the tree ownership.
    auto* row = new QTreeWidgetItem(this);
    newIndex_ = indexOfTopLevelItem(row);
    SetRowText(newIndex_, text);
    PaintRow(*row, color, textColor);
    return newIndex_;
}

void FlossColorList::Clear()
{
    clear();
    newIndex_ = -1;
}

void FlossColorList::RemoveRow(int32_t row)
{
    // takeTopLevelItem hands ownership back, so the item must be deleted here. The rows below move
    // up by one.
    if (item(row))
        delete takeTopLevelItem(row);
}

void FlossColorList::SetRowText(int32_t row, const std::string& text)
{
    QTreeWidgetItem* r = item(row);
    if (!r)
        return;
    QString number, name;
    SplitRow(text, number, name);
    r->setText(0, number);
    r->setText(1, name);
}

std::string FlossColorList::RowText(int32_t row) const
{
    const QTreeWidgetItem* r = item(row);
    // The tab is put in even when the name is empty, so a row set from "310" reads back as "310"
    // and a tab.
    return r ? qt::ToAnsi(r->text(0)) + "\t" + qt::ToAnsi(r->text(1)) : std::string();
}

void FlossColorList::SetRowColor(int32_t row, Rgb color, Rgb textColor)
{
    if (QTreeWidgetItem* r = item(row))
        PaintRow(*r, color, textColor);
}

Rgb FlossColorList::RowColor(int32_t row) const
{
    const QTreeWidgetItem* r = item(row);
    return r ? r->data(0, kColorRole).toInt() : kWhite;
}

Rgb FlossColorList::RowTextColor(int32_t row) const
{
    const QTreeWidgetItem* r = item(row);
    return r ? qt::FromQColor(r->foreground(0).color()) : kBlack;
}

int32_t FlossColorList::RowCount() const { return topLevelItemCount(); }

int32_t FlossColorList::SelectedRow() const
{
    // Asks for the selection, not the current item, because clearSelection can leave a current
    // item behind.
    const QList<QTreeWidgetItem*> rows = selectedItems();
    return rows.isEmpty() ? -1 : indexOfTopLevelItem(rows.front());
}

void FlossColorList::SetSelectedRow(int32_t row)
{
    QTreeWidgetItem* r = item(row);
    if (!r) {
        clearSelection();
        return;
    }
    setCurrentItem(r);
    r->setSelected(true);
    scrollToItem(r);
}

int32_t FlossColorList::TopRow() const
{
    // The item at the viewport's top left corner; an empty list has none and answers 0.
    QTreeWidgetItem* top = itemAt(0, 0);
    return top ? indexOfTopLevelItem(top) : 0;
}

void FlossColorList::SetTopRow(int32_t row)
{
    if (QTreeWidgetItem* r = item(row))
        scrollToItem(r, QAbstractItemView::PositionAtTop);
}

std::string FlossRowText(const FlossEntry& entry)
{
    return Trim(FixedBytesToString(entry.Number)) + "\t" + FixedBytesToString(entry.ShortName);
}

Rgb FlossRowTextColor(const FlossEntry& entry)
{
    // The delegate draws the selection frame in this color too, so the limit decides the contrast
    // of both text and frame.
    return Luminance(entry.Red, entry.Green, entry.Blue) >= 75.0f ? kBlack : kWhite;
}

bool FillFlossColorList(FlossColorList& list, const std::string& title, bool detailed)
{
    // Names the step being worked on; the detailed message adds it to show where the fill stopped.
    std::string marker = "load A";
    // Held in an optional so that the handlers can end the wait cursor before their message opens,
    // not when the function returns.
    std::optional<qt::WaitCursor> wait(std::in_place);
    try {
        list.SetRedraw(false);
        list.Clear();
        marker = "load C";
        // A LastIndex of -1 adds no rows and still counts as success.
        for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p) {
            marker = "load C1";
            // Both lookups are checked, so a bad sort index throws and is reported as error 9
            // instead of reading outside the table.
            const FlossEntry& entry = FlossEntries.at(static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(p))));
            const std::string text = FlossRowText(entry);
            marker = "load C2";
            // Added in black on white first; if working out the color fails, the row stays
            // readable in the list.
            const int32_t row = list.AddRow(text, kWhite, kBlack);
            marker = "load C3";
            const Rgb color = FlossColorValue(entry) & 0xFFFFFF;
            marker = "load C6";
            list.SetRowColor(row, color, FlossRowTextColor(entry));
            marker = "load C7";
        }
        marker = "load D";
        list.SetRedraw(true);
        return true;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to come first. Its message is
        // the same whether or not `detailed` is set.
        list.SetRedraw(true);
        wait.reset();
        CurrentPrompt().message("There is not enough memory available to load all the colors. Close other programs "
                                "that are running and try again.",
                                MsgButtons::Ok, MsgIcon::None, title);
    } catch (const std::exception& e) {
        list.SetRedraw(true);
        wait.reset();
        if (!detailed) {
            ReportUnexpectedError(e, title);
            return false;
        }
        const RuntimeError error = AsRuntimeError(e);
        CurrentPrompt().message("An unexpected error has occurred:" + NumberText(static_cast<int64_t>(error.number())) +
                                    ":" + error.description() + ":" + error.source() + ":" + marker,
                                MsgButtons::Ok, MsgIcon::None, title);
    }
    return false;
}

} // namespace gmh::colorkey
