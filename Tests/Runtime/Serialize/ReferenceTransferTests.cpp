#include "Runtime/Serialize/RemapPPtrTransfer.h"

#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/PersistentObjectProvider.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
// Instance ID 2000 lives in file 1 at path ID 77; nothing else is persistent.
class OneObjectProvider : public PersistentObjectProvider
{
public:
    Object* ReadObject(int) override { return nullptr; }
    Object* ReadObjectThreaded(int) override { return nullptr; }
    bool IsObjectAvailable(int) override { return false; }
    void MakeObjectUnpersistent(int, int) override {}
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier) override
    {
        return identifier.fileID == 1 && identifier.pathID == 77 ? 2000 : 0;
    }
    LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID) override
    {
        return instanceID == 2000 ? LocalSerializedObjectIdentifier{1, 77} : LocalSerializedObjectIdentifier{0, 0};
    }
};

class ReferenceTransferTests : public ::testing::Test
{
protected:
    void TearDown() override { SetPersistentObjectProvider(nullptr); }
    OneObjectProvider m_Provider;
};

TEST_F(ReferenceTransferTests, WithoutFileIdentifiersAReferenceIsItsInstanceIDAndZero)
{
    PPtr<Object> reference(-12);
    const std::vector<uint8_t> expected = {0xF4, 0xFF, 0xFF, 0xFF /* m_FileID -12 */, LE32(0) /* m_PathID */};
    EXPECT_EQ(WriteToBytes(reference), expected);
    PPtr<Object> read;
    ReadFromBytes(read, expected);
    EXPECT_EQ(read.GetInstanceID(), -12);
}

TEST_F(ReferenceTransferTests, FileIdentifiersGoThroughThePersistentManager)
{
    SetPersistentObjectProvider(&m_Provider);
    PPtr<Object> known(2000);
    PPtr<Object> unknown(-40);
    const std::vector<uint8_t> knownBytes = {LE32(1) /* m_FileID */, LE32(77) /* m_PathID */};
    const std::vector<uint8_t> unknownBytes = {LE32(0), LE32(0)};
    EXPECT_EQ(WriteToBytes(known, kReadWriteFromSerializedFile), knownBytes);
    EXPECT_EQ(WriteToBytes(unknown, kReadWriteFromSerializedFile), unknownBytes);

    PPtr<Object> read;
    ReadFromBytes(read, knownBytes, kReadWriteFromSerializedFile);
    EXPECT_EQ(read.GetInstanceID(), 2000);
    ReadFromBytes(read, {LE32(1), LE32(0)}, kReadWriteFromSerializedFile);
    EXPECT_EQ(read.GetInstanceID(), 0);
}

TEST_F(ReferenceTransferTests, LazyReferencesReadAsUnresolvedWords)
{
    LazyPtr<Object> reference;
    ReadFromBytes(reference, {0xF4, 0xFF, 0xFF, 0xFF, LE32(0)});
    EXPECT_TRUE(reference.IsUnresolved());
    EXPECT_EQ(reference.GetWord(), -12 | 1);
    EXPECT_EQ(reference.GetInstanceID(), -12);
    ReadFromBytes(reference, {LE32(0), LE32(0)});
    EXPECT_EQ(reference.GetWord(), 0);
}

struct Holder
{
    PPtr<Object> m_Reference;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Reference, "m_Reference");
    }
    static const char* GetTypeString() { return "Holder"; }
    bool operator<(const Holder& other) const { return m_Reference < other.m_Reference; }
};

struct ManyReferences
{
    float m_Weight = 0;
    PPtr<Object> m_Plain;
    PPtr<Object> m_Strong;
    std::vector<Holder> m_Holders;
    std::map<PPtr<Object>, PPtr<Object>> m_Pairs;
    LazyPtr<Object> m_Lazy;
    std::vector<float> m_Floats;
    std::string m_Name;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Plain, "m_Plain");
        transfer.Transfer(m_Strong, "m_Strong", kStrongPPtrMask);
        transfer.Transfer(m_Holders, "m_Holders", 0x100);
        transfer.Transfer(m_Pairs, "m_Pairs");
        transfer.Transfer(m_Lazy, "m_Lazy");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Name, "m_Name");
    }
    static const char* GetTypeString() { return "ManyReferences"; }
};

