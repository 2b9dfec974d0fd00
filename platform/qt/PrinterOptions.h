#pragma once
// Reading a printer's options: the sheet they ask for, the resolution the pages are laid out
// at, and the options a job carries to the printer.
//
// The options are the default printer's as the print system gives them: its queue's defaults
// with the user's own (`lpoptions`, the desktop's printer settings) over them. A job carries
// all of them, as `lp` passes them, so that what the user saved (two-sided, two pages to a
// sheet, copies, a tray) reaches the printer; where they would contradict the program's own
// choices (the sheet's size, the way it lies, gray tones, the resolution) the program's are sent
// instead, in the words CUPS reads, since the pages are laid out for those. A job asks for
// nothing the user did not choose beyond those.
//
// The resolution is the driver's. When the user chose none, the job asks for none and the
// pages are laid out at the resolution the driver prints at by default. A resolution the user
// chose is taken only when the queue's driver offers it, otherwise the driver's default is asked
// for in its place, since a page laid out at a resolution the driver does not print at loses its
// one-dot lines. The job asks in the form the driver reads: a PPD driver its "Resolution"
// choice, by the PPD's own name for it, since CUPS hands "printer-resolution" to a PPD driver's
// filters untranslated and they print at their default. A resolution finer one way than the
// other is asked for as written and laid out at the coarser of the two, where a line one pixel
// wide is still a dot wide both ways. When the queue cannot say what it offers, the user's choice
// is taken as written.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gmh::qt {

// The system's default printer as the print system gave it at one moment: its name ("queue" or
// "queue/instance") and its default options, its queue's defaults with the user's own over them.
struct DefaultPrinter {
    std::string name;
    std::map<std::string, std::string> options;
};

// What a printer's default options ask of the sheet: the size ("PageSize", else "media", else
// the "media-size" of "media-col", as CUPS reads them) and the way up ("landscape", else
// "orientation-requested"). What they do not say, or say in words not known here, is left open.
struct PrinterSheet {
    std::optional<QPageSize> size;
    std::optional<QPageLayout::Orientation> orientation;
};
PrinterSheet SheetFromPrinterOptions(const std::map<std::string, std::string>& options);

// The size a media name gives, in every form a printer's options name one (see PrinterOptions.cpp):
// a PPD's or Qt's name ("A4", "Letter"), a PPD's size in points ("w288h432"), a size of the
// user's own ("Custom.200x300mm"; in, cm, mm or pt, points when no unit is written) and IPP's
// self-describing names ("na_index-4x6_4x6in", "iso_a4_210x297mm"). A size no PDF page can have
// (under 3 or over 14400 points either way) is no size. None for words not known here.
std::optional<QPageSize> SizeFromMediaName(const std::string& name);

// Whether two sizes are the same sheet as a printer prints them: alike to within two points either
// way. A size of the user's own loses up to a point and a little on its way to a driver (CUPS
// carries it in hundredths of a millimetre and hands a PPD driver whole points).
bool SameSheet(const QPageSize& a, const QPageSize& b);

// The resolution, in pixels per inch, that a printer's default options ask for: "Resolution"
// (as `lpoptions -o Resolution=600dpi` sets it), else "printer-resolution", in the forms CUPS
// writes ("300dpi", "600x600dpi", "118dpcm"); of a resolution that differs across and down,
// the coarser. None when they ask for none, or for one in words not known here or outside 72
// to 9600 dots per inch.
std::optional<int> ResolutionFromPrinterOptions(const std::map<std::string, std::string>& options);

// The pixels per inch a resolution written in one of those forms gives; none as above.
std::optional<int> ResolutionFromText(const std::string& text);

// The resolutions a queue's driver offers and the option it reads them from: a PPD driver's
// "Resolution" choices by their PPD names ("300dpi"), or an IPP printer's "printer-resolution"
// values ("600dpi", "1200x600dpi"). Only choices whose names say a resolution are listed; a
// driver that offers none prints at its default alone. The default is the one it prints at when
// a job asks for none (a PPD's "*DefaultResolution", an IPP printer's
// "printer-resolution-default"), when it names one.
struct DriverResolutions {
    std::string option;
    std::vector<std::string> choices;
    std::optional<std::string> defaultChoice;
};

// The "Resolution" choices a PPD file's text offers, in its order, and its default. A PPD
// without the option offers none.
DriverResolutions ResolutionsFromPpd(std::string_view ppd);

// The strips a PPD driver leaves unprinted on a sheet of the user's own size, its
// "*HWMargins" (given in points, left, bottom, right, top), in millimetres; none when the PPD
// does not give them, or gives them in words not known here.
std::optional<QMarginsF> CustomSizeStripsFromPpd(std::string_view ppd);

// The resolution pages are laid out at, and how the job asks the driver for it: an option's
// name and value, none where the driver is not asked.
struct PrintResolution {
    int dpi = 0;
    std::optional<std::pair<std::string, std::string>> request;
};

// The resolution to print at, from the printer's options and what its driver offers (none when
// the queue could not be asked), and `queueDefault`, the queue's own default resolution (600 when
// it names none):
// - the user chose none: the driver's default, else `queueDefault`, and the driver is not asked;
// - the user's choice the driver offers, or any when it is not known what the driver offers:
//   that choice, asked for by the driver's name for it;
// - a choice the driver does not offer, or in words not known here: the driver's default, asked
//   for by its own name, so that the user's cannot stand in for it; `queueDefault` when the
//   driver names no default.
// A choice is offered when it names the same dots across and down as one of the driver's
// ("600x600dpi" is "600dpi").
PrintResolution ResolutionToPrintAt(const std::map<std::string, std::string>& options,
                                    const std::optional<DriverResolutions>& driver, int queueDefault);

// What the program itself asks of a job: the sheet's size, its way up, gray tones, and the
// resolution the pages are laid out at.
struct JobChoices {
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool grayscale = false;
    std::optional<std::pair<std::string, std::string>> resolution;
};

// The options a job is handed to the printer with: the program's own first, then every one of
// the printer's options that does not speak of the same. The program's are the paper's size, in
// one option and one word: in the user's own words when they name the sheet the pages are laid
// out on (SameSheet), as `lp` would pass them, else by the size's name (a PPD's name in points,
// "w288h432", which CUPS reads only from a queue whose PPD lists that very name, goes as the same
// size of the user's own, "Custom.288x432", which CUPS matches to a size the queue lists or prints
// as the user's own); as "media", in the place
// of the size the user's "media" names and beside what else it names (a tray, a type:
// "A4,Tray2"), or, when the user named the sheet by "media-col", that collection as the user
// wrote it (tray and type inside it), and then no "media" beside it; the way the pages lie as
// "orientation-requested", 3 upright or 4 turned, on every job, since a queue's default way may
// be either; gray tones when asked; and the resolution request, when there is one, in the
// driver's form.
std::vector<std::pair<std::string, std::string>> JobOptions(const DefaultPrinter& printer, const JobChoices& ours);

} // namespace gmh::qt
