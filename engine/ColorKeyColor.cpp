/*
 * Blanks the text fields of a new color; the other members keep their declared defaults.
 */
#include "engine/ColorKeyColor.h"

#include "platform/FixedText.h"

namespace gmh {

ColorKeyColor::ColorKeyColor()
{
    BlankFixedFields({company, number, longName, shortName, equivalent});
}

} // namespace gmh
