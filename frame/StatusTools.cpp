/*
 * Uses one index for both kStatusTools and iStatusShown, so their orders must agree; entry 0 is
 * pressed whatever its stored flag.
 */
#include "frame/StatusTools.h"

#include "controls/ToolBarControl.h"
#include "settings/Options.h"

namespace gmh::frame {

void MatchStatusTools(controls::ToolBarControl& bars)
{
    for (size_t entry = 0; entry < kStatusTools.size(); ++entry) {
        controls::Tool* tool = bars.Tools().Find(QString::fromLatin1(kStatusTools[entry]));
        if (tool)
            tool->setToolState(entry == 0 || settings::iStatusShown[entry] != 0 ? 1 : 0);
    }
}

} // namespace gmh::frame
