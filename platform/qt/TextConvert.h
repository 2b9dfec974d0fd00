#pragma once
// The one place where the program's single-byte (Windows-1252) and UTF-8 texts meet QString.
#include <QString>
#include <string>
#include <string_view>

namespace gmh::qt {

// Windows-1252 bytes (fixed fields, file texts) to QString and back. Characters outside the
// code page become their nearest plain form, else "?".
QString FromAnsi(std::string_view bytes);
std::string ToAnsi(const QString& text);

// UTF-8 texts of the Qt-free layers (messages, paths) to QString and back.
inline QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ToUtf8(const QString& s) { return s.toStdString(); }

} // namespace gmh::qt
