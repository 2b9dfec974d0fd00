#pragma once
// The blocks a sequential JPEG declares, held to the bytes after its first scan's header.
//
// Qt's JPEG reader makes its picture at the size the frame header declares and decodes it
// whole, then warns that the data ended early: 154 bytes that declare 8192 × 8192 cost the
// picture's memory and a second of decoding before they are refused. In a sequential JPEG of
// Huffman codes (frame types 0 and 1) every 8 × 8 block of every component is coded once, in at
// least two bits (a DC code and an AC code, each at least a bit long), so the bytes from the
// first scan's data to the end of the file must hold two bits a block. Progressive and
// arithmetic-coded JPEGs can code a run of empty blocks in a few bits: they have no such bound
// and are left to the reader, as is a frame that gives its height later (height 0).
#include <QIODevice>

namespace gmh::imports {

// Whether the JPEG in `bytes` (open, allowing seeking; its place is left wherever the walk ends) is sequential,
// of Huffman codes, and declares more blocks than the bytes after its first scan's header hold
// at two bits a block. A file whose segments run beyond its end before the first scan, or that
// has no scan, declares nothing it is seen to lack here and is left to the reader.
bool JpegBlocksBeyond(QIODevice& bytes);

} // namespace gmh::imports
