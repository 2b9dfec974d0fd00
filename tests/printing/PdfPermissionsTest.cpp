// A printed PDF is the user's file, as a saved chart is: a new one is readable by others, a
// replaced one keeps the permissions it had. Printed through the document's real output, as the
// chart and the color key print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ios>
#include <optional>

#include "PrintFixture.h"
#include "platform/FileDialogs.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

struct PermissionCase {
    const char* name;
    std::optional<fs::perms> before; // the file the PDF replaces; none for a new file
    fs::perms after;
};

class PdfPermissions : public ::testing::TestWithParam<PermissionCase> {
protected:
    TempDir folder;
    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    ScriptedFileDialogs dialogs;
    FileDialogsScope dialogsScope{dialogs};
    NoPrinter noPrinter;
    qt::PrintSystemScope printerScope{noPrinter};
    printing::PageOutputs real;
    printing::PageOutputsScope realScope{real};
};

constexpr fs::perms kUsual =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kGroupOnly = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

TEST_P(PdfPermissions, APrintedPdfHasTheUsualPermissionsOrKeepsThoseItReplaced)
{
    const fs::path pdf = folder / "chart.pdf";
    if (const auto before = GetParam().before) {
        std::ofstream(pdf) << "an older print";
        fs::permissions(pdf, *before);
    }
    dialogs.answerSave(pdf);
    printing::PrintDocument document{LetterAt600()};
    document.setPreview(false);
    ASSERT_TRUE(document.StartDoc());
    document.Text("Page 1");
    document.EndDoc();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    ASSERT_GT(fs::file_size(pdf), 100u);
    const fs::perms mode = fs::status(pdf).permissions() & fs::perms::mask;
    EXPECT_EQ(mode, GetParam().after) << "mode " << std::oct << static_cast<unsigned>(mode);
}

INSTANTIATE_TEST_SUITE_P(Files, PdfPermissions,
                         ::testing::Values(PermissionCase{"New", std::nullopt, kUsual},
                                           PermissionCase{"Replaced", kGroupOnly, kGroupOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
