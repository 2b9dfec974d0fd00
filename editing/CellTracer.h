#pragma once
// The steps of tracing one cell (see editing/TraceCell.h), written once for every kind of trace
// state.
#include <array>
#include <initializer_list>

#include "editing/OutlinePieces.h"
#include "editing/StitchParts.h"
#include "editing/TraceCell.h"

namespace gmh::tracing {

// The side a cell was entered through, by entry code (1 to 4).
inline constexpr std::array<Side, 5> kEntrySide = {kLeft, kRight, kLeft, kBottom, kTop};
// The entry code a neighbour across each side gets: it is entered through the side facing us.
inline constexpr std::array<int32_t, 4> kEntryAcross = {kEntryRight, kEntryLeft, kEntryBottom, kEntryTop};
// Neighbour shapes beside which a cell of halves split along the side draws the half edge next
// to its empty half (as bits of the shape numbers).
constexpr unsigned shapes(std::initializer_list<int> list)
{
    unsigned bits = 0;
    for (int s : list)
        bits |= 1u << s;
    return bits;
}
inline constexpr std::array<unsigned, 4> kHalfEdgeNeighbours = {
    shapes({1, 2, 3, 5}), shapes({1, 2, 3, 4, 5}), shapes({1, 2, 3, 6}), shapes({1, 2, 3, 6})};
constexpr bool inShapes(unsigned set, uint8_t shape) { return shape < 32 && ((set >> shape) & 1u) != 0; }

inline constexpr int32_t kColumnStep[4] = {-1, 1, 0, 0};
inline constexpr int32_t kRowStep[4] = {0, 0, -1, 1};

// The trace of one cell over a trace state of any type that offers CellAt, MarkVisited,
// PushCell and segments like TraceState, so that a state whose lookups can be inlined costs no
// virtual calls.
template <class State>
class CellTracer {
public:
    CellTracer(const TraceSettings& settings, const WorkItem& item, State& state)
        : settings_(settings), item_(item), state_(state)
    {
    }

    void run()
    {
        cell_ = state_.CellAt(settings_, item_.column, item_.row);
        state_.MarkVisited(item_.column, item_.row);
        if (item_.entry != kEntryClicked)
            open_[kEntrySide[static_cast<size_t>(item_.entry)]] = false;
        innerPieces();
        for (Side s : kSides)
            if (open_[s])
                side(s);
    }

private:
    void emit(Piece p) { AddPiece(p, item_.column, item_.row, settings_.lineStyle, state_.segments); }

    // Sides that none of the given parts touches are not processed.
    void closeSidesUntouched(unsigned parts)
    {
        for (Side s : kSides) {
            bool touched = false;
            for (int8_t p = 0; p < 4; ++p)
                touched = touched || ((parts >> p) & 1u ? TouchesSide(cell_.shape, p, s) : false);
            if (!touched)
                open_[s] = false;
        }
    }

    void innerPieces()
    {
        switch (cell_.shape) {
        case kShapeDiagHalvesTLBR:
        case kShapeDiagHalvesBLTR:
        case kShapeLeftRight:
        case kShapeTopBottom:
            if (item_.entry == kEntryClicked)
                clickedHalves();
            else
                enteredHalves();
            break;
        case kShapeDiagQuarters:
        case kShapeSquareQuarters:
            if (item_.entry != kEntryClicked)
                enteredQuarters();
            break;
        default: break;
        }
    }

    void dividingLine() { emit(static_cast<Piece>(kDividingLine[cell_.shape])); }

    // Exactly one half is occupied: it was entered through a side it touches.
    void enteredHalves()
    {
        const int8_t occupied = IsOccupied(cell_, 0) ? 0 : 1;
        if (!IsOccupied(cell_, occupied))
            return;
        dividingLine();
        closeSidesUntouched(1u << occupied);
        const Side entrySide = kEntrySide[static_cast<size_t>(item_.entry)];
        const auto& halves = kSideParts[cell_.shape][entrySide];
        if (halves[0] != halves[1]) {
            for (int h = 0; h < 2; ++h)
                if (halves[h] != occupied)
                    emit(kHalfEdge[entrySide][h]);
        }
    }

    // The clicked part counts quarters even after a quarter cell became halves: 0 chooses p1,
    // any other number p2.
    void clickedHalves()
    {
        const int8_t chosen = item_.part == 0 ? 0 : 1;
        if (IsOccupied(cell_, static_cast<int8_t>(1 - chosen)))
            return;
        dividingLine();
        closeSidesUntouched(1u << chosen);
    }

