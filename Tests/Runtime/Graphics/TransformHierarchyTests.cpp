#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"
#include "Tests/Support/LogRecorder.h"

using TransformHierarchyTest = TransformTest;

TEST_F(TransformHierarchyTest, TransformTypeFollowsTheLocalScale)
{
    struct Case
    {
        Vector3f scale;
        int expectedType;
    };
    const Case cases[] = {
        {Vector3f(1.0f, 1.0f, 1.0f), kTransformNoScale},
        {Vector3f(2.0f, 2.0f, 2.0f), kTransformUniformScale},
        {Vector3f(1.0f, 1.0f, 1.00005f), kTransformNoScale},
        {Vector3f(-1.0f, -1.0f, -1.0f), kTransformNonUniformScale | kTransformOddNegativeScale},
        {Vector3f(1.0f, 2.0f, 1.0f), kTransformNonUniformScale},
        {Vector3f(1.0f, -2.0f, 1.0f), kTransformNonUniformScale | kTransformOddNegativeScale},
        {Vector3f(0.0f, 0.0f, 0.0f), kTransformNonUniformScale | kTransformOddNegativeScale},
        {Vector3f(1.0f, 0.0f, 1.0f), kTransformNonUniformScale | kTransformOddNegativeScale},
    };
    for (const Case& c : cases)
    {
        Transform& transform = MakeDetachedTransform();
        transform.SetLocalScale(c.scale);
        EXPECT_EQ(c.expectedType, transform.GetInternalTransformType()) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
    Transform& zero = MakeDetachedTransform();
    zero.SetLocalScale(Vector3f(0.0f, 0.0f, 0.0f));
    Matrix4x4f world;
    EXPECT_EQ(kTransformNonUniformScale, zero.CalculateTransformMatrix(world));
}

TEST_F(TransformHierarchyTest, SetParentRefusesCyclesAndChangesNothing)
{
    Transform& root = MakeTransform("root");
    Transform& child = MakeTransform("child", &root);
    Transform& grandChild = MakeTransform("grandChild", &child);

    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_FALSE(root.SetParent(&grandChild));
    EXPECT_FALSE(child.SetParent(&grandChild, 0));
    EXPECT_EQ(nullptr, root.GetParent());
    EXPECT_EQ(&root, child.GetParent());
    ASSERT_EQ(1u, root.GetChildrenCount());
    EXPECT_EQ(&child, &root.GetChild(0));
    EXPECT_EQ(2, grandChild.GetDepth());
    EXPECT_EQ(&root, &grandChild.GetRoot());
    EXPECT_TRUE(grandChild.IsChildOf(root));
    EXPECT_TRUE(grandChild.IsChildOf(grandChild));
    EXPECT_FALSE(root.IsChildOf(grandChild));
}

TEST_F(TransformHierarchyTest, SetParentRefusesGameObjectsBeingDestroyed)
{
    Transform& parent = MakeTransform("parent");
    Transform& child = MakeTransform("child");
    parent.GetGameObject().WillDestroyGameObject();
    EXPECT_FALSE(child.SetParent(&parent));
    EXPECT_FALSE(parent.SetParent(nullptr));
    EXPECT_EQ(0u, parent.GetChildrenCount());
}

TEST_F(TransformHierarchyTest, KeepingWorldPoseMovesLocalValuesAndNotKeepingMovesWorldValues)
{
    Transform& oldParent = MakeTransform("old");
    oldParent.SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), RotationAboutY(40.0f), Vector3f(2.0f, 2.0f, 2.0f));
    Transform& newParent = MakeTransform("new");
    newParent.SetLocalTRS(Vector3f(-4.0f, 0.0f, 1.0f), RotationAboutY(-70.0f), Vector3f(1.0f, 1.0f, 1.0f));

    Transform& kept = MakeTransform("kept", &oldParent);
    kept.SetLocalTRS(Vector3f(0.5f, 1.0f, -1.0f), RotationAboutY(10.0f), Vector3f(1.5f, 1.5f, 1.5f));
    const Vector3f worldPosition = kept.GetPosition();
    const Quaternionf worldRotation = kept.GetRotation();
    const Vector3f worldScale = kept.GetWorldScaleLossy();
    ASSERT_TRUE(kept.SetParent(&newParent));
    ExpectNear(worldPosition, kept.GetPosition(), 1e-4f);
    ExpectNear(worldRotation, kept.GetRotation(), 1e-5f);
    ExpectNear(worldScale, kept.GetWorldScaleLossy(), 1e-4f);
    ExpectNear(Vector3f(3.0f, 3.0f, 3.0f), kept.GetLocalScale(), 1e-4f);

    Transform& moved = MakeTransform("moved", &oldParent);
    moved.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(moved.SetParent(&newParent, 0));
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), moved.GetLocalPosition(), 0.0f);
    ExpectNear(newParent.TransformPoint(Vector3f(1.0f, 0.0f, 0.0f)), moved.GetPosition());
    EXPECT_EQ(0u, oldParent.GetChildrenCount());
    ASSERT_EQ(2u, newParent.GetChildrenCount());
    EXPECT_EQ(&kept, &newParent.GetChild(0));
    EXPECT_EQ(&moved, &newParent.GetChild(1));
}

