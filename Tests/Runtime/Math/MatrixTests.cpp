#include "Runtime/Math/Matrix4x4.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Tests/Runtime/Math/TestTransfer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

bool IsAllZero(const Matrix4x4f& m)
{
    for (float v : m.m_Data)
        if (v != 0.0f)
            return false;
    return true;
}

Matrix4x4f Scaling(float s)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(s, s, s));
    return m;
}
}

TEST(Matrix4x4Test, ElementsAreColumnMajor)
{
    const Matrix4x4f m(1, 2, 3, 4,
                       5, 6, 7, 8,
                       9, 10, 11, 12,
                       13, 14, 15, 16);
    EXPECT_EQ(2.0f, m.Get(0, 1));
    EXPECT_EQ(2.0f, m[4]);
    EXPECT_EQ(Vector3f(4, 8, 12), m.GetPosition());
    EXPECT_EQ(Vector3f(2, 6, 10), m.GetAxisY());
}

TEST(Matrix4x4Test, ProductAppliesTheRightFactorFirst)
{
    Matrix4x4f translate, scale;
    translate.SetTranslate(Vector3f(1, 2, 3));
    scale.SetScale(Vector3f(2, 2, 2));
    EXPECT_EQ(Vector3f(3, 4, 5), (translate * scale).MultiplyPoint3(Vector3f(1, 1, 1)));
    Matrix4x4f m = scale;
    m *= translate;
    EXPECT_EQ(Vector3f(4, 6, 8), m.MultiplyPoint3(Vector3f(1, 1, 1)));
}

TEST(Matrix4x4Test, TranslateAndScaleMultiplyOnTheRight)
{
    const Quaternionf rotation = AxisAngleToQuaternion(Vector3f::zAxis, 0.7f);
    Matrix4x4f m, expected, part;
    m.SetTR(Vector3f(1, 2, 3), rotation);
    expected = m;
    m.Translate(Vector3f(4, 5, 6));
    m.Scale(Vector3f(2, 3, 4));
    expected *= part.SetTranslate(Vector3f(4, 5, 6));
    expected *= part.SetScale(Vector3f(2, 3, 4));
    EXPECT_TRUE(CompareApproximately(expected, m, 1e-5f));
}

TEST(Matrix4x4Test, SetTRSIsTranslationRotationScale)
{
    const Vector3f position(1, -2, 3), scale(2, 3, 4);
    const Quaternionf rotation = Normalize(Quaternionf(0.3f, 0.1f, -0.2f, 0.9f));
    Matrix4x4f trs;
    trs.SetTRS(position, rotation, scale);
    const Vector3f p(0.5f, -1.5f, 2.0f);
    ExpectNear(RotateVectorByQuat(rotation, Scale(p, scale)) + position, trs.MultiplyPoint3(p), 1e-5f);
    EXPECT_EQ(1.0f, trs[15]);
    EXPECT_EQ(0.0f, trs[3]);

    Matrix4x4f inverse;
    inverse.SetInverseTR(position, rotation);
    Matrix4x4f tr;
    tr.SetTR(position, rotation);
    EXPECT_TRUE((inverse * tr).IsIdentity(1e-5f));
}

TEST(Matrix4x4Test, InvertWithPivoting)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.7f, 0.2f, 0.5f)), Vector3f(2, 0.5f, 3));
    m.Get(3, 0) = 0.25f; // not affine
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::InvertWithPivoting(m, inverse));
    EXPECT_TRUE((m * inverse).IsIdentity(1e-5f));

    // In place gives the same result.
    Matrix4x4f inPlace = m;
    ASSERT_TRUE(Matrix4x4f::InvertWithPivoting(inPlace, inPlace));
    EXPECT_EQ(0, std::memcmp(&inverse, &inPlace, sizeof(inverse)));
}

TEST(Matrix4x4Test, InvertWithPivotingOfPermutationIsItsTranspose)
{
    // Zero diagonal: only pivoting makes it invertible.
    const Matrix4x4f permutation(0, 1, 0, 0,
                                 0, 0, 0, 1,
                                 1, 0, 0, 0,
                                 0, 0, 1, 0);
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::InvertWithPivoting(permutation, inverse));
    Matrix4x4f transposed = permutation;
    transposed.Transpose();
    EXPECT_EQ(0, std::memcmp(&transposed, &inverse, sizeof(inverse)));
}

