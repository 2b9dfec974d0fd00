#pragma once
// The blocks a Huffman-coded JPEG declares, held to the bytes after its first scan's header.
//
// Qt's JPEG reader makes its picture at the size the frame header declares and decodes it
// whole, then warns that the data ended early: 154 bytes that declare 8192 × 8192 cost the
// picture's memory and a second of decoding before they are refused, and a progressive file cut
// to 254 bytes that declares 8000 × 8000 cost 460 MB. Huffman codes are at least a bit long, so:
// - In a sequential JPEG (frame types 0 and 1) every 8 × 8 block of every component is coded
//   once, in at least two bits (a DC code and an AC code), so the bytes from the first scan's data
//   to the end of the file must hold two bits a block.
// - In a progressive one (frame type 2) the first scan codes the DC values of the components it
//   names, in at least a bit a block, so those bytes must hold a bit a block of those components.
//   A component's DC values come before its AC values (libjpeg refuses to write any other order):
//   a first scan of AC values, which could code a run of empty blocks in a few bits, is refused.
// Arithmetic-coded, lossless and hierarchical JPEGs have no such bound and are left to the reader,
// as is a frame that gives its height later (height 0).
// The walk to the first scan reads the markers as libjpeg (Qt's reader) reads them, so that no
// byte between segments hides a frame or a scan from it: it reads past fill bytes (runs of 0xFF),
// markers that carry no length (TEM, RST0 to RST7), a stuffed zero (0xFF 0x00) and any other
// bytes before a marker. libjpeg warns of those last as corrupt data and reads on; and as Qt
// passes on only the first warning of a picture, the early end of a file that has such bytes
// would reach nobody: such a JPEG is decoded without them (JpegWithoutDiscardedBytes).
#include <QByteArray>
#include <QIODevice>
#include <optional>

namespace gmh::imports {

// Whether the JPEG in `bytes` (open, allowing seeking; its place is left wherever the walk ends)
// is Huffman-coded, sequential or progressive, and declares more blocks than the bytes after its
// first scan's header hold at the bits above, or is progressive and starts with AC values, or
// whose first scan's header runs beyond the end of the bytes. A file whose other segments run
// beyond its end before the first scan, that has no scan, or whose markers before it libjpeg
// refuses (a second frame, a reserved marker, a table shorter than its length field), declares
// nothing it is seen to lack here and is left to the reader, which refuses it before it decodes.
bool JpegBlocksBeyond(QIODevice& bytes);

// The most segments of the kinds Qt's JPEG reader has libjpeg keep (comments, and the application
// segments of Exif and ICC profiles) a JPEG may hold. libjpeg 2.1 appends each to its list by
// walking the list: 320 KB of empty comments keep it busy for seven seconds, 4 MB of them for
// hours. Real files hold at most some hundreds (an ICC profile in up to 255 parts, an XMP packet
// in parts of 64 KB).
inline constexpr int kMostKeptJpegSegments = 16384;

// Whether `bytes` (as above) hold more than kMostKeptJpegSegments places where such a segment may
// start: 0xFF followed by 0xFE, 0xE1 or 0xE2, anywhere, as libjpeg reads those segments between
// scans as well as before the first (the coded data holds no such pair). Every segment it keeps
// starts at one of them, so none escapes the count; a real file's other bytes hold a few dozen a
// megabyte at most.
bool JpegKeepsTooManySegments(QIODevice& bytes);

// The JPEG in `bytes` (as above) as libjpeg decodes it, where libjpeg discards bytes between its
// segments before the first scan: its segments alone, each as it is, and everything from the
// first scan's header on, without the bytes between (fill, junk, stuffed zeros, markers that
// carry no length), which libjpeg reads past. Decoded so, the picture is the same, and the first
// warning the decoder gives (the one Qt passes on) is of what follows: data that ends early. Bytes
// libjpeg discards after the first scan's header are left where they are: only decoding finds
// them. Nothing where libjpeg discards no bytes before its first scan, or where the walk reaches
// no scan of the kinds above.
std::optional<QByteArray> JpegWithoutDiscardedBytes(QIODevice& bytes);

} // namespace gmh::imports
