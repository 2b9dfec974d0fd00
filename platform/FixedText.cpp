/*
 * Converts text between UTF-8 and the Windows-1252 bytes that fixed-length fields hold, and
 * supplies the trimming and case-blind comparison used on such text. Field writers cut or pad and
 * field readers stop at a NUL, neither changing the encoding. Decoding looks high bytes up in
 * kHigh and encoding searches that table backwards, so both directions share one mapping. UTF-8
 * input is walked by mapUtf8, which hands each decoded character to a function of its caller.
 */
#include "platform/FixedText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace gmh {

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t decodeByte(uint8_t b)
{
    // Only 0x80 to 0x9F can differ from Unicode: 0x80 becomes U+20AC, while 0xE9 is already
    // U+00E9. An undefined byte such as 0x81 finds 0 in the table and keeps its own number, which
    // encodeChar turns back into the same byte.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
        return kHigh[b - 0x80];
    return b;
}

// The code point that starts at byte `at` of `s` and its length in bytes; 0 when the bytes
// there are no well-formed UTF-8 character.
size_t decodeUtf8(std::string_view s, size_t at, char32_t& c)
{
    // `at` must be below s.size(). The lead byte leaves its low bits in `c` and each continuation
    // byte adds six more: C3 A9 starts with 3, then (3 << 6) | 0x29 gives 0xE9.
    const auto b0 = static_cast<uint8_t>(s[at]);
    size_t len = 0;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        len = 4;
    }
    // A stray continuation byte or a lead byte from 0xF8 up matches no branch and leaves `len` at
    // 0. Testing the length before the loop keeps a character cut off at the end of `s` from being
    // read past it.
    if (len == 0 || at + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(s[at + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    return len;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    // The branch fixes the number of bytes: U+20AC takes the three-byte one and becomes E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// A nearest single-byte form for characters outside the code page; 0 when there is none.
char nearestPlain(char32_t c)
{
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2015: case 0x2212: case 0x00AD:
        return '-';
    case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006:
    case 0x2007: case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F: case 0x3000:
        return ' ';
    case 0x2032: return '\'';
    case 0x2033: return '"';
    default: break;
    }
    // Latin Extended-A letters: the bare letter.
    static constexpr const char* kLatinA =
        "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
    if (c >= 0x100 && c <= 0x17F) {
        // The letters stand in code point order from U+0100, so U+010D gives index 13, a "c".
        const size_t i = c - 0x100;
        if (i < std::char_traits<char>::length(kLatinA))
            return kLatinA[i];
    }
    return 0;
}

// The Windows-1252 byte for a character, or -1 when it has none; 0 could not mark that, because
// U+0000 encodes to byte 0.
int encodeChar(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // U+0000 has returned above, so it cannot match a 0 that marks an undefined slot.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<int>(0x80 + i);
    if (c >= 0x80 && c <= 0x9F)
        return static_cast<int>(c); // undefined bytes round-trip through their C1 code points
    return -1;
}

} // namespace

void CopyFixedBytes(std::span<uint8_t> dest, std::span<const uint8_t> src)
{
    for (size_t i = 0; i < dest.size(); ++i)
        dest[i] = i < src.size() ? src[i] : uint8_t{' '};
}

void StringToFixedBytes(std::span<uint8_t> dest, std::string_view text)
{
    for (size_t i = 0; i < dest.size(); ++i)
        dest[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : uint8_t{' '};
}

void BlankFixedFields(std::initializer_list<std::span<uint8_t>> fields)
{
    for (std::span<uint8_t> field : fields)
        StringToFixedBytes(field, "");
}

std::string FixedBytesToString(std::span<const uint8_t> field)
{
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}

std::string FixedBytesToTrimmed(std::span<const uint8_t> field)
{
    // The cut at the NUL comes before the trim, so blanks standing just ahead of a NUL go too.
    return RTrim(FixedBytesToString(field));
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes)
        AppendUtf8(out, decodeByte(static_cast<uint8_t>(ch)));
    return out;
}

namespace {

// Each well-formed UTF-8 character of `s` handed to `put` (which appends what it makes of it);
// a malformed byte is kept as it is.
template <class Put>
std::string mapUtf8(std::string_view s, Put put)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t c = 0;
        const size_t len = decodeUtf8(s, i, c);
        if (len == 0) {
            // Only one byte is passed over, not the length its lead byte promised, so a good
            // character right behind a bad byte is still decoded.
            out += s[i++];
            continue;
        }
        i += len;
        put(out, c);
    }
    return out;
}

} // namespace

std::string Utf8ToCp1252(std::string_view s, char fallback)
{
    return mapUtf8(s, [fallback](std::string& out, char32_t c) {
        const int e = encodeChar(c);
        if (e >= 0) {
            out += static_cast<char>(e);
        } else if (const char p = nearestPlain(c)) {
            out += p;
        } else {
            out += fallback;
        }
    });
}

std::string Utf8ToUpper(std::string_view s)
{
    // The C.UTF-8 locale is built into the C library and does not depend on the user's locale.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return mapUtf8(s, [](std::string& out, char32_t c) {
        // A null locale means newlocale failed; then only ASCII letters are raised and other
        // characters pass unchanged.
        if (utf8 != locale_t{})
            c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
        else if (c < 0x80)
            c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
        AppendUtf8(out, c);
    });
}

std::string RTrim(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t'))
        --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    // For an all-blank text `b` equals s.size(), where substr still gives an empty view.
    return RTrim(s.substr(b));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    // The casts are needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && EqualsIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

} // namespace gmh
