#include "ZEDI/Platform/KitFile.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr KitFileLocation kBundle{kKitLocationBundleResources, 0};
constexpr KitFileLocation kCaches{kKitLocationCaches, 0};

class KitFileTest : public ::testing::Test {
protected:
    void SetUp() override { KitTakeError(); }

    static std::string Resolved(const KitFilePath& path)
    {
        size_t length = 0;
        if (KitFileGetPath(&path, nullptr, 0, &length) != 0) {
            return "<failed>";
        }
        std::string buffer(length, '\0');
        EXPECT_EQ(KitFileGetPath(&path, buffer.data(), buffer.size(), nullptr), 0);
        buffer.pop_back();
        return buffer;
    }

    KitFileTestFolders folders_;
};

TEST_F(KitFileTest, LocationTagsIgnoreBitsZeroElevenAndThirty)
{
    struct Case {
        int32_t tag;
        int32_t qualifier;
        int32_t expectedKind;  // -2: rejected
    };
    const Case cases[] = {
        {0x40000092, 0, 0},
        {0x40000098, 0, 1},
        {0x40000418, 0, 2},
        {0x40000898, 0, 1},   // bit 11
        {0x00000098, 0, 1},   // bit 30
        {0x40000099, 0, 1},   // bit 0 with qualifier 0
        {0x40000099, -1, 1},  // bit 0 with qualifier -1
        {0x40000099, 5, -2},  // bit 0 with another qualifier
        {0x40000098, 5, 1},   // the qualifier only matters with bit 0
        {0x400000C8, -1, -2},
        {0, -1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.tag << " q " << std::dec << c.qualifier);
        const KitFileLocation location{c.tag, c.qualifier};
        int32_t kind = 99;
        const int result = KitDecodeFileLocation(&location, &kind);
        if (c.expectedKind == -2) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(kind, c.expectedKind);
        }
    }
}

TEST_F(KitFileTest, PathsResolveUnderTheirFolders)
{
    EXPECT_EQ(Resolved(KitFilePath{"/tmp/x", nullptr}), "/tmp/x");
    EXPECT_EQ(Resolved(KitFilePath{"a/b.dat", &kCaches}), (folders_.Caches() / "a/b.dat").string());
    EXPECT_EQ(Resolved(KitFilePath{"config.xml", &kBundle}), (folders_.Bundle() / "config.xml").string());
}

