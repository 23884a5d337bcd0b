#include "Runtime/Serialize/SerializedFile.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/TransferBase.h"
#include "Tests/Runtime/Serialize/LoadingTestFixture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

namespace
{
#define BE32(v) uint8_t(((v) >> 24) & 0xFF), uint8_t(((v) >> 16) & 0xFF), uint8_t(((v) >> 8) & 0xFF), uint8_t((v) & 0xFF)
#define LE32(v) uint8_t((v) & 0xFF), uint8_t(((v) >> 8) & 0xFF), uint8_t(((v) >> 16) & 0xFF), uint8_t(((v) >> 24) & 0xFF)
#define LE16(v) uint8_t((v) & 0xFF), uint8_t(((v) >> 8) & 0xFF)

// One PersistentTestAsset (local ID 1, name "ab", value 5, a reference to
// local ID 2 of its one external "sharedassets0.assets"), in the current layout.
const std::vector<uint8_t> kGoldenFile = {
    // Header, big-endian.
    BE32(89),   // metadata size
    BE32(132),  // file size: data offset + 20 object bytes
    BE32(9),    // format version
    BE32(112),  // data offset: 20 + 89 rounded up to 16
    0,          // little-endian metadata and data
    0, 0, 0,    // reserved
    // Metadata, little-endian.
    '1', '.', '6', '.', '0', 0, // version string
    LE32(9),    // target platform
    LE32(0),    // no type trees
    LE32(0),    // 32-bit local IDs
    LE32(1),    // object count
    LE32(1),    //   local ID
    LE32(0),    //   byte start, from the data offset
    LE32(20),   //   byte size
    LE32(201),  //   type ID
    LE16(201),  //   class ID
    LE16(0),    //   not destroyed
    LE32(1),    // externals count
    0,          //   asset path ""
    LE32(0), LE32(0), LE32(0), LE32(0), // GUID
    LE32(0),    //   type
    's', 'h', 'a', 'r', 'e', 'd', 'a', 's', 's', 'e', 't', 's', '0', '.', 'a', 's', 's', 'e', 't', 's', 0, // path
    0,          // final string ""
    0, 0, 0,    // padding up to the data offset
    // Object 1.
    LE32(2), 'a', 'b', 0, 0, // m_Name, aligned
    LE32(5),    // m_Value
    LE32(1),    // m_Reference file ID: the first external
    LE32(2),    // m_Reference path ID
};

const std::vector<uint8_t> kGoldenObjectBytes(kGoldenFile.end() - 20, kGoldenFile.end());

SerializedFileObject TestAssetObject(int64_t localID, std::vector<uint8_t> bytes = kGoldenObjectBytes)
{
    SerializedFileObject object;
    object.localID = localID;
    object.classID = PersistentTestAsset::kClassID;
    object.typeID = PersistentTestAsset::kClassID;
    object.bytes = std::move(bytes);
    return object;
}

void PutBigEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Offsets of metadata fields in kGoldenFile.
constexpr size_t kTargetPlatformOffset = 26;
constexpr size_t kObjectCountOffset = 38;
constexpr size_t kEntryByteSizeOffset = 50;
constexpr size_t kExternalsCountOffset = 62;

class SerializedFileTest : public LoadingTest
{
protected:
    // Writes the bytes and opens them; the file stays open in m_File.
    bool Open(const std::vector<uint8_t>& bytes, uint32_t flags = 0, size_t baseOffset = 0)
    {
        WriteDataFile("test.assets", bytes);
        m_File = std::make_unique<SerializedFile>();
        return m_File->OpenFromFile(DataPath("test.assets"), ResourceImageGroup(), 7168, 2, flags, baseOffset);
    }
    std::vector<uint8_t> Write(const std::vector<SerializedFileObject>& objects, const SerializedFileLayout& layout,
                               const std::vector<ExternalFileRecord>& externals = {})
    {
        return WriteSerializedFile(objects, externals, layout);
    }

    std::unique_ptr<SerializedFile> m_File;
};

TEST_F(SerializedFileTest, WriterProducesTheGoldenBytes)
{
    ExternalFileRecord external;
    external.pathName = "sharedassets0.assets";
    EXPECT_EQ(Write({TestAssetObject(1)}, DefaultSerializedFileLayout(), {external}), kGoldenFile);
}

TEST_F(SerializedFileTest, ContentBuilderProducesTheGoldenBytes)
{
    BuildBundle(R"({"files": [
        {"path": "golden", "objects": [{"id": 1, "class": "PersistentTestAsset", "name": "ab", "value": 5,
                                        "reference": {"file": "sharedassets0.assets", "id": 2}}]}]})");
    EXPECT_EQ(ReadDataFile("golden"), kGoldenFile);
}

