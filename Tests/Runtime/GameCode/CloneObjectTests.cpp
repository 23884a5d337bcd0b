#include "Runtime/GameCode/CloneObject.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"

// The order in which clones wake, by class ID.
std::vector<int> s_AwokenClasses;

// A component with a reference and a value of its own, to show the copy and
// the remapping of references.
class ReferenceHolder : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(ReferenceHolder, Zorvo::Component, 211, false)
    ZORVO_DECLARE_SERIALIZE(ReferenceHolder)
public:
    explicit ReferenceHolder(MemoryLabel label) : Zorvo::Component(label) {}
    ~ReferenceHolder() override = default;

    void AfterLoad(int mode) override
    {
        afterLoadModes.push_back(mode);
        s_AwokenClasses.push_back(GetClassID());
    }

    PPtr<Object> target;
    int value = 0;
    std::vector<int> afterLoadModes;
};

template<class TransferFunction>
void ReferenceHolder::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(target, "m_Target");
    transfer.Transfer(value, "m_Value");
}

ZORVO_IMPLEMENT_OBJECT_CLASS(ReferenceHolder, "Tests/Runtime/GameCode/CloneObjectTests.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ReferenceHolder)

// An asset with a name and a reference, like a material and its texture.
class ReferencingAsset : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(ReferencingAsset, NamedObject, 212, false)
    ZORVO_DECLARE_SERIALIZE(ReferencingAsset)
public:
    explicit ReferencingAsset(MemoryLabel label) : NamedObject(label) {}
    ~ReferencingAsset() override = default;

    PPtr<Object> texture;
};

template<class TransferFunction>
void ReferencingAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(texture, "m_Texture");
}

ZORVO_IMPLEMENT_OBJECT_CLASS(ReferencingAsset, "Tests/Runtime/GameCode/CloneObjectTests.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ReferencingAsset)

// Stands in for the rigid body (its class ID), and a class made from it.
class StandInRigidbody : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(StandInRigidbody, Zorvo::Component, 54, false)
public:
    explicit StandInRigidbody(MemoryLabel label) : Zorvo::Component(label) {}
    ~StandInRigidbody() override = default;
    void AfterLoad(int) override { s_AwokenClasses.push_back(GetClassID()); }
};
ZORVO_IMPLEMENT_OBJECT_CLASS(StandInRigidbody, "Tests/Runtime/GameCode/CloneObjectTests.cpp")

class DerivedRigidbody : public StandInRigidbody
{
    ZORVO_DECLARE_OBJECT_CLASS(DerivedRigidbody, StandInRigidbody, 215, false)
public:
    explicit DerivedRigidbody(MemoryLabel label) : StandInRigidbody(label) {}
    ~DerivedRigidbody() override = default;
};
ZORVO_IMPLEMENT_OBJECT_CLASS(DerivedRigidbody, "Tests/Runtime/GameCode/CloneObjectTests.cpp")

TEST(TempRemapTableTest, KeepsSourcesSortedAndUnique)
{
    TempRemapTable table;
    table.Insert(10, -2);
    table.Insert(4, -4);
    table.Insert(7, -6);
    table.Insert(4, -8);
    ASSERT_EQ(3u, table.size());
    std::vector<int> sources;
    for (const TempRemapTable::Pair& pair : table)
        sources.push_back(pair.first);
    EXPECT_EQ((std::vector<int>{4, 7, 10}), sources);
    EXPECT_EQ(-4, table.FindClone(4));
    EXPECT_EQ(0, table.FindClone(5));

    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(-6, functor.GenerateInstanceID(7, 0));
    EXPECT_EQ(8, functor.GenerateInstanceID(8, 0));
    EXPECT_EQ(0, functor.GenerateInstanceID(0, 0));
}

class CloneObjectTest : public TransformTest
{
protected:
    void SetUp() override
    {
        // Before the start, which registers a stand-in without code for a
        // listed class that did not register itself.
        RegisterClass_StandInRigidbody();
        RegisterClass_DerivedRigidbody();
        TransformTest::SetUp();
        RegisterClass_ReferenceHolder();
        RegisterClass_ReferencingAsset();
        InitializeAllClasses();
    }

    void TearDown() override
    {
        // Clones are registered objects of their own: delete them with the rest.
        for (int i = 0; i < static_cast<int>(m_Clones.size()); ++i)
            m_Objects.push_back(m_Clones[i]);
        TransformTest::TearDown();
    }

    ReferenceHolder& AddHolder(Transform& transform)
    {
        ReferenceHolder& holder = AddTestComponent<ReferenceHolder>(transform);
        holder.afterLoadModes.clear();
        return holder;
    }

