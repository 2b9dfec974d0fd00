#include "import/SvgzText.h"

#include <zlib.h>

#include <QByteArray>
#include <array>

namespace gmh::imports {

namespace {

// An inflation in progress, ended whichever way the count ends.
class Inflation {
public:
    Inflation() { ok_ = inflateInit2(&stream_, MAX_WBITS + 16) == Z_OK; }
    ~Inflation()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflation(const Inflation&) = delete;
    Inflation& operator=(const Inflation&) = delete;

    // The bytes `input` inflates to, counted up to a little over `most`; -1 where they fail to
    // inflate. A member that ends starts the next, as Qt's reader takes them.
    qint64 count(QByteArray& input, qint64 most)
    {
        if (!ok_)
            return -1;
        std::array<Bytef, 64 * 1024> out{};
        stream_.next_in = reinterpret_cast<Bytef*>(input.data());
        stream_.avail_in = uInt(input.size());
        qint64 inflated = 0;
        while (inflated <= most) {
            stream_.next_out = out.data();
            stream_.avail_out = uInt(out.size());
            const int result = inflate(&stream_, Z_NO_FLUSH);
            inflated += qint64(out.size() - stream_.avail_out);
            if (result == Z_STREAM_END && stream_.avail_in > 0 && inflateReset(&stream_) == Z_OK)
                continue;
            if (result == Z_STREAM_END || (result == Z_BUF_ERROR && stream_.avail_in == 0))
                return inflated;
            if (result != Z_OK)
                return -1;
        }
        return inflated;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

bool SvgzInflatesBeyond(QIODevice& bytes)
{
    if (!bytes.seek(0))
        return true;
    const QByteArray magic = bytes.read(2);
    if (magic.size() < 2 || uint8_t(magic[0]) != 0x1F || uint8_t(magic[1]) != 0x8B)
        return false;
    bytes.seek(0);
    QByteArray input = bytes.readAll();
    const qint64 inflated = Inflation().count(input, kSvgzLongestText);
    return inflated < 0 || inflated > kSvgzLongestText;
}

} // namespace gmh::imports
