/*
 * Reads both flosses of an entry at once and hands them out over successive Next calls, steered by
 * the caller's flag; the key itself holds the place in the sort order, so nothing else may step
 * through it during the walk.
 */
#include "printing/KeyRowCursor.h"

#include "printing/KeyPrintJob.h"

namespace gmh::printing {

KeyRowCursor::KeyRowCursor(CColorKey& key, bool symbols) : key_(key), symbols_(symbols)
{
    int32_t position = -1;
    if (symbols_)
        key_.SymbolPosn(position);
    else
        key_.LinePosn(position);
}

bool KeyRowCursor::Next(int32_t& secondFloss)
{
    if (secondFloss == 1) {
        // Without a second color the flag drops to 0 and the same call goes on to the next entry.
        if (second_.red >= 0)
            current_ = second_;
        else
            secondFloss = 0;
    }
    if (secondFloss != 0)
        return true;
    entry_ = symbols_ ? key_.NextSymbolSort() : key_.NextLineSort();
    if (entry_ < 0)
        return false;
    current_ = symbols_ ? key_.GetSymbolFloss(entry_) : key_.GetLineFloss(entry_);
    if (current_.red < 0)
        current_ = NoColorFloss();
    second_ = symbols_ ? key_.GetSymbolFloss2(entry_) : key_.GetLineFloss2(entry_);
    if (symbols_)
        symbol_ = key_.GetKeySymbol(entry_);
    return true;
}

} // namespace gmh::printing
