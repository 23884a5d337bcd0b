#include "ZEDI/Base/KitStorage.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Base/KitFileStream.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A mounted archive stand-in: answers one entry name from memory.
class EntryStorage : public KitStorage {
public:
    EntryStorage(const char* typeName, const char* entry, const std::string& contents)
        : typeName_(typeName), entry_(entry), contents_(contents)
    {
    }
    void GetName(KitString& out) override { out = KitString(typeName_); }
    KitStream* Open(const KitNamedValue& name, uint32_t) override
    {
        ++opens;
        if (KitStringEquals(name.Text().CStr(), entry_) != 1) {
            return nullptr;
        }
        KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(contents_.size()), 16);
        std::memcpy(memory->Data(), contents_.data(), contents_.size());
        return new KitMemoryMappedStream(memory);
    }
    int opens = 0;

private:
    const char* typeName_;
    const char* entry_;
    std::string contents_;
};

std::string ReadAll(KitStream* stream)
{
    std::string text(stream->GetSize(), '\0');
    const uint32_t read = stream->Read(text.data(), uint32_t(text.size()));
    text.resize(read);
    return text;
}

class KitStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char* previous = getcwd(nullptr, 0);
        previousDirectory_ = previous;
        std::free(previous);
        ASSERT_EQ(chdir(folders_.Root().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previousDirectory_.c_str()), 0); }

    static KitStream* Open(const char* text, int32_t kind, uint32_t mode = 0)
    {
        return GetKitStorageManager()->Open(KitNamedValue(KitString(text), kind), mode);
    }
    static int32_t KindOf(KitStream* stream)
    {
        KitNamedValue name;
        stream->GetName(name);
        return name.Tag();
    }

    KitFileTestFolders folders_;
    std::string previousDirectory_;
};

TEST_F(KitStorageTest, SearchReportsTheKindUnderWhichTheFileWasFound)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "only-caches.xml", "<caches/>");
    KitFileTestFolders::WriteFile(folders_.Caches() / "both.xml", "caches");
    KitFileTestFolders::WriteFile(folders_.Bundle() / "both.xml", "bundle");
    KitFileTestFolders::WriteFile(folders_.Root() / "plain.xml", "plain");
    struct Case {
        const char* name;
        int32_t kind;
        const char* contents;
    };
    const Case cases[] = {
        {"only-caches.xml", kKitStorageCaches, "<caches/>"},
        {"both.xml", kKitStorageBundle, "bundle"},
        {"plain.xml", kKitStoragePlainPath, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitStream* stream = Open(c.name, kKitStorageSearch);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(KindOf(stream), c.kind);
        EXPECT_EQ(ReadAll(stream), c.contents);
        KitRelease(stream);
    }
    EXPECT_EQ(Open("absent.xml", kKitStorageSearch), nullptr);
}

TEST_F(KitStorageTest, FixedKindsOpenOnlyInTheirOwnFolder)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "c.bin", "c");
    KitStream* caches = Open("c.bin", kKitStorageCaches);
    ASSERT_NE(caches, nullptr);
    EXPECT_EQ(KindOf(caches), kKitStorageCaches);
    KitRelease(caches);
    EXPECT_EQ(Open("c.bin", kKitStorageBundle), nullptr);
    EXPECT_EQ(Open("c.bin", kKitStorageUnmatched), nullptr);

    const std::string absolute = (folders_.Caches() / "c.bin").string();
    KitStream* plain = Open(absolute.c_str(), kKitStoragePlainPath, kKitOpenText);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ReadAll(plain), "c");
    KitRelease(plain);
}