TEST_F(KitFileTest, LengthQueryCountsTheTerminatingNul)
{
    size_t length = 0;
    const KitFilePath path{"/tmp/abc", nullptr};
    ASSERT_EQ(KitFileGetPath(&path, nullptr, 0, &length), 0);
    EXPECT_EQ(length, 9u);
    char small[8];
    EXPECT_EQ(KitFileGetPath(&path, small, sizeof small, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
}

TEST_F(KitFileTest, NamesThatWouldLeaveTheirFolderAreRefused)
{
    const char* names[] = {"../escape", "a/../../b", "..", "/etc/passwd", "a/.."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const KitFilePath path{name, &kCaches};
        EXPECT_EQ(KitFileGetPath(&path, nullptr, 0, nullptr), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
        EXPECT_EQ(KitFileOpen(&path, kKitFileCreate | kKitFileBinary), nullptr);
        EXPECT_EQ(KitFileExists(&path), 0);
    }
    EXPECT_TRUE(KitPathStaysInside("a/..b/c..d/.hidden"));
    EXPECT_FALSE(std::filesystem::exists(folders_.Root() / "caches" / "escape"));
}

TEST_F(KitFileTest, OverlongPathFails)
{
    const std::string name(1100, 'n');
    const KitFilePath path{name.c_str(), nullptr};
    EXPECT_EQ(KitFileGetPath(&path, nullptr, 0, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
}

TEST_F(KitFileTest, MissingRecordNameOrLocationFailsWithInvalidArgument)
{
    const KitFileLocation unknown{0x12345678, 0};
    const KitFilePath noName{nullptr, &kCaches};
    const KitFilePath badLocation{"x", &unknown};
    for (const KitFilePath* path : {static_cast<const KitFilePath*>(nullptr), &noName, &badLocation}) {
        EXPECT_EQ(KitFileOpen(path, kKitFileRead), nullptr);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
        EXPECT_EQ(KitFileExists(path), 0);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
        EXPECT_EQ(KitFileRemove(path), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    }
}

TEST_F(KitFileTest, OpenModesFollowTheFlagTable)
{
    ASSERT_EQ(KitCreateCacheFolder(), 0);
    const KitFilePath path{"mode.bin", &kCaches};
    const auto file = folders_.Caches() / "mode.bin";

    // 0x05 is no known combination: refused and nothing created.
    EXPECT_EQ(KitFileOpen(&path, 0x05), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_FALSE(std::filesystem::exists(file));

    // Each write goes through one mode; the file shows what the mode did.
    struct Step {
        uint32_t flags;
        const char* written;
        const char* contents;
    };
    const Step steps[] = {
        {0x3A, "abc", "abc"},   // create, "wb"
        {0x2C, "de", "abcde"},  // append, "ab"
        {0x23, "X", "Xbcde"},   // update in place, "r+b"
        {0x1A, "new", "new"},   // create again truncates, "w"
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << step.flags);
        KitFile* opened = KitFileOpen(&path, step.flags);
        ASSERT_NE(opened, nullptr);
        const size_t length = std::strlen(step.written);
        EXPECT_EQ(KitFileWrite(opened, step.written, 1, length), length);
        EXPECT_EQ(KitFileClose(opened), 0);
        EXPECT_EQ(KitFileTestFolders::ReadFile(file), step.contents);
    }

    // 0x61: read; binary wins over text ("rb"), so writing fails.
    KitFile* read = KitFileOpen(&path, 0x61);
    ASSERT_NE(read, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(KitFileRead(read, buffer, 1, 3), 3u);
    EXPECT_EQ(std::string(buffer), "new");
    KitTakeError();
    EXPECT_EQ(KitFileWrite(read, "z", 1, 1), 0u);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(KitFileClose(read), 0);

    // Reading a file that does not exist fails with operation failed.
    const KitFilePath missing{"missing.bin", &kCaches};
    EXPECT_EQ(KitFileOpen(&missing, kKitFileRead | kKitFileBinary), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
}

TEST_F(KitFileTest, SeekTellReadAndEndOfFile)
{
    KitFileTestFolders::WriteFile(folders_.Bundle() / "data.bin", "0123456789");
    const KitFilePath path{"data.bin", &kBundle};
    KitFile* file = KitFileOpen(&path, kKitFileRead | kKitFileBinary);
    ASSERT_NE(file, nullptr);
    int64_t position = -1;
    ASSERT_EQ(KitFileTell(file, &position), 0);
    EXPECT_EQ(position, 0);

    EXPECT_EQ(KitFileSeek(file, 4, kKitSeekStart), 0);
    EXPECT_EQ(KitFileSeek(file, 2, kKitSeekCurrent), 0);
    KitFileTell(file, &position);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(KitFileSeek(file, -1, kKitSeekEnd), 0);
    KitFileTell(file, &position);
    EXPECT_EQ(position, 9);

    EXPECT_EQ(KitFileSeek(file, 0, 7), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);

    char buffer[4] = {};
    EXPECT_EQ(KitFileEof(file), 0);
    EXPECT_EQ(KitFileRead(file, buffer, 1, 4), 1u);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(buffer[0], '9');
    EXPECT_EQ(KitFileEof(file), 1);

    // Two-byte items: only whole items count.
    KitFileSeek(file, 5, kKitSeekStart);
    EXPECT_EQ(KitFileRead(file, buffer, 2, 2), 2u);
    EXPECT_EQ(KitFileRead(file, buffer, 2, 1), 0u);
    EXPECT_EQ(KitFileClose(file), 0);
}

TEST_F(KitFileTest, NullHandlesAndUnprovidedPrintf)
{
    char buffer[1];
    int64_t position = 0;
    EXPECT_EQ(KitFileClose(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileRead(nullptr, buffer, 1, 1), 0u);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileWrite(nullptr, buffer, 1, 1), 0u);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileSeek(nullptr, 0, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileTell(nullptr, &position), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileEof(nullptr), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);

    ASSERT_EQ(KitCreateCacheFolder(), 0);
    const KitFilePath path{"log.txt", &kCaches};
    KitFile* file = KitFileOpen(&path, kKitFileCreate | kKitFileText);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(KitFilePrintf(file, "%d", 5), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitFileTell(file, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    KitFileClose(file);
    EXPECT_EQ(KitFileTestFolders::ReadFile(folders_.Caches() / "log.txt"), "");
}

TEST_F(KitFileTest, ExistsAndRemove)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "sub" / "f.dat", "x");
    const KitFilePath file{"sub/f.dat", &kCaches};
    const KitFilePath folder{"sub", &kCaches};
    EXPECT_EQ(KitFileExists(&file), 1);
    EXPECT_EQ(KitFileExists(&folder), 1);
    EXPECT_EQ(KitFileRemove(&file), 0);
    EXPECT_EQ(KitFileExists(&file), 0);
    EXPECT_EQ(KitFileRemove(&file), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
}

TEST_F(KitFileTest, CacheFolderIsCreatedWithIntermediateFolders)
{
    EXPECT_FALSE(std::filesystem::exists(folders_.Caches()));
    EXPECT_EQ(KitCreateCacheFolder(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folders_.Caches()));
    EXPECT_EQ(KitCreateCacheFolder(), 0);
}

}  // namespace