TEST_F(TransformHierarchyTest, ReparentingToTheSameParentMovesToTheEnd)
{
    Transform& parent = MakeTransform("parent");
    Transform& first = MakeTransform("first", &parent);
    Transform& second = MakeTransform("second", &parent);
    Transform& third = MakeTransform("third", &parent);
    ASSERT_TRUE(first.SetParent(&parent));
    ASSERT_EQ(3u, parent.GetChildrenCount());
    EXPECT_EQ(&second, &parent.GetChild(0));
    EXPECT_EQ(&third, &parent.GetChild(1));
    EXPECT_EQ(&first, &parent.GetChild(2));

    // Detaching every child: the caller's loop over the first child.
    while (parent.GetChildrenCount() > 0)
        ASSERT_TRUE(parent.GetChild(0).SetParent(nullptr));
    EXPECT_EQ(nullptr, first.GetParent());
}

TEST_F(TransformHierarchyTest, RemoveFromParentDropsTheListEntryOnly)
{
    Transform& parent = MakeTransform("parent");
    Transform& first = MakeTransform("first", &parent);
    Transform& middle = MakeTransform("middle", &parent);
    Transform& last = MakeTransform("last", &parent);
    middle.RemoveFromParent();
    last.RemoveFromParent();
    ASSERT_EQ(1u, parent.GetChildrenCount());
    EXPECT_EQ(&first, &parent.GetChild(0));
    EXPECT_EQ(&parent, middle.GetParent());
}

TEST_F(TransformHierarchyTest, ChangeMasksReachListenersWithPositionBitAddedBelow)
{
    Transform& parent = MakeTransform("parent");
    Transform& child = MakeTransform("child", &parent);
    Transform& grandChild = MakeTransform("grandChild", &child);
    TransformChangeListener& parentListener = AddListener(parent);
    TransformChangeListener& grandChildListener = AddListener(grandChild);

    struct Case
    {
        void (*change)(Transform&);
        int parentMask;
        int descendantMask;
    };
    const Case cases[] = {
        {[](Transform& t) { t.SetLocalRotation(RotationAboutY(10.0f)); }, 2, 3},
        {[](Transform& t) { t.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f)); }, 1, 1},
        {[](Transform& t) { t.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f)); }, 11, 11},
        {[](Transform& t) { t.SetLocalTRS(Vector3f(0.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)); }, 11, 11},
        {[](Transform& t) { t.Reset(); }, 43, 43},
        {[](Transform& t) { t.SetParent(nullptr, 0); }, 43, 43},
    };
    for (const Case& c : cases)
    {
        parentListener.receivedMasks.clear();
        grandChildListener.receivedMasks.clear();
        c.change(parent);
        EXPECT_EQ(std::vector<int>{c.parentMask}, parentListener.receivedMasks);
        EXPECT_EQ(std::vector<int>{c.descendantMask}, grandChildListener.receivedMasks);
    }
}

