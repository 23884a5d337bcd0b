#include "Runtime/BaseClasses/GameObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
using Zorvo::Component;
using Zorvo::GameObject;

// A game object with a transform (instance ID 200) and a box collider (202),
// layer 8, name "Cube", tag 5, active.
const Bytes kCubeBytes = {
    0x02, 0x00, 0x00, 0x00, // m_Component: 2 entries
    0x04, 0x00, 0x00, 0x00, //   first: class ID 4 (Transform)
    0xC8, 0x00, 0x00, 0x00, //   second.m_FileID: instance ID 200
    0x00, 0x00, 0x00, 0x00, //   second.m_PathID
    0x41, 0x00, 0x00, 0x00, //   first: class ID 65 (BoxCollider)
    0xCA, 0x00, 0x00, 0x00, //   second.m_FileID: instance ID 202
    0x00, 0x00, 0x00, 0x00, //   second.m_PathID
    0x08, 0x00, 0x00, 0x00, // m_Layer 8
    0x04, 0x00, 0x00, 0x00, // m_Name length 4
    'C',  'u',  'b',  'e',  // m_Name bytes, already aligned
    0x05, 0x00,             // m_Tag 5
    0x01,                   // m_IsActive
};

class GameObjectTransferTest : public SceneTest::SceneFixture
{
protected:
    GameObject* MakeCube()
    {
        GameObject* cube = MakeGameObject("Cube", false);
        GameObject::Container& entries = cube->GetComponentContainerInternal();
        for (auto [classID, instanceID] : {std::pair{4, 200}, std::pair{65, 202}})
        {
            GameObject::ComponentPair entry;
            entry.classID = classID;
            entry.component.SetUnresolvedInstanceID(instanceID);
            entries.push_back(entry);
        }
        cube->SetLayer(8);
        cube->SetTag(5);
        return cube;
    }
};

TEST_F(GameObjectTransferTest, WritesComponentsLayerNameTagAndInactiveFlag)
{
    // Activation would resolve the made-up component IDs; the cube stays inactive.
    GameObject* cube = MakeCube();
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*cube, bytes, 0));
    Bytes expected = kCubeBytes;
    expected.back() = 0x00; // m_IsActive
    EXPECT_EQ(ToBytes(bytes), expected);
}

TEST_F(GameObjectTransferTest, CloningLeavesTheComponentListOut)
{
    GameObject* cube = MakeCube();
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*cube, bytes, kIsCloningObject));
    const Bytes expected = {
        0x08, 0x00, 0x00, 0x00, // m_Layer 8
        0x04, 0x00, 0x00, 0x00, // m_Name length 4
        'C',  'u',  'b',  'e',  // m_Name bytes
        0x05, 0x00,             // m_Tag 5
        0x00,                   // m_IsActive
    };
    EXPECT_EQ(ToBytes(bytes), expected);
}

TEST_F(GameObjectTransferTest, ReadStoresUnresolvedComponentReferences)
{
    GameObject* read = MakeGameObject("old", false);
    ASSERT_TRUE(ReadObjectFromBytes(*read, ToArray(kCubeBytes), 0));
    EXPECT_EQ(read->GetName(), "Cube");
    EXPECT_EQ(read->GetLayer(), 8u);
    EXPECT_EQ(read->GetTag(), 5);
    EXPECT_TRUE(read->IsActive());
    ASSERT_EQ(read->GetComponentCount(), 2);
    EXPECT_EQ(read->GetComponentClassIDAtIndex(1), 65);
    const GameObject::ComponentPair& entry = read->GetComponentContainer()[1];
    EXPECT_TRUE(entry.component.IsUnresolved());
    EXPECT_EQ(entry.component.GetInstanceID(), 202);
    EXPECT_EQ(entry.component.GetWord(), 202 | 1);
    // Linked only by AfterLoad; the loader calls it.
    read->AfterLoad(Zorvo::kDidLoadFromDisk);
    EXPECT_TRUE(read->GetActiveGameObjectNode().IsInList());
    read->Deactivate(0);
}

TEST_F(GameObjectTransferTest, TruncatedOrOversizedDataIsRefused)
{
    const Bytes truncated(kCubeBytes.begin(), kCubeBytes.begin() + 30);
    GameObject* read = MakeGameObject("truncated", false);
    EXPECT_FALSE(ReadObjectFromBytes(*read, ToArray(truncated), 0));

    Bytes huge = kCubeBytes;
    huge[0] = 0xFF; // m_Component: 2^31 - 1 entries
    huge[1] = 0xFF;
    huge[2] = 0xFF;
    huge[3] = 0x7F;
    GameObject* other = MakeGameObject("huge", false);
    EXPECT_FALSE(ReadObjectFromBytes(*other, ToArray(huge), 0));
    EXPECT_LE(other->GetComponentCount(), 2);
}

TEST_F(GameObjectTransferTest, TypeTreeNamesTheFieldsInOrder)
{
    GameObject* cube = MakeCube();
    TypeTree tree;
    GenerateTypeTree(*cube, tree, 0);
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name, child.m_Type);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Component", "vector"}, {"m_Layer", "UInt32"}, {"m_Name", "string"},
        {"m_Tag", "UInt16"},       {"m_IsActive", "UInt8"},
    };
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(tree.m_Children.front().m_MetaFlag & 0x10041u, 0x10041u);

    const TypeTree* first = TypeTree::FindChild(tree, "m_Component.Array.data.first");
    const TypeTree* second = TypeTree::FindChild(tree, "m_Component.Array.data.second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_Type, "SInt32");
    EXPECT_EQ(second->m_Type, "PPtr<Component>");
    EXPECT_EQ(first->m_Father->m_Type, "pair");
}

TEST_F(GameObjectTransferTest, ComponentWritesItsGameObjectReference)
{
    SceneTest::RecordingComponent* component = MakeComponent(65, "collider");
    component->GetGameObjectReferenceInternal().SetUnresolvedInstanceID(300);
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*component, bytes, 0));
    const Bytes expected = {
        0x2C, 0x01, 0x00, 0x00, // m_GameObject.m_FileID: instance ID 300
        0x00, 0x00, 0x00, 0x00, // m_GameObject.m_PathID
    };
    EXPECT_EQ(ToBytes(bytes), expected);

    ASSERT_TRUE(WriteObjectToBytes(*component, bytes, kIsCloningObject));
    EXPECT_TRUE(bytes.empty());

    TypeTree tree;
    GenerateTypeTree(*component, tree, 0);
    ASSERT_EQ(tree.m_Children.size(), 1u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_GameObject");
    EXPECT_EQ(tree.m_Children.front().m_Type, "PPtr<GameObject>");
}

TEST_F(GameObjectTransferTest, ReferenceVisitReachesComponentsAndTheirGameObject)
{
    GameObject* gameObject = MakeGameObject("refs", false);
    SceneTest::RecordingComponent* a = MakeComponent(4, "a");
    SceneTest::RecordingComponent* b = MakeComponent(65, "b");
    gameObject->AddComponentInternal(a);
    gameObject->AddComponentInternal(b);

    std::set<int> fromGameObject;
    CollectReferencedObjectIDs(*gameObject, fromGameObject);
    EXPECT_EQ(fromGameObject, (std::set<int>{gameObject->GetInstanceID(), a->GetInstanceID(), b->GetInstanceID()}));

    SceneTest::RecordingComponent* detached = MakeComponent(65, "detached");
    std::set<int> fromDetached;
    CollectReferencedObjectIDs(*detached, fromDetached);
    EXPECT_EQ(fromDetached, std::set<int>{detached->GetInstanceID()});
}
} // namespace
