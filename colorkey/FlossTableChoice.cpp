/*
 * Looks up a floss table by its trimmed name and switches the program's current table.
 */
#include "colorkey/FlossTableChoice.h"

#include "colorkey/FlossTables.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh {

int32_t FindFlossTable(const std::string& name)
{
    const std::string wanted = Trim(name);
    for (int32_t i = 0; i <= iFlossTableLast; ++i)
        if (Trim(FixedBytesToString(FlossTables.at(static_cast<size_t>(i)).TableName)) == wanted)
            return i;
    return -1;
}

bool ChooseFlossTable(int32_t index)
{
    iFlossTableCur = index;
    const bool read = ReadFlossTable();
    controls::ToolBusyScope busy;
    // Table 3 gives "TT03". The name comes from iFlossTableCur, not index, because a failed read
    // leaves the earlier table current.
    controls::SetFrameToolState(QString::fromStdString("TT" + FormatZeroPadded(iFlossTableCur, 2)), 1);
    return read;
}

} // namespace gmh
