#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"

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
