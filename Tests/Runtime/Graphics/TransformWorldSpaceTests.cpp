#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"

namespace
{
// World matrix by the plain definition, for comparison with the cached path.
Matrix4x4f NaiveWorldMatrix(const Transform& transform)
{
    Matrix4x4f local;
    local.SetTRS(transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale());
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? NaiveWorldMatrix(*parent) * local : local;
}
} // namespace

using TransformWorldSpaceTest = TransformTest;

TEST_F(TransformWorldSpaceTest, RootPositionIsItsLocalPositionAndTheMatrixTranslation)
{
    Transform& root = MakeDetachedTransform();
    root.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    ExpectNear(Vector3f(1.0f, 2.0f, 3.0f), root.GetPosition());
    ExpectNear(Vector3f(1.0f, 2.0f, 3.0f), root.GetLocalToWorldMatrix().GetPosition());
}

TEST_F(TransformWorldSpaceTest, ChildOfScaledRotatedParentIsCarriedThroughScaleAndRotation)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    parent.SetLocalRotation(RotationAboutY(90.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));

    ExpectNear(Vector3f(0.0f, 0.0f, -2.0f), child.GetPosition());
    ExpectNear(Vector3f(0.0f, 0.0f, -2.0f), child.GetLocalToWorldMatrix().GetPosition());
    ExpectNear(Vector3f(0.0f, 0.0f, -2.0f), parent.TransformPoint(Vector3f(1.0f, 0.0f, 0.0f)));
    // Directions ignore scale.
    ExpectNear(Vector3f(0.0f, 0.0f, -1.0f), child.TransformDirection(Vector3f(1.0f, 0.0f, 0.0f)));
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), child.InverseTransformDirection(Vector3f(0.0f, 0.0f, -1.0f)));
}

TEST_F(TransformWorldSpaceTest, WorldSettersRoundTripUnderRotatedScaledParents)
{
    struct Case
    {
        Vector3f parentScale;
        float parentDegrees;
        Vector3f target;
    };
    const Case cases[] = {
        {Vector3f(1.0f, 1.0f, 1.0f), 0.0f, Vector3f(4.0f, -2.0f, 7.0f)},
        {Vector3f(2.0f, 2.0f, 2.0f), 45.0f, Vector3f(-3.0f, 1.5f, 2.0f)},
        {Vector3f(0.5f, 3.0f, -2.0f), 130.0f, Vector3f(10.0f, 0.25f, -6.0f)},
    };
    for (const Case& c : cases)
    {
        Transform& grandParent = MakeTransform("grandParent");
        grandParent.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
        Transform& parent = MakeTransform("parent", &grandParent);
        parent.SetLocalScale(c.parentScale);
        parent.SetLocalRotation(RotationAboutY(c.parentDegrees));
        Transform& child = MakeTransform("child", &parent);

        child.SetPosition(c.target);
        ExpectNear(c.target, child.GetPosition(), 1e-4f);

        const Quaternionf rotation = NormalizeWithFallback(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f));
        child.SetRotation(rotation);
        ExpectNear(rotation, child.GetRotation(), 1e-5f);

        ExpectNear(c.target, child.InverseTransformPoint(child.TransformPoint(c.target)), 1e-4f);
    }
}

TEST_F(TransformWorldSpaceTest, SafeSettersTurnAZeroQuaternionIntoIdentity)
{
    Transform& transform = MakeDetachedTransform();
    transform.SetRotationSafe(Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), transform.GetLocalRotation(), 0.0f);
    transform.SetLocalRotationSafe(Quaternionf(0.0f, 0.0f, 0.0f, 2.0f));
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), transform.GetLocalRotation(), 0.0f);
}

TEST_F(TransformWorldSpaceTest, ZeroScaleAxisMapsPointsToZeroInsteadOfDividing)
{
    Transform& parent = MakeDetachedTransform();
    parent.SetLocalScale(Vector3f(2.0f, 0.0f, 1.0f));
    const Vector3f local = parent.InverseTransformPoint(Vector3f(4.0f, 5.0f, 6.0f));
    ExpectNear(Vector3f(2.0f, 0.0f, 6.0f), local);
    const Matrix4x4f worldToLocal = parent.GetWorldToLocalMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(worldToLocal[i])) << i;
    ExpectNear(Vector3f(2.0f, 0.0f, 6.0f), worldToLocal.MultiplyPoint3(Vector3f(4.0f, 5.0f, 6.0f)));
}

