#include "Runtime/Serialize/TransferUtility.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"

// A serialized class of the tests' own, under a class ID no engine class uses.
class SerializeTestAsset : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(SerializeTestAsset, NamedObject, 200, false)
    ZORVO_DECLARE_SERIALIZE(SerializeTestAsset)
public:
    explicit SerializeTestAsset(MemoryLabel label) : NamedObject(label) {}

    void AfterLoad(int mode) override { afterLoadModes.push_back(mode); }
    void ClearFlagsAndLinks() override { ++clearCalls; }

    int32_t m_Value = 0;
    PPtr<Object> m_Strong;
    PPtr<Object> m_Weak;
    std::vector<PPtr<Object>> m_Owned;

    std::vector<int> afterLoadModes;
    int clearCalls = 0;
};

template<class TransferFunction>
void SerializeTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Strong, "m_Strong", kStrongPPtrMask);
    transfer.Transfer(m_Weak, "m_Weak");
    transfer.Transfer(m_Owned, "m_Owned", kStrongPPtrMask);
}

ZORVO_IMPLEMENT_OBJECT_CLASS(SerializeTestAsset, "Tests/Runtime/Serialize/ObjectTransferTests")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SerializeTestAsset)

namespace
{
const char* const kCorruptionMessage =
    "The file 'MemoryStream' is corrupted! Remove it and launch zorvo again!\n[Position out of bounds!]";

class ObjectTransferTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        RegisterClass_SerializeTestAsset();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::Delete(object);
        ResetObjectSystemForTests();
    }

    SerializeTestAsset& Create()
    {
        Object* object = CreateObjectFromClassID(SerializeTestAsset::kClassID, 0, kMemBaseObject, CreateLocked);
        EXPECT_NE(object, nullptr);
        m_Objects.push_back(object);
        return *static_cast<SerializeTestAsset*>(object);
    }

    std::vector<Object*> m_Objects;
};

TEST_F(ObjectTransferTests, ObjectsWriteTheirFieldsInTransferOrder)
{
    SerializeTestAsset& asset = Create();
    asset.SetName("hat");
    asset.m_Value = 258;
    asset.m_Strong = PPtr<Object>(-20);
    asset.m_Owned = {PPtr<Object>(6)};
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(asset, bytes, 0));
    const std::vector<uint8_t> expected = {
        LE32(3), 'h', 'a', 't', 0,   // m_Name of the base class, padded
        0x02, 0x01, 0x00, 0x00,      // m_Value 258
        0xEC, 0xFF, 0xFF, 0xFF,      // m_Strong m_FileID -20
        LE32(0),                     // m_Strong m_PathID
        LE32(0), LE32(0),            // m_Weak
        LE32(1), LE32(6), LE32(0),   // m_Owned: count, one reference
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST_F(ObjectTransferTests, BytesReadBackIntoAnotherObject)
{
    SerializeTestAsset& source = Create();
    source.SetName("round trip");
    source.m_Value = -5;
    source.m_Weak = PPtr<Object>(8);
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(source, bytes, 0));
    SerializeTestAsset& destination = Create();
    EXPECT_TRUE(ReadObjectFromBytes(destination, bytes, 0));
    EXPECT_EQ(destination.GetName(), "round trip");
    EXPECT_EQ(destination.m_Value, -5);
    EXPECT_EQ(destination.m_Weak.GetInstanceID(), 8);
}

TEST_F(ObjectTransferTests, ShortBytesAreReportedAndLeaveZeros)
{
    LogRecorder log;
    SerializeTestAsset& source = Create();
    source.SetName("abc");
    source.m_Value = 77;
    source.m_Weak = PPtr<Object>(8);
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(source, bytes, 0));
    bytes.resize_uninitialized(10);
    SerializeTestAsset& destination = Create();
    destination.m_Value = 1;
    destination.m_Weak = PPtr<Object>(2);
    EXPECT_FALSE(ReadObjectFromBytes(destination, bytes, 0));
    EXPECT_EQ(destination.GetName(), "abc");
    EXPECT_EQ(destination.m_Value, 0);
    EXPECT_EQ(destination.m_Weak.GetInstanceID(), 0);
    EXPECT_TRUE(destination.m_Owned.empty());
    EXPECT_EQ(log.Count(kCorruptionMessage), 2u);
    EXPECT_EQ(log.Count("Error while reading serialized data."), 1u);
}

TEST_F(ObjectTransferTests, CopySerializedKeepsTheDestinationsIdentity)
{
    SerializeTestAsset& source = Create();
    source.SetName("copy");
    source.m_Value = 12;
    source.m_Owned = {PPtr<Object>(4), PPtr<Object>(6)};
    SerializeTestAsset& destination = Create();
    const int destinationID = destination.GetInstanceID();
    CopySerialized(source, destination);
    EXPECT_EQ(destination.GetInstanceID(), destinationID);
    EXPECT_NE(destinationID, source.GetInstanceID());
    EXPECT_EQ(destination.GetName(), "copy");
    EXPECT_EQ(destination.m_Value, 12);
    EXPECT_EQ(destination.m_Owned, source.m_Owned);
    EXPECT_EQ(destination.clearCalls, 1);
    EXPECT_EQ(destination.afterLoadModes, std::vector<int>{4});
    EXPECT_TRUE(source.afterLoadModes.empty());
}

TEST_F(ObjectTransferTests, TypeTreeRootIsBaseTypedByTheClassName)
{
    SerializeTestAsset& asset = Create();
    TypeTree tree;
    tree.m_Name = "stale";
    GenerateTypeTree(asset, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "SerializeTestAsset");
    EXPECT_EQ(tree.m_ByteOffset, 0);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Type + " " + child.m_Name);
    const std::vector<std::string> expected = {"string m_Name", "int m_Value", "PPtr<Object> m_Strong",
                                               "PPtr<Object> m_Weak", "vector m_Owned"};
    EXPECT_EQ(fields, expected);
    const TypeTree* value = TypeTree::FindChild(tree, "m_Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_ByteOffset, static_cast<int32_t>(reinterpret_cast<const char*>(&asset.m_Value) -
                                                        reinterpret_cast<const char*>(static_cast<Object*>(&asset))));
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Owned.Array.data")->m_Type, "PPtr<Object>");
}

TEST_F(ObjectTransferTests, CollectingFollowsStrongReferencesOnly)
{
    SerializeTestAsset& root = Create();
    SerializeTestAsset& owned = Create();
    SerializeTestAsset& deep = Create();
    SerializeTestAsset& weaklyHeld = Create();
    root.m_Strong = &root; // refers to itself
    root.m_Owned = {PPtr<Object>(&owned), PPtr<Object>(-1000000)};
    root.m_Weak = &weaklyHeld;
    owned.m_Strong = &deep;
    deep.m_Owned = {PPtr<Object>(&root)};
    std::set<int> collected;
    CollectReferencedObjectIDs(root, collected);
    const std::set<int> expected = {root.GetInstanceID(), owned.GetInstanceID(), deep.GetInstanceID()};
    EXPECT_EQ(collected, expected);
}
}
