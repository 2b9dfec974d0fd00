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

// How reading a picture's bytes ended, and what it gave.
struct ReadPicture {
    enum class Outcome { Whole, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    QImage picture;    // Whole: the picture, every pixel of it defined
    int32_t bits = 0;  // Whole: the bits of its pixels, as PictureInfo gives them
    QSize size;        // TooLarge: the size it declares
};

// A picture beyond the import's bound, named by its size, before it is decoded or reduced.
ReadPicture TooLarge(QSize size) { return {ReadPicture::Outcome::TooLarge, {}, 0, size}; }

bool BeyondTheBound(QSize size) { return size.isValid() && !PictureFitsImport(size.width(), size.height()); }

void TellTooLarge(QSize size)
{
    CurrentPrompt().message("The picture is too large to import:" + NumberText(int64_t{size.width()}) + " x" +
                                NumberText(int64_t{size.height()}) + " pixels",
                            MsgButtons::Ok, MsgIcon::None, "Import");
}

// Bytes Qt's TGA reader takes are never decoded by it, nor is its size or depth believed: it
// ignores the color map's type and decodes a short file at the size its header declares. A TGA
// is read here (TgaFile.h) where its header reads as one; any other such bytes are no picture.
bool QtTga(QImageReader& reader) { return reader.format() == "tga"; }

// Qt's allocation limit is one for the whole program: the import's holds while it reads a picture,
// from the readers' first look at the bytes (Qt's XBM reader decodes the whole picture to say
// whether it can read it), and the limit that was comes back after.
class ImportAllocationLimit {
public:
    ImportAllocationLimit() : previous_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    }
    ~ImportAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    ImportAllocationLimit(const ImportAllocationLimit&) = delete;
    ImportAllocationLimit& operator=(const ImportAllocationLimit&) = delete;

private:
    int previous_;
};

// Qt's readers make no picture beyond the allocation limit, reckoned at 32 bits a pixel or more.
// The PNG and TIFF readers decode 16-bit channels at 64 bits a pixel: such a picture of any size
// the import takes needs twice the limit, and is given it. Asking those two readers for their
// format before they read leaves their reading as it was.
int AllocationLimitMb(QImageReader& reader)
{
    const QByteArray format = reader.format();
    if ((format == "png" || format == "tiff") && QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() == 64)
        return 2 * kPictureAllocationLimitMb;
    return kPictureAllocationLimitMb;
}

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
// A picture of 16-bit channels is left to the reader to make: it is narrowed in Qt's own memory
// (NarrowTo32Bits).
std::optional<QImage> DecodeTarget(QImageReader& reader)
{
    const QByteArray format = reader.format();
    const bool fillsEveryPixel = format == "jpeg" || format == "png";
    if (!fillsEveryPixel && format != "bmp" && format != "dib")
        return QImage();
    // A reader whose header failed has no format to give: the JPEG reader's is then undefined.
    const QSize size = DeclaredSize(reader);
    const QImage::Format pixels = size.isValid() ? reader.imageFormat() : QImage::Format_Invalid;
    if (QImage::toPixelFormat(pixels).bitsPerPixel() == 64)
        return QImage();
    const qsizetype bytes = qt::LargeImageBytes(size, pixels);
    const bool fits = bytes > 0 && bytes <= qsizetype(QImageReader::allocationLimit()) * 1024 * 1024;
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
// refused as before). A JPEG is read without the bytes its reader would discard between its
// segments (BytesToDecode), so that a warning of its data ending early reaches `ReaderWarnings`.
bool ReadInto(QImageReader& reader, QImage& target)
{
    if (std::optional<QByteArray> decoded = BytesToDecode(reader)) {
        QBuffer buffer(&*decoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader clean(&buffer, reader.format());
        return clean.read(&target);
    }
    QIODevice* bytes = reader.device();
    const std::optional<int64_t> rowsAt = RunLengthPixelsAt(reader);
    if (!bytes || !rowsAt || bytes->size() <= *rowsAt)
        return reader.read(&target);
    ZeroTailDevice padded(*bytes, kLongestRunLengthRest);
    QImageReader runs(&padded, reader.format());
    return runs.read(&target);
}

// A picture of 16-bit channels (64 bits a pixel) narrowed to the 32-bit pixels the import works
// on, in the picture's own memory: Qt converts a picture it made in place and gives back the half
// it no longer needs, so the two sizes are never held at once. With alpha, Qt converts in place only
// from premultiplied to premultiplied pixels, and that conversion narrows each channel as it is: a
// picture of straight alpha is narrowed as if premultiplied and then taken as what it is again,
// its colors under transparent pixels kept.
void NarrowTo32Bits(QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_RGBX64:
        picture.convertTo(QImage::Format_RGB32);
        break;
    case QImage::Format_RGBA64:
        picture.reinterpretAsFormat(QImage::Format_RGBA64_Premultiplied);
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        picture.reinterpretAsFormat(QImage::Format_ARGB32);
        break;
    case QImage::Format_RGBA64_Premultiplied:
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        break;
    default:
        break;
    }
}

// The bits of a picture's pixels: those of Qt's picture, or the file's where its header says fewer
// (DeclaredBits, asked before the reader reads: a 4-bit BMP reads as an 8-bit picture).
int32_t PixelBits(int32_t declared, const QImage& decoded)
{
    const int32_t bits = BitsOf(decoded.format());
    return declared > 0 && declared < bits ? declared : bits;
}

// A GIF's screen where its first picture's data does not draw (GifBlocks.h): transparent, laid
// on white, written without a look at what Qt's reader left there (which may be memory it never
// wrote). The reader lets its copy of the picture go first, so the picture is written in its own
// memory rather than copied whole.
void LayUndrawnOnWhite(QImageReader& reader, QImage& picture, const GifDrawn& drawn)
{
    reader.setDevice(nullptr);
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        return;
    const qsizetype width = picture.width();
    const qsizetype left = std::min<qsizetype>(drawn.left, width);
    const int height = std::min(picture.height(), int(drawn.rows.size()));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::fill(row, row + left, qRgb(255, 255, 255));
        std::fill(row + std::min<qsizetype>(left + drawn.rows[size_t(y)], width), row + width, qRgb(255, 255, 255));
    }
}

