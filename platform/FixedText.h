#pragma once
// Single-byte text as the records and files hold it: Windows-1252 bytes in fixed-length
// fields padded on the right with spaces and carrying no terminator. A NUL byte in a field
// reads as the end of its text. Conversion to and from UTF-8 happens here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace gmh {

// Every byte of `dest` from `src`, byte for byte; a shorter source is padded with spaces,
// a longer one is cut.
void CopyFixedBytes(std::span<uint8_t> dest, std::span<const uint8_t> src);

// `text` (single-byte, already Windows-1252) into `dest`, padded with spaces or cut.
void StringToFixedBytes(std::span<uint8_t> dest, std::string_view text);

// Fills every field with blanks.
void BlankFixedFields(std::initializer_list<std::span<uint8_t>> fields);

// The text of a field: up to the first NUL, trailing spaces kept (callers trim when they mean to).
std::string FixedBytesToString(std::span<const uint8_t> field);

// The text of a field with trailing spaces removed.
std::string FixedBytesToTrimmed(std::span<const uint8_t> field);

template <size_t N>
void StringToFixedBytes(uint8_t (&dest)[N], std::string_view text) { StringToFixedBytes(std::span<uint8_t>(dest, N), text); }
template <size_t N>
std::string FixedBytesToString(const uint8_t (&field)[N]) { return FixedBytesToString(std::span<const uint8_t>(field, N)); }
template <size_t N>
std::string FixedBytesToTrimmed(const uint8_t (&field)[N]) { return FixedBytesToTrimmed(std::span<const uint8_t>(field, N)); }

// One code point appended to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Windows-1252 to UTF-8. Bytes that Windows-1252 leaves undefined map to the C1 code points.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character outside Windows-1252 becomes its nearest plain form where
// one exists (non-breaking and other dashes to "-", typographic spaces to " ", accented letters
// outside the code page to the bare letter), otherwise `fallback`. Malformed UTF-8 bytes are
// taken as Windows-1252 bytes.
std::string Utf8ToCp1252(std::string_view utf8, char fallback = '?');

// UTF-8 text in Unicode capitals, one character for one (whatever the user's locale); malformed
// bytes stay as they are.
std::string Utf8ToUpper(std::string_view utf8);

// Trailing blanks removed; leading and trailing blanks removed.
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);

// Equal texts, the letters A to Z matched without regard to case (file names, INI sections and
// keys); other bytes must be the same.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// `text` ends with `tail`, matched as EqualsIgnoringCase matches (file extensions).
bool EndsWithIgnoringCase(std::string_view text, std::string_view tail);

} // namespace gmh
