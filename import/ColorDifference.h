#pragma once
// CIELAB (D65, sRGB) and the CIEDE2000 difference, for judging colors as the eye sees them.
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace gmh::imports {

struct Lab {
    double L, a, b;
};

inline double Linear(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline Lab ToLab(double r, double g, double b)
{
    const double R = Linear(r), G = Linear(g), B = Linear(b);
    const double X = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double Y = (0.2126729 * R + 0.7151522 * G + 0.0721750 * B) / 1.0;
    const double Z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(X), fy = f(Y), fz = f(Z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

inline double Deg(double rad) { return rad * 180.0 / std::numbers::pi; }
inline double Rad(double deg) { return deg * std::numbers::pi / 180.0; }

inline double Ciede2000(const Lab& p, const Lab& q)
{
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Rad(dh / 2.0));
    const double Lm = (p.L + q.L) / 2.0, Cm = (cp1 + cp2) / 2.0;
    double hm = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm /= 2.0;
        else
            hm = h1 + h2 < 360 ? (hm + 360) / 2.0 : (hm - 360) / 2.0;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
                     0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The K items nearest by `distance2` (an item's index to its squared distance), by rising
// distance, the first listed on a tie; all of them when there are fewer.
template <size_t K>
struct NearestFew {
    std::array<size_t, K> index{};
    size_t count = 0;
    std::span<const size_t> indexes() const { return {index.data(), count}; }
};

template <size_t K, class Distance2>
NearestFew<K> FindNearestFew(size_t items, Distance2 distance2)
{
    NearestFew<K> few;
    std::array<double, K> near{};
    for (size_t i = 0; i < items; ++i) {
        const double d = distance2(i);
        if (few.count == K && d >= near[K - 1])
            continue;
        size_t j = few.count < K ? few.count++ : K - 1;
        for (; j > 0 && near[j - 1] > d; --j) {
            near[j] = near[j - 1];
            few.index[j] = few.index[j - 1];
        }
        near[j] = d;
        few.index[j] = i;
    }
    return few;
}

// Of the candidates (indexes into `colors`), the one that looks nearest to p (the least CIEDE2000
// difference), the first on a tie; 0 when there is none.
inline size_t LooksNearestOf(const Lab& p, std::span<const Lab> colors, std::span<const size_t> candidates)
{
    if (candidates.empty())
        return 0;
    size_t best = candidates[0];
    double bestD = Ciede2000(p, colors[best]);
    for (size_t k = 1; k < candidates.size(); ++k)
        if (const double d = Ciede2000(p, colors[candidates[k]]); d < bestD) {
            bestD = d;
            best = candidates[k];
        }
    return best;
}

// The index of the color that looks nearest to p, the first on a tie; 0 for an empty list. Only
// the few nearest in plain CIELAB distance are weighed by the full formula: they always hold the
// answer in practice, and a thread table has hundreds of colors.
inline size_t LooksNearest(const Lab& p, std::span<const Lab> colors)
{
    const NearestFew<12> few = FindNearestFew<12>(colors.size(), [&](size_t i) {
        const Lab& c = colors[i];
        return (p.L - c.L) * (p.L - c.L) + (p.a - c.a) * (p.a - c.a) + (p.b - c.b) * (p.b - c.b);
    });
    return LooksNearestOf(p, colors, few.indexes());
}

} // namespace gmh::imports
