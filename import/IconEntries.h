#pragma once
// The pictures inside icon files (ICO, cursor, ICNS), walked before Qt's readers see them.
//
// Qt's icon readers hand a PNG inside an icon to Qt's PNG reader as it is, so the checks a PNG
// file gets (DeclaredPixels.h) are skipped: a PNG with a text chunk that declares 2 GB, inside an
// ICO of 66 bytes or an ICNS of 60, cost 2 GB and seconds. Here each icon's structure is held to
// its bytes, and the PNGs inside it are found, as the bytes Qt's reader would hand on, so that
// they are held to the same checks as a PNG file.
//
// Qt's ICO reader decodes the first entry of the directory. A bitmap entry is read from its
// 40-byte header, its palette, its rows and the mask's rows, each of which must be within the
// bytes; its palette may hold at most 256 colors. Qt takes a color count of 2^31 or more as
// negative, makes a 32-bit picture and fills a quarter of each row of it, the rest memory never
// written. Qt's ICNS reader indexes every entry, by its table of contents or block by block, and
// decodes the first it takes for an icon: every entry it could take is held to the bytes.
#include <QIODevice>
#include <optional>
#include <vector>

namespace gmh::imports {

// Where a picture lies inside an icon's bytes: the bytes Qt's reader hands on for it, from `at`.
struct EmbeddedPicture {
    qint64 at = 0;
    qint64 length = 0;
};

// The PNG an ICO's or a cursor's first entry holds (none for a bitmap). Nothing where that entry
// declares more than the bytes hold: its header, or a bitmap's palette or rows, beyond the end
// of the bytes, or a palette of more than 256 colors. `bytes` must be open and allow seeking; its
// place is left wherever the walk ends.
std::optional<std::vector<EmbeddedPicture>> IcoPictures(QIODevice& bytes);

// The PNGs among an ICNS's entries. Nothing where a block, or an entry its table of contents
// lists, runs beyond the end of the bytes. `bytes` as above.
std::optional<std::vector<EmbeddedPicture>> IcnsPictures(QIODevice& bytes);

} // namespace gmh::imports
