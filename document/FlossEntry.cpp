#include "document/FlossEntry.h"

#include "platform/FixedText.h"

namespace gmh {

FlossEntry::FlossEntry()
{
    BlankFixedFields({Company, Number, LongName, ShortName, DMCEquiv});
}

namespace {

// The packed fields in file order, for the reader and the writer alike.
template <class E, class V>
void VisitFlossFields(E& e, V& v)
{
    v.bytes(e.Company);
    v.bytes(e.Number);
    v.bytes(e.LongName);
    v.bytes(e.ShortName);
    for (auto& r : e.Reserved)
        v.i16(r);
    v.i16(e.Red);
    v.i16(e.Green);
    v.i16(e.Blue);
    v.bytes(e.DMCEquiv);
    v.i16(e.Family);
    v.i16(e.Item);
}

} // namespace

FlossEntry ReadFlossEntry(ByteReader& in)
{
    FlossEntry e;
    FieldReader r{in};
    VisitFlossFields(e, r);
    return e;
}

void WriteFlossEntry(ByteWriter& out, const FlossEntry& e)
{
    FieldWriter w{out};
    VisitFlossFields(e, w);
}

} // namespace gmh
