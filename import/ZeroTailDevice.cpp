#include "import/ZeroTailDevice.h"

#include <algorithm>

namespace gmh::imports {

ZeroTailDevice::ZeroTailDevice(QIODevice& inner, qint64 tail) : inner_(inner), tail_(tail)
{
    // Unbuffered, so that pos() is where the next byte is read from (as QBuffer does it).
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ZeroTailDevice::readData(char* data, qint64 maxSize)
{
    // One read may take the last bytes and the first zeros: a reader asking for a whole run at
    // once takes a short answer as the end of its data.
    const qint64 at = pos();
    const qint64 innerSize = inner_.size();
    qint64 got = 0;
    if (at < innerSize) {
        if (!inner_.seek(at))
            return -1;
        got = inner_.read(data, std::min(maxSize, innerSize - at));
        if (got < 0 || at + got < innerSize)
            return got;
    }
    const qint64 zeros = std::clamp(size() - at - got, qint64{0}, maxSize - got);
    std::fill_n(data + got, zeros, '\0');
    return got + zeros;
}

} // namespace gmh::imports
