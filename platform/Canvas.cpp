/*
 * Default forms of the batch calls, each broken down into the single-shape virtuals in the order
 * given, plus the numbering of figures that drawFigures looks up.
 */
#include "platform/Canvas.h"

namespace gmh {

int Canvas::prepareFigure(const LineFigure& figure)
{
    // The count before insertion is the new number, matching the slot pushed below. Map nodes
    // never move, so the stored key pointers survive later insertions.
    const auto [it, added] = figureNumbers_.try_emplace(figure, static_cast<int>(figures_.size()));
    if (added)
        figures_.push_back(&it->first);
    return it->second;
}

void Canvas::drawLines(std::span<const CanvasLine> lines)
{
    for (const CanvasLine& l : lines)
        drawLine(l.x1, l.y1, l.x2, l.y2);
}

void Canvas::fillBoxes(std::span<const CanvasLine> boxes, Rgb color)
{
    for (const CanvasLine& b : boxes)
        fillBox(b.x1, b.y1, b.x2, b.y2, color);
}

void Canvas::drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours)
{
    for (const FigurePlace& place : places) {
        const LineFigure& f = preparedFigure(place.figure);
        for (size_t i = 0; i < f.layers.size(); ++i) {
            // With three colours and firstColour 2, layer 0 takes colours[2] and layer 1 falls to
            // black.
            const size_t c = size_t{place.firstColour} + i;
            setPen(c < colours.size() ? colours[c] : kBlack, f.penWidth, PenStyle::Solid);
            for (const CanvasLine& l : f.layers[i])
                drawLine(l.x1 + place.x, l.y1 + place.y, l.x2 + place.x, l.y2 + place.y);
        }
    }
}

} // namespace gmh
