/*
 * Blanks the text fields of new records, whose numbers stay zero.
 */
#include "document/ElementRecords.h"

#include "platform/FixedText.h"

namespace gmh {

PatternRecord::PatternRecord() { BlankFixedFields({name}); }

AnnotateRecord::AnnotateRecord() { BlankFixedFields({fontName, text}); }

} // namespace gmh
