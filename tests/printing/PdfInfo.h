#pragma once
// What pdfinfo says of a printed PDF: its pages, the first page's size in points and its title.
// None when pdfinfo is not installed (the caller skips what it would have read).
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <string>

namespace gmh::test {

struct PdfFacts {
    int pages = 0;
    QSizeF points;
    std::string title;
};

inline std::optional<PdfFacts> ReadPdf(const std::filesystem::path& pdf)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        return std::nullopt;
    QProcess run;
    run.start(pdfinfo, {QString::fromStdString(pdf.string())});
    run.waitForFinished(60000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    PdfFacts facts;
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(text);
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(text);
    if (!pages.hasMatch() || !size.hasMatch())
        return PdfFacts{};
    facts.pages = pages.captured(1).toInt();
    facts.points = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const QRegularExpressionMatch title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption).match(text);
    if (title.hasMatch())
        facts.title = title.captured(1).trimmed().toStdString();
    return facts;
}

} // namespace gmh::test
