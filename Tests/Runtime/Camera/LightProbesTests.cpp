#include "Runtime/Camera/LightProbes.h"

#include <cmath>

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
// Probe i has coefficient k = (i + 1) * (k + 1).
LightProbeCoefficients CoefficientsOfProbe(int probe)
{
    LightProbeCoefficients set;
    for (int k = 0; k < 27; ++k)
        set.sh[k] = static_cast<float>((probe + 1) * (k + 1));
    return set;
}

Matrix3x4f MatrixFromRows(const float rows[3][4])
{
    Matrix3x4f matrix;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            matrix.Get(r, c) = rows[r][c];
    return matrix;
}

Tetrahedron Cell(int i0, int i1, int i2, int i3, int n0, int n1, int n2, int n3, const float rows[3][4])
{
    Tetrahedron cell;
    const int indices[4] = {i0, i1, i2, i3};
    const int neighbors[4] = {n0, n1, n2, n3};
    std::copy(indices, indices + 4, cell.indices);
    std::copy(neighbors, neighbors + 4, cell.neighbors);
    cell.matrix = MatrixFromRows(rows);
    return cell;
}

// Probes at the origin and the three unit points. Cell 0 is the tetrahedron
// with probe 0 as its reference corner; its face z = 0 (opposite corner 2)
// opens onto cell 1 below it, whose rays spread out so that the triangle
// at ray parameter t is the base triangle scaled by 1 + t at height -t.
// Cell 2 repeats cell 0 and is reached only through corner 0 of cell 0.
const float kIdentityRows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
// Linear: b t + c = 0 with b = 1, c = z, so t = -z.
const float kBelowRows[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
} // namespace