// `reader`'s picture (a file's or the clipboard's bytes; an icon's richest entry), decoded whole
// with every pixel defined. Bytes that declare more than they hold (DeclaredPixels.h) fail before
// the reader reads past their signature; a picture whose declared size the import cannot take is
// refused by its size before it is decoded; one cut short (a reader's warning since `warnings`
// began) fails.
ReadPicture DecodeWithQt(QImageReader& reader, const ReaderWarnings& warnings)
{
    if (QtTga(reader) || DeclaresMoreThanItHolds(reader))
        return {};
    // Asked first: Qt's ICO reader leaves its device where it read its directory, and no longer
    // knows its own format from there.
    const int32_t declaredBits = DeclaredBits(reader);
    if (const int richest = RichestImage(reader); richest > 0 && !reader.jumpToImage(richest))
        return {};
    if (const QSize size = DeclaredSize(reader); BeyondTheBound(size))
        return TooLarge(size);
    QImageReader::setAllocationLimit(AllocationLimitMb(reader));
    const std::optional<GifDrawn> drawn = GifPictureDrawn(reader);
    std::optional<QImage> target = DecodeTarget(reader);
    if (!target || !ReadInto(reader, *target) || warnings.truncated())
        return {};
    if (drawn)
        LayUndrawnOnWhite(reader, *target, *drawn);
    const int32_t bits = PixelBits(declaredBits, *target);
    NarrowTo32Bits(*target);
    return {ReadPicture::Outcome::Whole, std::move(*target), bits, {}};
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
ReadPicture DecodeTgaPicture(const TgaHeader& header, Bytes throughLastPixel)
{
    if (const QSize size(header.width, header.height); BeyondTheBound(size))
        return TooLarge(size);
    const auto pixels = throughLastPixel(header);
    QImage decoded = pixels ? TgaPicture(*pixels, header) : QImage();
    if (decoded.isNull())
        return {};
    return {ReadPicture::Outcome::Whole, std::move(decoded), header.colorBits(), {}};
}

// The one way a picture's bytes are read, a file's or the clipboard's, for its information as for
// the picture: every check and every limit before decoding, then the decoding, so that the info
// read, Open and Paste refuse the same bytes and take the same picture from them. `header` is the
// bytes' start or their file (TgaOf), `tgaBytes` gives a TGA's bytes through its last pixel.
template <class Header, class TgaBytes>
ReadPicture ReadPictureBytes(QImageReader& reader, const Header& header, TgaBytes tgaBytes)
{
    const ImportAllocationLimit limit;
    ReaderWarnings warnings;
    if (const std::optional<TgaHeader> tga = TgaOf(reader, header))
        return DecodeTgaPicture(*tga, tgaBytes);
    return DecodeWithQt(reader, warnings);
}

ReadPicture ReadPictureFile(const std::string& path)
{
    if (!regularFile(path))
        return {};
    QImageReader reader(QString::fromStdString(path));
    return ReadPictureBytes(reader, path, [&](const TgaHeader& tga) { return ReadTgaFile(path, tga); });
}

// The clipboard's picture, decoded as a file's is: another program's from the bytes it offers
// under an image type (Qt would decode them into memory it does not clear), or the picture this
// program put there, already decoded.
ReadPicture ClipboardPicture()
{
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (!offered)
        return {};
    bool bytesOffered = false;
    for (const QString& type : offered->formats()) {
        if (!type.startsWith(QStringLiteral("image/")))
            continue;
        bytesOffered = true;
        QByteArray bytes = offered->data(type);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const auto file = std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        ReadPicture read = ReadPictureBytes(reader, file.first(std::min(file.size(), kTgaHeaderBytes)),
                                            [&](const TgaHeader& tga) { return TgaThroughLastPixel(file, tga); });
        if (read.outcome != ReadPicture::Outcome::Failed)
            return read;
    }
    if (bytesOffered)
        return {};
    QImage picture = qvariant_cast<QImage>(offered->imageData());
    if (picture.isNull())
        return {};
    if (BeyondTheBound(picture.size()))
        return TooLarge(picture.size());
    const int32_t bits = BitsOf(picture.format());
    return {ReadPicture::Outcome::Whole, std::move(picture), bits, {}};
}

// The picture read, reduced (toward `threads`) in its own memory, with its information; a
// picture refused by its size is named, any other failure left to the caller to tell.
bool TakePicture(ReadPicture& read, IndexedImage& picture, PictureInfo& info, std::span<const uint32_t> threads)
{
    if (read.outcome == ReadPicture::Outcome::TooLarge) {
        TellTooLarge(read.size);
        return false;
    }
    const PictureInfo readInfo{read.picture.width(), read.picture.height(), read.bits};
    IndexedImage reduced = IndexedImage::FromImage(std::move(read.picture), threads);
    if (reduced.isNull())
        return false;
    info = readInfo;
    picture = std::move(reduced);
    return true;
}

} // namespace

