#pragma once
// The chart elements the chart object keeps itself: special stitches (French knots, whose record
// `SpecialRecord` lives beside the engine's records because the engine reads them for the used
// size), named patterns, and three kinds that older chart files carry (stitches, deleted-grid
// entries, annotations). Older files' kinds are read and dropped; their stores stay empty and
// nothing depends on their contents.
#include <cstddef>
#include <cstdint>

#include "engine/ElementRecords.h"

namespace gmh {

// A named rectangle of the chart (inclusive corners). Font libraries name their glyphs by their
// character, the space glyph "sp".
struct PatternRecord {
    uint8_t name[100];
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    PatternRecord();
    friend bool operator==(const PatternRecord&, const PatternRecord&) = default;
};

// A stitch element of older chart files. The meaning of its values is not used anywhere.
struct StitchRecord {
    int32_t value1 = 0;
    int32_t kind = 0;
    int32_t value2 = 0;
    CellPoint start;
    CellPoint end;
    int32_t pair1[2] = {0, 0};
    int32_t pair2[2] = {0, 0};
};

// A deleted-grid entry of older chart files.
struct DelGridRecord {
    int32_t column = 0;
    int32_t row = 0;
    int32_t value = 0;
};

// A text placed on the chart by older chart files.
struct AnnotateRecord {
    float x = 0.0f;            // position in cells, fractional
    float y = 0.0f;
    int32_t bold = 0;          // not 0 = bold (weight 700, else 400)
    int32_t underline = 0;
    int32_t italic = 0;
    int32_t frameFlag = 0;     // 0 = the text gets a frame
    int32_t frameShape = 0;    // 0 box without outline, 1 outlined box, 2 rounded corners, 3 open
    int32_t angle = 0;         // whole degrees
    float size = 0.0f;         // points
    uint8_t fontName[40];
    uint8_t text[256];

    AnnotateRecord();
};

} // namespace gmh