TEST_F(TransformHierarchyTest, ReparentKeepingPoseSendsThePoseMasksThenParenting)
{
    Transform& parent = MakeTransform("parent");
    Transform& child = MakeTransform("child");
    TransformChangeListener& listener = AddListener(child);
    ASSERT_TRUE(child.SetParent(&parent));
    EXPECT_EQ((std::vector<int>{2, 1, 11, 32}), listener.receivedMasks);
}

TEST_F(TransformHierarchyTest, ChangesInvalidateTheCachedMatrixOfTheWholeSubtree)
{
    Transform& parent = MakeTransform("parent");
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    Matrix4x4f world;
    child.CalculateTransformMatrix(world);
    ASSERT_TRUE(parent.HasValidTransformCache());

    parent.SetLocalPosition(Vector3f(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(parent.HasValidTransformCache());
    EXPECT_FALSE(child.HasValidTransformCache());
    ExpectNear(Vector3f(1.0f, 5.0f, 0.0f), child.GetLocalToWorldMatrix().GetPosition());

    parent.InvalidateTransformCache();
    EXPECT_FALSE(child.HasValidTransformCache());
}

TEST_F(TransformHierarchyTest, SettersWithoutNotificationStillRenewTheWorldValuesOfTheSubtree)
{
    Transform& parent = MakeTransform("parent");
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), child.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(2.0f, child.GetWorldRotationAndScale().Get(0, 0));

    parent.SetPositionAndRotationWithoutNotification(Vector3f(4.0f, 0.0f, 0.0f), RotationAboutY(90.0f));
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), child.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(4.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(2.0f, child.GetWorldRotationAndScale().Get(0, 2), 1e-5f);
    parent.SetPositionWithoutNotification(Vector3f(0.0f, 6.0f, 0.0f));
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), child.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(0.0f, 6.0f, 0.0f)));
}

// Every walk up or down a chain deeper than the stack allows frames for.
TEST_F(TransformHierarchyTest, AChainSixtyThousandDeepIsBuiltMovedAndWalkedBothWays)
{
    constexpr int kDepth = 60000;
    Transform& root = MakeTransform("root");
    Transform* leaf = &ExtendChain(root, kDepth);
    TransformChangeListener& listener = AddListener(*leaf);
    root.SetPositionAndRotation(Vector3f(3.0f, 4.0f, 5.0f), RotationAboutY(90.0f));
    EXPECT_EQ((std::vector<int>{3}), listener.receivedMasks);
    leaf->SetPosition(Vector3f(3.0f, 4.0f, 4.0f));
    ExpectNear(Vector3f(1.0f, 0.0f, 0.0f), leaf->GetLocalPosition());
    ExpectNear(Vector3f(-1.0f, 0.0f, 0.0f), leaf->InverseTransformPoint(Vector3f(3.0f, 4.0f, 5.0f)));
    ExpectNear(Vector3f(-1.0f, 0.0f, 0.0f), leaf->GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(3.0f, 4.0f, 5.0f)));
    EXPECT_NEAR(1.0f, leaf->GetWorldRotationAndScale().Get(0, 2), 1e-5f);
    EXPECT_FALSE(root.SetParent(leaf));
    root.InvalidateTransformCache();
    EXPECT_FALSE(leaf->HasValidTransformCache());
    root.BroadcastMessageAny(kOnTransformChanged, MessageData(kMessageParameterInt, 77));
    EXPECT_EQ((std::vector<int>{3, 1, 77}), listener.receivedMasks);
}

