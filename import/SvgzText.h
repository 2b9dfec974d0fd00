#pragma once
// The text a compressed SVG (.svgz, or gzip bytes under any SVG name) inflates to, counted before
// Qt's reader sees it.
//
// Qt's SVG reader inflates the whole text into memory before it parses a byte of it, with no
// bound: half a megabyte of gzip inflates to half a gigabyte of text, which took 1.6 GB and two
// minutes to refuse. A compressed SVG's text is held to a length, not to a ratio: a drawing of one
// shape repeated (a hatch of 60,000 lines, 100,000 identical circles) inflates to some hundreds
// of times its gzip size and is a good picture. The text may be as long as a plain SVG's that
// costs Qt's reader no more than the largest picture the import takes: it holds a plain SVG's text
// whole in memory too, and 64 MB of text costs it about 150 MB read plain and 210 MB inflated
// (measured), less than the 347 MB of an 8192 × 8192 picture, while the longest drawings seen
// inflate to some megabytes. Longer text is taken to declare more than the bytes hold, and
// refused. The count stops at the bound, so refusing takes no more than reading that much.
#include <QIODevice>

namespace gmh::imports {

inline constexpr qint64 kSvgzLongestText = qint64{64} << 20;

// Whether `bytes` (open, allowing seeking; its place is left wherever the check ends) are gzip
// data (its first two bytes 1F 8B) that inflate, over all their members as Qt's reader takes
// them, to more than kSvgzLongestText bytes, or that fail to inflate before it. False for bytes
// that are not gzip data.
bool SvgzInflatesBeyond(QIODevice& bytes);

} // namespace gmh::imports
