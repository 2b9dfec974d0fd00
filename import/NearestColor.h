#pragma once
// The nearest of a set of colors in squared RGB distance, found without trying them all: the
// colors are kept sorted by red, and a search walks outward from the query's red until the red
// difference alone is larger than the best distance found. On a tie the color listed first wins.
// T is int32_t for palette colors, float for the moving centres of the palette's refinement.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace gmh::imports {

template <class T>
class NearestColor {
public:
    struct Color {
        T r, g, b;
    };

    explicit NearestColor(const std::vector<Color>& colors) : order_(colors.size())
    {
        for (size_t k = 0; k < colors.size(); ++k)
            order_[k] = static_cast<int>(k);
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return colors[size_t(a)].r < colors[size_t(b)].r; });
        for (int k : order_)
            sorted_.push_back(colors[size_t(k)]);
    }

    // The index (in the list given) of the nearest color; 0 for an empty list.
    int nearest(T r, T g, T b) const
    {
        const auto n = static_cast<std::ptrdiff_t>(sorted_.size());
        const std::ptrdiff_t start =
            std::lower_bound(sorted_.begin(), sorted_.end(), r, [](const Color& c, T v) { return c.r < v; }) -
            sorted_.begin();
        using D = std::conditional_t<std::is_floating_point_v<T>, T, long long>;
        D bestD = std::numeric_limits<D>::max();
        int best = 0;
        const auto visit = [&](std::ptrdiff_t k) {
            const Color& c = sorted_[size_t(k)];
            const D dr = D(c.r) - D(r);
            if (dr * dr > bestD)
                return false;
            const D dg = D(c.g) - D(g), db = D(c.b) - D(b);
            const D d = dr * dr + dg * dg + db * db;
            const int index = order_[size_t(k)];
            if (d < bestD || (d == bestD && index < best)) {
                bestD = d;
                best = index;
            }
            return true;
        };
        for (std::ptrdiff_t up = start, down = start - 1; up < n || down >= 0;) {
            if (up < n && !visit(up++))
                up = n;
            if (down >= 0 && !visit(down--))
                down = -1;
        }
        return best;
    }

private:
    std::vector<int> order_;      // position in sorted_ -> index in the list given
    std::vector<Color> sorted_;
};

} // namespace gmh::imports
