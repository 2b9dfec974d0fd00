#pragma once
// Where a rendered page or sheet has ink: the box around its dark pixels (gray under half).
#include <QImage>
#include <QRect>

namespace gmh::test {

// The box around the ink of the rows from `top` to before `bottom`; of the whole image when not
// told. Empty when there is none.
inline QRect InkBox(const QImage& image, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height();
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace gmh::test