bool ReadPictureInfo(const std::string& path, PictureInfo& info)
{
    const ReadPicture read = ReadPictureFile(path);
    if (read.outcome != ReadPicture::Outcome::Whole)
        return false;
    info = {read.picture.width(), read.picture.height(), read.bits};
    return true;
}

bool OpenPictureFile(const std::string& path, IndexedImage& picture, PictureInfo& info,
                     std::span<const uint32_t> threads)
{
    ReadPicture read = ReadPictureFile(path);
    if (TakePicture(read, picture, info, threads))
        return true;
    if (read.outcome != ReadPicture::Outcome::TooLarge)
        OpenError();
    return false;
}

bool OpenPictureFile(const std::string& path, IndexedImage& picture, std::span<const uint32_t> threads)
{
    PictureInfo info;
    return OpenPictureFile(path, picture, info, threads);
}

bool PasteClipboardPicture(IndexedImage& picture, PictureInfo& info, std::span<const uint32_t> threads)
{
    ReadPicture read = ClipboardPicture();
    if (TakePicture(read, picture, info, threads))
        return true;
    if (read.outcome != ReadPicture::Outcome::TooLarge)
        CurrentPrompt().message("There is no image on the clipboard to paste", MsgButtons::Ok, MsgIcon::None, "Import");
    return false;
}

} // namespace gmh::imports