// Reactivating a hierarchy wakes every transform of it, and each tells its own
// listeners once: the walk costs one visit a transform, not one for every level
// above it. Each level is told only after its children, as the walk goes.
TEST_F(TransformHierarchyTest, ReactivatingAChainTellsEachTransformOnceChildrenFirst)
{
    constexpr int kDepth = 64;
    std::vector<TransformChangeListener*> listeners;
    Transform* parent = nullptr;
    for (int i = 0; i < kDepth; ++i)
    {
        Transform& link = MakeTransform("link", parent);
        listeners.push_back(&AddListener(link));
        parent = &link;
    }
    Zorvo::GameObject& root = listeners.front()->GetGameObject();
    root.SetActiveRecursively(false);
    for (TransformChangeListener* listener : listeners)
    {
        EXPECT_FALSE(listener->GetGameObject().IsActive());
        listener->receivedMasks.clear();
    }
    root.SetActiveRecursively(true);
    for (int i = 0; i < kDepth; ++i)
    {
        EXPECT_TRUE(listeners[i]->GetGameObject().IsActive()) << "level " << i;
        EXPECT_EQ((std::vector<int>{kPoseChanged}), listeners[i]->receivedMasks) << "level " << i;
    }
}

// Deactivating and reactivating a chain deeper than the stack allows frames for.
TEST_F(TransformHierarchyTest, AChainAHundredThousandDeepIsDeactivatedAndReactivated)
{
    constexpr int kDepth = 100000;
    Transform& root = MakeTransform("root");
    Transform* leaf = &ExtendChain(root, kDepth);
    TransformChangeListener& listener = AddListener(*leaf);
    root.GetGameObject().SetActiveRecursively(false);
    EXPECT_FALSE(leaf->GetGameObject().IsActive());
    root.GetGameObject().SetActiveRecursively(true);
    EXPECT_TRUE(leaf->GetGameObject().IsActive());
    EXPECT_EQ((std::vector<int>{kPoseChanged}), listener.receivedMasks);
}

TEST_F(TransformHierarchyTest, NoListenerMeansNoMessageButTheCacheStillClears)
{
    Transform& transform = MakeTransform("quiet");
    EXPECT_EQ(0, transform.GetMessageMask());
    Matrix4x4f world;
    transform.CalculateTransformMatrix(world);
    transform.SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(transform.HasValidTransformCache());
    AddListener(transform);
    EXPECT_EQ(Zorvo::kTransformChangedMessage, transform.GetMessageMask());
}

