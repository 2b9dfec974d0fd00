// Picture files as the import window opens them: the first picture, reduced to at most 256
// colors. The information read of a file and Open must agree: both refuse it, or both take it at
// the same size, which is not empty.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "import/PictureSources.h"

using namespace gmh;
using namespace gmh::fuzz;
using namespace gmh::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        RunFolder();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication a(argc, argv);
        return &a;
    }();
    (void)app;
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    const auto folder = FreshFolder("picture");
    WriteBytes(folder / "input", {data, size});
    PictureInfo info;
    const bool known = ReadPictureInfo((folder / "input").string(), info);
    IndexedImage picture;
    const bool opened = OpenPictureFile((folder / "input").string(), picture);
    FuzzCheck(known == opened, opened ? "a picture opened whose information was refused"
                                      : "a picture refused whose information was read");
    if (!opened)
        return 0;
    FuzzCheck(info.width == picture.width() && info.height == picture.height(),
              "a picture opened at another size than its information gave");
    FuzzCheck(picture.width() > 0 && picture.height() > 0, "an empty picture was opened");
    return 0;
}