TEST_F(KitStorageTest, NamesThatWouldLeaveTheirFolderAreNotOpened)
{
    KitFileTestFolders::WriteFile(folders_.Root() / "secret.txt", "secret");
    KitFileTestFolders::WriteFile(folders_.Bundle() / "inside.txt", "inside");
    const std::string absolute = (folders_.Root() / "secret.txt").string();
    struct Case {
        const char* name;
        int32_t kind;
    };
    const Case cases[] = {
        {"../secret.txt", kKitStorageBundle},
        {"../../secret.txt", kKitStorageCaches},
        {"../secret.txt", kKitStorageSearch},
        {"bundle/../secret.txt", kKitStorageSearch},
        {absolute.c_str(), kKitStorageSearch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " kind " << c.kind);
        const KitNamedValue name(KitString(c.name), c.kind);
        EXPECT_EQ(GetKitStorageManager()->Open(name, 0), nullptr);
        EXPECT_EQ(KitStorage::Exists(name), 0);
        EXPECT_EQ(KitStorage::Remove(name), 0);
        EXPECT_EQ(KitFileStream::Open(name, kKitFileStreamCreate), nullptr);
    }
    EXPECT_EQ(KitFileTestFolders::ReadFile(folders_.Root() / "secret.txt"), "secret");
    // A trusted plain path may name any file.
    KitStream* plain = Open(absolute.c_str(), kKitStoragePlainPath);
    ASSERT_NE(plain, nullptr);
    KitRelease(plain);
}

TEST_F(KitStorageTest, InvalidKindFailsEveryFileOperationButRegisteredStoragesStillAnswer)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "config.info", "file");
    EntryStorage archive("ZIP", "config.info", "entry");
    KitStorageManager* manager = GetKitStorageManager();
    manager->AddStorage(&archive);

    const KitNamedValue invalid(KitString("config.info"), kKitStorageInvalid);
    KitResolvedName path;
    int32_t kind = -1;
    EXPECT_EQ(KitStorage::ResolveName(invalid, path, &kind), 0);
    EXPECT_EQ(KitStorage::Exists(invalid), 0);
    EXPECT_EQ(KitFileStream::Open(invalid, kKitFileStreamAppend), nullptr);
    KitStream* stream = manager->Open(invalid, 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(stream), "entry");
    KitRelease(stream);

    // A file that exists is opened directly, before the storages are asked.
    archive.opens = 0;
    KitStream* direct = manager->Open(KitNamedValue(KitString("config.info"), kKitStorageCaches), 0);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(ReadAll(direct), "file");
    EXPECT_EQ(archive.opens, 0);
    KitRelease(direct);

    manager->RemoveStorage(&archive);
    EXPECT_EQ(manager->Open(invalid, 0), nullptr);
}

TEST_F(KitStorageTest, StoragesAreFoundByExactNameInRegistrationOrder)
{
    EntryStorage first("ZIP", "a", "first");
    EntryStorage second("ZIP", "a", "second");
    EntryStorage other("Other", "b", "other");
    KitStorageManager* manager = GetKitStorageManager();
    const uint32_t before = manager->AddStorage(&first) - 1;
    EXPECT_EQ(manager->AddStorage(&second), before + 2);
    EXPECT_EQ(manager->AddStorage(&other), before + 3);

    EXPECT_EQ(manager->FindStorage("ZIP"), &first);
    EXPECT_EQ(manager->FindStorage("Other"), &other);
    EXPECT_EQ(manager->FindStorage("zip"), nullptr);

    KitStream* stream = manager->Open(KitNamedValue(KitString("a"), kKitStorageInvalid), 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(stream), "first");
    KitRelease(stream);

    manager->RemoveStorage(&first);
    EXPECT_EQ(manager->FindStorage("ZIP"), &second);
    manager->RemoveStorage(&second);
    manager->RemoveStorage(&other);
    EXPECT_EQ(manager->FindStorage("ZIP"), nullptr);
    EXPECT_EQ(manager->AddStorage(&other), before + 1);
    manager->RemoveStorage(&other);
}