    // Every object of the clone's hierarchy, for the tear-down; parents first,
    // without a stack frame per level.
    void Track(Transform& cloneRoot)
    {
        std::vector<Transform*> pending{&cloneRoot};
        while (!pending.empty())
        {
            Transform& transform = *pending.back();
            pending.pop_back();
            Zorvo::GameObject& gameObject = transform.GetGameObject();
            m_Clones.push_back(&gameObject);
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
                m_Clones.push_back(&gameObject.GetComponentAtIndex(i));
            for (size_t i = transform.GetChildrenCount(); i-- > 0;)
                pending.push_back(&transform.GetChild(i));
        }
    }

    std::vector<Object*> m_Clones;
};

TEST_F(CloneObjectTest, ComponentClonesItsGameObjectWithChildrenInOrder)
{
    Transform& outerParent = MakeTransform("outer");
    Transform& root = MakeTransform("root", &outerParent);
    ReferenceHolder& holder = AddHolder(root);
    Transform& first = MakeTransform("first", &root);
    Transform& second = MakeTransform("second", &root);
    Transform& grandChild = MakeTransform("grandChild", &second);

    Object* clone = Instantiate(holder);
    ASSERT_NE(nullptr, clone);
    auto* holderClone = CastObject<ReferenceHolder>(clone);
    ASSERT_NE(nullptr, holderClone);
    EXPECT_NE(&holder, holderClone);
    Transform* rootClone = holderClone->GetGameObject().FindComponentExact<Transform>();
    ASSERT_NE(nullptr, rootClone);
    Track(*rootClone);

    EXPECT_EQ(nullptr, rootClone->GetParent());
    ASSERT_EQ(1u, outerParent.GetChildrenCount());
    EXPECT_EQ(&root, &outerParent.GetChild(0));

    ASSERT_EQ(2u, rootClone->GetChildrenCount());
    Transform& firstClone = rootClone->GetChild(0);
    Transform& secondClone = rootClone->GetChild(1);
    EXPECT_NE(&first, &firstClone);
    EXPECT_NE(&second, &secondClone);
    EXPECT_EQ(rootClone, firstClone.GetParent());
    EXPECT_EQ(rootClone, secondClone.GetParent());
    ASSERT_EQ(1u, secondClone.GetChildrenCount());
    EXPECT_NE(&grandChild, &secondClone.GetChild(0));
    EXPECT_EQ(&secondClone, secondClone.GetChild(0).GetParent());

    // The same components in the same order, each owned by the clone.
    Zorvo::GameObject& gameObjectClone = holderClone->GetGameObject();
    ASSERT_EQ(root.GetGameObject().GetComponentCount(), gameObjectClone.GetComponentCount());
    for (int i = 0; i < gameObjectClone.GetComponentCount(); ++i)
    {
        EXPECT_EQ(root.GetGameObject().GetComponentClassIDAtIndex(i), gameObjectClone.GetComponentClassIDAtIndex(i));
        EXPECT_EQ(&gameObjectClone, gameObjectClone.GetComponentAtIndex(i).GetGameObjectPtr());
    }
    // The sources keep their owners.
    EXPECT_EQ(&root.GetGameObject(), holder.GetGameObjectPtr());
    EXPECT_EQ(&root.GetGameObject(), root.GetGameObjectPtr());
}

TEST_F(CloneObjectTest, ReferencesInsideTheHierarchyFollowTheCloneAndOthersAreKept)
{
    Transform& outside = MakeTransform("outside");
    Transform& root = MakeTransform("root");
    Transform& child = MakeTransform("child", &root);
    ReferenceHolder& inward = AddHolder(root);
    inward.target = &child;
    inward.value = 17;
    ReferenceHolder& outward = AddHolder(child);
    outward.target = &outside.GetGameObject();
    outward.value = -3;

    auto* rootObjectClone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, rootObjectClone);
    Transform* rootClone = rootObjectClone->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, rootClone);
    Track(*rootClone);
    ASSERT_EQ(1u, rootClone->GetChildrenCount());
    Transform& childClone = rootClone->GetChild(0);

    auto* inwardClone = static_cast<ReferenceHolder*>(rootObjectClone->FindComponentExactType(ReferenceHolder::kClassID));
    auto* outwardClone = static_cast<ReferenceHolder*>(childClone.GetGameObject().FindComponentExactType(ReferenceHolder::kClassID));
    ASSERT_NE(nullptr, inwardClone);
    ASSERT_NE(nullptr, outwardClone);
    EXPECT_EQ(17, inwardClone->value);
    EXPECT_EQ(-3, outwardClone->value);
    EXPECT_EQ(childClone.GetInstanceID(), inwardClone->target.GetInstanceID());
    EXPECT_EQ(outside.GetGameObject().GetInstanceID(), outwardClone->target.GetInstanceID());
    // The sources are untouched.
    EXPECT_EQ(child.GetInstanceID(), inward.target.GetInstanceID());
}

