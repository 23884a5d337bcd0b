#include "ZEDI/Features/HomographyLeastSquares.h"

#include "ZEDI/Kernels/CholeskySolve.h"

void HomographyNormalEquations::Add(const PlanarPair& p)
{
    // The two rows [x, y, 1, 0, 0, 0, -X x, -X y] and [0, 0, 0, x, y, 1, -Y x, -Y y];
    // their product terms with the known zeros are skipped.
    const float rowX[8] = {p.x, p.y, 1.0f, 0.0f, 0.0f, 0.0f, -p.X * p.x, -p.X * p.y};
    const float rowY[8] = {0.0f, 0.0f, 0.0f, p.x, p.y, 1.0f, -p.Y * p.x, -p.Y * p.y};
    static constexpr int kXColumns[5] = {0, 1, 2, 6, 7};
    static constexpr int kYColumns[5] = {3, 4, 5, 6, 7};
    for (int a = 0; a < 5; ++a)
    {
        const int i = kXColumns[a];
        for (int b = a; b < 5; ++b)
            normal_[8 * i + kXColumns[b]] += rowX[i] * rowX[kXColumns[b]];
        rightHandSide_[i] += rowX[i] * p.X;
    }
    for (int a = 0; a < 5; ++a)
    {
        const int i = kYColumns[a];
        for (int b = a; b < 5; ++b)
            normal_[8 * i + kYColumns[b]] += rowY[i] * rowY[kYColumns[b]];
        rightHandSide_[i] += rowY[i] * p.Y;
    }
}

bool HomographyNormalEquations::Solve(float h[9]) const
{
    float solution[8];
    if (!ZEDI::Kit::CholeskySolve(normal_, rightHandSide_, 8, solution))
        return false;
    for (int i = 0; i < 8; ++i)
    {
        if (!std::isfinite(solution[i]))
            return false;
        h[i] = solution[i];
    }
    h[8] = 1.0f;
    return true;
}