ManyReferences MakeManyReferences()
{
    ManyReferences value;
    value.m_Plain = PPtr<Object>(2);
    value.m_Strong = PPtr<Object>(4);
    value.m_Holders = {Holder{PPtr<Object>(6)}, Holder{PPtr<Object>(8)}};
    value.m_Pairs = {{PPtr<Object>(10), PPtr<Object>(12)}};
    value.m_Lazy.SetUnresolvedInstanceID(14);
    value.m_Floats = {1.0f};
    return value;
}

// Records every visit; answers ID + 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override
    {
        visits.emplace_back(oldInstanceID, metaFlags);
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<int, uint32_t>> visits;
};

TEST_F(ReferenceTransferTests, RemapVisitsEveryReferenceInOrderWithTheEnclosingFlags)
{
    ManyReferences value = MakeManyReferences();
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(value, "Base");
    const std::vector<std::pair<int, uint32_t>> expected = {
        {2, 0}, {4, kStrongPPtrMask}, {6, 0x100}, {8, 0x100}, {10, 0}, {12, 0}, {14, 0}};
    EXPECT_EQ(functor.visits, expected);
    EXPECT_EQ(value.m_Plain.GetInstanceID(), 2);
    EXPECT_EQ(value.m_Lazy.GetWord(), 14 | 1);
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}

TEST_F(ReferenceTransferTests, RemapWithWriteBackStoresTheFunctorsAnswers)
{
    ManyReferences value = MakeManyReferences();
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(kIsCloningObject, true);
    transfer.SetGenerateIDFunctor(&functor);
    transfer.Transfer(value, "Base");
    EXPECT_EQ(value.m_Plain.GetInstanceID(), 1002);
    EXPECT_EQ(value.m_Strong.GetInstanceID(), 1004);
    EXPECT_EQ(value.m_Holders[0].m_Reference.GetInstanceID(), 1006);
    EXPECT_EQ(value.m_Holders[1].m_Reference.GetInstanceID(), 1008);
    ASSERT_EQ(value.m_Pairs.size(), 1u);
    EXPECT_EQ(value.m_Pairs.begin()->first.GetInstanceID(), 1010);
    EXPECT_EQ(value.m_Pairs.begin()->second.GetInstanceID(), 1012);
    EXPECT_EQ(value.m_Lazy.GetWord(), 1014 | 1);
}

TEST_F(ReferenceTransferTests, MetaFlagStackCombinesNestedFlags)
{
    PPtrRemapTransfer transfer(0, false);
    transfer.PushMetaFlag(0x40);
    transfer.PushMetaFlag(0x2);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x42u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x40u);
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}

TEST_F(ReferenceTransferTests, ReferencesRoundTripInsideContainers)
{
    ManyReferences value = MakeManyReferences();
    value.m_Name = "refs";
    ManyReferences read;
    const std::vector<uint8_t> bytes = WriteToBytes(value);
    EXPECT_EQ(ReadFromBytes(read, bytes), bytes.size());
    EXPECT_EQ(read.m_Plain.GetInstanceID(), 2);
    EXPECT_EQ(read.m_Strong.GetInstanceID(), 4);
    ASSERT_EQ(read.m_Holders.size(), 2u);
    EXPECT_EQ(read.m_Holders[1].m_Reference.GetInstanceID(), 8);
    EXPECT_EQ(read.m_Pairs, value.m_Pairs);
    EXPECT_EQ(read.m_Lazy.GetWord(), 14 | 1);
    EXPECT_EQ(read.m_Floats, value.m_Floats);
    EXPECT_EQ(read.m_Name, "refs");
}
}