TEST_F(TransformHierarchyTest, PoseSettersRefuseValuesThatAreNotFiniteNumbersByTheirName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* expectedMessage;
        void (*set)(Transform&, float bad);
    };
    const Case cases[] = {
        {"Transform.position must hold finite numbers, not (NaN, 0, 0); it keeps its value.",
         [](Transform& t, float bad) { t.SetPosition(Vector3f(bad, 0.0f, 0.0f)); }},
        {"Transform.position must hold finite numbers, not (0, NaN, 0); it keeps its value.",
         [](Transform& t, float bad) { t.SetPositionWithoutNotification(Vector3f(0.0f, bad, 0.0f)); }},
        {"Transform.localPosition must hold finite numbers, not (0, 0, NaN); it keeps its value.",
         [](Transform& t, float bad) { t.SetLocalPosition(Vector3f(0.0f, 0.0f, bad)); }},
        {"Transform.rotation must hold finite numbers, not (NaN, 0, 0, 1); it keeps its value.",
         [](Transform& t, float bad) { t.SetRotationSafe(Quaternionf(bad, 0.0f, 0.0f, 1.0f)); }},
        {"Transform.rotation must hold finite numbers, not (0, 0, 0, NaN); it keeps its value.",
         [](Transform& t, float bad) { t.SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, bad)); }},
        {"Transform.localRotation must hold finite numbers, not (0, NaN, 0, 1); it keeps its value.",
         [](Transform& t, float bad) { t.SetLocalRotationSafe(Quaternionf(0.0f, bad, 0.0f, 1.0f)); }},
        {"Transform.localScale must hold finite numbers, not (1, NaN, 1); it keeps its value.",
         [](Transform& t, float bad) { t.SetLocalScale(Vector3f(1.0f, bad, 1.0f)); }},
        {"Transform.localEulerAngles must hold finite numbers, not (NaN, 0, 0); it keeps its value.",
         [](Transform& t, float bad) { t.SetLocalEulerAngles(Vector3f(bad, 0.0f, 0.0f)); }},
        {"Transform.position must hold finite numbers, not (NaN, 0, 0); it keeps its value.",
         [](Transform& t, float bad) { t.SetPositionAndRotation(Vector3f(bad, 0.0f, 0.0f), Quaternionf::identity); }},
        {"Transform.localScale must hold finite numbers, not (NaN, 1, 1); it keeps its value.",
         [](Transform& t, float bad) {
             t.SetLocalTRS(Vector3f(9.0f, 9.0f, 9.0f), Quaternionf::identity, Vector3f(bad, 1.0f, 1.0f));
         }},
    };
    for (const Case& c : cases)
    {
        Transform& parent = MakeTransform("parent");
        Transform& transform = MakeTransform("child", &parent);
        transform.SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), RotationAboutY(30.0f), Vector3f(2.0f, 2.0f, 2.0f));
        LogRecorder log;
        c.set(transform, nan);
        EXPECT_EQ(1u, log.WithMessage(c.expectedMessage).size()) << c.expectedMessage;
        EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), transform.GetLocalPosition()) << c.expectedMessage;
        ExpectNear(RotationAboutY(30.0f), transform.GetLocalRotation());
        EXPECT_EQ(Vector3f(2.0f, 2.0f, 2.0f), transform.GetLocalScale()) << c.expectedMessage;
    }
    Transform& transform = MakeTransform("infinite");
    LogRecorder log;
    transform.SetLocalPosition(Vector3f(0.0f, -inf, 0.0f));
    EXPECT_EQ(1u, log.WithMessage("Transform.localPosition must hold finite numbers, not (0, -inf, 0); it keeps its value.").size());
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), transform.GetLocalPosition());
}

TEST_F(TransformHierarchyTest, EulerAnglesAreDegreesAndSafelyNormalised)
{
    Transform& transform = MakeDetachedTransform();
    transform.SetLocalEulerAngles(Vector3f(0.0f, 90.0f, 0.0f));
    ExpectNear(RotationAboutY(90.0f), transform.GetLocalRotation(), 1e-6f);
    ExpectNear(Vector3f(0.0f, 90.0f, 0.0f), transform.GetLocalEulerAngles(), 1e-3f);
    transform.SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 5.0f));
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), transform.GetLocalEulerAngles(), 1e-5f);
}

class TransformPathTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        // A(root) -> B -> C; x(first, no child), x(second) -> y; and a non-root A below P.
        a = &MakeTransform("A");
        b = &MakeTransform("B", a);
        c = &MakeTransform("C", b);
        firstX = &MakeTransform("x", a);
        secondX = &MakeTransform("x", a);
        y = &MakeTransform("y", secondX);
    }

    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
    Transform* firstX = nullptr;
    Transform* secondX = nullptr;
    Transform* y = nullptr;
};

TEST_F(TransformPathTest, ChildPathsFollowNamesAndParents)
{
    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    const Case cases[] = {
        {a, "B", b},
        {a, "B/C", c},
        {c, "..", b},
        {c, "../..", a},
        {c, "../../B/C", c},
        {a, "..", nullptr},
        {a, "../x", nullptr},
        {a, "x", firstX},
        {a, "x/y", nullptr},
        {a, "b", nullptr},
        {a, "B/", nullptr},
        {a, "", nullptr},
        {a, "/A/B", b},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.from->FindChildByPath(c.path)) << c.path;
}

