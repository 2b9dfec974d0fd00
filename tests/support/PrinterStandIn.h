#pragma once
// Stand-ins for the print system, so that no test reaches a real printer: one that finds no
// printer (prints go to a PDF file the file dialog names), and a default printer whose options
// and driver a test sets and changes, which counts how often it is read, keeps a copy of every
// job it takes with the options it carries, or refuses them all with a reason, as CUPS refuses
// jobs for a printer that does not accept any, or is found no more, as when its server stops.
#include <QPageLayout>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/PrintOutput.h"
#include "support/TempDir.h"

namespace gmh::test {

class NoPrinter : public qt::PrintSystem {
public:
    std::optional<qt::PrinterReading> readDefaultPrinter() const override { return std::nullopt; }
    std::string noPrinterReason() const override { return "No default destination."; }
};

class StandInPrinter : public qt::PrintSystem {
public:
    // A job as the printer took it: its name, the paper it was laid out on, the options it
    // carries and a copy of its PDF.
    struct Job {
        std::string title;
        qt::PaperSetup paper;
        std::vector<std::pair<std::string, std::string>> options;
        std::filesystem::path pdf;
    };

    std::string name = "Desk";
    // The default options as `lpoptions` leaves them; a test changes them between prints.
    std::map<std::string, std::string> options;
    // The paper the printer has when its options name none: A4, upright, at its queue's
    // default resolution of 600 pixels per inch, with a desktop printer's margins. A resolution
    // in the options is laid over it by the program, as over a real queue's.
    qt::PaperSetup ownPaper{QPageSize(QPageSize::A4), 600, QPageLayout::Portrait,
                            QMarginsF(qt::kDesktopPrinterMarginMm, qt::kDesktopPrinterMarginMm,
                                      qt::kDesktopPrinterMarginMm, qt::kDesktopPrinterMarginMm)};
    // The resolutions its driver offers; by default the queue cannot say.
    std::optional<qt::DriverResolutions> driver;
    // When set, every job is refused with this reason.
    std::optional<std::string> refusal;
    // When set, the printer cannot be reached, for this reason, from the reading counted
    // `unreachableFrom` on (1 the first): such a reading finds none.
    std::optional<std::string> unreachable;
    int unreachableFrom = 1;
    mutable std::vector<Job> jobs;
    // How often the printer was read.
    mutable int readings = 0;

    std::optional<qt::PrinterReading> readDefaultPrinter() const override
    {
        ++readings;
        if (unreachable && readings >= unreachableFrom)
            return std::nullopt;
        const qt::PrinterSheet asked = qt::SheetFromPrinterOptions(options);
        qt::PaperSetup paper = ownPaper;
        paper.size = asked.size.value_or(ownPaper.size);
        paper.orientation = asked.orientation.value_or(ownPaper.orientation);
        return qt::PrinterReading{qt::DefaultPrinter{name, options}, paper, driver};
    }
    std::string noPrinterReason() const override { return unreachable.value_or(""); }
    std::optional<std::string> submit(const qt::DefaultPrinter&, const std::filesystem::path& pdf,
                                      const std::string& title, const qt::PaperSetup& paper,
                                      const std::vector<std::pair<std::string, std::string>>& options) const override
    {
        if (refusal)
            return refusal;
        const std::filesystem::path copy = spool_ / ("job" + std::to_string(jobs.size() + 1) + ".pdf");
        std::filesystem::copy_file(pdf, copy);
        jobs.push_back({title, paper, options, copy});
        return std::nullopt;
    }

private:
    TempDir spool_;
};

} // namespace gmh::test