TEST_F(KitStorageTest, FileReadStreamSeekAndClose)
{
    KitFileTestFolders::WriteFile(folders_.Bundle() / "ten.bin", "0123456789");
    KitStream* stream = Open("ten.bin", kKitStorageBundle);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 10u);
    EXPECT_EQ(stream->Tell(), 0u);
    EXPECT_EQ(stream->Seek(7), 1);
    char buffer[8] = {};
    EXPECT_EQ(stream->Read(buffer, 8), 3u);
    EXPECT_STREQ(buffer, "789");
    EXPECT_EQ(stream->IsAtEnd(), 1);

    // A position at or past the size goes to the end.
    EXPECT_EQ(stream->Seek(2), 1);
    EXPECT_EQ(stream->Tell(), 2u);
    EXPECT_EQ(stream->Seek(50), 1);
    EXPECT_EQ(stream->Tell(), 10u);

    EXPECT_EQ(stream->Close(), 1);
    EXPECT_EQ(stream->Close(), 0);
    EXPECT_EQ(stream->GetSize(), 0u);
    KitNamedValue name;
    stream->GetName(name);
    EXPECT_EQ(name.Text().Length(), 0u);
    EXPECT_EQ(stream->Read(buffer, 1), 0u);
    KitRelease(stream);
    KitRelease(nullptr);
}

TEST_F(KitStorageTest, FileStreamModes)
{
    ASSERT_EQ(KitCreateCacheFolder(), 0);
    const KitNamedValue search(KitString("log.bin"), kKitStorageSearch);
    const KitNamedValue caches(KitString("log.bin"), kKitStorageCaches);

    // A file cannot be created under a search, nor appended when the search finds none.
    EXPECT_EQ(KitFileStream::Open(search, kKitFileStreamCreate), nullptr);
    EXPECT_EQ(KitFileStream::Open(search, kKitFileStreamCreate | kKitFileStreamAppend), nullptr);

    KitFileStream* created = KitOpenFileStream(nullptr, caches, kKitFileStreamCreate);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Write("hello", 5), 5u);
    KitNamedValue name;
    created->GetName(name);
    EXPECT_TRUE(name.Equals(caches));
    KitDestroyObject(created);

    KitFileStream* appended = KitFileStream::Open(search, kKitFileStreamCreate | kKitFileStreamAppend);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->Write(" world", 6), 6u);
    KitDestroyObject(appended);

    KitFileStream* updated = KitFileStream::Open(caches, 0);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->Seek(6), 1);
    EXPECT_EQ(updated->Write("W", 1), 1u);
    KitDestroyObject(updated);
    KitDestroyObject(nullptr);

    EXPECT_EQ(KitFileTestFolders::ReadFile(folders_.Caches() / "log.bin"), "hello World");
    EXPECT_EQ(KitFileStream::Open(KitNamedValue(KitString("none.bin"), kKitStorageCaches), 0), nullptr);
}

TEST_F(KitStorageTest, ExistsRemoveAndFullPath)
{
    KitFileTestFolders::WriteFile(folders_.Caches() / "sub" / "profile.xml", "x");
    const KitNamedValue name(KitString("sub/profile.xml"), kKitStorageCaches);
    EXPECT_EQ(KitStorage::Exists(name), 1);

    KitString full;
    ASSERT_EQ(KitStorage::GetFullPath(full, kKitStorageCaches, name), 1);
    EXPECT_EQ(std::string(full.CStr()), (folders_.Caches() / "sub/profile.xml").string());
    ASSERT_EQ(KitStorage::GetFullPath(full, kKitStorageBundle, name), 1);
    EXPECT_EQ(std::string(full.CStr()), (folders_.Bundle() / "sub/profile.xml").string());
    EXPECT_EQ(KitStorage::GetFullPath(full, kKitStorageUnmatched, name), 0);

    EXPECT_EQ(KitStorage::Remove(name), 1);
    EXPECT_EQ(KitStorage::Exists(name), 0);
    EXPECT_EQ(KitStorage::Remove(name), 0);
}

}  // namespace
