#include <cstdint>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// An in-memory reference is (instance ID, 0).
void AppendReference(std::vector<uint8_t>& bytes, int32_t instanceID)
{
    AppendInt(bytes, instanceID);
    AppendInt(bytes, 0);
}

class CollectingFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override
    {
        visited.push_back(oldInstanceID);
        flags.push_back(metaFlags);
        return oldInstanceID;
    }
    std::vector<int> visited;
    std::vector<uint32_t> flags;
};
} // namespace

class TransformTransferTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        parent = &MakeTransform("parent");
        transform = &MakeTransform("transform", parent);
        child = &MakeTransform("child", transform);
        transform->SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(0.5f, 2.0f, 1.0f));
    }

    Transform* parent = nullptr;
    Transform* transform = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTransferTest, BinaryWriteGivesTheFileLayout)
{
    std::vector<uint8_t> expected;
    AppendReference(expected, transform->GetGameObjectInstanceID()); // m_GameObject
    const uint8_t pose[] = {
        0x00, 0x00, 0x00, 0x00, // m_LocalRotation.x 0
        0x00, 0x00, 0x00, 0x00, // m_LocalRotation.y 0
        0x00, 0x00, 0x00, 0x00, // m_LocalRotation.z 0
        0x00, 0x00, 0x80, 0x3F, // m_LocalRotation.w 1
        0x00, 0x00, 0x80, 0x3F, // m_LocalPosition.x 1
        0x00, 0x00, 0x00, 0x40, // m_LocalPosition.y 2
        0x00, 0x00, 0x40, 0x40, // m_LocalPosition.z 3
        0x00, 0x00, 0x00, 0x3F, // m_LocalScale.x 0.5
        0x00, 0x00, 0x00, 0x40, // m_LocalScale.y 2
        0x00, 0x00, 0x80, 0x3F, // m_LocalScale.z 1
        0x01, 0x00, 0x00, 0x00, // m_Children count 1
    };
    expected.insert(expected.end(), pose, pose + sizeof(pose));
    AppendReference(expected, child->GetInstanceID());  // m_Children[0]
    AppendReference(expected, parent->GetInstanceID()); // m_Father

    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(*transform, bytes, 0));
    EXPECT_EQ(expected, ToBytes(bytes));
}

TEST_F(TransformTransferTest, CloningLeavesTheHierarchyLinksOut)
{
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(*transform, bytes, kIsCloningObject));
    EXPECT_EQ(40u, bytes.size()); // the three pose fields only
}

TEST_F(TransformTransferTest, ReadRestoresThePoseTheLinksAndTheType)
{
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(*transform, bytes, 0));
    Transform& copy = MakeDetachedTransform();
    ASSERT_TRUE(ReadObjectFromBytes(copy, bytes, 0));
    ExpectNear(Vector3f(1.0f, 2.0f, 3.0f), copy.GetLocalPosition(), 0.0f);
    ExpectNear(Vector3f(0.5f, 2.0f, 1.0f), copy.GetLocalScale(), 0.0f);
    EXPECT_EQ(kTransformNonUniformScale, copy.GetInternalTransformType());
    EXPECT_EQ(parent, copy.GetParent());
    ASSERT_EQ(1u, copy.GetChildrenCount());
    EXPECT_EQ(child, &copy.GetChild(0));

    bytes.resize_uninitialized(bytes.size() - 3);
    Transform& truncated = MakeDetachedTransform();
    EXPECT_FALSE(ReadObjectFromBytes(truncated, bytes, 0));
}

TEST_F(TransformTransferTest, RemapVisitsEveryReference)
{
    CollectingFunctor functor;
    PPtrRemapTransfer remap(0, false);
    remap.SetGenerateIDFunctor(&functor);
    transform->VirtualTransfer(remap);
    EXPECT_EQ((std::vector<int>{transform->GetGameObjectInstanceID(), child->GetInstanceID(), parent->GetInstanceID()}),
              functor.visited);
}

