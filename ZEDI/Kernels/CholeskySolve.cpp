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
    for (int32_t i = 0; i < n; ++i)
    {
        for (int32_t j = 0; j <= i; ++j)
        {
            float sum = a[j * n + i];
            for (int32_t k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j)
            {
                if (!(sum > 0.0f))
                    return false;
                l[i][i] = std::sqrt(sum);
            }
            else
            {
                l[i][j] = sum / l[j][j];
            }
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
