#pragma once
// A device that reads as another device followed by zero bytes.
//
// Qt's BMP reader takes a byte it cannot read (its data has stopped) as whatever its variable
// held before, at worst a byte of its stack: a run-length record cut short by the end of the data
// (a run without its color byte, an absolute run longer than the bytes left) would set pixels to
// no defined color. Read over this device, every record the data cuts short ends in zeros, as if
// the file had set the pixels it lacks to the palette's first entry, and the zeros after it read
// as ends of lines, which set nothing.
#include <QIODevice>

namespace gmh::imports {

// The longest part of a run-length record its data can lack: an absolute run of 255 8-bit pixels
// and the byte that pads it to a whole word.
inline constexpr qint64 kLongestRunLengthRest = 256;

class ZeroTailDevice final : public QIODevice {
public:
    // Reads `inner`, which must be open and allow seeking, from its first byte, and `tail` zeros
    // after its last one. Opens itself, read only.
    ZeroTailDevice(QIODevice& inner, qint64 tail);

    bool isSequential() const override { return false; }
    qint64 size() const override { return inner_.size() + tail_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& inner_;
    qint64 tail_;
};

} // namespace gmh::imports