TEST(Matrix4x4Test, SingularMatricesGiveZerosAndFalse)
{
    const Matrix4x4f singular[] = {
        Matrix4x4f(1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8, 1, 0, 1, 0),      // zero row
        Matrix4x4f(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 2),      // dependent rows
        Matrix4x4f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0),      // last pivot zero
    };
    for (const Matrix4x4f& m : singular)
    {
        Matrix4x4f out = Matrix4x4f::identity;
        EXPECT_FALSE(Matrix4x4f::InvertWithPivoting(m, out));
        EXPECT_TRUE(IsAllZero(out));
    }
}

TEST(Matrix4x4Test, InvertAffine)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.7f, 0.2f, 0.5f)), Vector3f(2, 0.5f, 3));
    m.Get(3, 1) = 7.0f; // the bottom row is ignored
    Matrix4x4f inverse;
    ASSERT_TRUE(Matrix4x4f::InvertAffine(m, inverse));
    const Vector3f p(0.3f, -4, 2);
    ExpectNear(p, inverse.MultiplyPoint3(m.MultiplyPoint3(p)), 1e-5f);
    EXPECT_EQ(Vector3f(0, 0, 0), Vector3f(inverse[3], inverse[7], inverse[11]));
    EXPECT_EQ(1.0f, inverse[15]);

    // det 1e-12 (det^2 1e-24) still inverts; det 1e-15 (det^2 1e-30) fails.
    EXPECT_TRUE(Matrix4x4f::InvertAffine(Scaling(0.0001f), inverse));
    EXPECT_NEAR(10000.0f, inverse[0], 0.01f);
    EXPECT_FALSE(Matrix4x4f::InvertAffine(Scaling(0.00001f), inverse));
    EXPECT_TRUE(IsAllZero(inverse));
}

TEST(Matrix4x4Test, OrthoAndPerspective)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-2, 2, -1, 1, 0.5f, 10);
    ExpectNear(Vector3f(1, 1, -1), ortho.MultiplyPoint3(Vector3f(2, 1, -0.5f)));
    ExpectNear(Vector3f(-1, -1, 1), ortho.MultiplyPoint3(Vector3f(-2, -1, -10)));

    Matrix4x4f perspective;
    perspective.SetPerspective(90, 2, 1, 100);
    EXPECT_NEAR(1.0f, perspective[5], 1e-6f);
    EXPECT_NEAR(0.5f, perspective[0], 1e-6f);
    EXPECT_EQ(-1.0f, perspective[11]);
    EXPECT_EQ(0.0f, perspective[15]);
    EXPECT_FLOAT_EQ(101.0f / -99.0f, perspective[10]);
    EXPECT_FLOAT_EQ(200.0f / -99.0f, perspective[14]);
}

TEST(Matrix4x4Test, IsIdentityAndCompareUseStrictTolerance)
{
    Matrix4x4f m = Matrix4x4f::identity;
    EXPECT_TRUE(m.IsIdentity());
    m[14] = 0.00002f;
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE(m.IsIdentity(0.0001f));
    EXPECT_FALSE(CompareApproximately(m, Matrix4x4f::identity, 0.00002f));
}

TEST(Matrix4x4Test, ComputeTransformType)
{
    struct Case { Vector3f scale; int type; float uniformScale; };
    const Case cases[] = {
        {{1, 1, 1}, kNoScaleTransform, 1},
        {{2, 2, 2}, kUniformScaleTransform, 2},
        {{1, 2, 1}, kNonUniformScaleTransform, 1},
        {{0, 1, 1}, kNonUniformScaleTransform, 1},
    };
    const Quaternionf rotation = Normalize(Quaternionf(0.3f, 0.2f, 0.1f, 0.9f));
    for (const Case& c : cases)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f(5, 6, 7), rotation, c.scale);
        float uniformScale = -1;
        EXPECT_EQ(c.type, ComputeTransformType(m, uniformScale));
        EXPECT_NEAR(c.uniformScale, uniformScale, 1e-5f);
    }
}

TEST(Matrix4x4Test, MultiplyAffineMatricesIgnoresBottomRows)
{
    Matrix4x4f a, b;
    a.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), Vector3f(1, 2, 3));
    b.SetTRS(Vector3f(-3, 0, 1), Normalize(Quaternionf(0.4f, 0.1f, 0.0f, 0.8f)), Vector3f(2, 2, 1));
    const Matrix4x4f expected = a * b;
    a.Get(3, 0) = 5;
    b.Get(3, 2) = 9;
    Matrix4x4f out;
    MultiplyAffineMatrices(a, b, out);
    EXPECT_TRUE(CompareApproximately(expected, out, 1e-5f));
}