TEST_F(CloneObjectTest, ClonesWakeWithCreationModeAndClearedHideFlags)
{
    Transform& root = MakeTransform("root");
    ReferenceHolder& holder = AddHolder(root);
    holder.SetHideFlags(DontSave);

    auto* holderClone = CastObject<ReferenceHolder>(Instantiate(holder));
    ASSERT_NE(nullptr, holderClone);
    Track(*holderClone->GetGameObject().FindComponentExact<Transform>());
    EXPECT_EQ((std::vector<int>{4}), holderClone->afterLoadModes);
    EXPECT_EQ(0, holderClone->GetHideFlags());
    EXPECT_TRUE(holder.afterLoadModes.empty());
}

// The after-load queue's groups by exact class: the rigid body wakes before
// the game object and its components, a class made from it wakes with them,
// in the order of the table.
TEST_F(CloneObjectTest, ClonesWakeInTheGroupsOfTheAfterLoadQueue)
{
    // Run-time IDs fall as objects are made, and the table is in ascending
    // source ID: the holder comes before the derived body there.
    Transform& root = MakeTransform("root");
    AddTestComponent<DerivedRigidbody>(root);
    AddHolder(root);
    AddTestComponent<StandInRigidbody>(root);

    s_AwokenClasses.clear();
    auto* clone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, clone);
    Track(*clone->FindComponentExact<Transform>());
    EXPECT_EQ((std::vector<int>{StandInRigidbody::kClassID, ReferenceHolder::kClassID, DerivedRigidbody::kClassID}),
              s_AwokenClasses);
}

// Awakening a cloned chain tells a clone's listeners at most once, from its own
// transform's after-load: one visit a transform, not one for every level above
// it. (Told only when its game object's message mask is already known then.)
TEST_F(CloneObjectTest, NoTransformOfAClonedChainIsToldMoreThanOnce)
{
    constexpr int kDepth = 64;
    Transform& root = MakeTransform("root");
    AddListener(root);
    Transform* parent = &root;
    for (int i = 1; i < kDepth; ++i)
    {
        Transform& link = MakeTransform("link", parent);
        AddListener(link);
        parent = &link;
    }
    auto* clone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, clone);
    Transform* link = clone->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, link);
    Track(*link);
    for (int level = 0; level < kDepth; ++level)
    {
        auto* listener = link->GetGameObject().FindComponentExact<TransformChangeListener>();
        ASSERT_NE(nullptr, listener) << "level " << level;
        EXPECT_LE(listener->receivedMasks.size(), 1u) << "level " << level;
        for (int mask : listener->receivedMasks)
            EXPECT_EQ(kPoseChanged, mask) << "level " << level;
        ASSERT_EQ(level + 1 < kDepth ? 1u : 0u, link->GetChildrenCount()) << "level " << level;
        if (level + 1 < kDepth)
            link = &link->GetChild(0);
    }
}

// A chain deeper than the stack allows frames for is cloned whole, each
// clone's parent the clone of its source's parent.
TEST_F(CloneObjectTest, AChainAHundredThousandDeepIsCloned)
{
    constexpr int kDepth = 100000;
    Transform& root = MakeTransform("root");
    Transform* leaf = &ExtendChain(root, kDepth);
    leaf->GetGameObject().SetName("leaf");
    auto* clone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, clone);
    Transform* link = clone->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, link);
    Track(*link);
    int depth = 1;
    for (; link->GetChildrenCount() == 1; ++depth)
    {
        Transform& child = link->GetChild(0);
        ASSERT_EQ(link, child.GetParent());
        link = &child;
    }
    EXPECT_EQ(kDepth, depth);
    EXPECT_EQ("leaf", link->GetGameObject().GetName());
    EXPECT_TRUE(link->GetGameObject().IsActive());
}

TEST_F(CloneObjectTest, InactiveSourceYieldsActiveClones)
{
    Transform& root = MakeTransform("root");
    MakeTransform("child", &root);
    root.GetGameObject().SetActiveRecursively(false);
    ASSERT_FALSE(root.GetGameObject().IsActive());

    auto* clone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, clone);
    Transform* rootClone = clone->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, rootClone);
    Track(*rootClone);
    EXPECT_TRUE(clone->IsActive());
    ASSERT_EQ(1u, rootClone->GetChildrenCount());
    EXPECT_TRUE(rootClone->GetChild(0).GetGameObject().IsActive());
    EXPECT_FALSE(root.GetGameObject().IsActive());
}

