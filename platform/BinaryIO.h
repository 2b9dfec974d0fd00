#pragma once
// Little-endian packed records: a reader over bytes in memory that refuses to read past the end
// (a short read throws, it never yields garbage) and a writer that appends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"

namespace gmh {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    size_t size() const { return bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Moves to an absolute offset; past the end throws.
    void seek(size_t offset);
    void skip(size_t n);

    uint8_t u8();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    double f64();
    // n raw bytes into dest.
    void bytes(std::span<uint8_t> dest);
    template <size_t N>
    void bytes(uint8_t (&dest)[N]) { bytes(std::span<uint8_t>(dest, N)); }
    std::span<const uint8_t> take(size_t n);

private:
    void need(size_t n) const;
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

class ByteWriter {
public:
    ByteWriter() = default;
    void reserve(size_t n) { out_.reserve(n); }

    void u8(uint8_t v) { out_.push_back(v); }
    void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
    void u16(uint16_t v);
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v);
    void f64(double v);
    void bytes(std::span<const uint8_t> src) { out_.insert(out_.end(), src.begin(), src.end()); }
    template <size_t N>
    void bytes(const uint8_t (&src)[N]) { bytes(std::span<const uint8_t>(src, N)); }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }

    size_t size() const { return out_.size(); }
    const std::vector<uint8_t>& data() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }
    // Overwrites 4 bytes at an offset already written.
    void patchI32(size_t offset, int32_t v);

private:
    std::vector<uint8_t> out_;
};

// The two directions of a field list. A record whose file form is written field by field lists
// its fields once, in a template that takes a visitor, and runs it with a FieldWriter to write
// and with a FieldReader to read, so that the two can never disagree on the order:
//   template <class R, class V> void VisitFields(R& r, V& v) { v.bytes(r.name); v.i32(r.count); }
struct FieldWriter {
    ByteWriter& out;
    template <size_t N>
    void bytes(const uint8_t (&field)[N]) { out.bytes(field); }
    void i16(int16_t x) { out.i16(x); }
    void i32(int32_t x) { out.i32(x); }
    void f32(float x) { out.f32(x); }
};

struct FieldReader {
    ByteReader& in;
    template <size_t N>
    void bytes(uint8_t (&field)[N]) { in.bytes(field); }
    void i16(int16_t& x) { x = in.i16(); }
    void i32(int32_t& x) { x = in.i32(); }
    void f32(float& x) { x = in.f32(); }
};

} // namespace gmh
