/*
 * Converts between Windows-1252 and QString, with UTF-8 as the step between.
 */
#include "platform/qt/TextConvert.h"

#include "platform/FixedText.h"

namespace gmh::qt {

QString FromAnsi(std::string_view bytes)
{
    return FromUtf8(Cp1252ToUtf8(bytes));
}

std::string ToAnsi(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

} // namespace gmh::qt
