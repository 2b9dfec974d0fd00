#include "platform/BasicNumerics.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gmh {

namespace {

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return std::isnan(x) ? 0.0 : x;
    const double fl = std::floor(x);
    const double diff = x - fl;
    if (diff < 0.5)
        return fl;
    if (diff > 0.5)
        return fl + 1.0;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

template <typename T>
T saturate(double r)
{
    if (r >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(r);
}

} // namespace

int32_t CLngAnyValue(double x) { return saturate<int32_t>(roundHalfEven(x)); }

int16_t CInt(double x) { return saturate<int16_t>(roundHalfEven(x)); }

double Val(std::string_view text)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    skipBlanks();
    if (i + 1 < text.size() && text[i] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base) {
            i += 2;
            int64_t v = 0;
            bool any = false;
            while (i < text.size() && v <= 0xFFFFFFFFLL) {
                const int c = std::toupper(static_cast<unsigned char>(text[i]));
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0 || d >= base)
                    break;
                v = v * base + d;
                any = true;
                ++i;
            }
            return any ? static_cast<double>(v) : 0.0;
        }
    }
    std::string num;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        num += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        num += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        num += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            num += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exp += text[j++];
        bool expDigits = false;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    const double v = std::strtod(num.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::string NumberText(int64_t n)
{
    return (n >= 0 ? " " : "") + std::to_string(n);
}

std::string NumberText(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", x);
    std::string s = buf;
    return (x >= 0 ? " " : "") + s;
}

std::string FormatZeroPadded(int64_t n, int digits)
{
    // The magnitude in unsigned arithmetic: the most negative number has no positive twin.
    const uint64_t magnitude = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    std::string d = std::to_string(magnitude);
    if (static_cast<int>(d.size()) < digits)
        d.insert(0, static_cast<size_t>(digits) - d.size(), '0');
    return (n < 0 ? "-" : "") + d;
}

std::string FormatFixed(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = roundHalfEven(x * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    if (s.rfind("-", 0) == 0 && std::strtod(s.c_str(), nullptr) == 0.0)
        s.erase(0, 1);
    return s;
}

std::string FormatOptionalDigits(int64_t n)
{
    return n == 0 ? std::string() : FormatZeroPadded(n, 1);
}

std::string FormatOptionalDecimals(double x, int decimals)
{
    std::string s = FormatFixed(x, decimals);
    const size_t point = s.find('.');
    if (point == std::string::npos)
        return s + ".";
    while (s.size() > point + 1 && s.back() == '0')
        s.pop_back();
    const bool negative = s.front() == '-';
    const size_t first = negative ? 1 : 0;
    if (s.compare(first, 2, "0.") == 0)
        s.erase(first, 1);
    return s;
}

} // namespace gmh
