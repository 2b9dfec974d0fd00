#include "import/PictureSources.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "import/DeclaredPixels.h"
#include "import/TgaFile.h"
#include "import/ZeroTailDevice.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/qt/LargeImage.h"

namespace gmh::imports {

namespace {

int32_t BitsOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Invalid: return 0;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8: return 8;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    default: {
        const int depth = QImage::toPixelFormat(format).bitsPerPixel();
        return depth <= 16 ? 16 : 32;
    }
    }
}

// Warnings of the image readers while one picture is read. A decoder that meets the end of the
// file early warns and hands back what it had, filled out with grey; such a picture is refused.
// Qt's SVG reader draws at most 32767 elements of a path and warns that the path is "truncated":
// that file is whole (a long zigzag, a hatch drawn as one path) and its picture is taken as drawn.
class ReaderWarnings {
public:
    ReaderWarnings() : previous_(qInstallMessageHandler(&ReaderWarnings::handle)) { current_ = this; }
    ~ReaderWarnings()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    ReaderWarnings(const ReaderWarnings&) = delete;
    ReaderWarnings& operator=(const ReaderWarnings&) = delete;
    bool truncated() const { return truncated_; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (current_ && (text.contains(QStringLiteral("Premature end"), Qt::CaseInsensitive) ||
                         (text.contains(QStringLiteral("truncated"), Qt::CaseInsensitive) &&
                          !text.contains(QStringLiteral("path truncated")))))
            current_->truncated_ = true;
    }
    static inline ReaderWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    bool truncated_ = false;
};

void OpenError()
{
    CurrentPrompt().message("Open error; type of requested file may not be a supported file type", MsgButtons::Ok,
                            MsgIcon::None, "Import");
}

} // namespace

float ColorsPossibleFromBits(int32_t bits, float current)
{
    switch (bits) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 16;
    case 8: return 256;
    default: return bits > 8 ? 65536 : current;
    }
}

