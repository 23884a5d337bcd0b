#include "Runtime/BaseClasses/NamedObject.h"

#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"

// A concrete asset: a NamedObject with no fields of its own.
class Flare : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121, false)
    ZORVO_DECLARE_SERIALIZE(Flare)
public:
    explicit Flare(MemoryLabel label) : NamedObject(label) {}
};

template<class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_IMPLEMENT_OBJECT_CLASS(Flare, "Tests/Runtime/BaseClasses/TransferTests")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Flare)

namespace
{
class TransferTests : public ObjectSystemFixture
{
protected:
    void SetUp() override
    {
        ResetAll();
        RegisterClass_Flare();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        TagManager::RegisterDefaultTagsAndLayers();
    }

    Object* Create(int classID)
    {
        Object* object = CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked);
        m_Created.push_back(object);
        return object;
    }

    void TearDown() override
    {
        for (Object* object : m_Created)
            DestroySingleObject(object);
        ObjectSystemFixture::TearDown();
    }

    std::vector<Object*> m_Created;
};

TEST_F(TransferTests, NamedObjectWritesItsNameAligned)
{
    Object* flare = Create(121);
    flare->SetName("Brick");
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*flare, bytes, 0));
    const Bytes expected = {
        0x05, 0x00, 0x00, 0x00,       // m_Name length 5
        'B', 'r', 'i', 'c', 'k',      // m_Name bytes
        0x00, 0x00, 0x00,             // padding to a multiple of 4
    };
    EXPECT_EQ(ToBytes(bytes), expected);
}

TEST_F(TransferTests, NamedObjectReadsItsNameAndRejectsTruncatedData)
{
    Object* flare = Create(121);
    const Bytes stored = {
        0x04, 0x00, 0x00, 0x00, // m_Name length 4
        'S', 'u', 'n', '!',     // m_Name bytes, already aligned
    };
    ASSERT_TRUE(ReadObjectFromBytes(*flare, ToArray(stored), 0));
    EXPECT_EQ(flare->GetName(), "Sun!");

    const Bytes truncated = {
        0x10, 0x00, 0x00, 0x00, // m_Name length 16, but only 3 bytes follow
        'a', 'b', 'c',
    };
    Object* other = Create(121);
    EXPECT_FALSE(ReadObjectFromBytes(*other, ToArray(truncated), 0));

    const Bytes huge = {
        0xFF, 0xFF, 0xFF, 0x7F, // m_Name length 2^31 - 1
        'x', 'y', 'z', 'w',
    };
    EXPECT_FALSE(ReadObjectFromBytes(*other, ToArray(huge), 0));
    EXPECT_LE(other->GetName().size(), 4u);
}

TEST_F(TransferTests, NamedObjectTypeTreeAndReferences)
{
    Object* flare = Create(121);
    TypeTree tree;
    GenerateTypeTree(*flare, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "Flare");
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& name = tree.m_Children.front();
    EXPECT_EQ(name.m_Name, "m_Name");
    EXPECT_EQ(name.m_Type, "string");
    EXPECT_EQ(name.m_MetaFlag & 1u, 1u);

    std::set<int> referenced;
    CollectReferencedObjectIDs(*flare, referenced);
    EXPECT_EQ(referenced, std::set<int>{flare->GetInstanceID()});
}

void AppendEmptyLayers(Bytes& bytes, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00}); // empty layer name
}

