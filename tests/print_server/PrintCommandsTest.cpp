// The File menu's print commands through a private cupsd (PrivateCupsd), in a whole main frame,
// with the PDF printer's queue as the user's default: File › Print Preview reads the printer once,
// as its preview begins (one fetch of its PPD, and what libcups asks of the printer and its queue
// once each); and a printer whose server goes away while the Print Chart dialog is open is
// reported when Print is pressed, with nothing printed and no PDF asked for in its place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "engine/Engine.h"
#include "frame/FrameFixture.h"
#include "platform/FileDialogs.h"
#include "print_server/PrivateCupsd.h"
#include "printing/PrintPreview.h"

namespace gmh::test {
namespace {

class PrintCommandsThroughAPrintServer : public WithPrivateCupsd<PrivateCupsd, FrameFixture> {
public:
    static void SetUpTestSuite()
    {
        WithPrivateCupsd::SetUpTestSuite();
        if (shared_)
            shared_->addQueue("Pdf", kPdfPrinterPpd);
    }

protected:
    void SetUp() override
    {
        SetUserOptions("Pdf", "");
        WithPrivateCupsd::SetUp();
        if (!mayGoOn())
            return;
        printing::UnloadPrintPreview();
        chartwindow::ChartWindow* w = open();
        ASSERT_NE(w, nullptr);
        for (int32_t col = 2; col < 12; ++col)
            pbSetSymbolArray(w->GMGraph().GraphHandle(), col, 3, SymbolCell{1, {1, 0, 0, 0}});
    }
    void TearDown() override
    {
        if (!frame_)
            return;
        printing::UnloadPrintPreview();
        FrameFixture::TearDown();
    }

    // Acts on the next modal window once it shows, after the timer's own call has returned.
    void whenShown(std::function<void(QWidget&)> act)
    {
        auto* timer = new QTimer(frame_.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || !shown->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            QTimer::singleShot(0, shown, [shown, act] { act(*shown); });
        });
        timer->start();
    }
    // The access log's lines, once the server has written what it was asked.
    static std::size_t SettledLog()
    {
        std::size_t lines = shared_->accessLog().size();
        for (int tries = 0; tries < 20; ++tries) {
            QThread::msleep(100);
            const std::size_t now = shared_->accessLog().size();
            if (now == lines)
                break;
            lines = now;
        }
        return lines;
    }

    ScriptedFileDialogs dialogs_;
    FileDialogsScope dialogsScope_{dialogs_};
};

// On a remote print server every reading is a round trip, and a large driver's PPD with it.
TEST_F(PrintCommandsThroughAPrintServer, PrintPreviewReadsThePrinterOnce)
{
    const std::size_t before = SettledLog();
    bool previewed = false;
    whenShown([&previewed](QWidget& shown) {
        previewed = &shown == &printing::ThePrintPreview();
        shown.findChild<QPushButton*>("Close")->click();
    });
    press("ToolPrintPreview");
    ASSERT_TRUE(previewed) << prompt_.lastText();
    SettledLog();
    const Requests requests = shared_->requestsSince(before, "Pdf");
    EXPECT_EQ(requests.ppds, 1) << "PPD fetches, of\n" << requests.asked;
    // libcups asks once for the printer and its options, once for what its queue offers.
    EXPECT_LE(requests.attributes, 2) << "Get-Printer-Attributes, of\n" << requests.asked;
}

// The server's socket named afresh: a print server that is not there.
class ServerGone {
public:
    explicit ServerGone(const std::filesystem::path& nowhere) : env_(std::in_place, "CUPS_SERVER", nowhere.string())
    {
        cupsSetServer(nullptr);
    }
    ~ServerGone()
    {
        env_.reset();
        cupsSetServer(nullptr);
    }
    ServerGone(const ServerGone&) = delete;
    ServerGone& operator=(const ServerGone&) = delete;

private:
    std::optional<ScopedEnv> env_;
};

// The dialog laid the chart out for the printer: a PDF in its place would keep that layout.
TEST_F(PrintCommandsThroughAPrintServer, APrinterWhoseServerWentAwayIsReportedAndNothingIsPrinted)
{
    std::unique_ptr<ServerGone> gone;
    whenShown([&gone, this](QWidget& dialog) {
        gone = std::make_unique<ServerGone>(shared_->folder() / "gone.sock");
        dialog.findChild<QPushButton*>("OK")->click();
    });
    press("ToolPrintGraph");
    ASSERT_NE(gone, nullptr) << "the Print Chart dialog showed";
    gone.reset();
    EXPECT_TRUE(dialogs_.requests().empty()) << "no PDF is asked for in the printer's place";
    ASSERT_EQ(prompt_.asked().size(), 1u) << prompt_.lastText();
    EXPECT_EQ(prompt_.asked()[0].title, "Print Chart-");
    const std::string told = prompt_.lastText();
    EXPECT_EQ(told.rfind("printer error\nThe printer Pdf can no longer be reached: ", 0), 0u) << told;
    EXPECT_NE(told.find("does not answer"), std::string::npos) << told;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Pdf", 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 0) << "no job reached the queue";
}

} // namespace
} // namespace gmh::test
