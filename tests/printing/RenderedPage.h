#pragma once
// The first page of a printed PDF rendered at a given resolution, as a printer driver's
// rasteriser (Ghostscript) or a viewer (poppler's pdftoppm) renders it, saved beside the PDF.
// Null when the renderer is not installed (the caller skips what it would have read).
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace gmh::test {

enum class Renderer { Ghostscript, Poppler };
enum class Inks { Gray, Colour };

inline const char* NameOf(Renderer r) { return r == Renderer::Ghostscript ? "gs" : "pdftoppm"; }

inline QImage RenderFirstPage(const std::filesystem::path& pdf, int dpi, Renderer renderer, Inks inks = Inks::Gray)
{
    const QString file = QString::fromStdString(pdf.string());
    const QString png = file.chopped(4) + "-" + NameOf(renderer) + ".png";
    const bool gray = inks == Inks::Gray;
    if (renderer == Renderer::Ghostscript) {
        const QString gs = QStandardPaths::findExecutable("gs");
        if (gs.isEmpty())
            return {};
        EXPECT_EQ(QProcess::execute(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                         gray ? "-sDEVICE=pnggray" : "-sDEVICE=png16m", "-r" + QString::number(dpi),
                                         "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=" + png, file}),
                  0);
    } else {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        if (pdftoppm.isEmpty())
            return {};
        QStringList arguments{"-r", QString::number(dpi), "-png", "-f", "1", "-l", "1", "-singlefile"};
        if (gray)
            arguments << "-gray";
        arguments << file << png.chopped(4);
        EXPECT_EQ(QProcess::execute(pdftoppm, arguments), 0);
    }
    // A sheet at 600 dots per inch is larger than the image readers take by default.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1024);
    QImage image(png);
    QImageReader::setAllocationLimit(limit);
    EXPECT_FALSE(image.isNull()) << "the rendered page cannot be read: " << png.toStdString();
    return image;
}

} // namespace gmh::test
