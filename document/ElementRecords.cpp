#include "document/ElementRecords.h"

#include <cstring>

namespace gmh {

PatternRecord::PatternRecord() { std::memset(name, ' ', sizeof name); }

AnnotateRecord::AnnotateRecord()
{
    std::memset(fontName, ' ', sizeof fontName);
    std::memset(text, ' ', sizeof text);
}

} // namespace gmh
