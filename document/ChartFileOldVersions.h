#pragma once
// The headers of chart files before 5050 and their converters into the current header.
//
// Versions 5000 (220 bytes), 5010 and 5020 (529), 5030 (949), 5040 and 5041 (1511) each keep
// their own header; every other version keeps the current one. A converter writes the fields
// it knows into a header that `InitHeaderDefaults` has already filled and leaves every other
// field as the defaults set it. The converters work on the current header's file image (its
// packed 1527 bytes), field by field at the offsets of both layouts, so that they name each
// field by where it lies, as the layouts do.
//
// Old headers store the printed line width and the fourth print extra as a width code: -1
// means 50, -2 means 25, any other code k means (k + 1) x 100. Values that would overflow a
// Long (only a damaged file holds them) are held at the Long's limits.
#include <cstdint>
#include <span>
#include <string>

#include "document/ChartFileFormat.h"
#include "document/ChartHeader.h"

namespace gmh {

// What the converters take from outside the file: the view of the chart window being filled
// (its grid style and heavy-line step become the header's) and the program's text font
// (the print font of every old header).
struct HeaderConversionContext {
    int32_t gridStyle = 0;
    int32_t countEvery = 10;
    std::string textFont; // single-byte text
};

int32_t DecodeWidthCode(int32_t code);

// `old` is the stored header of the version, exactly its size.
void ConvertHeader5000(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);
void ConvertHeader5010(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);
void ConvertHeader5020(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);
void ConvertHeader5030(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);
void ConvertHeader5040(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);
void ConvertHeader5041(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& context);

// Reads the header of a file in its form: the current one over `base`, an older one converted
// into `base`. The caller has checked that the header's bytes remain.
ChartHeader ReadHeaderOfVersion(ByteReader& in, chartfile::HeaderForm form, const ChartHeader& base,
                                const HeaderConversionContext& context);

} // namespace gmh