TEST_F(TransformPathTest, ActivePathSearchMatchesNamePrefixesAndRootsOnly)
{
    EXPECT_EQ(c, FindActiveTransformWithPath("AB/C"));
    EXPECT_EQ(c, FindActiveTransformWithPath("A/B/C"));
    EXPECT_EQ(a, FindActiveTransformWithPath("A"));
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("/"));
    EXPECT_EQ(nullptr, FindActiveTransformWithPath(""));
    // B is active and found without a root requirement, but not as "/B".
    EXPECT_EQ(b, FindActiveTransformWithPath("B"));
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("/B"));
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("/C"));
}

TEST_F(TransformPathTest, RootRequirementIgnoresAnObjectOfTheSameNameWithAParent)
{
    Transform& other = MakeTransform("P");
    Transform& nestedA = MakeTransform("A", &other);
    Transform& nestedB = MakeTransform("B", &nestedA);
    // The nested A is linked after the root A: the root A still wins "/A/B".
    EXPECT_EQ(b, FindActiveTransformWithPath("/A/B"));
    a->GetGameObject().Deactivate(0);
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("/A/B"));
    EXPECT_EQ(&nestedB, FindActiveTransformWithPath("A/B"));
}

TEST_F(TransformPathTest, InactiveMatchesAreSkipped)
{
    c->GetGameObject().Deactivate(0);
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("A/B/C"));
    EXPECT_EQ(c, a->FindChildByPath("B/C"));
}

TEST_F(TransformPathTest, SearchNestedDeeperThanTheLimitFindsNothing)
{
    // Each "B/../" nests two calls, so k repetitions then "B" reach depth 2k + 1.
    std::string within;
    for (int i = 0; i < 999; ++i)
        within += "B/../";
    EXPECT_EQ(b, a->FindChildByPath((within + "B").c_str()));
    const std::string beyond = within + "B/../B";
    EXPECT_EQ(nullptr, a->FindChildByPath(beyond.c_str()));
    // The counter unwinds after a refused search.
    EXPECT_EQ(c, a->FindChildByPath("B/C"));
}

class TransformConsistencyTest : public TransformTest
{
};

TEST_F(TransformConsistencyTest, NonFinitePoseValuesBecomeZeroAndRotationIsNormalised)
{
    Transform& transform = MakeDetachedTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Stored values, as a read takes them: the pose fields of the cloning form.
    const float pose[] = {nan, 0.0f, 0.0f, 2.0f, nan, 2.0f, -inf, 1.0f, inf, 1.0f};
    dynamic_array<uint8_t> bytes(kMemSerialization);
    bytes.resize_uninitialized(sizeof(pose));
    std::memcpy(bytes.data(), pose, sizeof(pose));
    ASSERT_TRUE(ReadObjectFromBytes(transform, bytes, kIsCloningObject));
    ASSERT_TRUE(std::isnan(transform.GetLocalPosition().x));
    transform.CheckConsistency();
    ExpectNear(Vector3f(0.0f, 2.0f, 0.0f), transform.GetLocalPosition(), 0.0f);
    ExpectNear(Vector3f(1.0f, 0.0f, 1.0f), transform.GetLocalScale(), 0.0f);
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), transform.GetLocalRotation(), 0.0f);
}

TEST_F(TransformConsistencyTest, BrokenChildLinksAreRepaired)
{
    Transform& parent = MakeTransform("parent");
    Transform& stranger = MakeTransform("stranger");
    Transform& adopted = MakeTransform("adopted");
    Transform& unlisted = MakeTransform("unlisted");

    // A child entry whose own parent is someone else, and a parent link the
    // parent does not list.
    parent.GetChildrenInternal().push_back(LazyPtr<Transform>(&stranger));
    adopted.SetParentInternal(&parent);
    parent.GetChildrenInternal().push_back(LazyPtr<Transform>(&adopted));
    unlisted.SetParentInternal(&parent);

    LogRecorder log;
    unlisted.CheckConsistency();
    parent.CheckConsistency();
    const std::vector<RecordedLog> foreign = log.WithMessage("CheckConsistency: Transform child has another parent");
    ASSERT_EQ(1u, foreign.size());
    EXPECT_EQ(stranger.GetInstanceID(), foreign[0].instanceID);
    EXPECT_EQ(kLogFlagError, foreign[0].mode & kLogFlagError);
    EXPECT_EQ("Runtime/Graphics/Transform", foreign[0].file);
    ASSERT_EQ(2u, parent.GetChildrenCount());
    EXPECT_EQ(&adopted, &parent.GetChild(0));
    EXPECT_EQ(&unlisted, &parent.GetChild(1));
}

