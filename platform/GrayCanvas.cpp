/*
 * Turns colours into grays for the drawing calls that take whole arrays, copying each array
 * because the caller's is read-only, then forwards them to the target canvas.
 */
#include "platform/GrayCanvas.h"

#include <vector>

namespace gmh {

Rgb GrayOf(Rgb color)
{
    // The weights add up to 32, so a gray stays as it is and white stays 255; pure red gives 255 *
    // 11 / 32 = 87, rounded down.
    const int gray = (RedOf(color) * 11 + GreenOf(color) * 16 + BlueOf(color) * 5) / 32;
    return MakeRgb(gray, gray, gray);
}

void GrayCanvas::drawPixels(int x, int y, int width, int height, std::span<const Rgb> pixels)
{
    std::vector<Rgb> grays(pixels.begin(), pixels.end());
    for (Rgb& pixel : grays)
        pixel = GrayOf(pixel);
    target_.drawPixels(x, y, width, height, grays);
}

void GrayCanvas::drawFigures(std::span<const FigurePlace> places, std::span<const Rgb> colours)
{
    std::vector<FigurePlace> there(places.begin(), places.end());
    for (FigurePlace& place : there) {
        // The target numbers its figures itself, so a figure is prepared there on first use and
        // its number looked up afterwards.
        auto [it, added] = targetFigures_.try_emplace(place.figure, 0);
        if (added)
            it->second = target_.prepareFigure(preparedFigure(place.figure));
        place.figure = it->second;
    }
    std::vector<Rgb> grays(colours.begin(), colours.end());
    for (Rgb& colour : grays)
        colour = GrayOf(colour);
    target_.drawFigures(there, grays);
}

} // namespace gmh