TEST_F(SerializedFileTest, ReadsTheGoldenTableExternalsAndObject)
{
    ASSERT_TRUE(Open(kGoldenFile));
    EXPECT_EQ(m_File->GetFormatVersion(), 9u);
    EXPECT_EQ(m_File->GetVersionString(), "1.6.0");
    EXPECT_EQ(m_File->GetTargetPlatform(), 9);
    EXPECT_FALSE(m_File->IsSwapped());
    EXPECT_EQ(m_File->GetFlags(), uint32_t(kSerializedFileOpened));
    ASSERT_EQ(m_File->GetObjectTable().size(), 1u);
    const SerializedObjectEntry& entry = m_File->GetObjectTable()[0];
    EXPECT_EQ(entry.localID, 1);
    EXPECT_EQ(entry.byteStart, 112);
    EXPECT_EQ(entry.byteSize, 20);
    EXPECT_EQ(entry.typeID, 201);
    EXPECT_EQ(entry.classID, 201);
    ASSERT_EQ(m_File->GetExternalCount(), 1u);
    EXPECT_EQ(m_File->GetExternal(0).pathName, "sharedassets0.assets");
    EXPECT_EQ(m_File->GetLastLocalID(), 1);

    Object* object = nullptr;
    LogRecorder log;
    m_File->ReadObject(1, 0, 0, true, object);
    auto* asset = CastObject<PersistentTestAsset>(object);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetName(), "ab");
    EXPECT_EQ(asset->m_Value, 5);
    EXPECT_TRUE(asset->IsPersistent());
    EXPECT_TRUE(log.Messages().empty());
}

// Refusals in the header give no message.
struct HeaderCase
{
    const char* name;
    size_t offset;
    uint32_t value;
};

TEST_F(SerializedFileTest, RefusesBadHeadersSilently)
{
    const HeaderCase cases[] = {
        {"metadata size -1", 0, 0xFFFFFFFFu},
        {"negative metadata size", 0, 0x80000000u},
        {"metadata beyond the file", 0, 200},
        {"file size beyond the source", 4, 133},
        {"version 1", 8, 1},
        {"version 10", 8, 10},
        {"version with the top bit set", 8, 0x80000009u},
        {"data offset beyond the file size", 12, 133},
    };
    for (const HeaderCase& c : cases)
    {
        std::vector<uint8_t> bytes = kGoldenFile;
        PutBigEndian32(bytes, c.offset, c.value);
        LogRecorder log;
        EXPECT_FALSE(Open(bytes)) << c.name;
        EXPECT_TRUE(log.Messages().empty()) << c.name;
    }

    std::vector<uint8_t> badEndianess = kGoldenFile;
    badEndianess[16] = 2;
    EXPECT_FALSE(Open(badEndianess));
    EXPECT_FALSE(Open(std::vector<uint8_t>(kGoldenFile.begin(), kGoldenFile.begin() + 19)));
    EXPECT_FALSE(Open(std::vector<uint8_t>(kGoldenFile.begin(), kGoldenFile.end() - 1)));
}

