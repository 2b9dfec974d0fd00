#include "platform/BinaryIO.h"

namespace gmh {

void ByteReader::need(size_t n) const
{
    if (n > remaining())
        throw RuntimeError(errnum::kInputPastEnd, RuntimeError::describe(errnum::kInputPastEnd));
}

void ByteReader::seek(size_t offset)
{
    if (offset > bytes_.size())
        throw RuntimeError(errnum::kInputPastEnd, RuntimeError::describe(errnum::kInputPastEnd));
    pos_ = offset;
}

void ByteReader::skip(size_t n)
{
    need(n);
    pos_ += n;
}

uint8_t ByteReader::u8()
{
    need(1);
    return bytes_[pos_++];
}

uint16_t ByteReader::u16()
{
    need(2);
    const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::u32()
{
    need(4);
    const uint32_t v = static_cast<uint32_t>(bytes_[pos_]) | (static_cast<uint32_t>(bytes_[pos_ + 1]) << 8) |
                       (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16) | (static_cast<uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
}

float ByteReader::f32()
{
    const uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double ByteReader::f64()
{
    const uint64_t lo = u32();
    const uint64_t hi = u32();
    const uint64_t bits = lo | (hi << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void ByteReader::bytes(std::span<uint8_t> dest)
{
    need(dest.size());
    std::memcpy(dest.data(), bytes_.data() + pos_, dest.size());
    pos_ += dest.size();
}

std::span<const uint8_t> ByteReader::take(size_t n)
{
    need(n);
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
}

void ByteWriter::u16(uint16_t v)
{
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::f64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(static_cast<uint32_t>(bits));
    u32(static_cast<uint32_t>(bits >> 32));
}

void ByteWriter::patchI32(size_t offset, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out_.at(offset + i) = static_cast<uint8_t>(u >> (8 * i));
}

} // namespace gmh