TEST_F(CloneObjectTest, PlacedCloneGetsTheWorldPoseAndTheSourceStays)
{
    Transform& parent = MakeTransform("parent");
    parent.SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Transform& root = MakeTransform("root", &parent);
    root.SetLocalPosition(Vector3f(1.0f, 1.0f, 1.0f));

    TempRemapTable table;
    Object* clone = InstantiateObject(root.GetGameObject(), Vector3f(-2.0f, 3.0f, 4.0f), Quaternionf(0.0f, 0.0f, 0.0f, 2.0f), table);
    ASSERT_NE(nullptr, clone);
    AwakeClonedObjects(table);
    Transform* rootClone = static_cast<Zorvo::GameObject*>(clone)->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, rootClone);
    Track(*rootClone);
    ExpectNear(Vector3f(-2.0f, 3.0f, 4.0f), rootClone->GetPosition(), 0.0f);
    ExpectNear(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), rootClone->GetRotation(), 0.0f);
    ExpectNear(Vector3f(6.0f, 1.0f, 1.0f), root.GetPosition(), 0.0f);
    EXPECT_EQ(2u, table.size());
}

TEST_F(CloneObjectTest, ObjectOutsideAnyGameObjectIsClonedAlone)
{
    auto& holder = *static_cast<ReferenceHolder*>(
        CreateObjectFromClassID(ReferenceHolder::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(&holder);
    holder.value = 9;
    TempRemapTable table;
    Object* clone = InstantiateObject(holder, Vector3f(1.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), table);
    ASSERT_NE(nullptr, clone);
    m_Clones.push_back(clone);
    EXPECT_EQ(1u, table.size());
    EXPECT_EQ(9, static_cast<ReferenceHolder*>(clone)->value);
    EXPECT_EQ(nullptr, static_cast<ReferenceHolder*>(clone)->GetGameObjectPtr());
}

TEST_F(CloneObjectTest, ClonesCopyNamesAndPosesAndOnlyTheResultIsSuffixed)
{
    Transform& root = MakeTransform("root");
    root.SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), RotationAboutY(30.0f), Vector3f(1.0f, 1.0f, 1.0f));
    Transform& child = MakeTransform("kid", &root);
    child.SetLocalTRS(Vector3f(0.0f, 1.0f, 0.0f), RotationAboutY(-10.0f), Vector3f(2.0f, 1.0f, 2.0f));

    auto* rootObjectClone = CastObject<Zorvo::GameObject>(Instantiate(root.GetGameObject()));
    ASSERT_NE(nullptr, rootObjectClone);
    Transform* rootClone = rootObjectClone->FindComponentExact<Transform>();
    ASSERT_NE(nullptr, rootClone);
    Track(*rootClone);
    EXPECT_EQ("root(Clone)", rootObjectClone->GetName());
    EXPECT_EQ("root", root.GetGameObject().GetName());
    ASSERT_EQ(1u, rootClone->GetChildrenCount());
    Transform& childClone = rootClone->GetChild(0);
    EXPECT_EQ("kid", childClone.GetName());
    // Without a given pose the clone stands where the source stands.
    ExpectNear(root.GetPosition(), rootClone->GetPosition(), 0.0f);
    ExpectNear(child.GetLocalPosition(), childClone.GetLocalPosition(), 0.0f);
    ExpectNear(child.GetLocalScale(), childClone.GetLocalScale(), 0.0f);
    EXPECT_EQ(child.GetInternalTransformType(), childClone.GetInternalTransformType());
    ExpectNear(child.GetPosition(), childClone.GetPosition(), 1e-6f);

    // A component's clone names its game object.
    auto* transformClone = CastObject<Transform>(Instantiate(child));
    ASSERT_NE(nullptr, transformClone);
    Track(*transformClone);
    EXPECT_EQ("kid(Clone)", transformClone->GetGameObject().GetName());
    EXPECT_EQ(nullptr, transformClone->GetParent());
}

TEST_F(CloneObjectTest, AssetIsClonedAloneWithItsReferencesKept)
{
    auto& texture = *static_cast<ReferencingAsset*>(
        CreateObjectFromClassID(ReferencingAsset::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(&texture);
    auto& material = *static_cast<ReferencingAsset*>(
        CreateObjectFromClassID(ReferencingAsset::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(&material);
    material.SetName("Material");
    material.texture = &texture;

    auto* clone = CastObject<ReferencingAsset>(Instantiate(material));
    ASSERT_NE(nullptr, clone);
    m_Clones.push_back(clone);
    EXPECT_NE(&material, clone);
    EXPECT_EQ("Material(Clone)", clone->GetName());
    EXPECT_EQ("Material", material.GetName());
    EXPECT_EQ(texture.GetInstanceID(), clone->texture.GetInstanceID());
    // Run-time clones get negative instance IDs.
    EXPECT_LT(clone->GetInstanceID(), 0);
}