class LightProbesTest : public LightingTest
{
protected:
    LightProbes& MakeProbes(bool withCells = true)
    {
        auto* probes = static_cast<LightProbes*>(CreateObjectFromClassID(LightProbes::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(probes);
        dynamic_array<Vector3f> positions;
        dynamic_array<LightProbeCoefficients> coefficients;
        dynamic_array<Tetrahedron> cells;
        dynamic_array<Vector3f> rays;
        const Vector3f points[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
        const Vector3f spread[4] = {Vector3f(0, 0, -1), Vector3f(1, 0, -1), Vector3f(0, 1, -1), Vector3f(0, 0, 1)};
        for (int i = 0; i < 4; ++i)
        {
            positions.push_back(points[i]);
            coefficients.push_back(CoefficientsOfProbe(i));
            rays.push_back(spread[i]);
        }
        if (withCells)
        {
            cells.push_back(Cell(1, 2, 3, 0, 2, 0, 1, 0, kIdentityRows));
            cells.push_back(Cell(0, 1, 2, -2, 1, 1, 1, 0, kBelowRows));
            cells.push_back(Cell(1, 2, 3, 0, 2, 2, 1, 2, kIdentityRows));
        }
        probes->SetBakedData(positions, coefficients, cells, rays);
        return *probes;
    }

    static void ExpectBlend(const float* out, const float weights[4])
    {
        for (int k = 0; k < 27; ++k)
        {
            float expected = 0.0f;
            for (int probe = 0; probe < 4; ++probe)
                expected += weights[probe] * CoefficientsOfProbe(probe).sh[k];
            EXPECT_NEAR(out[k], expected, 1e-4f) << "coefficient " << k;
        }
    }
};

TEST_F(LightProbesTest, InsideTheHullBlendsTheFourCorners)
{
    LightProbes& probes = MakeProbes();
    float out[27];
    probes.GetInterpolatedLightProbe(Vector3f(0.1f, 0.2f, 0.3f), nullptr, out);
    const float weights[4] = {0.4f, 0.1f, 0.2f, 0.3f};
    ExpectBlend(out, weights);

    probes.GetInterpolatedLightProbe(Vector3f(1.0f, 0.0f, 0.0f), nullptr, out);
    for (int k = 0; k < 27; ++k)
        EXPECT_FLOAT_EQ(out[k], CoefficientsOfProbe(1).sh[k]) << "a corner gives exactly its probe";
}

TEST_F(LightProbesTest, BelowTheHullTheOpenCellBlendsItsTriangle)
{
    LightProbes& probes = MakeProbes();
    int cell = -1;
    float out[27];
    // At t = 1 the triangle is scaled by 2: (0.5, 0.5) has weights 0.5, 0.25, 0.25.
    probes.GetInterpolatedLightProbe(Vector3f(0.5f, 0.5f, -1.0f), &cell, out);
    EXPECT_EQ(cell, 1);
    const float weights[4] = {0.5f, 0.25f, 0.25f, 0.0f};
    ExpectBlend(out, weights);
}

TEST_F(LightProbesTest, OpenCellSendsPositionsInsideBackToTheInnerCell)
{
    LightProbes& probes = MakeProbes();
    float weights[4];
    float t = 0.0f;
    probes.GetWeights(1, Vector3f(0.2f, 0.2f, 0.2f), weights, t);
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_EQ(weights[1], 0.0f);
    EXPECT_EQ(weights[2], 0.0f);
    EXPECT_EQ(weights[3], -1.0f);

    int cell = 1;
    int steps = 0;
    probes.FindCell(Vector3f(0.2f, 0.2f, 0.2f), cell, weights, steps);
    EXPECT_EQ(cell, 0);
    EXPECT_EQ(steps, 2);
}

TEST_F(LightProbesTest, TiesGoToTheLaterCorner)
{
    LightProbes& probes = MakeProbes();
    // In cell 0 the weights of corners 0 and 1 are both -1: corner 1 wins,
    // whose neighbour is cell 0 itself; corner 0 would lead to cell 2.
    int cell = 0;
    float weights[4];
    int steps = 0;
    probes.FindCell(Vector3f(-1.0f, -1.0f, 0.5f), cell, weights, steps);
    EXPECT_EQ(cell, 0);
}

TEST_F(LightProbesTest, RememberedCellOutOfRangeStartsAtCellZero)
{
    LightProbes& probes = MakeProbes();
    int cell = 99;
    float out[27];
    probes.GetInterpolatedLightProbe(Vector3f(0.1f, 0.1f, 0.1f), &cell, out);
    EXPECT_EQ(cell, 0);
}

TEST_F(LightProbesTest, NoCellsGiveZeroLighting)
{
    LightProbes& probes = MakeProbes(false);
    int cell = 3;
    float out[27];
    probes.GetInterpolatedLightProbe(Vector3f::zero, &cell, out);
    EXPECT_EQ(cell, -1);
    for (float value : out)
        EXPECT_EQ(value, 0.0f);
}

TEST_F(LightProbesTest, CubicCellsTakeTheClosedFormRoot)
{
    LightProbes& probes = MakeProbes();
    struct Case
    {
        float a, b, c;
        float expectedT;
    };
    const Case cases[] = {
        {-6.0f, 11.0f, -6.0f, 3.0f},   // roots 1, 2, 3: the trigonometric branch gives 3
        {-9.0f, 27.0f, -27.0f, 3.0f},  // triple root 3: the closed form would divide 0 by 0
        {0.0f, -1.0f, 2.0f, -1.5213797f}, // sqrt(J) - I < 0: the real cube root is taken
    };
    for (const Case& c : cases)
    {
        const float rows[3][4] = {{0, 0, 0, c.a}, {0, 0, 0, c.b}, {0, 0, 0, c.c}};
        dynamic_array<Tetrahedron> cells;
        cells.push_back(Cell(0, 1, 2, -1, 0, 0, 0, 0, rows));
        dynamic_array<Vector3f> positions(probes.GetPositions());
        dynamic_array<LightProbeCoefficients> coefficients(probes.GetCoefficients());
        dynamic_array<Vector3f> rays;
        for (const Vector3f& ray : {Vector3f(0, 0, -1), Vector3f(1, 0, -1), Vector3f(0, 1, -1), Vector3f(0, 0, 1)})
            rays.push_back(ray);
        probes.SetBakedData(positions, coefficients, cells, rays);
        float weights[4];
        float t = 0.0f;
        probes.GetWeights(0, Vector3f(0.5f, 0.5f, -1.0f), weights, t);
        EXPECT_NEAR(t, c.expectedT, 1e-4f) << c.a << " " << c.b << " " << c.c;
        EXPECT_TRUE(std::isfinite(weights[0]) && std::isfinite(weights[1]) && std::isfinite(weights[2]));
    }
}

TEST_F(LightProbesTest, SetCoefficientsNeedsOneSetPerProbe)
{
    LightProbes& probes = MakeProbes();
    std::vector<float> values(27 * 4, 2.0f);
    probes.SetCoefficients(values.data(), 26);
    EXPECT_EQ(m_Log.WithMessage("Number of coefficient sets (0) has to be equal to current light probe count (4).").size(),
              1u);
    EXPECT_FLOAT_EQ(probes.GetCoefficients()[0].sh[0], 1.0f) << "unchanged";
    probes.SetCoefficients(nullptr, 27 * 4);
    EXPECT_FLOAT_EQ(probes.GetCoefficients()[0].sh[0], 1.0f);
    probes.SetCoefficients(values.data(), 27 * 4);
    EXPECT_FLOAT_EQ(probes.GetCoefficients()[3].sh[26], 2.0f);
}

TEST_F(LightProbesTest, CellsNamingMissingProbesAreDropped)
{
    LightProbes& probes = MakeProbes();
    dynamic_array<Tetrahedron> cells;
    cells.push_back(Cell(1, 2, 3, 7, 0, 0, 0, 0, kIdentityRows));
    dynamic_array<Vector3f> positions(probes.GetPositions());
    dynamic_array<LightProbeCoefficients> coefficients(probes.GetCoefficients());
    probes.SetBakedData(positions, coefficients, cells, dynamic_array<Vector3f>());
    probes.CheckConsistency();
    EXPECT_EQ(probes.GetTetrahedraSize(), 0);
    EXPECT_EQ(m_Log.WithMessage("Light probe cells refer to missing probes or cells; the light probes are ignored").size(),
              1u);
}

TEST_F(LightProbesTest, BakedDataSurvivesABinaryRoundTrip)
{
    LightProbes& source = MakeProbes();
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(source, bytes, 0));
    LightProbes& copy = MakeProbes(false);
    ASSERT_TRUE(ReadObjectFromBytes(copy, bytes, 0));
    EXPECT_EQ(copy.GetProbeCount(), 4);
    EXPECT_EQ(copy.GetTetrahedraSize(), 3);
    float out[27];
    copy.GetInterpolatedLightProbe(Vector3f(0.1f, 0.2f, 0.3f), nullptr, out);
    const float weights[4] = {0.4f, 0.1f, 0.2f, 0.3f};
    ExpectBlend(out, weights);
}

TEST_F(LightProbesTest, ForwardLightsAddTheProbeLightingOfRenderersThatUseIt)
{
    LightProbes& probes = MakeProbes();
    SetLightProbes(&probes);
    ObjectLightingInfo object;
    object.worldMatrix = Matrix4x4f::identity;
    object.worldAABB = AABB(Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0.01f, 0.01f, 0.01f));
    object.localAABB = object.worldAABB;
    object.lightProbePosition = Vector3f(0.1f, 0.2f, 0.3f);
    int cell = -1;
    object.lightProbeCell = &cell;
    MemoryBlock lightData(256);
    MemoryBlock scratch(64);
    for (bool useProbes : {false, true})
    {
        object.useLightProbes = useProbes;
        lightData.Clear();
        Manager().SetupForwardObjectLights(object, false, false, false, 4, false, ColorRGBAf(0, 0, 0, 0), lightData,
                                           scratch);
        const ForwardLightsBlock& block = *lightData.At<ForwardLightsBlock>(0);
        if (!useProbes)
        {
            EXPECT_EQ(block.sh[26], 0.0f);
            continue;
        }
        const float weights[4] = {0.4f, 0.1f, 0.2f, 0.3f};
        ExpectBlend(block.sh, weights);
        EXPECT_EQ(cell, 0) << "the renderer remembers where its probe position was found";
    }
}