TEST_F(TransformConsistencyTest, ChildThatCannotBeLoadedIsRemoved)
{
    Transform& parent = MakeTransform("parent");
    LazyPtr<Transform> missing;
    missing.SetUnresolvedInstanceID(987654);
    parent.GetChildrenInternal().push_back(missing);
    LogRecorder log;
    parent.CheckConsistency();
    EXPECT_EQ(0u, parent.GetChildrenCount());
    const std::vector<RecordedLog> missingLogs = log.WithMessage("CheckConsistency: Transform child can't be loaded");
    ASSERT_EQ(1u, missingLogs.size());
    EXPECT_EQ(parent.GetInstanceID(), missingLogs[0].instanceID);
}

// A loaded transform whose game object does not list it is entered into it,
// and entering it walks its children: the one that cannot be loaded must be
// gone by then (it was walked as null).
TEST_F(TransformConsistencyTest, AnUnlistedTransformWithAChildThatCannotBeLoadedIsRepaired)
{
    Zorvo::GameObject& owner = MakeGameObject("owner");
    Transform& transform = MakeDetachedTransform();
    transform.SetGameObjectInternal(&owner);
    LazyPtr<Transform> missing;
    missing.SetUnresolvedInstanceID(987655);
    transform.GetChildrenInternal().push_back(missing);
    LogRecorder log;
    transform.CheckConsistency();
    EXPECT_EQ(0u, transform.GetChildrenCount());
    EXPECT_EQ(1u, log.WithMessage("CheckConsistency: Transform child can't be loaded").size());
    EXPECT_NE(-1, owner.GetComponentIndex(&transform));
}

TEST_F(TransformConsistencyTest, CycleInLoadedParentLinksIsCut)
{
    Transform& first = MakeTransform("first");
    Transform& second = MakeTransform("second");
    Transform& third = MakeTransform("third");
    Transform& hanging = MakeTransform("hanging");
    first.SetParentInternal(&second);
    second.GetChildrenInternal().push_back(LazyPtr<Transform>(&first));
    second.SetParentInternal(&third);
    third.GetChildrenInternal().push_back(LazyPtr<Transform>(&second));
    third.SetParentInternal(&first);
    first.GetChildrenInternal().push_back(LazyPtr<Transform>(&third));
    hanging.SetParentInternal(&first);
    first.GetChildrenInternal().push_back(LazyPtr<Transform>(&hanging));

    LogRecorder log;
    for (Transform* transform : {&hanging, &first, &second, &third})
        transform->CheckConsistency();
    const std::vector<RecordedLog> cycles = log.WithMessage("CheckConsistency: Transform parent chain is cyclic. Detaching from parent.");
    ASSERT_EQ(1u, cycles.size());
    EXPECT_EQ(first.GetInstanceID(), cycles[0].instanceID);

    // The first member checked cuts its own link; every upward walk ends and the links agree.
    EXPECT_EQ(nullptr, first.GetParent());
    EXPECT_EQ(2, second.GetDepth());
    EXPECT_EQ(&first, &second.GetRoot());
    EXPECT_EQ(0u, second.GetChildrenCount());
    ASSERT_EQ(2u, first.GetChildrenCount());
    EXPECT_EQ(&third, &first.GetChild(0));
    EXPECT_EQ(&hanging, &first.GetChild(1));
    ASSERT_EQ(1u, third.GetChildrenCount());
    EXPECT_EQ(&second, &third.GetChild(0));
}
