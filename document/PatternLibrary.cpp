#include "document/PatternLibrary.h"

namespace gmh {

std::array<PatternRecord, kLibraryPatternCapacity> LibraryPatterns{};
int32_t iLibraryPatternCount = -1;
std::string sPatternLibraryFile;
std::string sPatternLibraryName;

} // namespace gmh
