#pragma once
// The text a compressed SVG (.svgz, or gzip bytes under any SVG name) inflates to, counted before
// Qt's reader sees it.
//
// Qt's SVG reader inflates the whole text into memory before it parses a byte of it, with no
// bound: half a megabyte of gzip inflates to half a gigabyte of text, which took 1.6 GB and two
// minutes to refuse. A compressed SVG's text is held to what its bytes could reasonably hold:
// SVG text inflates to a few times its gzip size, a text of one shape repeated to some tens of
// times; inflating to more than kSvgzMostBytesPerByte times (or 1 MB, for the smallest files) is
// taken as a file that declares more than it holds, and refused. The count stops at the bound,
// so refusing takes no more than reading that much.
#include <QIODevice>

namespace gmh::imports {

inline constexpr qint64 kSvgzMostBytesPerByte = 100;
inline constexpr qint64 kSvgzLeastAllowance = qint64{1} << 20;

// Whether `bytes` (open, allowing seeking; its place is left wherever the check ends) are gzip data (its first two
// bytes 1F 8B) that inflate, over all their members as Qt's reader takes them, to more than the
// bound above, or that fail to inflate before it. False for bytes that are not gzip data.
bool SvgzInflatesBeyond(QIODevice& bytes);

} // namespace gmh::imports