TEST_F(TransformWorldSpaceTest, WorldToLocalMatrixInvertsLocalToWorld)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalTRS(Vector3f(1.0f, -2.0f, 0.5f), RotationAboutY(30.0f), Vector3f(1.0f, 2.0f, 3.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalTRS(Vector3f(0.0f, 4.0f, 1.0f), Quaternionf(0.0f, 0.0f, 0.38268343f, 0.92387953f), Vector3f(2.0f, 2.0f, 2.0f));

    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectNear(identity, child.GetWorldToLocalMatrix() * child.GetLocalToWorldMatrix(), 1e-5f);
}

TEST_F(TransformWorldSpaceTest, CachedMatrixOfDeepChainMatchesDefinitionAndFillsTopDown)
{
    constexpr int kDepth = 40;
    std::vector<Transform*> chain;
    for (int i = 0; i < kDepth; ++i)
    {
        Transform& node = MakeTransform("node", chain.empty() ? nullptr : chain.back());
        node.SetLocalTRS(Vector3f(0.1f * i, 1.0f, 0.0f), RotationAboutY(7.0f * i), Vector3f(1.0f, 1.0f, i % 3 == 0 ? 1.01f : 1.0f));
        chain.push_back(&node);
    }
    Transform& leaf = *chain.back();

    Matrix4x4f world;
    leaf.CalculateTransformMatrix(world);
    ExpectNear(NaiveWorldMatrix(leaf), world, 1e-3f);

    // The leaf and 30 ancestors come from the list, the next ancestor from the
    // iterative fallback; the ancestors above it stay uncached.
    for (int depth = 0; depth < kDepth; ++depth)
    {
        const bool expectCached = depth >= kDepth - 32;
        EXPECT_EQ(expectCached, chain[depth]->HasValidTransformCache()) << "depth " << depth;
    }

    Matrix4x4f again;
    leaf.CalculateTransformMatrix(again);
    ExpectNear(world, again, 0.0f);

    chain[kDepth - 20]->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    for (int depth = kDepth - 20; depth < kDepth; ++depth)
        EXPECT_FALSE(chain[depth]->HasValidTransformCache()) << "depth " << depth;
    EXPECT_TRUE(chain[kDepth - 21]->HasValidTransformCache());
    leaf.CalculateTransformMatrix(world);
    ExpectNear(NaiveWorldMatrix(leaf), world, 1e-3f);
}

TEST_F(TransformWorldSpaceTest, SettersWithoutNotificationLeaveTheCacheAsItWas)
{
    Transform& transform = MakeDetachedTransform();
    const Matrix4x4f before = transform.GetLocalToWorldMatrix();
    transform.SetPositionAndRotationWithoutNotification(Vector3f(3.0f, 0.0f, 0.0f), RotationAboutY(90.0f));
    transform.SetPositionWithoutNotification(Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(transform.HasValidTransformCache());
    ExpectNear(before, transform.GetLocalToWorldMatrix(), 0.0f);
    ExpectNear(Vector3f(4.0f, 0.0f, 0.0f), transform.GetPosition());

    transform.SetLocalPosition(transform.GetLocalPosition());
    ExpectNear(Vector3f(4.0f, 0.0f, 0.0f), transform.GetLocalToWorldMatrix().GetPosition());
}

TEST_F(TransformWorldSpaceTest, SplitMatrixKeepsUniformScaleAndSeparatesNonUniformScale)
{
    struct Case
    {
        Vector3f parentScale;
        bool expectScaleMatrix;
        float expectUniform;
    };
    const Case cases[] = {
        {Vector3f(1.0f, 2.0f, 1.0f), true, 1.0f},
        {Vector3f(3.0f, 3.0f, 3.0f), false, 3.0f},
    };
    for (const Case& c : cases)
    {
        Transform& parent = MakeTransform("parent");
        parent.SetLocalScale(c.parentScale);
        parent.SetLocalRotation(RotationAboutY(90.0f));
        Transform& child = MakeTransform("child", &parent);
        child.SetLocalPosition(Vector3f(1.0f, 1.0f, 0.0f));

        Matrix4x4f world, scale;
        float uniform = 0.0f;
        const int type = child.CalculateTransformMatrixAndScale(world, scale, uniform);
        EXPECT_FLOAT_EQ(c.expectUniform, uniform);
        // Recombined, the two give the full world matrix.
        ExpectNear(NaiveWorldMatrix(child), world * scale, 1e-5f);
        if (c.expectScaleMatrix)
        {
            // The child's own bit 1 is part of the OR.
            EXPECT_EQ(kTransformNoScale | kTransformNonUniformScale, type);
            ExpectNear(child.GetLocalToWorldMatrixNoScale(), world, 1e-5f);
            ExpectNear(Vector3f(1.0f, 2.0f, 1.0f), Vector3f(scale[0], scale[5], scale[10]));
        }
        else
        {
            EXPECT_EQ(kTransformNoScale | kTransformUniformScale, type);
            Matrix4x4f identity;
            identity.SetIdentity();
            ExpectNear(identity, scale, 0.0f);
        }
        EXPECT_FALSE(child.HasValidTransformCache());
    }
}

TEST_F(TransformWorldSpaceTest, NegativeScaleBitKeptOnlyForOddMirroring)
{
    struct Case
    {
        Vector3f scale;
        bool expectNegative;
    };
    const Case cases[] = {
        {Vector3f(-1.0f, 1.0f, 1.0f), true},
        {Vector3f(-1.0f, -1.0f, 1.0f), false},
        {Vector3f(-1.0f, -1.0f, -1.0f), true},
        {Vector3f(0.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        Transform& transform = MakeDetachedTransform();
        transform.SetLocalScale(c.scale);
        Matrix4x4f world;
        const int type = transform.CalculateTransformMatrix(world);
        EXPECT_EQ(c.expectNegative, (type & kTransformOddNegativeScale) != 0) << c.scale.x << c.scale.y << c.scale.z;
        EXPECT_EQ(0, type & kTransformUniformScale);
    }
}

TEST_F(TransformWorldSpaceTest, NegativeScaleSpreadOverTheChainIsCountedOnTheLossyScale)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalScale(Vector3f(-1.0f, 1.0f, 1.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalScale(Vector3f(1.0f, -1.0f, 1.0f));
    Matrix4x4f world;
    EXPECT_NE(0, parent.CalculateTransformMatrix(world) & kTransformOddNegativeScale);
    EXPECT_EQ(0, child.CalculateTransformMatrix(world) & kTransformOddNegativeScale);
    Vector3f position;
    Quaternionf rotation;
    EXPECT_EQ(0, child.GetPositionAndRotationWithTransformType(position, rotation) & kTransformOddNegativeScale);
}

TEST_F(TransformWorldSpaceTest, WorldRotationAndScaleWithShearKeepsOnlyTheDiagonal)
{
    Transform& transform = MakeDetachedTransform();
    transform.SetLocalRotation(RotationAboutY(20.0f));
    Matrix3x3f sheared(2.0f, 0.5f, 0.0f,
                       0.0f, 3.0f, 0.0f,
                       0.0f, 0.0f, 4.0f);
    transform.SetWorldRotationAndScale(sheared);
    // The rotation stays; the scale is the diagonal of rot⁻¹ × M.
    ExpectNear(RotationAboutY(20.0f), transform.GetLocalRotation());
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(RotationAboutY(20.0f)), inverseRotation);
    const Matrix3x3f remaining = inverseRotation * sheared;
    ExpectNear(Vector3f(remaining.Get(0, 0), remaining.Get(1, 1), remaining.Get(2, 2)), transform.GetLocalScale());
    EXPECT_EQ(kTransformNonUniformScale, transform.GetInternalTransformType());
}

TEST_F(TransformWorldSpaceTest, WorldScaleLossyRemovesTheWorldRotation)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    parent.SetLocalRotation(RotationAboutY(60.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalScale(Vector3f(1.0f, 3.0f, 0.5f));
    child.SetLocalRotation(RotationAboutY(-15.0f));
    ExpectNear(Vector3f(2.0f, 6.0f, 1.0f), child.GetWorldScaleLossy(), 1e-5f);

    Matrix4x4f scale;
    child.GetWorldScaleMatrix4x4(scale);
    ExpectNear(Vector3f(2.0f, 6.0f, 1.0f), Vector3f(scale[0], scale[5], scale[10]), 1e-5f);
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), scale.GetPosition(), 0.0f);
}

TEST_F(TransformWorldSpaceTest, RotateAroundSkipsZeroAxesAndKeepsThePosition)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalRotation(RotationAboutY(90.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    const Vector3f position = child.GetPosition();

    child.RotateAround(Vector3f(0.0f, 0.001f, 0.0f), 1.0f);
    child.RotateAroundLocal(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), child.GetLocalRotation(), 0.0f);

    // A world axis is taken into the transform's own space first.
    child.RotateAround(Vector3f(1.0f, 0.0f, 0.0f), 3.14159265f / 2.0f);
    ExpectNear(position, child.GetPosition());
    // +90 degrees about world x carries world -y to world -z.
    ExpectNear(Vector3f(0.0f, 0.0f, -1.0f), child.TransformDirection(Vector3f(0.0f, -1.0f, 0.0f)), 1e-5f);

    Transform& root = MakeDetachedTransform();
    root.RotateAroundLocal(Vector3f(0.0f, 5.0f, 0.0f), 3.14159265f / 2.0f);
    ExpectNear(RotationAboutY(90.0f), root.GetLocalRotation());
}

TEST_F(TransformWorldSpaceTest, PositionWithLocalOffsetPlacesTheOffsetPointOnTheTarget)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalRotation(RotationAboutY(90.0f));
    const Vector3f offset(0.0f, 0.5f, 1.0f);
    child.SetPositionWithLocalOffset(Vector3f(5.0f, 5.0f, 5.0f), Vector3f(0.0f, 0.0f, 0.0f) - offset);
    ExpectNear(Vector3f(5.0f, 5.0f, 5.0f), child.TransformPoint(offset), 1e-5f);
    ExpectNear(Vector3f(1.0f, 2.0f, 3.0f) + (child.TransformPoint(offset) - child.GetPosition()),
               child.AddTransformedVector(Vector3f(1.0f, 2.0f, 3.0f), offset));
}

TEST_F(TransformWorldSpaceTest, PositionAndRotationTogetherAreNormalisedAndSentAsOneChange)
{
    Transform& transform = MakeTransform("moved");
    TransformChangeListener& listener = AddListener(transform);
    transform.SetPositionAndRotation(Vector3f(1.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 3.0f));
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), transform.GetRotation(), 0.0f);
    EXPECT_EQ(std::vector<int>{kPositionAndRotationChanged}, listener.receivedMasks);
}
