#include "platform/qt/PrinterOptions.h"

#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace gmh::qt {

namespace {

// The resolutions taken from a printer: from a fax's coarse lines to the finest photo printer.
// A value outside them is one not understood, not a page a few pixels or a gigapixel wide.
constexpr int kLowestDpi = 72;
constexpr int kHighestDpi = 9600;

std::optional<std::string> Option(const std::map<std::string, std::string>& options, const char* name)
{
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// What a PDF page can measure, in points either way: a sheet named beyond these is a name not
// understood, not a page nothing can print on.
constexpr double kSmallestSheetPt = 3.0;
constexpr double kLargestSheetPt = 14400.0;
constexpr double kMmPerPoint = 25.4 / 72.0;

// A number as media names write one: digits, perhaps a fraction ("8.5", "148.52").
constexpr char kNumber[] = "([0-9]{1,9}(?:\\.[0-9]{1,9})?)";

// A size in points, with their fractions: Qt gives a size of the user's own in whole points.
QSizeF PointsOf(const QPageSize& size) { return size.size(QPageSize::Millimeter) / kMmPerPoint; }

// A size of these dimensions in `unit`; none when no PDF page can have it.
std::optional<QPageSize> SizeOf(double width, double height, QPageSize::Unit unit)
{
    const QPageSize size(QSizeF(width, height), unit);
    if (!size.isValid())
        return std::nullopt;
    const QSizeF points = PointsOf(size);
    const auto fits = [](double pt) { return pt >= kSmallestSheetPt && pt <= kLargestSheetPt; };
    return fits(points.width()) && fits(points.height()) ? std::optional<QPageSize>(size) : std::nullopt;
}

// A size of the user's own as PPDs and CUPS write one: "Custom.200x300mm", its unit in, cm, mm
// or pt, points when none is written.
std::optional<QPageSize> CustomSize(const QString& name)
{
    static const QRegularExpression custom(QStringLiteral("^custom\\.%1x%1(in|cm|mm|pt)?$").arg(QLatin1String(kNumber)),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = custom.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const QString unit = m.captured(3).toLower();
    const double scale = unit == QLatin1String("cm") ? 10.0 : 1.0;
    const QPageSize::Unit units = unit == QLatin1String("in")                                  ? QPageSize::Inch
                                  : unit == QLatin1String("cm") || unit == QLatin1String("mm") ? QPageSize::Millimeter
                                                                                               : QPageSize::Point;
    return SizeOf(m.captured(1).toDouble() * scale, m.captured(2).toDouble() * scale, units);
}

// A PPD's name for a size it gives in points: "w288h432".
std::optional<QPageSize> PpdPointsSize(const QString& name)
{
    static const QRegularExpression points(QStringLiteral("^w%1h%1$").arg(QLatin1String(kNumber)),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = points.match(name);
    return m.hasMatch() ? SizeOf(m.captured(1).toDouble(), m.captured(2).toDouble(), QPageSize::Point) : std::nullopt;
}

// IPP's self-describing name: its class, its own name and its dimensions, "iso_a4_210x297mm",
// "na_index-4x6_4x6in".
std::optional<QPageSize> SelfDescribingSize(const QString& name)
{
    static const QRegularExpression ipp(
        QStringLiteral("^[a-z0-9-]+_[^_]*_%1x%1(mm|in)$").arg(QLatin1String(kNumber)));
    const QRegularExpressionMatch m = ipp.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return SizeOf(m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3) == QLatin1String("mm") ? QPageSize::Millimeter : QPageSize::Inch);
}

std::optional<QPageSize> SizeNamed(const QString& name)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom && QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    if (auto custom = CustomSize(name))
        return custom;
    if (auto points = PpdPointsSize(name))
        return points;
    return SelfDescribingSize(name);
}

// The "media-size" of a "media-col" collection as CUPS writes one in options,
// "{media-size={x-dimension=20000 y-dimension=30000} media-source=tray-2}", in hundredths of a
// millimetre.
std::optional<QPageSize> CollectionSize(const std::string& collection)
{
    static const QRegularExpression mediaSize(QStringLiteral("media-size=\\{([^{}]*)\\}"));
    static const QRegularExpression across(QStringLiteral("(?:^|\\s)x-dimension=([0-9]{1,9})(?:\\s|$)"));
    static const QRegularExpression down(QStringLiteral("(?:^|\\s)y-dimension=([0-9]{1,9})(?:\\s|$)"));
    const QRegularExpressionMatch size = mediaSize.match(QString::fromStdString(collection));
    if (!size.hasMatch())
        return std::nullopt;
    const QString members = size.captured(1);
    const QRegularExpressionMatch x = across.match(members), y = down.match(members);
    if (!x.hasMatch() || !y.hasMatch())
        return std::nullopt;
    return SizeOf(x.captured(1).toDouble() / 100.0, y.captured(1).toDouble() / 100.0, QPageSize::Millimeter);
}

// Where the user's options name the sheet: the option, the word of it that names the size (the
// whole collection for "media-col") and the size; in the order CUPS reads them.
struct NamedSheet {
    std::string option;
    std::string word;
    QPageSize size;
};

std::optional<NamedSheet> SheetNamed(const std::map<std::string, std::string>& options)
{
    for (const char* name : {"PageSize", "media"})
        if (const auto value = Option(options, name))
            // "media" may name a tray or a type beside the size: "A4,Tray1".
            for (const QString& word : QString::fromStdString(*value).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (const auto size = SizeNamed(word.trimmed()))
                    return NamedSheet{name, word.trimmed().toStdString(), *size};
    if (const auto collection = Option(options, "media-col"))
        if (const auto size = CollectionSize(*collection))
            return NamedSheet{"media-col", *collection, *size};
    return std::nullopt;
}

std::optional<QPageLayout::Orientation> OrientationAsked(const std::map<std::string, std::string>& options)
{
    if (const auto landscape = Option(options, "landscape")) {
        const QString value = QString::fromStdString(*landscape).trimmed().toLower();
        if (value != QLatin1String("false") && value != QLatin1String("no") && value != QLatin1String("off"))
            return QPageLayout::Landscape;
    }
    // IPP: 3 upright, 4 and 5 turned a quarter, 6 upside down.
    const std::string requested = Option(options, "orientation-requested").value_or("");
    if (requested == "4" || requested == "5")
        return QPageLayout::Landscape;
    if (requested == "3" || requested == "6")
        return QPageLayout::Portrait;
    return std::nullopt;
}

// Calls `each` with every line of a PPD's text, whichever line ends it uses.
template <typename Each>
void ForEachPpdLine(std::string_view ppd, Each each)
{
    size_t start = 0;
    while (start < ppd.size()) {
        size_t end = ppd.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = ppd.size();
        each(ppd.substr(start, end - start));
        start = end + 1;
    }
}

// A resolution across and down, in dots per inch.
struct Dots {
    int across = 0;
    int down = 0;
    bool operator==(const Dots&) const = default;
    // The coarser of the two, so that a line one pixel wide is at least one dot either way.
    int coarser() const { return std::min(across, down); }
};

// A resolution as CUPS writes one: "300dpi", "600x600dpi", "118dpcm". None for words not known
// here or for a value no printer prints at.
std::optional<Dots> DotsFromText(const std::string& text)
{
    static const QRegularExpression resolution(QStringLiteral("^([0-9]{1,6})(?:x([0-9]{1,6}))?(dpi|dpcm)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = resolution.match(QString::fromStdString(text).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const double unit = m.captured(3).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0 ? 2.54 : 1.0;
    const double across = m.captured(1).toInt() * unit;
    const double down = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toInt() * unit;
    const auto inRange = [](double dpi) { return dpi >= kLowestDpi && dpi <= kHighestDpi; };
    if (!inRange(across) || !inRange(down))
        return std::nullopt;
    return Dots{static_cast<int>(std::lround(across)), static_cast<int>(std::lround(down))};
}

// The option and value the user chose the resolution by, and its dots: "Resolution" first, as
// ResolutionFromPrinterOptions reads them.
struct UsersResolution {
    std::pair<std::string, std::string> written;
    Dots dots;
};

std::optional<UsersResolution> UsersChoice(const std::map<std::string, std::string>& options)
{
    for (const char* name : {"Resolution", "printer-resolution"})
        if (const auto value = Option(options, name))
            if (const auto dots = DotsFromText(*value))
                return UsersResolution{{name, *value}, *dots};
    return std::nullopt;
}

// The driver's choice for `dots`: the one written as the user wrote it, else the first of the
// same dots.
std::optional<std::string> Offered(const DriverResolutions& driver, const Dots& dots, const std::string& written)
{
    std::optional<std::string> same;
    for (const std::string& choice : driver.choices) {
        if (DotsFromText(choice) != dots)
            continue;
        if (QString::fromStdString(choice).compare(QString::fromStdString(written), Qt::CaseInsensitive) == 0)
            return choice;
        if (!same)
            same = choice;
    }
    return same;
}

// The driver's choice printing at `dpi` across and down, else the first whose coarser side is it.
std::optional<std::string> OfferedAt(const DriverResolutions& driver, int dpi)
{
    if (auto even = Offered(driver, Dots{dpi, dpi}, {}))
        return even;
    for (const std::string& choice : driver.choices)
        if (const auto dots = DotsFromText(choice); dots && dots->coarser() == dpi)
            return choice;
    return std::nullopt;
}

// The user's "media" with its size replaced by `size`, a word that names one, keeping what else
// it names in its place ("Letter,Tray2" for A4 is "A4,Tray2"); `size` first where it names none.
std::string MediaWith(const QString& size, const std::string& users)
{
    QStringList words;
    bool placed = false;
    for (const QString& word : QString::fromStdString(users).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = word.trimmed();
        if (!SizeNamed(name)) {
            words.append(name);
        } else if (!placed) {
            words.append(size);
            placed = true;
        }
    }
    if (!placed)
        words.prepend(size);
    return words.join(QLatin1Char(',')).toStdString();
}

// The option and value a job names its sheet by: the user's own words when they name `size`,
// else the size's name, as "media" beside what else the user's "media" names.
std::pair<std::string, std::string> SheetOption(const std::map<std::string, std::string>& options, const QPageSize& size)
{
    const std::optional<NamedSheet> users = SheetNamed(options);
    const bool theirs = users && SameSheet(users->size, size);
    if (theirs && users->option == "media-col")
        return {"media-col", users->word};
    QString word = theirs ? QString::fromStdString(users->word) : size.key();
    if (PpdPointsSize(word))
        word = QStringLiteral("Custom.") + word.mid(1).replace(QLatin1Char('h'), QLatin1Char('x'), Qt::CaseInsensitive);
    return {"media", MediaWith(word, Option(options, "media").value_or(""))};
}

// The options that speak of what the program chooses itself, by the names CUPS, IPP and PPD
// drivers give them.
bool SpeaksOfOurs(const std::string& name, const JobChoices& ours)
{
    static const char* const kAlways[] = {"media",     "media-col", "PageSize",   "PageRegion",
                                          "landscape", "orientation-requested", "Resolution", "printer-resolution"};
    if (std::find(std::begin(kAlways), std::end(kAlways), name) != std::end(kAlways))
        return true;
    // Without gray tones the user's colour mode stands; with them, a colour model the user saved
    // would win over the gray one the print system chooses for "monochrome".
    return ours.grayscale && (name == "print-color-mode" || name == "ColorModel");
}

} // namespace

PrinterSheet SheetFromPrinterOptions(const std::map<std::string, std::string>& options)
{
    const std::optional<NamedSheet> named = SheetNamed(options);
    return PrinterSheet{named ? std::optional<QPageSize>(named->size) : std::nullopt, OrientationAsked(options)};
}

std::optional<QPageSize> SizeFromMediaName(const std::string& name) { return SizeNamed(QString::fromStdString(name)); }

bool SameSheet(const QPageSize& a, const QPageSize& b)
{
    const QSizeF one = PointsOf(a), other = PointsOf(b);
    return std::abs(one.width() - other.width()) < 2.0 && std::abs(one.height() - other.height()) < 2.0;
}

std::optional<int> ResolutionFromPrinterOptions(const std::map<std::string, std::string>& options)
{
    const auto choice = UsersChoice(options);
    return choice ? std::optional<int>(choice->dots.coarser()) : std::nullopt;
}

std::optional<int> ResolutionFromText(const std::string& text)
{
    const auto dots = DotsFromText(text);
    return dots ? std::optional<int>(dots->coarser()) : std::nullopt;
}

DriverResolutions ResolutionsFromPpd(std::string_view ppd)
{
    // A choice is a main keyword line: `*Resolution 300dpi/300 DPI: "..."`, the default
    // `*DefaultResolution: 300dpi`. Translations (`*fr.Resolution`), the option's own lines
    // (`*OpenUI *Resolution`) and the code of a choice continued over lines start otherwise.
    constexpr std::string_view kChoice = "*Resolution ";
    constexpr std::string_view kDefault = "*DefaultResolution:";
    DriverResolutions driver{"Resolution", {}, std::nullopt};
    ForEachPpdLine(ppd, [&driver, kChoice, kDefault](std::string_view line) {
        if (line.substr(0, kDefault.size()) == kDefault) {
            const std::string name = QString::fromUtf8(line.substr(kDefault.size())).trimmed().toStdString();
            if (DotsFromText(name))
                driver.defaultChoice = name;
            return;
        }
        if (line.substr(0, kChoice.size()) != kChoice)
            return;
        const std::string_view rest = line.substr(kChoice.size());
        const std::string name(rest.substr(0, rest.find_first_of("/:")));
        if (DotsFromText(name) && std::find(driver.choices.begin(), driver.choices.end(), name) == driver.choices.end())
            driver.choices.push_back(name);
    });
    return driver;
}

std::optional<QMarginsF> CustomSizeStripsFromPpd(std::string_view ppd)
{
    // `*HWMargins: left bottom right top`, in points.
    constexpr std::string_view kKeyword = "*HWMargins:";
    std::optional<QMarginsF> strips;
    ForEachPpdLine(ppd, [&strips, kKeyword](std::string_view line) {
        if (strips || line.substr(0, kKeyword.size()) != kKeyword)
            return;
        const QStringList values =
            QString::fromUtf8(line.substr(kKeyword.size())).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<double> mm;
        for (const QString& value : values) {
            bool ok = false;
            const double points = value.toDouble(&ok);
            if (!ok || !(points >= 0.0 && points <= kLargestSheetPt))
                return;
            mm.push_back(points * kMmPerPoint);
        }
        if (mm.size() == 4)
            strips = QMarginsF(mm[0], mm[3], mm[2], mm[1]);
    });
    return strips;
}

PrintResolution ResolutionToPrintAt(const std::map<std::string, std::string>& options,
                                    const std::optional<DriverResolutions>& driver, int queueDefault)
{
    const std::optional<UsersResolution> chosen = UsersChoice(options);
    if (!driver) {
        if (chosen)
            return PrintResolution{chosen->dots.coarser(), chosen->written};
        return PrintResolution{queueDefault, std::nullopt};
    }
    if (chosen)
        if (const auto choice = Offered(*driver, chosen->dots, chosen->written.second))
            return PrintResolution{chosen->dots.coarser(), std::make_pair(driver->option, *choice)};
    const std::optional<Dots> byDefault = driver->defaultChoice ? DotsFromText(*driver->defaultChoice) : std::nullopt;
    const int dpi = byDefault ? byDefault->coarser() : queueDefault;
    // Nothing chosen: the driver prints at its default unasked, as for `lp`.
    if (!options.count("Resolution") && !options.count("printer-resolution"))
        return PrintResolution{dpi, std::nullopt};
    // Asked for explicitly, so that a choice the driver does not know cannot stand in for it.
    if (byDefault)
        return PrintResolution{dpi, std::make_pair(driver->option, *driver->defaultChoice)};
    const auto fallback = OfferedAt(*driver, dpi);
    return PrintResolution{dpi, fallback ? std::optional(std::make_pair(driver->option, *fallback)) : std::nullopt};
}

std::vector<std::pair<std::string, std::string>> JobOptions(const DefaultPrinter& printer, const JobChoices& ours)
{
    std::vector<std::pair<std::string, std::string>> options{
        SheetOption(printer.options, ours.size), {"orientation-requested", ours.orientation == QPageLayout::Landscape ? "4" : "3"}};
    if (ours.grayscale)
        options.emplace_back("print-color-mode", "monochrome");
    if (ours.resolution)
        options.push_back(*ours.resolution);
    for (const auto& [name, value] : printer.options)
        if (!SpeaksOfOurs(name, ours))
            options.emplace_back(name, value);
    return options;
}

} // namespace gmh::qt
