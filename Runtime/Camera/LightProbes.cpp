// Layer: the light-probe asset, below the textures and the rest of Runtime/Camera (Tests/Layers/LayerOrder.cmake).

#include "Runtime/Camera/LightProbes.h"

#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(LightProbes, "Runtime/Camera/LightProbes")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LightProbes)

namespace
{
PPtr<LightProbes> gLightProbes;

// The real root of t^3 + a t^2 + b t + c = 0 in closed form. A position for
// which the root would need the cube root of a negative value gets the real
// cube root, so the weights stay finite.
float SolveCubic(double a, double b, double c)
{
    const double g = a / 3.0;
    const double h = b / 3.0 - g * g;
    const double i = g * g * g - b * g / 2.0 + c / 2.0;
    const double j = h * h * h + i * i;
    double t;
    if (j >= 0.0)
    {
        const double k = std::cbrt(std::sqrt(j) - i);
        t = k != 0.0 ? -g - h / k + k : -g;
    }
    else
    {
        const double bb = std::sqrt(-h * h * h);
        const double k = std::pow(bb, 1.0 / 3.0);
        const double l = std::cos(std::acos(-i / bb) / 3.0);
        t = l * (k - h / k) - g;
    }
    return static_cast<float>(t);
}

float SolveQuadratic(float a, float b, float c)
{
    if (std::fabs(a) < 1e-5f)
        return std::fabs(b) > 1e-5f ? -c / b : 0.0f;
    const float d = b * b - 4.0f * a * c;
    if (d < 0.0f)
        return 0.0f;
    return (std::sqrt(d) - b) * 0.5f / a;
}

float AxisComponent(const Vector3f& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
} // namespace

LightProbes* GetLightProbes()
{
    return gLightProbes;
}

void SetLightProbes(LightProbes* probes)
{
    gLightProbes = PPtr<LightProbes>(probes);
}

void LightProbes::SetBakedData(const dynamic_array<Vector3f>& positions,
                               const dynamic_array<LightProbeCoefficients>& coefficients,
                               const dynamic_array<Tetrahedron>& tetrahedra, const dynamic_array<Vector3f>& hullRays)
{
    m_BakedPositions.assign(positions.begin(), positions.end());
    m_BakedCoefficients.assign(coefficients.begin(), coefficients.end());
    m_Tetrahedra.assign(tetrahedra.begin(), tetrahedra.end());
    m_HullRays.assign(hullRays.begin(), hullRays.end());
}

void LightProbes::CheckConsistency()
{
    Super::CheckConsistency();
    const int probeCount = GetProbeCount();
    const int cellCount = GetTetrahedraSize();
    bool valid = static_cast<int>(m_BakedCoefficients.size()) == probeCount;
    for (const Tetrahedron& cell : m_Tetrahedra)
    {
        const int corners = cell.indices[3] < 0 ? 3 : 4;
        for (int k = 0; k < corners; ++k)
            valid = valid && cell.indices[k] >= 0 && cell.indices[k] < probeCount;
        if (cell.indices[3] < 0)
            for (int k = 0; k < 3; ++k)
                valid = valid && cell.indices[k] < static_cast<int>(m_HullRays.size());
        for (int neighbor : cell.neighbors)
            valid = valid && neighbor >= -1 && neighbor < cellCount;
    }
    if (!valid)
    {
        ErrorString("Light probe cells refer to missing probes or cells; the light probes are ignored");
        m_Tetrahedra.clear();
    }
}

void LightProbes::SetCoefficients(const float* data, int floatCount)
{
    const int probeCount = GetProbeCount();
    if (data == nullptr || floatCount != 27 * probeCount || m_BakedCoefficients.size() != m_BakedPositions.size())
    {
        ErrorStringMsg("Number of coefficient sets (%i) has to be equal to current light probe count (%i).",
                       floatCount / 27, probeCount);
        return;
    }
    for (int i = 0; i < probeCount; ++i)
        for (int k = 0; k < 27; ++k)
            m_BakedCoefficients[i].sh[k] = data[i * 27 + k];
}

void LightProbes::GetOpenCellWeights(const Tetrahedron& cell, const Vector3f& p, float outWeights[4],
                                     float& outT) const
{
    const Vector3f& p0 = m_BakedPositions[cell.indices[0]];
    const Vector3f& p1 = m_BakedPositions[cell.indices[1]];
    const Vector3f& p2 = m_BakedPositions[cell.indices[2]];
    if (Dot(p - p0, Cross(p2 - p0, p1 - p0)) < 0.0f)
    {
        outWeights[0] = outWeights[1] = outWeights[2] = 0.0f;
        outWeights[3] = -1.0f;
        return;
    }
    const Matrix3x4f& m = cell.matrix;
    float coefficients[3];
    for (int r = 0; r < 3; ++r)
        coefficients[r] = m.Get(r, 0) * p.x + m.Get(r, 1) * p.y + m.Get(r, 2) * p.z + m.Get(r, 3);
    const float t = cell.indices[3] == -1 ? SolveCubic(coefficients[0], coefficients[1], coefficients[2])
                                           : SolveQuadratic(coefficients[0], coefficients[1], coefficients[2]);
    outT = t;
    const Vector3f v0 = p0 + m_HullRays[cell.indices[0]] * t;
    const Vector3f v1 = p1 + m_HullRays[cell.indices[1]] * t;
    const Vector3f v2 = p2 + m_HullRays[cell.indices[2]] * t;
    const Vector3f n = Cross(v1 - v0, v2 - v0);
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    const int axis = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    const float normal = AxisComponent(n, axis);
    outWeights[0] = AxisComponent(Cross(p - v1, v1 - v2), axis) / normal;
    outWeights[1] = AxisComponent(Cross(p - v2, v2 - v0), axis) / normal;
    outWeights[2] = 1.0f - outWeights[0] - outWeights[1];
    outWeights[3] = 0.0f;
}

void LightProbes::GetWeights(int cellIndex, const Vector3f& position, float outWeights[4], float& outT) const
{
    const Tetrahedron& cell = m_Tetrahedra[cellIndex];
    if (cell.indices[3] < 0)
    {
        GetOpenCellWeights(cell, position, outWeights, outT);
        return;
    }
    const Vector3f d = position - m_BakedPositions[cell.indices[3]];
    const Matrix3x4f& m = cell.matrix;
    for (int r = 0; r < 3; ++r)
        outWeights[r] = m.Get(r, 0) * d.x + m.Get(r, 1) * d.y + m.Get(r, 2) * d.z;
    outWeights[3] = 1.0f - outWeights[0] - outWeights[1] - outWeights[2];
}

void LightProbes::FindCell(const Vector3f& position, int& cellIndex, float outWeights[4], int& outSteps) const
{
    const int cellCount = GetTetrahedraSize();
    if (cellIndex < 0 || cellIndex >= cellCount)
        cellIndex = 0;
    outSteps = 0;
    for (int step = 0; step < cellCount; ++step)
    {
        float t = 0.0f;
        GetWeights(cellIndex, position, outWeights, t);
        ++outSteps;
        const float* w = outWeights;
        if (w[0] >= 0.0f && w[1] >= 0.0f && w[2] >= 0.0f && w[3] >= 0.0f)
            return;
        int corner = 3;
        if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
            corner = 0;
        else if (w[1] < w[2] && w[1] < w[3])
            corner = 1;
        else if (w[2] < w[3])
            corner = 2;
        cellIndex = m_Tetrahedra[cellIndex].neighbors[corner];
        if (cellIndex < 0 || cellIndex >= cellCount)
            return;
    }
}

void LightProbes::InterpolateAtPosition(const Vector3f& position, int* rememberedCell, int hint,
                                        float outCoefficients[27]) const
{
    std::fill(outCoefficients, outCoefficients + 27, 0.0f);
    const int cellCount = GetTetrahedraSize();
    if (cellCount == 0)
    {
        if (rememberedCell != nullptr)
            *rememberedCell = -1;
        return;
    }
    if ((hint < 0 || hint >= cellCount) && rememberedCell != nullptr)
        hint = *rememberedCell;
    float weights[4];
    int steps = 0;
    FindCell(position, hint, weights, steps);
    if (hint < 0 || hint >= cellCount)
        return;
    if (rememberedCell != nullptr)
        *rememberedCell = hint;
    const Tetrahedron& cell = m_Tetrahedra[hint];
    const int corners = cell.indices[3] < 0 ? 3 : 4;
    for (int k = 0; k < corners; ++k)
    {
        const float* source = m_BakedCoefficients[cell.indices[k]].sh;
        for (int i = 0; i < 27; ++i)
            outCoefficients[i] += weights[k] * source[i];
    }
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, int* rememberedCell,
                                            float outCoefficients[27]) const
{
    InterpolateAtPosition(position, rememberedCell, -1, outCoefficients);
}