namespace {

// Only a regular file is handed to the image readers: a pipe would hang the open.
bool regularFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The size a reader declares (PictureSize), the right way up: a BMP stored top row first declares
// its height negative. Invalid where the reader has no size to give (it then declares -1 × -1).
QSize DeclaredSize(QImageReader& reader)
{
    QSize size = PictureSize(reader);
    if (size.width() >= 0 && size.height() < 0 && size.height() != std::numeric_limits<int>::min())
        size.setHeight(-size.height());
    return size;
}

// A picture beyond the import's bound, named by its size, before it is decoded or reduced. A size
// that is no picture's is left to the reader to refuse.
bool RefusedBySize(QSize size)
{
    if (!size.isValid() || PictureFitsImport(size.width(), size.height()))
        return false;
    CurrentPrompt().message("The picture is too large to import:" + NumberText(int64_t{size.width()}) + " x" +
                                NumberText(int64_t{size.height()}) + " pixels",
                            MsgButtons::Ok, MsgIcon::None, "Import");
    return true;
}

// Bytes Qt's TGA reader takes are never decoded by it, nor is its size or depth believed: it
// ignores the color map's type and decodes a short file at the size its header declares. A TGA
// is read here (TgaFile.h) where its header reads as one; any other such bytes are no picture.
bool QtTga(QImageReader& reader) { return reader.format() == "tga"; }

// A picture for the reader to decode into, over memory of huge pages (LargeImage.h): null where
// the reader makes its own. The JPEG and PNG readers fill a picture of the size and format they
// decode to, every pixel of it, and make their own for any other. A picture of pixels smaller than
// a byte (a 1-bit PNG's) starts cleared all the same: the PNG reader leaves the bits past each
// row's last pixel as it finds them, and merges an interlaced picture's passes into the bytes it
// finds, in a way that leaves a memory checker taking every merged byte as never written. The BMP
// reader takes one too, but its run-length rows may stop (an end of the picture, an end of the
// data, a jump) before they set every pixel, and it leaves the rest as it finds them: its picture
// starts with every pixel at 0, the first palette entry, so a picture reads the same in every run.
// Where it can have no such picture (its size is beyond the allocation limit, or no memory is
// left), nothing: one the reader made would start as the memory under it happened to be. The
// readers apply the allocation limit only to a picture they make, so a larger JPEG or PNG is left
// to them to refuse.
std::optional<QImage> DecodeTarget(QImageReader& reader)
{
    const QByteArray format = reader.format();
    const bool fillsEveryPixel = format == "jpeg" || format == "png";
    if (!fillsEveryPixel && format != "bmp" && format != "dib")
        return QImage();
    // A reader whose header failed has no format to give: the JPEG reader's is then undefined.
    const QSize size = DeclaredSize(reader);
    const QImage::Format pixels = size.isValid() ? reader.imageFormat() : QImage::Format_Invalid;
    const qsizetype bytes = qt::LargeImageBytes(size, pixels);
    const bool fits = bytes > 0 && bytes <= qsizetype(kPictureAllocationLimitMb) * 1024 * 1024;
    if (fillsEveryPixel) {
        QImage target = fits ? qt::MakeLargeImage(size, pixels) : QImage();
        if (!target.isNull() && target.depth() < 8)
            target.fill(0);
        return target;
    }
    if (!fits)
        return std::nullopt;
    QImage target = qt::MakeLargeImage(size, pixels);
    if (target.isNull())
        target = QImage(size, pixels);  // the memory the reader would have taken
    if (target.isNull())
        return std::nullopt;
    target.fill(0);
    return target;
}

// Reads `reader`'s picture into `target`. Run-length rows are read over their bytes followed by
// zeros (ZeroTailDevice.h), so that a record the data cuts short sets the pixels it lacks to the
// palette's first entry; that only where the bytes reach the rows (a palette cut short is
// refused as before).
bool ReadInto(QImageReader& reader, QImage& target)
{
    QIODevice* bytes = reader.device();
    const std::optional<int64_t> rowsAt = RunLengthPixelsAt(reader);
    if (!bytes || !rowsAt || bytes->size() <= *rowsAt)
        return reader.read(&target);
    ZeroTailDevice padded(*bytes, kLongestRunLengthRest);
    QImageReader runs(&padded, reader.format());
    runs.setAllocationLimit(reader.allocationLimit());
    return runs.read(&target);
}

// How a picture's decoding ended.
enum class Decoded { Whole, TooLarge, Failed };

// `reader`'s picture (a file's or the clipboard's bytes), decoded whole into `picture` with every
// pixel defined. Bytes that declare more than they hold (DeclaredPixels.h) fail before the reader
// reads past their signature; one whose declared size the import cannot take is refused by its
// size (RefusedBySize) before it is decoded; one cut short (a reader's warning since `warnings`
// began) fails. Either way `picture` stays as it was.
Decoded DecodePicture(QImageReader& reader, const ReaderWarnings& warnings, QImage& picture)
{
    if (QtTga(reader))
        return Decoded::Failed;
    reader.setAllocationLimit(kPictureAllocationLimitMb);
    if (DeclaresMoreThanItHolds(reader))
        return Decoded::Failed;
    if (RefusedBySize(DeclaredSize(reader)))
        return Decoded::TooLarge;
    std::optional<QImage> target = DecodeTarget(reader);
    if (!target || !ReadInto(reader, *target) || warnings.truncated())
        return Decoded::Failed;
    picture = std::move(*target);
    return Decoded::Whole;
}

// Bytes are read as a TGA where their header reads as one (TgaFile.h) and no Qt reader of a marked
// format takes them. Qt's icon reader takes the first bytes of most TGAs, two zero bytes and a type
// of 2, for a cursor's, and fails on them; an icon's or a cursor's header does not read as a TGA's.
// `header` is the bytes' first ones, or the file they start.
template <class Header>
std::optional<TgaHeader> TgaOf(QImageReader& reader, const Header& header)
{
    if (reader.canRead() && !QtTga(reader) && reader.format() != "ico" && reader.format() != "cur")
        return std::nullopt;
    return ReadTgaHeader(header);
}

// The TGA's pixels decoded straight into the picture the import takes, 32 bits a pixel: no
// second full-size copy on the way, nor in the reduction (FromImage takes such a picture as it
// is). Null where the bytes lack any of them or no memory is left.
QImage TgaPicture(std::span<const uint8_t> throughLastPixel, const TgaHeader& header)
{
    QImage picture = qt::MakeLargeImage(QSize(header.width, header.height),
                                        TgaHasAlpha(header) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull() || !DecodeTga(throughLastPixel, header, reinterpret_cast<uint32_t*>(picture.bits()),
                                       size_t(picture.bytesPerLine()) / 4))
        return {};
    return picture;
}

// A TGA, from a file or the clipboard: refused by its size before `throughLastPixel` gives its
// bytes (ReadTgaFile or TgaThroughLastPixel), so that a file is read only for a picture the
// import takes.
template <class Bytes>
Decoded DecodeTgaPicture(const TgaHeader& header, Bytes throughLastPixel, QImage& picture)
{
    if (RefusedBySize(QSize(header.width, header.height)))
        return Decoded::TooLarge;
    const auto pixels = throughLastPixel();
    QImage decoded = pixels ? TgaPicture(*pixels, header) : QImage();
    if (decoded.isNull())
        return Decoded::Failed;
    picture = std::move(decoded);
    return Decoded::Whole;
}

// The clipboard's picture, decoded as a file's is: another program's from the bytes it offers
// under an image type (Qt would decode them into memory it does not clear), or the picture this
// program put there, already decoded.
Decoded ClipboardPicture(QImage& picture)
{
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (!offered)
        return Decoded::Failed;
    bool bytesOffered = false;
    for (const QString& type : offered->formats()) {
        if (!type.startsWith(QStringLiteral("image/")))
            continue;
        bytesOffered = true;
        QByteArray bytes = offered->data(type);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ReaderWarnings warnings;
        QImageReader reader(&buffer);
        const auto file = std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        const std::optional<TgaHeader> tga = TgaOf(reader, file.first(std::min(file.size(), kTgaHeaderBytes)));
        const Decoded decoded =
            tga ? DecodeTgaPicture(*tga, [&] { return TgaThroughLastPixel(file, *tga); }, picture)
                : DecodePicture(reader, warnings, picture);
        if (decoded != Decoded::Failed)
            return decoded;
    }
    if (bytesOffered)
        return Decoded::Failed;
    picture = qvariant_cast<QImage>(offered->imageData());
    if (picture.isNull())
        return Decoded::Failed;
    return RefusedBySize(picture.size()) ? Decoded::TooLarge : Decoded::Whole;
}

} // namespace