TEST_F(TransferTests, TagManagerWritesTagsThenAllLayerNames)
{
    TagManager::RegisterTag(TagManager::kFirstUserTag, "Enemy");
    TagManager::RegisterLayer(8, "Ground");
    Object* manager = Create(78);
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*manager, bytes, 0));

    Bytes expected = {
        0x02, 0x00, 0x00, 0x00,                          // tags: 2 entries
        0x05, 0x00, 0x00, 0x00, 'E', 'n', 'e', 'm', 'y', // tag 20000 "Enemy"
        0x00, 0x00, 0x00,                                //   padding
        0x00, 0x00, 0x00, 0x00,                          // the closing empty tag
        0x07, 0x00, 0x00, 0x00, 'D', 'e', 'f', 'a', 'u', 'l', 't', // Builtin Layer 0
        0x00,                                                      //   padding
        0x0D, 0x00, 0x00, 0x00, 'T', 'r', 'a', 'n', 's', 'p', 'a', 'r', 'e', 'n', 't', 'F', 'X', // Builtin Layer 1
        0x00, 0x00, 0x00,                                                                       //   padding
        0x0E, 0x00, 0x00, 0x00, 'I', 'g', 'n', 'o', 'r', 'e', ' ', 'R', 'a', 'y', 'c', 'a', 's', 't', // Builtin Layer 2
        0x00, 0x00,                                                                                  //   padding
        0x00, 0x00, 0x00, 0x00,                          // Builtin Layer 3 (unnamed)
        0x05, 0x00, 0x00, 0x00, 'W', 'a', 't', 'e', 'r', // Builtin Layer 4
        0x00, 0x00, 0x00,                                //   padding
        0x00, 0x00, 0x00, 0x00,                          // Builtin Layer 5
        0x00, 0x00, 0x00, 0x00,                          // Builtin Layer 6
        0x00, 0x00, 0x00, 0x00,                          // Builtin Layer 7
        0x06, 0x00, 0x00, 0x00, 'G', 'r', 'o', 'u', 'n', 'd', // User Layer 8
        0x00, 0x00,                                           //   padding
    };
    AppendEmptyLayers(expected, 23); // User Layers 9 to 31
    EXPECT_EQ(ToBytes(bytes), expected);
}

TEST_F(TransferTests, TagManagerReadRegistersProjectTagsAndUserLayersOnly)
{
    Bytes stored = {
        0x02, 0x00, 0x00, 0x00,                // tags: 2 entries
        0x04, 0x00, 0x00, 0x00, 'H', 'e', 'r', 'o', // tag "Hero"
        0x00, 0x00, 0x00, 0x00,                // empty tag
        0x03, 0x00, 0x00, 0x00, 'A', 'b', 'c', // Builtin Layer 0 "Abc" (ignored)
        0x00,                                  //   padding
    };
    AppendEmptyLayers(stored, 2);              // Builtin Layers 1, 2 (ignored)
    stored.insert(stored.end(), {0x01, 0x00, 0x00, 0x00, 'X', 0x00, 0x00, 0x00}); // Builtin Layer 3 "X" (ignored)
    AppendEmptyLayers(stored, 5);              // Builtin Layers 4 to 7, User Layer 8
    stored.insert(stored.end(), {0x03, 0x00, 0x00, 0x00, 'S', 'k', 'y', 0x00});  // User Layer 9 "Sky"
    AppendEmptyLayers(stored, 22);             // User Layers 10 to 31

    TagManager::RegisterTag(TagManager::kFirstUserTag + 5, "Stale");
    Object* manager = Create(78);
    ASSERT_TRUE(ReadObjectFromBytes(*manager, ToArray(stored), 0));
    EXPECT_EQ(TagManager::StringToTag("Hero"), 20000);
    EXPECT_EQ(TagManager::StringToTag(""), 20001);
    EXPECT_EQ(TagManager::StringToTag("Stale"), -1) << "reading starts from the defaults";
    EXPECT_EQ(TagManager::LayerToString(0), "Default");
    EXPECT_EQ(TagManager::LayerToString(1), "TransparentFX");
    EXPECT_EQ(TagManager::LayerToString(3), "");
    EXPECT_EQ(TagManager::LayerToString(9), "Sky");
    EXPECT_EQ(TagManager::StringToLayer(""), 8);

    // Written again, the list still ends with exactly one empty name.
    dynamic_array<uint8_t> rewritten(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*manager, rewritten, 0));
    const Bytes rewrittenTags(rewritten.begin(), rewritten.begin() + 16);
    const Bytes expectedTags(stored.begin(), stored.begin() + 16);
    EXPECT_EQ(rewrittenTags, expectedTags);
}

TEST_F(TransferTests, TagManagerTypeTreeNamesEveryField)
{
    Object* manager = Create(78);
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TagManager");
    ASSERT_EQ(tree.m_Children.size(), 33u);
    auto child = tree.m_Children.begin();
    EXPECT_EQ(child->m_Name, "tags");
    EXPECT_EQ(child->m_Type, "vector");
    EXPECT_EQ(child->m_MetaFlag & 2048u, 2048u);
    ++child;
    for (int number = 0; number < 32; ++number, ++child)
    {
        const std::string expectedName =
            (number < 8 ? "Builtin Layer " : "User Layer ") + std::to_string(number);
        EXPECT_EQ(child->m_Name, expectedName);
        EXPECT_EQ(child->m_Type, "string");
        EXPECT_EQ(child->m_MetaFlag & 16u, number < 8 ? 16u : 0u) << expectedName;
    }
}
}
