#include "ZEDI/Kernels/CornerResponseRows.h"

#include "ZEDI/Kernels/CornerResponseRowsForms.h"
#include "ZEDI/Kernels/KernelIsa.h"

namespace ZEDI::Kit
{

void ComputeGradientProducts(const uint8_t* strip, int32_t rowLength, GradientProductRow* out, int32_t n)
{
    for (int32_t j = 0; j < n; ++j)
    {
        const int32_t gx = (int32_t(strip[j - 1]) - int32_t(strip[j + 1])) >> 1;
        const int32_t gy = (int32_t(strip[j - rowLength]) - int32_t(strip[j + rowLength])) >> 1;
        out->xx[j] = int16_t(gx * gx);
        out->xy[j] = int16_t(gx * gy);
        out->yy[j] = int16_t(gy * gy);
    }
}

namespace
{

void SmoothColumn(const int16_t* const rows[5], int32_t* out, int32_t n)
{
    for (int32_t j = 0; j < n; ++j)
        out[j] = rows[0][j] + 4 * rows[1][j] + 6 * rows[2][j] + 4 * rows[3][j] + rows[4][j];
}

void SmoothAlong(int32_t* s, int32_t n)
{
    // Left to right in place: entry i is read before it is written, and
    // entries i + 1 to i + 4 are not written yet.
    for (int32_t i = 0; i + 4 < n; ++i)
        s[i] = (s[i] + 4 * s[i + 1] + 6 * s[i + 2] + 4 * s[i + 3] + s[i + 4]) >> 8;
}

} // namespace

void SmoothProductsVertical(const GradientProductRow* ring, int32_t oldest, StructureSumRow* out, int32_t n)
{
    const GradientProductRow* rows[kProductRingRows];
    for (int32_t k = 0; k < kProductRingRows; ++k)
        rows[k] = &ring[(oldest + k) % kProductRingRows];
    const int16_t* xx[5] = {rows[0]->xx, rows[1]->xx, rows[2]->xx, rows[3]->xx, rows[4]->xx};
    const int16_t* xy[5] = {rows[0]->xy, rows[1]->xy, rows[2]->xy, rows[3]->xy, rows[4]->xy};
    const int16_t* yy[5] = {rows[0]->yy, rows[1]->yy, rows[2]->yy, rows[3]->yy, rows[4]->yy};
    SmoothColumn(xx, out->xx, n);
    SmoothColumn(xy, out->xy, n);
    SmoothColumn(yy, out->yy, n);
}

void SmoothProductsHorizontal(StructureSumRow* sums, int32_t n)
{
    SmoothAlong(sums->xx, n);
    SmoothAlong(sums->xy, n);
    SmoothAlong(sums->yy, n);
}

void CornerResponseRow(const StructureSumRow* sums, int32_t* out, int32_t n)
{
    for (int32_t j = 0; j + 4 < n; ++j)
    {
        const int32_t trace = sums->xx[j] + sums->yy[j];
        out[j] = sums->xx[j] * sums->yy[j] - sums->xy[j] * sums->xy[j] - ((trace * trace) >> 4);
    }
}

int32_t StrictMaximaRow(const int32_t* const rows[kProductRingRows], int32_t begin, int32_t end, int32_t threshold,
                        int32_t* columns)
{
    int32_t count = 0;
    int32_t i = begin;
    if (static_cast<int>(ActiveKernelIsa()) >= static_cast<int>(KernelIsa::Avx2))
        i = StrictMaximaRowAvx2(rows, begin, end, threshold, columns, count);
    const int32_t* centre = rows[2];
    for (; i < end; ++i)
    {
        const int32_t value = centre[i];
        if (value < threshold)
            continue;
        bool strictMaximum = true;
        for (int32_t dy = 0; dy < kProductRingRows && strictMaximum; ++dy)
        {
            for (int32_t dx = -2; dx <= 2; ++dx)
            {
                if ((dy != 2 || dx != 0) && rows[dy][i + dx] >= value)
                {
                    strictMaximum = false;
                    break;
                }
            }
        }
        if (strictMaximum)
            columns[count++] = i;
    }
    return count;
}

} // namespace ZEDI::Kit
