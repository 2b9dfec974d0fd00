#include "engine/ColorKeyColor.h"

#include <cstring>

namespace gmh {

ColorKeyColor::ColorKeyColor()
{
    std::memset(company, ' ', sizeof company);
    std::memset(number, ' ', sizeof number);
    std::memset(longName, ' ', sizeof longName);
    std::memset(shortName, ' ', sizeof shortName);
    std::memset(equivalent, ' ', sizeof equivalent);
}

} // namespace gmh