TEST_F(TransformTransferTest, TypeTreeNamesTheFieldsWithTheirTypesAndFlags)
{
    TypeTree tree;
    GenerateTypeTree(*transform, tree, 0);
    EXPECT_EQ("Transform", tree.m_Type);
    struct Field
    {
        const char* name;
        const char* type;
        uint32_t metaFlags;
    };
    const Field fields[] = {
        {"m_LocalRotation", "Quaternionf", 0x800},
        {"m_LocalPosition", "Vector3f", 0x800},
        {"m_LocalScale", "Vector3f", 0x800},
        {"m_Children", "vector", 0x10041},
        {"m_Father", "PPtr<Transform>", 0x10001},
    };
    for (const Field& field : fields)
    {
        const TypeTree* node = TypeTree::FindChild(tree, field.name);
        ASSERT_NE(nullptr, node) << field.name;
        EXPECT_EQ(field.type, node->m_Type) << field.name;
        EXPECT_EQ(field.metaFlags, node->m_MetaFlag & field.metaFlags) << field.name;
    }
    const TypeTree* element = TypeTree::FindChild(tree, "m_Children.Array.data");
    ASSERT_NE(nullptr, element);
    EXPECT_EQ("PPtr<Transform>", element->m_Type);
}

// A stored pose number that is not finite becomes 0 as before, and is said naming the object and the field.
TEST_F(TransformTransferTest, StoredPoseNumbersThatAreNotFiniteBecomeZeroAndAreSaid)
{
    constexpr float marker = 12345.5f;
    // The setter normalises a rotation: the w of the identity is the one 1 of this pose.
    constexpr float identityW = 1.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f scale;
        // Found once in the written pose, and replaced there by the stored value.
        float marker;
        float stored;
        const char* message;
        Vector3f expectedPosition;
        Vector3f expectedScale;
    };
    const Quaternionf identity(0.0f, 0.0f, 0.0f, 1.0f);
    const Case cases[] = {
        {{marker, 2.0f, 3.0f}, identity, {1.0f, 1.0f, 1.0f}, marker, nan,
         "Transform 'transform' holds a stored m_LocalPosition of (NaN, 2, 3), which are not all finite numbers; "
         "those become 0.",
         {0.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f}},
        {{1.0f, 2.0f, 3.0f}, identity, {2.0f, marker, 2.0f}, marker, -inf,
         "Transform 'transform' holds a stored m_LocalScale of (2, -inf, 2), which are not all finite numbers; "
         "those become 0.",
         {1.0f, 2.0f, 3.0f}, {2.0f, 0.0f, 2.0f}},
        {{4.0f, 2.0f, 3.0f}, identity, {2.0f, 2.0f, 2.0f}, identityW, inf,
         "Transform 'transform' holds a stored m_LocalRotation of (0, 0, 0, inf), which are not all finite numbers; "
         "those become 0.",
         {4.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        transform->SetLocalTRS(c.position, c.rotation, c.scale);
        dynamic_array<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectToBytes(*transform, bytes, 0));
        uint8_t from[4], to[4];
        std::memcpy(from, &c.marker, 4);
        std::memcpy(to, &c.stored, 4);
        auto at = std::search(bytes.begin(), bytes.end(), from, from + 4);
        ASSERT_NE(at, bytes.end());
        ASSERT_EQ(std::search(at + 4, bytes.end(), from, from + 4), bytes.end());
        std::copy(to, to + 4, at);
        ASSERT_TRUE(ReadObjectFromBytes(*transform, bytes, 0));
        LogRecorder log;
        transform->CheckConsistency();
        EXPECT_EQ(log.Count(c.message), 1u);
        EXPECT_EQ(log.Logs().size(), 1u);
        ExpectNear(c.expectedPosition, transform->GetLocalPosition(), 0.0f);
        ExpectNear(c.expectedScale, transform->GetLocalScale(), 0.0f);
        const Quaternionf rotation = transform->GetLocalRotation();
        EXPECT_TRUE(std::isfinite(rotation.x) && std::isfinite(rotation.w));
        EXPECT_FLOAT_EQ(rotation.w, 1.0f);
    }
}
