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

void LoadScreenFonts()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    if (names.empty()) {
        sScreenFonts = {"Arial"};
        return;
    }
    SortFontNames(names);
    sScreenFonts = std::move(names);
}

} // namespace gmh::qt
