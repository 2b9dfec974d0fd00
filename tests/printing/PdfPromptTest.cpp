// With no printer, the PDF prompt offers the name of what is printed, as a file may be named, in
// the folder the last PDF of the run went to, else in the document's own.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/FileDialogs.h"
#include "platform/qt/PrintOutput.h"
#include "support/PrinterStandIn.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

// Opens real print outputs against a scripted file dialog and checks the request the prompt
// received. The print helper queues an answer, opens an output, finishes it if one came back and
// hands back the latest request. The folder of the last PDF outlives a single output, so it is
// forgotten before and after a test; otherwise the order of the tests would decide what is
// offered. Name checks cancel the prompt, as the offer is made before the answer.
class PdfPrompt : public ::testing::Test {
protected:
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope{noPrinter};
    ScriptedFileDialogs files;
    FileDialogsScope filesScope{files};
    TempDir documentFolder;

    void SetUp() override { qt::ForgetPdfChoices(); }
    void TearDown() override { qt::ForgetPdfChoices(); }

    // Prints an empty document named `name` from the document folder to the file `answer` (none:
    // the prompt is cancelled); the request the prompt was opened with.
    FileDialogRequest print(const std::string& name, std::optional<fs::path> answer = std::nullopt)
    {
        // Queued first, because the prompt is answered inside OpenPrintOutput.
        files.answerSave(answer);
        std::unique_ptr<qt::PrintOutput> out =
            qt::OpenPrintOutput(qt::DefaultPaper(), false, {name, documentFolder.path()});
        if (out)
            out->finish();
        EXPECT_EQ(out != nullptr, answer.has_value());
        return files.requests().empty() ? FileDialogRequest{} : files.requests().back();
    }
};

struct OfferedName {
    const char* why;
    std::string document;
    std::string offered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OfferedName.
void PrintTo(const OfferedName& c, std::ostream* os) { *os << c.why; }

class PdfNames : public PdfPrompt, public ::testing::WithParamInterface<OfferedName> {};

TEST_P(PdfNames, AreTheDocumentsAsAFileMayBeNamed)
{
    const FileDialogRequest asked = print(GetParam().document);
    EXPECT_EQ(asked.title, "Print to PDF File");
    EXPECT_EQ(asked.initialName, GetParam().offered);
}

// For "../../etc/passwd" the slashes become underscores, giving ".._.._etc_passwd"; the leading
// dots then go, leaving "_.._etc_passwd" before the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, PdfNames,
    ::testing::Values(OfferedName{"AChart", "Roses", "Roses.pdf"},
                      OfferedName{"AKey", "Roses Color Key", "Roses Color Key.pdf"},
                      OfferedName{"BeyondAscii", "Bl\u00fcmchen", "Bl\u00fcmchen.pdf"},
                      OfferedName{"ASlashMakesNoPath", "Anchor/Coats Floss List", "Anchor_Coats Floss List.pdf"},
                      OfferedName{"NoWayUp", "../../etc/passwd", "_.._etc_passwd.pdf"},
                      OfferedName{"NoControlCharacters", "Tab\there\nand there", "Tab_here_and there.pdf"},
                      OfferedName{"NotHidden", " .profile ", "profile.pdf"},
                      OfferedName{"NothingLeft", "..", "Gridmoor Home.pdf"}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(PdfPrompt, ALongNameIsCutAtAWholeCharacterToWhatAFileNameHolds)
{
    std::string name;
    for (int i = 0; i < 200; ++i)
        name += "\u00e9"; // two bytes each
    const std::string offered = print(name).initialName;
    // The extension leaves 251 of 255 bytes; 125 two-byte characters fill 250, so the name comes
    // to 254.
    ASSERT_LE(offered.size(), 255u);
    EXPECT_GE(offered.size(), 254u);
    EXPECT_EQ(offered.substr(offered.size() - 4), ".pdf");
    // Half a character would decode to a replacement character and not survive the round trip.
    EXPECT_EQ(QString::fromUtf8(offered).toStdString(), offered) << "no character cut in half";
}

TEST_F(PdfPrompt, IsOfferedWhereTheLastPdfWentWhileThatFolderIsThere)
{
    EXPECT_EQ(print("Roses").folder, documentFolder.path()) << "no PDF yet in this run: the document's folder";

    const TempDir elsewhere;
    print("Roses", elsewhere.path() / "roses.pdf");
    ASSERT_TRUE(fs::exists(elsewhere.path() / "roses.pdf"));
    EXPECT_EQ(print("Tulips").folder, elsewhere.path()) << "where the last PDF went";
    EXPECT_EQ(print("Tulips").folder, elsewhere.path()) << "a cancelled prompt changes nothing";

    fs::remove_all(elsewhere.path());
    EXPECT_EQ(print("Tulips").folder, documentFolder.path()) << "that folder is gone";
}

} // namespace
} // namespace gmh::test