    // The traced parts: those on the entry side and every occupied part joined to them.
    unsigned tracedQuarters() const
    {
        const auto& entryParts = kSideParts[cell_.shape][kEntrySide[static_cast<size_t>(item_.entry)]];
        unsigned traced = 0;
        for (int8_t p : entryParts)
            if (IsOccupied(cell_, p))
                traced |= 1u << p;
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [a, b] : kAdjacentParts) {
                const bool inA = (traced >> a) & 1u, inB = (traced >> b) & 1u;
                if (inA != inB && IsOccupied(cell_, static_cast<int8_t>(inA ? b : a))) {
                    traced |= (1u << a) | (1u << b);
                    grew = true;
                }
            }
        }
        return traced;
    }

    void enteredQuarters()
    {
        const unsigned traced = tracedQuarters();
        const auto& spokes = cell_.shape == kShapeDiagQuarters ? kTriangleSpokes : kQuarterSpokes;
        for (size_t i = 0; i < kAdjacentParts.size(); ++i) {
            const auto [a, b] = kAdjacentParts[i];
            const bool spoke = (((traced >> a) & 1u) && !IsOccupied(cell_, static_cast<int8_t>(b))) ||
                               (((traced >> b) & 1u) && !IsOccupied(cell_, static_cast<int8_t>(a)));
            if (spoke)
                emit(spokes[i]);
        }
        closeSidesUntouched(traced);
    }

    void side(Side s)
    {
        const int32_t column = item_.column + kColumnStep[s];
        const int32_t row = item_.row + kRowStep[s];
        const TracedCell neighbour = state_.CellAt(settings_, column, row);
        const auto& mine = kSideParts[cell_.shape][s];
        const auto& theirs = kSideParts[neighbour.shape][Opposite(s)];
        const bool split = mine[0] != mine[1];
        if (split)
            halfEdgesBesideOwnEmptyParts(s, neighbour, mine, theirs);
        neighbourTest(s, neighbour, mine, theirs, split, WorkItem{column, row, item_.part, kEntryAcross[s]});
    }

    using Halves = std::array<int8_t, 2>;

    void halfEdgesBesideOwnEmptyParts(Side s, const TracedCell& n, const Halves& mine, const Halves& theirs)
    {
        if (cell_.shape == kHalvesSplitAlong[s]) {
            if (IsOccupied(cell_, 0) != IsOccupied(cell_, 1) && inShapes(kHalfEdgeNeighbours[s], n.shape))
                for (int h = 0; h < 2; ++h)
                    if (!IsOccupied(cell_, mine[h]))
                        emit(kHalfEdge[s][h]);
        } else if (cell_.shape == kShapeSquareQuarters) {
            const bool besideSimple = inShapes(shapes({1, 2, 3, 4}), n.shape) || n.shape == kHalvesAlongOneSide[s];
            for (int h = 0; h < 2; ++h) {
                const bool facing = besideSimple || (n.shape == kShapeSquareQuarters && IsOccupied(n, theirs[h]));
                if (facing && !IsOccupied(cell_, mine[h]))
                    emit(kHalfEdge[s][h]);
            }
        }
    }

    void neighbourTest(Side s, const TracedCell& n, const Halves& mine, const Halves& theirs, bool split,
                       const WorkItem& next)
    {
        if (n.shape == kShapeEmpty) {
            if (cell_.shape != kShapeEmpty && !split)
                emit(kEdge[s]);
            else
                for (int h = 0; h < 2; ++h)
                    if (IsOccupied(cell_, mine[h]))
                        emit(kHalfEdge[s][h]);
        } else if (n.shape == kShapeFull) {
            state_.PushCell(next);
        } else if (n.shape == kShapeSquareQuarters) {
            if (IsOccupied(n, theirs[0]) || IsOccupied(n, theirs[1]))
                state_.PushCell(next);
            for (int h = 0; h < 2; ++h) {
                // A quarter cell beside quarters draws nothing more here: its own empty quarters
                // were handled above.
                const bool besideMine = !split || (cell_.shape == kHalvesSplitAlong[s] && IsOccupied(cell_, mine[h]));
                if (besideMine && !IsOccupied(n, theirs[h]))
                    emit(kHalfEdge[s][h]);
            }
        } else if (IsOccupied(n, theirs[0]) || IsOccupied(n, theirs[1])) {
            // Shapes 2 to 6: the neighbour's part on the shared side, or either half of halves
            // split across it.
            state_.PushCell(next);
        } else {
            emit(kEdge[s]);
        }
    }

    const TraceSettings& settings_;
    const WorkItem& item_;
    State& state_;
    TracedCell cell_;
    std::array<bool, 4> open_ = {true, true, true, true};
};


} // namespace gmh::tracing
