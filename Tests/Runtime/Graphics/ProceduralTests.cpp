#include "Runtime/Graphics/ProceduralTypes.h"
#include "Runtime/Graphics/SubstanceArchive.h"

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
class ProceduralDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_SubstanceArchive();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::Delete(object);
        ResetObjectSystemForTests();
    }
    SubstanceArchive& MakeArchive()
    {
        auto* archive = static_cast<SubstanceArchive*>(
            CreateObjectFromClassID(SubstanceArchive::kClassID, 0, kMemTexture, CreateLocked));
        m_Objects.push_back(archive);
        return *archive;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralDataTest, ArchiveKeepsItsBytesAndAlignsAfterThem)
{
    SubstanceArchive& archive = MakeArchive();
    archive.SetName("pk");
    const uint8_t package[] = {0xDE, 0xAD, 0x00, 0xBE, 0xEF};
    archive.SetPackageData(package, sizeof(package));
    const std::vector<uint8_t> expected = {
        LE32(2), 'p', 'k', 0, 0,                    // m_Name, aligned
        LE32(5), 0xDE, 0xAD, 0x00, 0xBE, 0xEF, 0, 0, 0, // m_PackageData, aligned
    };
    EXPECT_EQ(WriteToBytes(archive), expected);

    SubstanceArchive& copy = MakeArchive();
    EXPECT_EQ(ReadFromBytes(copy, expected), expected.size());
    EXPECT_EQ(copy.GetName(), "pk");
    EXPECT_EQ(std::vector<uint8_t>(copy.GetPackageData().begin(), copy.GetPackageData().end()),
              std::vector<uint8_t>(package, package + sizeof(package)));
    EXPECT_EQ(copy.GetClassID(), 184);
}

// name, group, type, value (four floats, texture reference), internal type,
// index, identifier, minimum, maximum, step, flags, altered set, enum values.
std::vector<uint8_t> InputBytes(uint32_t flags)
{
    return {
        LE32(1), 'a', 0, 0, 0,                   // name
        LE32(0),                                 // group
        LE32(3),                                 // type
        LE32(0x3F800000), LE32(0), LE32(0), LE32(0), // scalar[0..3]
        LE32(0), LE32(0),                        // texture: file ID, path ID
        LE32(7), LE32(8), LE32(9),               // internalType, Index, Identifier
        LE32(0), LE32(0x3F800000), LE32(0x3E800000), // minimum 0, maximum 1, step 0.25
        LE32(flags),                             // flags
        LE32(2), LE32(5), LE32(11),              // alteredTexturesUID {5, 11}
        LE32(1), LE32(-2), LE32(1), 'x', 0, 0, 0, // enumValues {-2, "x"}
    };
}

TEST(ProceduralRecords, ReadInputGainsFlag8AndLoses4InStreamOrder)
{
    const struct
    {
        uint32_t stored;
        uint32_t read;
    } cases[] = {{4, 8}, {0x13, 0x1B}, {0, 8}, {0xC, 0x8}};
    for (const auto& c : cases)
    {
        SubstanceInput input;
        const std::vector<uint8_t> bytes = InputBytes(c.stored);
        EXPECT_EQ(ReadFromBytes(input, bytes), bytes.size());
        EXPECT_EQ(input.flags, c.read) << "stored " << c.stored;
        EXPECT_EQ(input.name, "a");
        EXPECT_EQ(input.type, 3);
        EXPECT_EQ(input.value.scalar[0], 1.0f);
        EXPECT_EQ(input.internalIdentifier, 9u);
        EXPECT_EQ(input.step, 0.25f);
        EXPECT_EQ(input.alteredTexturesUID, (std::set<uint32_t>{5, 11}));
        ASSERT_EQ(input.enumValues.size(), 1u);
        EXPECT_EQ(input.enumValues[0].value, -2);
        EXPECT_EQ(input.enumValues[0].text, "x");
    }
}

TEST(ProceduralRecords, WrittenInputKeepsItsFlagsAndSetOrder)
{
    SubstanceInput input;
    const std::vector<uint8_t> bytes = InputBytes(0x13);
    ReadFromBytes(input, bytes);
    input.flags = 0x13;
    input.alteredTexturesUID = {11, 5};
    EXPECT_EQ(WriteToBytes(input), bytes);
}
}
