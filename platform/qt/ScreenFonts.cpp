/*
 * Fills sScreenFonts from Qt's font database: foundries are stripped, then the names sorted and
 * made unique.
 */
#include "platform/qt/ScreenFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace gmh::qt {

std::vector<std::string> sScreenFonts;

void SortFontNames(std::vector<std::string>& names)
{
    // std::string compares bytes, so capitals (and "Z" before "a") come first.
    std::stable_sort(names.begin(), names.end());
}

std::string PlainFamilyName(const std::string& family)
{
    // Four characters are the least that can hold a name, a blank and a pair of brackets, as in "A
    // []".
    if (family.size() < 4 || family.back() != ']')
        return family;
    const std::size_t open = family.rfind(" [");
    if (open == std::string::npos || open == 0)
        return family;
    return family.substr(0, open);
}

void LoadScreenFonts()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(PlainFamilyName(family.toStdString()));
    if (names.empty()) {
        sScreenFonts = {"Arial"};
        return;
    }
    SortFontNames(names);
    // unique drops only neighbours, so equal names must already stand together from the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    sScreenFonts = std::move(names);
}

} // namespace gmh::qt