TEST(Matrix4x4Test, ArrayTransformsHonourStridesAndWorkInPlace)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f::zAxis, kPI * 0.5f), Vector3f(2, 2, 2));
    struct Interleaved { Vector3f v; float pad; };
    Interleaved in[2] = {{{1, 0, 0}, 42}, {{0, 1, 0}, 43}};
    Vector3f out[2];
    TransformPointsAffineStrided(m, &in[0].v, sizeof(Interleaved), out, sizeof(Vector3f), 2);
    ExpectNear(Vector3f(1, 4, 3), out[0]);
    ExpectNear(Vector3f(-1, 2, 3), out[1]);

    TransformDirectionsStrided(m, &in[0].v, sizeof(Interleaved), &in[0].v, sizeof(Interleaved), 2);
    ExpectNear(Vector3f(0, 2, 0), in[0].v);
    ExpectNear(Vector3f(-2, 0, 0), in[1].v);
    EXPECT_EQ(42.0f, in[0].pad);

    Vector3f points[2] = {{1, 0, 0}, {0, 0, 1}};
    TransformPointsAffine(m, points, points, 2);
    ExpectNear(Vector3f(1, 4, 3), points[0]);
    ExpectNear(Vector3f(1, 2, 5), points[1]);
}

TEST(Matrix3x3Test, SetAxisAngleFollowsTheRightHandRule)
{
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f::zAxis, kPI * 0.5f);
    ExpectNear(Vector3f(0, 1, 0), m.MultiplyVector3(Vector3f::xAxis));
}

TEST(Matrix3x3Test, SetFromToRotationMapsFromOntoTo)
{
    const Vector3f pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}},
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-2, 0.5f, 1))},
        {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& pair : pairs)
    {
        Matrix3x3f m;
        m.SetFromToRotation(pair[0], pair[1]);
        ExpectNear(pair[1], m.MultiplyVector3(pair[0]));
    }
}

TEST(Matrix3x3Test, InvertAndInvertTranspose)
{
    Matrix3x3f m;
    m.SetScale(Vector3f(2, 4, 8));
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    ExpectNear(Vector3f(1, 1, 1), inverse.MultiplyVector3(Vector3f(2, 4, 8)));

    Matrix3x3f rotation;
    rotation.SetAxisAngle(Normalize(Vector3f(1, 1, 0)), 0.8f);
    Matrix3x3f normalMatrix = rotation;
    normalMatrix.InvertTranspose();
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(rotation[i], normalMatrix[i], 1e-5f);

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (float v : singular.m_Data)
        EXPECT_EQ(0.0f, v);
}

TEST(Matrix3x3Test, ConversionsWithMatrix4x4)
{
    Matrix4x4f big;
    big.SetTRS(Vector3f(4, 5, 6), Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)), Vector3f(1, 2, 3));
    const Matrix3x3f small(big);
    EXPECT_EQ(big[9], small[7]);
    const Matrix4x4f back(small);
    EXPECT_EQ(Vector3f::zero, back.GetPosition());
    EXPECT_EQ(big[10], back[10]);
    EXPECT_EQ(1.0f, back[15]);
    EXPECT_EQ(0.0f, back[3]);
}

TEST(RectTest, ClampClipsToOther)
{
    struct Case { Rectf rect, other, expected; };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 2, 10, 4}, {5, 2, 5, 4}},
        {{2, 3, 4, 4}, {0, 0, 10, 10}, {2, 3, 4, 4}},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, {5, 5, 0, 0}}, // no overlap: zero size
    };
    for (const Case& c : cases)
    {
        Rectf r = c.rect;
        r.Clamp(c.other);
        EXPECT_EQ(c.expected, r);
    }
}

TEST(Matrix4x4Test, StoredRowByRow)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = float(i);
    TestBinaryWriter writer;
    m.Transfer(writer);
    ASSERT_EQ(16u, writer.names.size());
    EXPECT_EQ("e00", writer.names[0]);
    EXPECT_EQ("e01", writer.names[1]);
    EXPECT_EQ("e33", writer.names[15]);
    float stored[16];
    std::memcpy(stored, writer.bytes.data(), sizeof(stored));
    EXPECT_EQ(4.0f, stored[1]);  // e01: row 0, column 1
    EXPECT_EQ(1.0f, stored[4]);  // e10
    EXPECT_EQ(14.0f, stored[11]); // e23: the translation's z

    TestBinaryReader reader{writer.bytes};
    Matrix4x4f loaded;
    loaded.Transfer(reader);
    EXPECT_EQ(0, std::memcmp(&m, &loaded, sizeof(m)));
}