TEST_F(SerializedFileTest, DataOffsetAtTheFileSizeOpens)
{
    std::vector<uint8_t> bytes = Write({}, DefaultSerializedFileLayout());
    PutBigEndian32(bytes, 12, static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(Open(bytes));
}

TEST_F(SerializedFileTest, OlderLayoutsAreRead)
{
    for (uint32_t version : {5u, 6u, 7u, 8u})
    {
        SerializedFileLayout layout = DefaultSerializedFileLayout();
        layout.version = version;
        ExternalFileRecord external;
        external.pathName = "sharedassets0.assets";
        external.assetPath = "kept";
        // Files before version 7 carry no version string, so only the built-in resource file passes the check.
        const uint32_t flags = version < 7 ? uint32_t(kIsBuiltinResourcesFile) : 0u;
        ASSERT_TRUE(Open(Write({TestAssetObject(1), TestAssetObject(4)}, layout, {external}), flags)) << version;
        ASSERT_EQ(m_File->GetObjectTable().size(), 2u);
        EXPECT_EQ(m_File->GetObjectTable()[1].byteStart, 20 + 24) << "object data follows the header";
        EXPECT_EQ(m_File->GetExternal(0).pathName, "sharedassets0.assets");
        EXPECT_EQ(m_File->GetExternal(0).assetPath, version >= 6 ? "kept" : "");
        Object* object = nullptr;
        m_File->ReadObject(4, 0, 0, true, object);
        auto* asset = CastObject<PersistentTestAsset>(object);
        ASSERT_NE(asset, nullptr) << version;
        EXPECT_EQ(asset->m_Value, 5);
    }
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.version = 6;
    LogRecorder log;
    EXPECT_FALSE(Open(Write({TestAssetObject(1)}, layout)));
    EXPECT_EQ(log.Count(std::string("Invalid serialized file version. File: \"") + DataPath("test.assets") +
                        "\". Expected version: 1.6.0. Actual version: ."),
              1u);
}

TEST_F(SerializedFileTest, OldLayoutNeedsItsEndianessByte)
{
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.version = 8;
    std::vector<uint8_t> bytes(kSerializedFileHeaderSize, 0);
    PutBigEndian32(bytes, 0, 0);
    PutBigEndian32(bytes, 4, kSerializedFileHeaderSize);
    PutBigEndian32(bytes, 8, 8);
    {
        LogRecorder log;
        EXPECT_FALSE(Open(bytes));
        EXPECT_TRUE(log.Messages().empty());
    }
    // With metadata size 1 the metadata is empty: an empty version string, then no target platform.
    bytes.push_back(0);
    PutBigEndian32(bytes, 0, 1);
    PutBigEndian32(bytes, 4, kSerializedFileHeaderSize + 1);
    LogRecorder log;
    EXPECT_FALSE(Open(bytes));
    EXPECT_EQ(log.Count("Failed to read file '" + DataPath("test.assets") + "' because it is corrupted."), 1u);
}

TEST_F(SerializedFileTest, OtherBuildTargetIsRefusedWithItsNumber)
{
    std::vector<uint8_t> bytes = kGoldenFile;
    PutLittleEndian32(bytes, kTargetPlatformOffset, 5);
    LogRecorder log;
    EXPECT_FALSE(Open(bytes));
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_NE(log.Messages()[0].find("another build target"), std::string::npos);
    EXPECT_NE(log.Messages()[0].find("File's Build target is: 5\n"), std::string::npos);
    EXPECT_EQ(log.Count("Failed to read file '" + DataPath("test.assets") + "' because it is corrupted."), 1u);
}

TEST_F(SerializedFileTest, VersionStringIsChecked)
{
    struct VersionCase
    {
        const char* versionString;
        bool hasObjects;
        bool opens;
    };
    const VersionCase cases[] = {
        {"1.6.0", true, true},
        {"9.9.9\n1", true, true},
        {"1.6.0\n2", true, false},
        {"1.6.1", true, false},
        {"1.6.1", false, true},
    };
    for (const VersionCase& c : cases)
    {
        SerializedFileLayout layout = DefaultSerializedFileLayout();
        layout.versionString = c.versionString;
        std::vector<SerializedFileObject> objects;
        if (c.hasObjects)
            objects.push_back(TestAssetObject(1));
        LogRecorder log;
        EXPECT_EQ(Open(Write(objects, layout)), c.opens) << c.versionString;
        if (!c.opens)
        {
            EXPECT_EQ(log.Count(std::string("Invalid serialized file version. File: \"") + DataPath("test.assets") +
                                "\". Expected version: 1.6.0. Actual version: " + c.versionString + "."),
                      1u);
        }
    }
    // The built-in resource file is not held to the engine's version.
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.versionString = "0.1";
    EXPECT_TRUE(Open(Write({TestAssetObject(1)}, layout), kIsBuiltinResourcesFile));
}

TEST_F(SerializedFileTest, TypeTreesAreIgnoredWithAWarning)
{
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.typeTreeField = 1;
    layout.versionString = "anything";
    LogRecorder log;
    EXPECT_TRUE(Open(Write({TestAssetObject(1)}, layout)));
    EXPECT_EQ(log.Count("Serialized file contains typetree's but the target can't use them. Will ignore typetrees."),
              1u);
}

TEST_F(SerializedFileTest, LongIdentifiersKeepTheirLowWord)
{
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.longIdentifiers = true;
    ASSERT_TRUE(Open(Write({TestAssetObject((int64_t(1) << 32) | 5)}, layout)));
    ASSERT_EQ(m_File->GetObjectTable().size(), 1u);
    EXPECT_EQ(m_File->GetObjectTable()[0].localID, 5);
    EXPECT_TRUE(m_File->HasObject(5));
}

// Refusals of the metadata report the corrupted file.
TEST_F(SerializedFileTest, RefusesCorruptedMetadata)
{
    struct MetadataCase
    {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    const MetadataCase cases[] = {
        {"object count beyond the metadata", kObjectCountOffset, 0x7FFFFFFF},
        {"negative object count", kObjectCountOffset, 0xFFFFFFFF},
        {"object beyond the file", kEntryByteSizeOffset, 21},
        {"negative byte size", kEntryByteSizeOffset, 0xFFFFFFF0},
        {"externals beyond the metadata", kExternalsCountOffset, 0x10000000},
        {"negative local ID", kObjectCountOffset + 4, 0xFFFFFFFE},
    };
    for (const MetadataCase& c : cases)
    {
        std::vector<uint8_t> bytes = kGoldenFile;
        PutLittleEndian32(bytes, c.offset, c.value);
        LogRecorder log;
        EXPECT_FALSE(Open(bytes)) << c.name;
        EXPECT_EQ(log.Count("Failed to read file '" + DataPath("test.assets") + "' because it is corrupted."), 1u)
            << c.name;
    }
    // Metadata cut inside an external's GUID.
    std::vector<uint8_t> bytes = kGoldenFile;
    PutBigEndian32(bytes, 0, 60);
    LogRecorder log;
    EXPECT_FALSE(Open(bytes));
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(SerializedFileTest, UnorderedObjectTableIsRefused)
{
    LogRecorder log;
    EXPECT_FALSE(Open(Write({TestAssetObject(3), TestAssetObject(2)}, DefaultSerializedFileLayout())));
    EXPECT_FALSE(Open(Write({TestAssetObject(3), TestAssetObject(3)}, DefaultSerializedFileLayout())));
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(SerializedFileTest, BigEndianFileOpensButItsObjectsAreNotMadeUp)
{
    SerializedFileLayout layout = DefaultSerializedFileLayout();
    layout.bigEndian = true;
    ASSERT_TRUE(Open(Write({TestAssetObject(7)}, layout)));
    EXPECT_TRUE(m_File->IsSwapped());
    ASSERT_EQ(m_File->GetObjectTable().size(), 1u);
    EXPECT_EQ(m_File->GetObjectTable()[0].localID, 7);
    EXPECT_EQ(m_File->GetObjectTable()[0].byteSize, 20);
    Object* object = nullptr;
    LogRecorder log;
    m_File->ReadObject(7, 0, 0, true, object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(SerializedFileTest, DestroyedEntriesAndClassesWithoutCode)
{
    SerializedFileObject destroyed = TestAssetObject(2);
    destroyed.isDestroyed = 1;
    SerializedFileObject material = TestAssetObject(3);
    material.classID = 21; // registered from the class list, no code
    ASSERT_TRUE(Open(Write({TestAssetObject(1), destroyed, material}, DefaultSerializedFileLayout())));

    std::vector<int32_t> ids;
    m_File->GetAllFileIDs(ids);
    EXPECT_EQ(ids, std::vector<int32_t>({1}));
    EXPECT_FALSE(m_File->HasObject(2));
    EXPECT_TRUE(m_File->HasObject(3));
    EXPECT_EQ(m_File->GetClassID(3), 21);

    LogRecorder log;
    Object* object = nullptr;
    m_File->ReadObject(2, 0, 0, true, object);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(log.Messages().empty());
    m_File->ReadObject(3, 0, 0, true, object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(log.Count("Could not produce class with ID 21"), 1u);
    m_File->ReadObject(99, 0, 0, true, object);
    EXPECT_EQ(object, nullptr);
}

TEST_F(SerializedFileTest, MarkDestroyed)
{
    ASSERT_TRUE(Open(Write({TestAssetObject(2), TestAssetObject(6)}, DefaultSerializedFileLayout())));
    EXPECT_TRUE(m_File->MarkDestroyed(2));
    EXPECT_FALSE(m_File->HasObject(2));
    EXPECT_FALSE(m_File->MarkDestroyed(4));
    ASSERT_EQ(m_File->GetObjectTable().size(), 3u);
    EXPECT_EQ(m_File->GetObjectTable()[1].localID, 4);
    EXPECT_FALSE(m_File->HasObject(4));
    EXPECT_TRUE(m_File->HasObject(6));
}

TEST_F(SerializedFileTest, LayoutMismatchesAreReportedAndTheObjectKept)
{
    std::vector<uint8_t> longer = kGoldenObjectBytes;
    longer.insert(longer.end(), 4, 0);
    SerializedFileObject script;
    script.localID = 2;
    script.classID = RecordingMonoBehaviour::kClassID;
    script.bytes.assign(12, 0);
    ASSERT_TRUE(Open(Write({TestAssetObject(1, longer), script}, DefaultSerializedFileLayout())));

    LogRecorder log;
    Object* object = nullptr;
    m_File->ReadObject(1, 0, 0, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<PersistentTestAsset*>(object)->m_Value, 5);
    EXPECT_EQ(log.Count("Mismatched serialization in the builtin class 'PersistentTestAsset'. (Read 20 bytes but "
                        "expected 24 bytes)"),
              1u);
    Object* component = nullptr;
    m_File->ReadObject(2, 0, 0, true, component);
    EXPECT_NE(component, nullptr);
    EXPECT_EQ(log.Count("A script behaviour has a different serialization layout when loading. (Read 8 bytes but "
                        "expected 12 bytes)\nDid you #ifdef ZORVO_EDITOR a section of your serialized properties in "
                        "any of your scripts?"),
              1u);
}

TEST_F(SerializedFileTest, ShortObjectDataReadsZerosAfterAReport)
{
    ASSERT_TRUE(Open(Write({TestAssetObject(1, std::vector<uint8_t>(kGoldenObjectBytes.begin(),
                                                                   kGoldenObjectBytes.begin() + 10))},
                           DefaultSerializedFileLayout())));
    LogRecorder log;
    Object* object = nullptr;
    m_File->ReadObject(1, 0, 0, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<PersistentTestAsset*>(object)->m_Value, 0);
    EXPECT_FALSE(log.Messages().empty());
}

TEST_F(SerializedFileTest, BuiltinResourcesGetAllHideFlags)
{
    ASSERT_TRUE(Open(kGoldenFile, kIsBuiltinResourcesFile));
    Object* object = nullptr;
    m_File->ReadObject(1, 0, 0, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetHideFlags(), HideFlagsMask);
}

TEST_F(SerializedFileTest, FileInsideALargerSourceAndInMemoryBlocks)
{
    // Containers place files at any offset: the object's string padding must still be found.
    for (size_t baseOffset : {100, 101, 102, 103})
    {
        SCOPED_TRACE(baseOffset);
        LogRecorder log;
        std::vector<uint8_t> embedded(baseOffset + kGoldenFile.size(), 0xAB);
        std::copy(kGoldenFile.begin(), kGoldenFile.end(), embedded.begin() + static_cast<std::ptrdiff_t>(baseOffset));
        ASSERT_TRUE(Open(embedded, 0, baseOffset));
        Object* object = nullptr;
        m_File->ReadObject(1, 0, 0, true, object);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(static_cast<PersistentTestAsset*>(object)->GetName(), "ab");
        EXPECT_EQ(static_cast<PersistentTestAsset*>(object)->m_Value, 5);

        std::vector<uint8_t> block(kSerializedFileMemoryBlockSize, 0);
        std::copy(embedded.begin(), embedded.end(), block.begin());
        uint8_t* blocks[] = {block.data()};
        SerializedFile memoryFile;
        ASSERT_TRUE(memoryFile.OpenFromMemory(blocks, embedded.size(), baseOffset, 0));
        EXPECT_TRUE(memoryFile.IsMemoryStream());
        Object* fromMemory = nullptr;
        memoryFile.ReadObject(1, 0, 0, false, fromMemory);
        ASSERT_NE(fromMemory, nullptr);
        EXPECT_EQ(static_cast<PersistentTestAsset*>(fromMemory)->GetName(), "ab");
        EXPECT_EQ(static_cast<PersistentTestAsset*>(fromMemory)->m_Value, 5);
        EXPECT_FALSE(fromMemory->IsPersistent());
        EXPECT_EQ(log.Count("Mismatched serialization"), 0u);

        SerializedFile tooShort;
        EXPECT_FALSE(tooShort.OpenFromMemory(blocks, embedded.size() - 1, baseOffset, 0));
        Object::Delete(object);
        Object::Delete(fromMemory);
    }
}
} // namespace
