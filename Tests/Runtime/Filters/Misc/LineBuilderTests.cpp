#include "Runtime/Filters/Misc/LineBuilder.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
struct Strip
{
    std::vector<StripVertex> vertices;
    MinMaxBox bounds;
};

Strip Build(LineParameters parameters, const std::vector<Vector3f>& points)
{
    Strip strip;
    strip.vertices.resize(points.size() * 2);
    parameters.outVertices = strip.vertices.data();
    parameters.bounds = &strip.bounds;
    BuildLineStrip(parameters, points.data(), static_cast<int>(points.size()));
    return strip;
}

void ExpectVertex(const StripVertex& vertex, const Vector3f& position, const ColorRGBA32& color, const Vector2f& uv)
{
    EXPECT_FLOAT_EQ(vertex.position.x, position.x);
    EXPECT_FLOAT_EQ(vertex.position.y, position.y);
    EXPECT_FLOAT_EQ(vertex.position.z, position.z);
    EXPECT_EQ(vertex.color, color);
    EXPECT_FLOAT_EQ(vertex.uv.x, uv.x);
    EXPECT_FLOAT_EQ(vertex.uv.y, uv.y);
}

const ColorRGBA32 kRed(255, 0, 0, 255);
const ColorRGBA32 kBlue(0, 0, 255, 255);
} // namespace

// Along x five units in front of the camera: the side vector is cross(point, direction), which points down, so the
// first vertex of each pair lies above the line; the width runs from 1 to 3.
TEST(LineBuilderTest, AStraightLineWidensAndBlendsFromItsFirstPointToItsLast)
{
    LineParameters parameters;
    parameters.startWidth = 1.0f;
    parameters.endWidth = 3.0f;
    parameters.startColor = kRed;
    parameters.endColor = kBlue;
    const Strip strip = Build(parameters, {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)});
    ASSERT_EQ(strip.vertices.size(), 6u);
    ExpectVertex(strip.vertices[0], Vector3f(0, 0.5f, 5), kRed, Vector2f(0, 1));
    ExpectVertex(strip.vertices[1], Vector3f(0, -0.5f, 5), kRed, Vector2f(0, 0));
    // Half way: width 2, each channel 0.5 * 255 rounded up.
    ExpectVertex(strip.vertices[2], Vector3f(1, 1.0f, 5), ColorRGBA32(128, 0, 128, 255), Vector2f(0.5f, 1));
    ExpectVertex(strip.vertices[3], Vector3f(1, -1.0f, 5), ColorRGBA32(128, 0, 128, 255), Vector2f(0.5f, 0));
    ExpectVertex(strip.vertices[4], Vector3f(2, 1.5f, 5), kBlue, Vector2f(1, 1));
    ExpectVertex(strip.vertices[5], Vector3f(2, -1.5f, 5), kBlue, Vector2f(1, 0));
}

// At the corner the point takes the direction of the segment that leaves it; the last point keeps the last one.
TEST(LineBuilderTest, ACornerPointIsOffsetAcrossTheSegmentThatLeavesIt)
{
    LineParameters parameters;
    const Strip strip = Build(parameters, {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(1, 1, 5)});
    // Leaving (1, 0, 5) upwards: cross((1, 0, 5), (0, -1, 0)) = (5, 0, -1), so the offset runs along x.
    EXPECT_FLOAT_EQ(strip.vertices[2].position.x, 0.5f);
    EXPECT_FLOAT_EQ(strip.vertices[3].position.x, 1.5f);
    EXPECT_FLOAT_EQ(strip.vertices[2].position.y, 0.0f);
    EXPECT_FLOAT_EQ(strip.vertices[4].position.x, 0.5f);
    EXPECT_FLOAT_EQ(strip.vertices[5].position.x, 1.5f);
    EXPECT_FLOAT_EQ(strip.vertices[5].position.y, 1.0f);
}

TEST(LineBuilderTest, EqualPointsGiveNoSideOffsetSoBothVerticesCoincide)
{
    LineParameters parameters;
    const Strip strip = Build(parameters, {Vector3f(1, 2, 5), Vector3f(1, 2, 5)});
    for (const StripVertex& vertex : strip.vertices)
    {
        EXPECT_FLOAT_EQ(vertex.position.x, 1.0f);
        EXPECT_FLOAT_EQ(vertex.position.y, 2.0f);
    }
}