bool ReadPictureInfo(const std::string& path, PictureInfo& info)
{
    if (!regularFile(path))
        return false;
    QImageReader reader(QString::fromStdString(path));
    if (const std::optional<TgaHeader> tga = TgaOf(reader, path)) {
        info = {tga->width, tga->height, tga->colorBits()};
        return true;
    }
    if (!reader.canRead() || QtTga(reader) || DeclaresMoreThanItHolds(reader))
        return false;
    const QSize size = DeclaredSize(reader);
    if (!size.isValid())
        return false;
    int32_t bits = BitsOf(reader.imageFormat());
    // Qt's GIF reader tells no pixel format before it decodes, and no bits would leave the colors
    // possible at those of the picture before (none in a new window: nothing counted, a one-thread
    // chart). A GIF's pixels are palette indexes of at most 8 bits.
    if (bits == 0 && reader.format() == "gif")
        bits = 8;
    // Qt's picture may be deeper than the file's pixels (a 4-bit BMP reads as 8-bit).
    if (const int32_t declared = DeclaredBits(reader); declared > 0 && declared < bits)
        bits = declared;
    info = {size.width(), size.height(), bits};
    return true;
}

bool OpenPictureFile(const std::string& path, IndexedImage& picture, std::span<const uint32_t> threads)
{
    QImage read;
    if (regularFile(path)) {
        QImageReader reader(QString::fromStdString(path));
        ReaderWarnings warnings;
        const std::optional<TgaHeader> tga = TgaOf(reader, path);
        const Decoded decoded = tga ? DecodeTgaPicture(*tga, [&] { return ReadTgaFile(path, *tga); }, read)
                                    : DecodePicture(reader, warnings, read);
        if (decoded == Decoded::TooLarge)
            return false;
    }
    IndexedImage reduced = IndexedImage::FromImage(std::move(read), threads);
    if (reduced.isNull()) {
        OpenError();
        return false;
    }
    picture = std::move(reduced);
    return true;
}

bool PasteClipboardPicture(IndexedImage& picture, PictureInfo& info, std::span<const uint32_t> threads)
{
    QImage pasted;
    if (ClipboardPicture(pasted) == Decoded::TooLarge)
        return false;
    const PictureInfo pastedInfo{pasted.width(), pasted.height(), BitsOf(pasted.format())};
    IndexedImage reduced = IndexedImage::FromImage(std::move(pasted), threads);
    if (reduced.isNull()) {
        CurrentPrompt().message("There is no image on the clipboard to paste", MsgButtons::Ok, MsgIcon::None, "Import");
        return false;
    }
    info = pastedInfo;
    picture = std::move(reduced);
    return true;
}

} // namespace gmh::imports
