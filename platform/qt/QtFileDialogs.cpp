#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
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

// Qt's own file dialog, which refuses a name the program's dialogs never take (RefusedChoice)
// while it is still open: it says so above itself and keeps the name typed, so the user can
// mend it or cancel. A desktop's dialog would have closed before its answer could be refused,
// so the program always shows this one.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode)
        : QFileDialog(QApplication::activeWindow(), FromUtf8(r.title), FromUtf8(r.folder.string()))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(mode);
        setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!r.filter.empty())
            setNameFilter(QtNameFilters(r.filter));
        if (!r.defaultExtension.empty())
            setDefaultSuffix(FromUtf8(r.defaultExtension));
        if (!r.initialName.empty())
            selectFile(FromUtf8(r.initialName));
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder typed or picked is entered, as Qt's dialog does.
        if (!files.isEmpty() && !QFileInfo(files.first()).isDir()) {
            const FileDialogMode mode = acceptMode() == AcceptOpen ? FileDialogMode::Open : FileDialogMode::Save;
            const std::string refusal = RefusedChoice(std::filesystem::path(ToUtf8(files.first())), mode);
            if (!refusal.empty()) {
                QMessageBox::warning(this, windowTitle(), FromUtf8(refusal));
                return;
            }
            // Qt's own test of an opened name would refuse one found only without regard to case.
            if (mode == FileDialogMode::Open) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

std::optional<std::filesystem::path> Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(ToUtf8(dialog.selectedFiles().first()));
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
    CheckedFileDialog dialog(request, QFileDialog::AcceptOpen);
    return Chosen(dialog);
}

std::optional<std::filesystem::path> QtFileDialogs::save(const FileDialogRequest& request)
{
    CheckedFileDialog dialog(request, QFileDialog::AcceptSave);
    return Chosen(dialog);
}

std::optional<std::filesystem::path> QtFileDialogs::saveWithSheet(const FileDialogRequest& request, SheetChoice& sheet)
{
    CheckedFileDialog dialog(request, QFileDialog::AcceptSave);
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
