// Reading a printer's options: the sheet the user names, in each form CUPS reads, the resolution
// the user asks for, what a PPD driver offers (its resolutions, the strips of a size of the user's
// own), the resolution the pages are laid out at for both, and the options a job carries.
#include <gtest/gtest.h>

#include <QMarginsF>
#include <QSizeF>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/PrinterOptions.h"

namespace gmh::qt {
namespace {

using Options = std::map<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// A printer's default options and the sheet they name, in millimetres; none for words not known.
struct SheetCase {
    // Also becomes the last part of the generated test's name, so it must be unique within its
    // table and hold nothing but letters, digits and underscores, or GoogleTest refuses the suite.
    const char* name;
    Options options;
    // Width, then height. Empty also for a size that is well formed but cannot be used, such as
    // Custom.0x300mm.
    std::optional<QSizeF> mm;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with it;
// without it a failure would show the struct as raw bytes. It has to stay in the struct's own
// namespace to be found.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture: it ties the parameter type to the suite name that TEST_P and the instantiation
// below both use.
class SheetOptions : public ::testing::TestWithParam<SheetCase> {};

// Compares whether a sheet was found and how large it is, not which standard size or name
// QPageSize gives it, so "a4" and "iso_a4_210x297mm" may both be measured against the same 210 x
// 297 mm.
TEST_P(SheetOptions, NameTheSheetInEveryFormCupsReads)
{
    const std::optional<QPageSize> size = SheetFromPrinterOptions(GetParam().options).size;
    // Has to be an ASSERT: if a sheet turned up where none is expected, the lines below would read
    // through an empty optional. The message then names the sheet that was found.
    ASSERT_EQ(size.has_value(), GetParam().mm.has_value()) << (size ? size->name().toStdString() : "");
    if (size) {
        const QSizeF mm = size->size(QPageSize::Millimeter);
        // The tolerance of a hundredth of a millimetre takes up the rounding between inches,
        // points and millimetres, and is far below the difference between two sheets in the table.
        EXPECT_NEAR(mm.width(), GetParam().mm->width(), 0.01);
        EXPECT_NEAR(mm.height(), GetParam().mm->height(), 0.01);
    }
}

const QSizeF kA4Mm(210, 297);
// The table writes this one sheet as 200x300mm, as 20x30cm and, in a media-col collection, as
// 20000 by 30000, because a collection counts in hundredths of a millimetre.
const QSizeF kUsersOwnMm(200, 300);
// In a collection this is 10160 by 15240.
const QSizeF kIndexCardMm(101.6, 152.4); // 4 x 6 in, 288 x 432 points

INSTANTIATE_TEST_SUITE_P(
    Cups, SheetOptions,
    ::testing::Values(
        SheetCase{"PpdName", {{"media", "A4"}}, kA4Mm},
        SheetCase{"PpdNameInSmallLetters", {{"PageSize", "a4"}}, kA4Mm},
        SheetCase{"CustomInMillimetres", {{"media", "Custom.200x300mm"}}, kUsersOwnMm},
        SheetCase{"CustomInCentimetres", {{"media", "Custom.20x30cm"}}, kUsersOwnMm},
        SheetCase{"CustomInInches", {{"media", "Custom.4x6in"}}, kIndexCardMm},
        SheetCase{"CustomInPoints", {{"media", "Custom.288x432pt"}}, kIndexCardMm},
        SheetCase{"CustomWithoutUnitIsInPoints", {{"media", "custom.288x432"}}, kIndexCardMm},
        SheetCase{"CustomWithFractions", {{"media", "Custom.8.5x11.5in"}}, QSizeF(215.9, 292.1)},
        SheetCase{"PpdPoints", {{"PageSize", "w288h432"}}, kIndexCardMm},
        SheetCase{"SelfDescribing", {{"media", "na_index-4x6_4x6in"}}, kIndexCardMm},
        SheetCase{"SelfDescribingOfTheUsersOwn", {{"media", "custom_mine_200x300mm"}}, kUsersOwnMm},
        SheetCase{"SelfDescribingStandard", {{"media", "iso_a4_210x297mm"}}, kA4Mm},
        SheetCase{"CustomBesideATray", {{"media", "Tray2,Custom.200x300mm"}}, kUsersOwnMm},
        SheetCase{"Collection",
                  {{"media-col", "{media-size={x-dimension=20000 y-dimension=30000} media-source=tray-2}"}},
                  kUsersOwnMm},
        SheetCase{"CollectionDownFirst",
                  {{"media-col", "{media-source=tray-2 media-size={y-dimension=15240 x-dimension=10160}}"}},
                  kIndexCardMm},
        SheetCase{"MediaOverCollection",
                  {{"media", "A4"}, {"media-col", "{media-size={x-dimension=20000 y-dimension=30000}}"}},
                  kA4Mm},
        SheetCase{"CollectionWithoutASize", {{"media-col", "{media-source=tray-2}"}}, std::nullopt},
        SheetCase{"NoSize", {{"media-col", "{media-size={x-dimension=0 y-dimension=30000}}"}}, std::nullopt},
        SheetCase{"CustomOfNothing", {{"media", "Custom.0x300mm"}}, std::nullopt},
        SheetCase{"UnitNotKnown", {{"media", "Custom.8x10yd"}}, std::nullopt},
        SheetCase{"BeyondAnyPdfPage", {{"media", "Custom.201x300in"}}, std::nullopt},
        SheetCase{"SmallerThanAnyPdfPage", {{"media", "w2h432"}}, std::nullopt},
        SheetCase{"NumberOutOfAllBounds", {{"media", "Custom.99999999999999x300mm"}}, std::nullopt},
        SheetCase{"SpaceBeforeTheUnit", {{"media", "Custom.200x300 mm"}}, std::nullopt},
        SheetCase{"TrayAlone", {{"media", "Tray2"}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A printer's default options as CUPS gives them, and the resolution they ask for.
struct ResolutionCase {
    const char* name;
    Options options;
    // One number for both directions, the lower of the two where they differ. Empty when no option
    // holds a usable resolution, so that the caller can tell "nothing asked" from a number.
    std::optional<int> dpi;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class ResolutionOptions : public ::testing::TestWithParam<ResolutionCase> {};

// Two options can ask. "Resolution" goes before "printer-resolution", but just when its value can
// be read: with FastRes there, the 600dpi of the other one is taken.
TEST_P(ResolutionOptions, GiveTheResolutionTheyAskFor)
{
    EXPECT_EQ(ResolutionFromPrinterOptions(GetParam().options), GetParam().dpi);
}

// Dots per centimetre are converted and rounded: 118 x 2.54 = 299.72, so 300. The unit is
// required, which is why a bare 600 gives nothing. The number 99999999999 does not fit in 32 bits
// and must be refused rather than wrapped round to some smaller resolution that looks usable.
INSTANTIATE_TEST_SUITE_P(
    Cups, ResolutionOptions,
    ::testing::Values(
        ResolutionCase{"None", {{"copies", "1"}, {"media", "A4"}}, std::nullopt},
        ResolutionCase{"PpdChoice", {{"Resolution", "300dpi"}}, 300},
        ResolutionCase{"AcrossAndDown", {{"Resolution", "600x600dpi"}}, 600},
        ResolutionCase{"UnevenTakesTheCoarser", {{"Resolution", "1200x600dpi"}}, 600},
        ResolutionCase{"CapitalUnit", {{"Resolution", "600DPI"}}, 600},
        ResolutionCase{"IppOption", {{"printer-resolution", "600dpi"}}, 600},
        ResolutionCase{"PerCentimetre", {{"printer-resolution", "118dpcm"}}, 300},
        ResolutionCase{"PpdOverIpp", {{"Resolution", "300dpi"}, {"printer-resolution", "600dpi"}}, 300},
        ResolutionCase{"UnknownWordLeavesTheIppOne", {{"Resolution", "FastRes"}, {"printer-resolution", "600dpi"}}, 600},
        ResolutionCase{"NoUnit", {{"Resolution", "600"}}, std::nullopt},
        ResolutionCase{"Empty", {{"Resolution", ""}}, std::nullopt},
        ResolutionCase{"Zero", {{"Resolution", "0dpi"}}, std::nullopt},
        ResolutionCase{"BeyondAnyPrinter", {{"Resolution", "96000dpi"}}, std::nullopt},
        ResolutionCase{"TooLongANumber", {{"Resolution", "99999999999dpi"}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The Resolution option of a PDF printer's PPD, as cups-pdf ships it.
constexpr const char* kPdfPrinterPpd = "*PPD-Adobe: \"4.3\"\n"
                                       "*OpenUI *Resolution/Output Resolution: PickOne\n"
                                       "*OrderDependency: 100 AnySetup *Resolution\n"
                                       "*DefaultResolution: 300dpi\n"
                                       "*Resolution 150dpi/150 DPI: \"<</HWResolution[150 150]>>setpagedevice\"\n"
                                       "*Resolution 300dpi/300 DPI: \"<</HWResolution[300 300]>>setpagedevice\"\n"
                                       "*Resolution 600dpi/600 DPI: \"<</HWResolution[600 600]>>setpagedevice\"\n"
                                       "*Resolution 1200dpi/1200 DPI: \"<</HWResolution[1200 1200]>>setpagedevice\"\n"
                                       "*Resolution 2400dpi/2400 DPI: \"<</HWResolution[2400 2400]>>setpagedevice\"\n"
                                       "*CloseUI: *Resolution\n";

// An inkjet's, which prints finer across than down unless asked otherwise.
constexpr const char* kInkjetPpd = "*OpenUI *Resolution/Quality: PickOne\n"
                                   "*DefaultResolution: 1200x600dpi\n"
                                   "*Resolution 360dpi/Draft: \"<</HWResolution[360 360]>>setpagedevice\"\n"
                                   "*Resolution 720dpi/Photo: \"<</HWResolution[720 720]>>setpagedevice\"\n"
                                   "*Resolution 1200x600dpi/Normal: \"<</HWResolution[1200 600]>>setpagedevice\"\n"
                                   "*CloseUI: *Resolution\n";

struct PpdCase {
    const char* name;
    // The text of the PPD itself, not a path to one; an empty text is a valid input and offers no
    // choices.
    std::string ppd;
    // In the order the PPD lists them, spelled as it spells them and with repeats dropped, since a
    // spelling from here is what a job later sends back to the driver.
    std::vector<std::string> choices;
    // Stays empty when the PPD's default is a word such as FastRes, even if the PPD lists that
    // word among its choices: no dots per inch could be read from it.
    std::optional<std::string> defaultChoice;
};

void PrintTo(const PpdCase& c, std::ostream* os) { *os << c.name; }

class PpdResolutions : public ::testing::TestWithParam<PpdCase> {};

TEST_P(PpdResolutions, AreTheChoicesThatNameAResolution)
{
    const DriverResolutions driver = ResolutionsFromPpd(GetParam().ppd);
    // Holds even for a PPD without any resolution, so the option name alone does not show that the
    // driver offers something; the list of choices does.
    EXPECT_EQ(driver.option, "Resolution");
    EXPECT_EQ(driver.choices, GetParam().choices);
    EXPECT_EQ(driver.defaultChoice, GetParam().defaultChoice);
}

// A choice ends at the slash before its label or at the colon, so "*Resolution 600dpi/Fine:" gives
// 600dpi, and the later "600dpi/Again" adds nothing. The blank and carriage return after "600dpi
// \r\n" are trimmed, or the default would not equal the choice of the same name. The keyword has
// to match whole: *fr.Resolution, *JCLResolution and *ResolutionX all contain the word and are
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Ppd, PpdResolutions,
    ::testing::Values(
        PpdCase{"PdfPrinter", kPdfPrinterPpd, {"150dpi", "300dpi", "600dpi", "1200dpi", "2400dpi"}, "300dpi"},
        PpdCase{"WindowsLineEnds",
                "*OpenUI *Resolution: PickOne\r\n*DefaultResolution: 600dpi \r\n*Resolution 300x300dpi: \"\"\r\n"
                "*Resolution 600dpi: \"\"\r\n",
                {"300x300dpi", "600dpi"},
                "600dpi"},
        PpdCase{"UnevenDefault", kInkjetPpd, {"360dpi", "720dpi", "1200x600dpi"}, "1200x600dpi"},
        PpdCase{"DefaultInWordsIsNoResolution",
                "*DefaultResolution: FastRes\n*Resolution FastRes/Fast: \"\"\n*Resolution 600dpi: \"\"\n",
                {"600dpi"},
                std::nullopt},
        PpdCase{"TranslationsAndOtherOptionsAreNotChoices",
                "*fr.Resolution 300dpi/300 PPP: \"\"\n*JCLResolution 600dpi: \"\"\n*ResolutionX 150dpi: \"\"\n"
                "*Resolution 1200dpi: \"\"\n",
                {"1200dpi"},
                std::nullopt},
        PpdCase{"ChoicesInWordsAreNotResolutions",
                "*Resolution FastRes/Fast: \"\"\n*Resolution 600dpi/Fine: \"\"\n*Resolution 600dpi/Again: \"\"\n",
                {"600dpi"},
                std::nullopt},
        PpdCase{"NoResolutionOption", "*PPD-Adobe: \"4.3\"\n*DefaultPageSize: A4\n", {}, std::nullopt},
        PpdCase{"Empty", "", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The strips a PPD driver leaves on a sheet of the user's own, its "*HWMargins" (left, bottom,
// right, top, in points), as left, top, right, bottom in millimetres.
struct StripsCase {
    const char* name;
    std::string ppd;
    // Empty means that no usable margins line was found. That differs from four zeros, which state
    // that the driver leaves no strips at all.
    std::optional<QMarginsF> mm;
};

void PrintTo(const StripsCase& c, std::ostream* os) { *os << c.name; }

class PpdCustomStrips : public ::testing::TestWithParam<StripsCase> {};

TEST_P(PpdCustomStrips, AreItsHardwareMargins)
{
    const std::optional<QMarginsF> strips = CustomSizeStripsFromPpd(GetParam().ppd);
    // Checked first, and fatally, because the lines below read both optionals.
    ASSERT_EQ(strips.has_value(), GetParam().mm.has_value());
    if (strips) {
        EXPECT_NEAR(strips->left(), GetParam().mm->left(), 0.001);
        EXPECT_NEAR(strips->top(), GetParam().mm->top(), 0.001);
        EXPECT_NEAR(strips->right(), GetParam().mm->right(), 0.001);
        EXPECT_NEAR(strips->bottom(), GetParam().mm->bottom(), 0.001);
    }
}

// Points become millimetres by 25.4 / 72, and the order changes on the way: in "18 54 18 36" the
// second value, 54, is the foot and comes out last as 19.05, while the fourth, 36, is the top and
// comes out second as 12.7. One missing, negative or unreadable value discards the whole line
// instead of leaving a partly filled result.
INSTANTIATE_TEST_SUITE_P(
    Ppd, PpdCustomStrips,
    ::testing::Values(
        StripsCase{"FootWiderThanTheRest", "*PPD-Adobe: \"4.3\"\n*HWMargins: 18 54 18 36\n",
                   QMarginsF(6.35, 12.7, 6.35, 19.05)},
        StripsCase{"Fractions", "*HWMargins: 12.5 0 0 0\r\n", QMarginsF(12.5 * 25.4 / 72, 0, 0, 0)},
        StripsCase{"None", "*HWMargins: 0 0 0 0\n", QMarginsF()},
        StripsCase{"Absent", kPdfPrinterPpd, std::nullopt},
        StripsCase{"ThreeValues", "*HWMargins: 18 18 18\n", std::nullopt},
        StripsCase{"Negative", "*HWMargins: 18 -18 18 18\n", std::nullopt},
        StripsCase{"InWords", "*HWMargins: small small small small\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's options, what the queue's driver offers and its default, and the resolution the
// pages are laid out at with the option that asks the driver for it.
struct PrintAtCase {
    const char* name;
    Options options;
    // Empty means the queue was not asked, so the user's resolution is taken unchecked. A value
    // with an empty list of choices means it offers none, and then the user's resolution is
    // dropped.
    std::optional<DriverResolutions> driver;
    // The lower number of an uneven resolution: 1200x600dpi lays the pages out at 600.
    int dpi;
    // Option name and value to send with the job. Empty sends nothing, which leaves the queue at
    // its own default.
    std::optional<std::pair<std::string, std::string>> request;
};

void PrintTo(const PrintAtCase& c, std::ostream* os) { *os << c.name; }

class ResolutionToPrint : public ::testing::TestWithParam<PrintAtCase> {};

// The two results have to agree: pages laid out at one resolution and a driver asked for another
// would not match. So where the user's choice is not offered, both the number and the request move
// to the driver's default together.
TEST_P(ResolutionToPrint, IsTheUsersChoiceOnlyWhenTheDriverOffersItElseTheDriversDefault)
{
    // The last argument, 300, is the resolution used when neither the user nor the driver settles
    // one. In DriverNamesNoDefault the driver offers only 600dpi, yet with nothing chosen the
    // result stays at 300.
    const PrintResolution r = ResolutionToPrintAt(GetParam().options, GetParam().driver, 300);
    EXPECT_EQ(r.dpi, GetParam().dpi);
    EXPECT_EQ(r.request, GetParam().request);
}

// Parsed from the PPD texts above rather than written out, so the cases below also depend on
// ResolutionsFromPpd: a change in what it returns can fail them too.
const DriverResolutions kPdfPrinter = ResolutionsFromPpd(kPdfPrinterPpd);
const DriverResolutions kInkjet = ResolutionsFromPpd(kInkjetPpd);
// Carries its choices under another option name, and the requests made for it have to go out under
// that name.
const DriverResolutions kIppPrinter{"printer-resolution", {"300dpi", "600dpi", "1200x600dpi"}, "1200x600dpi"};
using Request = std::pair<std::string, std::string>;

// With nothing chosen no request is made, though the number still follows the driver's default.
// FastRes cannot be read but counts as a choice, so there the default is asked for by name. Offers
// are compared by dots across and down: 600x600dpi finds 600dpi, whereas 1200x600dpi does not and
// falls back to 300dpi. Where two offers have the same dots, the one spelled like the user's wins
// regardless of capitals: 600X600DPI takes 600x600dpi, although 600dpi is listed before it.
INSTANTIATE_TEST_SUITE_P(
    Cups, ResolutionToPrint,
    ::testing::Values(
        PrintAtCase{"NothingChosenAsksForNothing", {}, kPdfPrinter, 300, std::nullopt},
        PrintAtCase{"NothingChosenOnAnUnevenDefault", {}, kInkjet, 600, std::nullopt},
        PrintAtCase{"NothingChosenOfAnIppPrinter", {}, kIppPrinter, 600, std::nullopt},
        PrintAtCase{"UnevenChoiceAsWritten",
                    {{"Resolution", "1200x600dpi"}},
                    kInkjet,
                    600,
                    Request{"Resolution", "1200x600dpi"}},
        PrintAtCase{"ChoiceNotOfferedAsksForTheUnevenDefaultAsWritten",
                    {{"Resolution", "600dpi"}},
                    kInkjet,
                    600,
                    Request{"Resolution", "1200x600dpi"}},
        PrintAtCase{"OfferedChoice", {{"Resolution", "600dpi"}}, kPdfPrinter, 600, Request{"Resolution", "600dpi"}},
        PrintAtCase{"ChoiceNotOffered", {{"Resolution", "720dpi"}}, kPdfPrinter, 300, Request{"Resolution", "300dpi"}},
        PrintAtCase{"IppOptionAskedOfAPpdDriver",
                    {{"printer-resolution", "1200dpi"}},
                    kPdfPrinter,
                    1200,
                    Request{"Resolution", "1200dpi"}},
        PrintAtCase{"SameDotsInOtherWords", {{"Resolution", "600x600dpi"}}, kPdfPrinter, 600, Request{"Resolution", "600dpi"}},
        PrintAtCase{"PerCentimetre", {{"printer-resolution", "118dpcm"}}, kPdfPrinter, 300, Request{"Resolution", "300dpi"}},
        PrintAtCase{"UnevenNotOffered", {{"Resolution", "1200x600dpi"}}, kPdfPrinter, 300, Request{"Resolution", "300dpi"}},
        PrintAtCase{"WordsNotUnderstood", {{"Resolution", "FastRes"}}, kPdfPrinter, 300, Request{"Resolution", "300dpi"}},
        PrintAtCase{"IppDriver",
                    {{"printer-resolution", "1200x600dpi"}},
                    kIppPrinter,
                    600,
                    Request{"printer-resolution", "1200x600dpi"}},
        PrintAtCase{"SpelledAsTheUserSpelledIt",
                    {{"Resolution", "600X600DPI"}},
                    DriverResolutions{"Resolution", {"600dpi", "600x600dpi"}, std::nullopt},
                    600,
                    Request{"Resolution", "600x600dpi"}},
        PrintAtCase{"DriverWithoutChoices",
                    {{"Resolution", "600dpi"}},
                    DriverResolutions{"Resolution", {}, std::nullopt},
                    300,
                    std::nullopt},
        PrintAtCase{"DriverNamesNoDefault", {}, DriverResolutions{"Resolution", {"600dpi"}, std::nullopt}, 300, std::nullopt},
        PrintAtCase{"ChoiceNotOfferedNorADefaultNamed",
                    {{"Resolution", "720dpi"}},
                    DriverResolutions{"Resolution", {"150dpi", "300dpi"}, std::nullopt},
                    300,
                    Request{"Resolution", "300dpi"}},
        PrintAtCase{"QueueNotAskedTakesTheUsersChoice",
                    {{"Resolution", "720dpi"}},
                    std::nullopt,
                    720,
                    Request{"Resolution", "720dpi"}},
        PrintAtCase{"QueueNotAskedNorAChoice", {}, std::nullopt, 300, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// What a job is handed to the printer with, for the printer's options and the program's choices.
struct JobOptionsCase {
    const char* name;
    // A std::map, so the user's options are walked in key order whatever order a case writes them
    // in.
    Options options;
    // Page size, orientation, whether to print in gray, and the resolution request, if there is
    // one.
    JobChoices ours;
    // A list and not a map, so the order is checked as well: the program's options come first,
    // then what is left of the user's by key, capitals before small letters, as with ColorModel
    // before print-color-mode.
    Pairs expected;
};

void PrintTo(const JobOptionsCase& c, std::ostream* os) { *os << c.name; }

class JobOptionsFor : public ::testing::TestWithParam<JobOptionsCase> {};

// Compares the whole list, so an option of the user's that should have been dropped fails the test
// just as a missing one does.
TEST_P(JobOptionsFor, AreTheUsersUnderTheProgramsChoices)
{
    // The printer's name has no influence on the expected lists; only its options do.
    EXPECT_EQ(JobOptions(DefaultPrinter{"Desk", GetParam().options}, GetParam().ours), GetParam().expected);
}

// Without gray no print-color-mode is added and the user's own colour options stand. Without a
// resolution request none is sent, and the user's Resolution and printer-resolution are dropped as
// well, so the driver does not print at a resolution the pages were not laid out for.
const JobChoices kUprightA4{QPageSize(QPageSize::A4), QPageLayout::Portrait, false, std::nullopt};
// A size of the user's own, 200 x 300 mm, on the whole points its driver prints it on.
const JobChoices kUsersOwn{QPageSize(QSizeF(566, 850), QPageSize::Point, QString(), QPageSize::ExactMatch),
                           QPageLayout::Portrait, false, std::nullopt};
// ExactMatch keeps QPageSize from replacing these points with a standard size that is merely
// close.
const JobChoices kIndexCard{QPageSize(QSizeF(288, 432), QPageSize::Point, QString(), QPageSize::ExactMatch),
                            QPageLayout::Portrait, false, std::nullopt};

// Within "media" the size alone is replaced, in its place: "Tray2,na_letter_8.5x11in,Glossy"
// becomes "Tray2,A4,Glossy"; with no size there, as in "Tray2", the program's goes in front. The
// user's wording is kept when it names the sheet being printed, with room for whole points: 200 x
// 300 mm is about 566.9 x 850.4 points and still matches 566 x 850. A w288h432 under PageSize is
// rewritten as Custom.288x432 for "media". A collection passes through only if it describes the
// same sheet, or it would contradict the "media" sent.
INSTANTIATE_TEST_SUITE_P(
    Cups, JobOptionsFor,
    ::testing::Values(
        JobOptionsCase{"Upright", {}, kUprightA4, {{"media", "A4"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TurnedInGrayAtTheDriversResolution",
                       {},
                       JobChoices{QPageSize(QPageSize::Letter), QPageLayout::Landscape, true, Request{"Resolution", "300dpi"}},
                       {{"media", "Letter"},
                        {"orientation-requested", "4"},
                        {"print-color-mode", "monochrome"},
                        {"Resolution", "300dpi"}}},
        JobOptionsCase{"TheUsersOwnPassOn",
                       {{"sides", "two-sided-long-edge"}, {"number-up", "2"}, {"copies", "2"}},
                       kUprightA4,
                       {{"media", "A4"},
                        {"orientation-requested", "3"},
                        {"copies", "2"},
                        {"number-up", "2"},
                        {"sides", "two-sided-long-edge"}}},
        JobOptionsCase{"TheProgramsChoicesWin",
                       {{"PageSize", "Letter"},
                        {"media", "Letter"},
                        {"landscape", "true"},
                        {"orientation-requested", "4"},
                        {"print-color-mode", "color"},
                        {"ColorModel", "RGB"},
                        {"Resolution", "720dpi"},
                        {"printer-resolution", "1200dpi"},
                        {"number-up", "2"}},
                       JobChoices{QPageSize(QPageSize::A4), QPageLayout::Portrait, true, Request{"Resolution", "300dpi"}},
                       {{"media", "A4"},
                        {"orientation-requested", "3"},
                        {"print-color-mode", "monochrome"},
                        {"Resolution", "300dpi"},
                        {"number-up", "2"}}},
        JobOptionsCase{"UprightOnAQueueThatTurns",
                       {{"orientation-requested", "4"}},
                       kUprightA4,
                       {{"media", "A4"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersColourModeStandsWithoutGrayTones",
                       {{"print-color-mode", "monochrome"}, {"ColorModel", "Gray"}},
                       kUprightA4,
                       {{"media", "A4"}, {"orientation-requested", "3"}, {"ColorModel", "Gray"}, {"print-color-mode", "monochrome"}}},
        JobOptionsCase{"NoResolutionAskedForNoneIsSent",
                       {{"Resolution", "FastRes"}, {"printer-resolution", "600dpi"}},
                       kUprightA4,
                       {{"media", "A4"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersTrayStaysBesideTheSize",
                       {{"media", "Letter,Tray2"}},
                       kUprightA4,
                       {{"media", "A4,Tray2"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersTrayAndTypeInTheirPlaces",
                       {{"media", "Tray2,na_letter_8.5x11in,Glossy"}},
                       kUprightA4,
                       {{"media", "Tray2,A4,Glossy"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersOwnSizeInTheirWords",
                       {{"media", "Custom.200x300mm"}},
                       kUsersOwn,
                       {{"media", "Custom.200x300mm"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersOwnSizeBesideTheirTray",
                       {{"media", "Custom.200x300mm,Tray2"}},
                       kUsersOwn,
                       {{"media", "Custom.200x300mm,Tray2"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"ASelfDescribingName",
                       {{"media", "na_index-4x6_4x6in"}},
                       kIndexCard,
                       {{"media", "na_index-4x6_4x6in"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"APpdSizeInPointsAsTheUsersOwn",
                       {{"PageSize", "w288h432"}, {"media", "Tray2"}},
                       kIndexCard,
                       {{"media", "Custom.288x432,Tray2"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"TheUsersCollectionAlone",
                       {{"media-col", "{media-size={x-dimension=20000 y-dimension=30000} media-source=tray-2}"}},
                       kUsersOwn,
                       {{"media-col", "{media-size={x-dimension=20000 y-dimension=30000} media-source=tray-2}"},
                        {"orientation-requested", "3"}}},
        JobOptionsCase{"AnotherSheetThanTheUsersOwn",
                       {{"media", "Custom.200x300mm"}, {"media-col", "{media-size={x-dimension=1 y-dimension=1}}"}},
                       kUprightA4,
                       {{"media", "A4"}, {"orientation-requested", "3"}}},
        JobOptionsCase{"ATrayWithoutASize",
                       {{"media", "Tray2"}, {"PageSize", "Letter"}},
                       kUprightA4,
                       {{"media", "A4,Tray2"}, {"orientation-requested", "3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::qt
