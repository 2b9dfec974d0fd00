// The toolbar layout file (GMHome5.Atb) as start-up reads it. A layout read must write out as a
// text that reads as the same layout.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "controls/ToolBarControl.h"
#include "controls/ToolBarLayoutFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::fuzz;
using gmh::controls::LayoutFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > LayoutFile::kMaxBytes)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The control starts from the built-in layout; parsing makes tools for it without changing it.
    static gmh::controls::ToolBarControl control;
    QString written;
    try {
        written = LayoutFile::write(LayoutFile::parse(control, text));
    } catch (const RuntimeError&) {
        return 0;
    }
    QString again;
    try {
        again = LayoutFile::write(LayoutFile::parse(control, written));
    } catch (const RuntimeError&) {
        FuzzCheck(false, "a layout the program wrote cannot be read back");
    }
    FuzzCheck(again == written, "a layout written twice gives other text");
    return 0;
}
