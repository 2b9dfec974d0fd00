#include "document/FlossEntry.h"

#include <cstring>

namespace gmh {

FlossEntry::FlossEntry()
{
    std::memset(Company, ' ', sizeof Company);
    std::memset(Number, ' ', sizeof Number);
    std::memset(LongName, ' ', sizeof LongName);
    std::memset(ShortName, ' ', sizeof ShortName);
    std::memset(DMCEquiv, ' ', sizeof DMCEquiv);
}

FlossEntry ReadFlossEntry(ByteReader& in)
{
    FlossEntry e;
    in.bytes(e.Company);
    in.bytes(e.Number);
    in.bytes(e.LongName);
    in.bytes(e.ShortName);
    for (int16_t& r : e.Reserved)
        r = in.i16();
    e.Red = in.i16();
    e.Green = in.i16();
    e.Blue = in.i16();
    in.bytes(e.DMCEquiv);
    e.Family = in.i16();
    e.Item = in.i16();
    return e;
}

void WriteFlossEntry(ByteWriter& out, const FlossEntry& e)
{
    out.bytes(e.Company);
    out.bytes(e.Number);
    out.bytes(e.LongName);
    out.bytes(e.ShortName);
    for (int16_t r : e.Reserved)
        out.i16(r);
    out.i16(e.Red);
    out.i16(e.Green);
    out.i16(e.Blue);
    out.bytes(e.DMCEquiv);
    out.i16(e.Family);
    out.i16(e.Item);
}

} // namespace gmh
