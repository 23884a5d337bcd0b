#include "ZEDI/Kernels/CholeskySolve.h"

#include <cmath>

namespace ZEDI::Kit
{

bool CholeskySolve(const float* a, const float* b, int32_t n, float* x)
{
    constexpr int32_t kMax = 8;
    if (n <= 0 || n > kMax)
        return false;
    float l[kMax][kMax] = {};
    // Column by column: the entries below a diagonal are independent of one
    // another, so their divisions overlap (each entry's own sums are the
    // same as row by row).
    for (int32_t j = 0; j < n; ++j)
    {
        float diagonal = a[j * n + j];
        for (int32_t k = 0; k < j; ++k)
            diagonal -= l[j][k] * l[j][k];
        if (!(diagonal > 0.0f))
            return false;
        l[j][j] = std::sqrt(diagonal);
        for (int32_t i = j + 1; i < n; ++i)
        {
            float sum = a[j * n + i];
            for (int32_t k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            l[i][j] = sum / l[j][j];
        }
    }
    float y[kMax];
    for (int32_t i = 0; i < n; ++i)
    {
        float sum = b[i];
        for (int32_t k = 0; k < i; ++k)
            sum -= l[i][k] * y[k];
        y[i] = sum / l[i][i];
    }
    for (int32_t i = n - 1; i >= 0; --i)
    {
        float sum = y[i];
        for (int32_t k = i + 1; k < n; ++k)
            sum -= l[k][i] * x[k];
        x[i] = sum / l[i][i];
    }
    return true;
}

} // namespace ZEDI::Kit