// The strip is in camera space; the bounds take the input points as given, without the width.
TEST(LineBuilderTest, VerticesAreInCameraSpaceAndTheBoundsHoldTheInputPoints)
{
    LineParameters parameters;
    parameters.cameraTransform.SetTranslate(Vector3f(0, 0, 10));
    parameters.startWidth = parameters.endWidth = 4.0f;
    const Strip strip = Build(parameters, {Vector3f(-1, 0, 0), Vector3f(3, 0, 0)});
    EXPECT_FLOAT_EQ(strip.vertices[0].position.z, 10.0f);
    EXPECT_FLOAT_EQ(strip.vertices[0].position.y, 2.0f);
    EXPECT_FLOAT_EQ(strip.bounds.GetMin().x, -1.0f);
    EXPECT_FLOAT_EQ(strip.bounds.GetMax().x, 3.0f);
    EXPECT_FLOAT_EQ(strip.bounds.GetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(strip.bounds.GetMax().z, 0.0f);
}

// The five keys spread over the line in 16.16 steps; the factor is bits 8 to 15, so the middle of three points
// (t = 0.5, position 0x1FFFF) lands at the very end of key 1's span rather than on key 2.
TEST(LineBuilderTest, AGradientSpreadsItsFiveKeysOverTheLine)
{
    const ColorRGBA32 keys[kGradientKeyCount] = {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(0, 0, 0, 255),
                                                 ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 255, 0, 255),
                                                 ColorRGBA32(255, 255, 255, 0)};
    LineParameters parameters;
    parameters.gradient = keys;
    parameters.startColor = kBlue;
    const Strip strip = Build(parameters, {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(2, 0, 5)});
    EXPECT_EQ(strip.vertices[0].color, keys[0]);
    EXPECT_EQ(strip.vertices[2].color, ColorRGBA32(254, 0, 0, 255));
    EXPECT_EQ(strip.vertices[4].color, ColorRGBA32(255, 255, 254, 0));
}

struct GradientCase
{
    uint32_t position;
    ColorRGBA32 expected;
};

class GradientEvaluationTest : public ::testing::TestWithParam<GradientCase>
{
};

TEST_P(GradientEvaluationTest, InterpolatesBetweenTheTwoKeysAroundThePosition)
{
    const ColorRGBA32 keys[kGradientKeyCount] = {ColorRGBA32(255, 0, 100, 0), ColorRGBA32(0, 255, 200, 255),
                                                 ColorRGBA32(0, 0, 0, 0), ColorRGBA32(10, 20, 30, 40),
                                                 ColorRGBA32(20, 40, 60, 80)};
    EXPECT_EQ(EvaluateGradient(keys, GetParam().position), GetParam().expected);
}

// floor((a * (256 - f) + b * f) / 256): a falling channel rounds down too.
INSTANTIATE_TEST_SUITE_P(Positions, GradientEvaluationTest,
                         ::testing::Values(GradientCase{0x00000, ColorRGBA32(255, 0, 100, 0)},
                                           GradientCase{0x08000, ColorRGBA32(127, 127, 150, 127)},
                                           GradientCase{0x10000, ColorRGBA32(0, 255, 200, 255)},
                                           GradientCase{0x0FF00, ColorRGBA32(0, 254, 199, 254)},
                                           GradientCase{0x38000, ColorRGBA32(15, 30, 45, 60)}));

TEST(LineBuilderTest, TheSideVectorIsScaledToTheHalfWidthInTwoDimensions)
{
    const Vector2f side = CalculateLineSideVector(Vector3f(0, 0, 1), Vector3f(3, 4, 0), 2.5f);
    // cross((0, 0, 1), (3, 4, 0)) = (-4, 3, 0).
    EXPECT_FLOAT_EQ(side.x, -2.0f);
    EXPECT_FLOAT_EQ(side.y, 1.5f);
    const Vector2f none = CalculateLineSideVector(Vector3f(0, 0, 1), Vector3f(0, 0, 2), 2.5f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}
