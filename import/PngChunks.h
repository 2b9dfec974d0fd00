#pragma once
// The chunks of a PNG, walked before Qt's reader sees them.
//
// libpng takes a chunk's data into memory of the length its header declares before it reads a
// byte of it, and Qt's reader lifts libpng's own bound on that length, so a text chunk of a few
// bytes that declares 2 GB costs 2 GB and many seconds before the read fails for want of them,
// whether the chunk comes before the picture's data or after it. Each chunk's declared length is
// held to the bytes that are there: its data and its check value must follow its header in full.
// An MNG's chunks are laid out as a PNG's and held to the same.
//
// Qt's MNG reader makes its picture at the size the MNG's header declares and fills it with the
// background before it reads a frame: 68 bytes that declare 8000 × 8000 open as a quarter of a
// gigabyte of background after seconds. Its pixels are held to what the file could give:
// compressed data gives at most 1032 bytes a byte (deflate's most), of at most 8 pixels each.
#include <QIODevice>
#include <cstdint>
#include <optional>

namespace gmh::imports {

// Whether the PNG whose signature starts at `at` in `bytes` declares a chunk longer than the
// bytes that follow that chunk's header (its data and its 4-byte check value, which the end chunk
// may lack), or longer than a PNG chunk may be (2^31 - 1 bytes), in any chunk up to the end
// chunk. The walk stops at the end chunk and at the end of the bytes; a file that stops between
// chunks, or inside a chunk's header, declares nothing it lacks and is left to the reader. `bytes`
// must be open and allow seeking; its place is left wherever the walk ends.
bool PngChunksRunBeyond(QIODevice& bytes, qint64 at = 0);

// Whether any PNG whose signature starts anywhere in `bytes` declares a chunk longer than the
// bytes after it (PngChunksRunBeyond, the walk going on to the end of all the bytes). A container
// (an icon) hands the PNGs it holds to Qt's PNG reader from wherever its own walk puts them, and
// that walk may differ from any check's: found by their signature, every PNG is checked wherever
// it starts. `bytes` as above.
bool AnyPngRunsBeyond(QIODevice& bytes);

// What a PNG's header chunk declares: its size and the bits of a pixel as it stores them (0 for
// a color type no reader takes).
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t bits = 0;
};

// The header of the PNG whose signature starts at `at` in `bytes`; nothing where no header chunk
// follows the signature. `bytes` as above.
std::optional<PngHeader> ReadPngHeader(QIODevice& bytes, qint64 at);

// The most pixels a byte of an MNG can give (see above).
inline constexpr qint64 kMngMostPixelsPerByte = 1032 * 8;

// Whether the MNG in `bytes` (as above) declares a chunk longer than the bytes after it
// (PngChunksRunBeyond), lacks its header (the first chunk, 28 bytes), or declares more pixels
// than its bytes could give (kMngMostPixelsPerByte).
bool MngDeclaresMoreThanItHolds(QIODevice& bytes);

} // namespace gmh::imports
