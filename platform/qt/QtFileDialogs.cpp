#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include "platform/qt/TextConvert.h"

namespace gmh::qt {

QString QtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const auto& entry : ParseDialogFilter(filter)) {
        QStringList patterns;
        for (const auto& p : entry.patterns) {
            const QString q = FromUtf8(p);
            if (q == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            patterns << q.toLower();
            if (q.toUpper() != q.toLower())
                patterns << q.toUpper();
        }
        patterns.removeDuplicates();
        QString description = FromUtf8(entry.description).trimmed();
        // Qt reads the patterns from the last parentheses, and shows them: a description that
        // ends in its own patterns ("Charts (*.gmx)") gives way to the full list, so that no
        // filter reads "Charts (*.gmx) (*.gmx *.GMX)".
        if (description.endsWith(QLatin1Char(')')))
            if (const qsizetype open = description.lastIndexOf(QLatin1Char('(')); open > 0)
                description = description.left(open).trimmed();
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

void Prepare(QFileDialog& dialog, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.filter.empty())
        dialog.setNameFilter(QtNameFilters(r.filter));
    if (!r.defaultExtension.empty())
        dialog.setDefaultSuffix(FromUtf8(r.defaultExtension));
    if (!r.initialName.empty())
        dialog.selectFile(FromUtf8(r.initialName));
}

std::optional<std::filesystem::path> Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(ToUtf8(dialog.selectedFiles().first()));
}

std::optional<std::filesystem::path> run(const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), FromUtf8(r.title), FromUtf8(r.folder.string()));
    Prepare(dialog, r, mode);
    return Chosen(dialog);
}

// A labelled list in a new row of the dialog's grid, below the file type.
QComboBox* AddRow(QFileDialog& dialog, const char* name, const QString& caption, const QStringList& items)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    if (grid) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, &dialog), row, 0);
        grid->addWidget(list, row, 1);
    }
    return list;
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogs::open(const FileDialogRequest& request)
{
    return run(request, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtFileDialogs::save(const FileDialogRequest& request)
{
    return run(request, QFileDialog::AcceptSave);
}

std::optional<std::filesystem::path> QtFileDialogs::saveWithSheet(const FileDialogRequest& request, SheetChoice& sheet)
{
    QFileDialog dialog(QApplication::activeWindow(), FromUtf8(request.title), FromUtf8(request.folder.string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    Prepare(dialog, request, QFileDialog::AcceptSave);
    QStringList sizes;
    for (const std::string& size : sheet.sizes)
        sizes << FromUtf8(size);
    QComboBox* paper = AddRow(dialog, "PaperSize", QStringLiteral("Paper size:"), sizes);
    paper->setCurrentText(FromUtf8(sheet.size));
    QComboBox* way = sheet.turnable ? AddRow(dialog, "Orientation", QStringLiteral("Orientation:"),
                                             {QStringLiteral("Portrait"), QStringLiteral("Landscape")})
                                    : nullptr;
    if (way)
        way->setCurrentIndex(sheet.landscape ? 1 : 0);
    std::optional<std::filesystem::path> name = Chosen(dialog);
    if (name) {
        sheet.size = ToUtf8(paper->currentText());
        if (way)
            sheet.landscape = way->currentIndex() == 1;
    }
    return name;
}

std::optional<FontChoice> QtFileDialogs::font(const FontChoice& initial)
{
    QFont start(FromUtf8(initial.name));
    start.setPointSizeF(initial.size > 0 ? initial.size : 10.0);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikeout);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    FontChoice c;
    c.name = ToUtf8(f.family());
    c.size = static_cast<float>(f.pointSizeF());
    c.bold = f.bold();
    c.italic = f.italic();
    c.underline = f.underline();
    c.strikeout = f.strikeOut();
    return c;
}

} // namespace gmh::qt
