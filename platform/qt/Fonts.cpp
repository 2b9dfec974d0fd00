/*
 * Turns the program's logical fonts into toolkit fonts and loads its symbol fonts. MakeQFont gets
 * the face from QtFaceName, then sets the style and a pixel size that depends on the sign of the
 * height.
 */
#include "platform/qt/Fonts.h"
#include "platform/qt/TextConvert.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Paths.h"

namespace gmh::qt {

QString QtFaceName(std::string_view face)
{
    const QString name = FromAnsi(face).trimmed();
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

QFont MakeQFont(const FontSpec& spec)
{
    QFont f(QtFaceName(spec.face));
    // A weight of zero or less counts as unspecified and becomes 400; the clamp keeps others
    // within the 1 to 1000 that QFont accepts.
    f.setWeight(QFont::Weight(std::clamp(spec.weight <= 0 ? 400 : spec.weight, 1, 1000)));
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setKerning(false);
    if (spec.height < 0) {
        // The most negative Long has no positive twin; it asks for the largest size anyway.
        f.setPixelSize(spec.height == INT32_MIN ? INT32_MAX : -spec.height);
    } else if (spec.height > 0) {
        // A positive height is the whole character cell; find the em size that gives it.
        f.setPixelSize(100);
        // Measured at the 100 pixels just set: a cell 115 pixels high gives the ratio 1.15, so a
        // height of 23 becomes a pixel size of 20.
        const QFontMetricsF fm(f);
        const qreal ratio = fm.height() > 0 ? fm.height() / 100.0 : 1.0;
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.height / ratio))));
    } else {
        f.setPixelSize(13);
    }
    return f;
}

bool RegisterSymbolFonts()
{
    const std::filesystem::path folder = paths::shippedDataFolder() / "fonts";
    bool ok = true;
    for (const char* file : {"GMSymbols96.ttf", "GridmoorSymbols.ttf"}) {
        const QString path = QString::fromStdString((folder / file).string());
        // A failure is only noted, so the other font is still tried.
        if (QFontDatabase::addApplicationFont(path) < 0)
            ok = false;
    }
    return ok;
}

} // namespace gmh::qt
