#include "ZEDI/Base/KitZipStorage.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStream.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ZipItem {
    std::string name;
    std::string contents;
    int method = Z_DEFLATED;
};

void WriteZip(const std::filesystem::path& path, const std::vector<ZipItem>& items)
{
    std::filesystem::create_directories(path.parent_path());
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, item.method,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, item.contents.data(), unsigned(item.contents.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string Pattern(size_t length)
{
    std::string text(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        text[i] = char('a' + (i * 7 + i / 13) % 26);
    }
    return text;
}

std::string ReadAll(KitStream* stream)
{
    std::string text(stream->GetSize(), '\0');
    text.resize(stream->Read(text.data(), uint32_t(text.size())));
    return text;
}

KitNamedValue Bundle(const char* name)
{
    return KitNamedValue(KitString(name), kKitStorageBundle);
}

KitNamedValue Entry(const std::string& name)
{
    return KitNamedValue(KitString(name.c_str()), kKitStorageSearch);
}

class KitZipStorageTest : public ::testing::Test {
protected:
    std::filesystem::path Archive(const char* name) const { return folders_.Bundle() / name; }

    std::string OpenAndRead(const std::string& name)
    {
        KitStream* stream = storage_.Open(Entry(name), 0);
        if (stream == nullptr) {
            return "<missing>";
        }
        std::string text = ReadAll(stream);
        KitRelease(stream);
        return text;
    }

    KitFileTestFolders folders_;
    KitZipStorage storage_;
};

}  // namespace

TEST_F(KitZipStorageTest, EntriesAreFoundByExactCaseSensitiveName)
{
    const std::string feature = Pattern(5000);
    WriteZip(Archive("set.dat"), {{"config.info", "<ZEDIConfig/>"}, {"config.feat", feature}});
    KitString name;
    storage_.GetName(name);
    EXPECT_STREQ(name.CStr(), "ZIP");
    ASSERT_EQ(storage_.Mount(Bundle("set.dat"), 0), 1);

    EXPECT_EQ(OpenAndRead("config.info"), "<ZEDIConfig/>");
    EXPECT_EQ(OpenAndRead("config.feat"), feature);
    for (const char* other : {"Config.info", "config.inf", "config.info ", "config"}) {
        EXPECT_EQ(storage_.Open(Entry(other), 0), nullptr) << other;
    }
    KitStream* stream = storage_.Open(Entry("config.info"), 0);
    KitNamedValue streamName;
    stream->GetName(streamName);
    EXPECT_STREQ(streamName.Text().CStr(), "config.info");
    EXPECT_EQ(streamName.Tag(), kKitStoragePlainPath);
    EXPECT_EQ(stream->IsAtEnd(), 0);
    KitRelease(stream);
}

TEST_F(KitZipStorageTest, ReadsContinueFromThePositionAcrossSkipChunks)
{
    const std::string contents = Pattern(3000);
    WriteZip(Archive("set.dat"), {{"config.src", contents}});
    ASSERT_EQ(storage_.Mount(Bundle("set.dat"), 0), 1);
    KitStream* stream = storage_.Open(Entry("config.src"), 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 3000u);

    std::string first(1500, '\0');
    ASSERT_EQ(stream->Read(first.data(), 1500), 1500u);
    std::string rest(2000, '\0');
    ASSERT_EQ(stream->Read(rest.data(), 2000), 1500u);
    rest.resize(1500);
    EXPECT_EQ(first + rest, contents);
    EXPECT_EQ(stream->Tell(), 3000u);

    ASSERT_EQ(stream->Seek(2049), 1);
    char byte = 0;
    ASSERT_EQ(stream->Read(&byte, 1), 1u);
    EXPECT_EQ(byte, contents[2049]);
    EXPECT_EQ(stream->Seek(3000), 0);
    EXPECT_EQ(stream->Tell(), 2050u);

    EXPECT_EQ(stream->Close(), 1);
    EXPECT_EQ(stream->Close(), 0);
    EXPECT_EQ(stream->Read(&byte, 1), 0u);
    KitRelease(stream);
}

TEST_F(KitZipStorageTest, SeekToTheEndFailsOnAnEntryButNotOnAMemoryBlock)
{
    WriteZip(Archive("set.dat"), {{"config.info", "12345"}});
    ASSERT_EQ(storage_.Mount(Bundle("set.dat"), 0), 1);
    KitStream* entry = storage_.Open(Entry("config.info"), 0);
    EXPECT_EQ(entry->Seek(4), 1);
    EXPECT_EQ(entry->Seek(5), 0);
    KitRelease(entry);

    KitMemoryStream* memory = KitMemoryStream::Create(5, 16);
    KitMemoryMappedStream mapped(memory);
    EXPECT_EQ(mapped.Seek(5), 1);
}

TEST_F(KitZipStorageTest, MountOrderDecidesAndUnmountRemovesTheFirstCopyOnly)
{
    WriteZip(Archive("first.dat"), {{"config.info", "first"}});
    WriteZip(Archive("second.dat"), {{"config.info", "second"}, {"only-second", "x"}});
    ASSERT_EQ(storage_.Mount(Bundle("first.dat"), 0), 1);
    ASSERT_EQ(storage_.Mount(Bundle("second.dat"), 0), 1);
    ASSERT_EQ(storage_.Mount(Bundle("first.dat"), 0), 1);
    EXPECT_EQ(OpenAndRead("config.info"), "first");

    EXPECT_EQ(storage_.Unmount(Bundle("never.dat")), 0);
    EXPECT_EQ(storage_.Unmount(Bundle("first.dat")), 1);
    EXPECT_EQ(OpenAndRead("config.info"), "second");
    EXPECT_EQ(storage_.Unmount(Bundle("second.dat")), 1);
    EXPECT_EQ(OpenAndRead("config.info"), "first");
    EXPECT_EQ(OpenAndRead("only-second"), "<missing>");
    EXPECT_EQ(storage_.Unmount(Bundle("first.dat")), 1);
    EXPECT_EQ(storage_.Unmount(Bundle("first.dat")), 0);
    EXPECT_EQ(OpenAndRead("config.info"), "<missing>");
}

TEST_F(KitZipStorageTest, MountFailsForAFlagAMissingFileOrNonArchiveBytes)
{
    WriteZip(Archive("set.dat"), {{"config.info", "x"}});
    KitFileTestFolders::WriteFile(Archive("text.dat"), "this is not an archive at all");
    EXPECT_EQ(storage_.Mount(Bundle("set.dat"), 1), 0);
    EXPECT_EQ(storage_.Mount(Bundle("missing.dat"), 0), 0);
    EXPECT_EQ(storage_.Mount(Bundle("text.dat"), 0), 0);
    EXPECT_EQ(storage_.Open(Entry("config.info"), 0), nullptr);
}

TEST_F(KitZipStorageTest, EntryNamesThatLeaveTheirFolderOrDoNotFitAreNotListed)
{
    const std::string longName = std::string(300, 'n');
    WriteZip(Archive("set.dat"),
             {{"../escape.txt", "a"}, {"/etc/absolute", "b"}, {"dir/../../up", "c"}, {longName, "d"}, {"dir/ok.txt", "e"}});
    ASSERT_EQ(storage_.Mount(Bundle("set.dat"), 0), 1);
    for (const std::string& name : {std::string("../escape.txt"), std::string("/etc/absolute"),
                                    std::string("dir/../../up"), longName, longName.substr(0, 259)}) {
        EXPECT_EQ(storage_.Open(Entry(name), 0), nullptr) << name.substr(0, 20);
    }
    EXPECT_EQ(OpenAndRead("dir/ok.txt"), "e");
}

TEST_F(KitZipStorageTest, MemoryMountReadsTheGivenBytesNotTheFile)
{
    WriteZip(Archive("set.dat"), {{"config.info", "checked bytes"}});
    const std::string bytes = KitFileTestFolders::ReadFile(Archive("set.dat"));
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(bytes.size()), 16);
    std::memcpy(memory->Data(), bytes.data(), bytes.size());
    memory->AddRef();
    ASSERT_EQ(storage_.MountMemory(Bundle("set.dat"), memory), 1);
    EXPECT_EQ(memory->GetRefCount(), 2u);

    // The file is replaced after the check; reads still see the checked bytes.
    WriteZip(Archive("set.dat"), {{"config.info", "swapped after"}});
    KitStream* stream = storage_.Open(Entry("config.info"), 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(storage_.Unmount(Bundle("set.dat")), 1);
    EXPECT_EQ(ReadAll(stream), "checked bytes");
    KitRelease(stream);
    EXPECT_EQ(memory->GetRefCount(), 1u);
    KitReleaseSlot(memory);
}

TEST_F(KitZipStorageTest, CorruptedStoredEntryFailsItsChecksum)
{
    const std::string contents = "payload-that-will-be-damaged";
    WriteZip(Archive("set.dat"), {{"config.info", contents, 0}});
    std::string bytes = KitFileTestFolders::ReadFile(Archive("set.dat"));
    const size_t at = bytes.find(contents);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 3] ^= 0x01;
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(bytes.size()), 16);
    std::memcpy(memory->Data(), bytes.data(), bytes.size());
    ASSERT_EQ(storage_.MountMemory(Bundle("set.dat"), memory), 1);

    KitStream* stream = storage_.Open(Entry("config.info"), 0);
    std::string part(4, '\0');
    EXPECT_EQ(stream->Read(part.data(), 4), 4u);
    EXPECT_EQ(stream->Seek(0), 1);
    std::string whole(contents.size(), '\0');
    EXPECT_EQ(stream->Read(whole.data(), uint32_t(whole.size())), 0u);
    EXPECT_EQ(stream->Tell(), 0u);
    KitRelease(stream);
}
