#include "ZEDI/ConfigService/ConfigDocumentCache.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "Tests/ZEDI/ConfigService/ServiceDocuments.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

std::string ExpiryBytes(uint64_t milliseconds, size_t length = 8)
{
    std::string bytes;
    for (size_t i = 0; i < length; ++i) {
        bytes.push_back(char(i < 8 ? milliseconds >> (8 * i) : 0));
    }
    return bytes;
}

uint64_t ExpiryOf(const std::string& bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8 && i < bytes.size(); ++i) {
        value |= uint64_t(uint8_t(bytes[i])) << (8 * i);
    }
    return value;
}

std::unique_ptr<ConfigDocument> Sealed(const Bytes& bytes, int32_t type)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    std::copy(bytes.begin(), bytes.end(), stream->Data());
    return std::make_unique<ConfigDocument>(stream, type, kConfigEncodingSealed);
}

class ConfigDocumentCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sealer_ = new TestSealer(); }
    static void TearDownTestSuite() { delete sealer_; }
    void SetUp() override
    {
        ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer_->PublicKeyText().c_str()));
        cache_.SetHandlerFactory(&factory_);
    }
    void TearDown() override { SetSealedDocumentKeys(nullptr, nullptr); }

    std::string Read(const std::string& name) const { return KitFileTestFolders::ReadFile(folders_.Caches() / name); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        KitFileTestFolders::WriteFile(folders_.Caches() / name, bytes);
    }
    Bytes SealedProfile(int32_t refreshDays) const
    {
        return SealedBytes(*sealer_, CompactServiceProfile({2.0f, "Phone", refreshDays, nullptr}));
    }

    KitFileTestFolders folders_;
    ConfigHandlerFactory factory_;
    ConfigDocumentCache cache_{"config-"};
    static TestSealer* sealer_;
};

TestSealer* ConfigDocumentCacheTest::sealer_ = nullptr;

}  // namespace

TEST_F(ConfigDocumentCacheTest, LoadsOnlySealedDocumentsThatExist)
{
    Write("config-somedata1", "sealed bytes");
    EXPECT_FALSE(cache_.Load(1, kConfigEncodingText));
    EXPECT_FALSE(cache_.Load(1, kConfigEncodingBinary));
    EXPECT_FALSE(cache_.Load(2, kConfigEncodingSealed));
    EXPECT_FALSE(cache_.HasDocuments());
    ASSERT_TRUE(cache_.Load(1, kConfigEncodingSealed));
    EXPECT_EQ(cache_.DocumentTypes(), 1);
    std::unique_ptr<ConfigDocument> document(cache_.TakeDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->encoding, kConfigEncodingSealed);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document->data->Data()), document->data->Length()),
              "sealed bytes");
    EXPECT_EQ(cache_.TakeDocument(), nullptr);

    ConfigDocumentStore store("config-somedata1");
    EXPECT_FALSE(store.Load(1, kConfigEncodingText));
    EXPECT_TRUE(store.Load(1, kConfigEncodingSealed));
}

TEST_F(ConfigDocumentCacheTest, Staleness)
{
    const uint64_t now = ConfigCacheNowMilliseconds();
    const struct {
        const char* label;
        std::string bytes;
        bool stale;
    } cases[] = {
        {"seven bytes", ExpiryBytes(now + 60000, 7), true},
        {"nine bytes", ExpiryBytes(now + 60000, 9), true},
        {"in the past", ExpiryBytes(now - 1), true},
        {"a minute ahead", ExpiryBytes(now + 60000), false},
    };
    EXPECT_TRUE(cache_.IsStale(2));
    for (const auto& c : cases) {
        Write("config-ts2", c.bytes);
        EXPECT_EQ(cache_.IsStale(2), c.stale) << c.label;
    }
    EXPECT_TRUE(cache_.IsStale(12)) << "type 12 shares the files of type 0";
    Write("config-ts0", ExpiryBytes(now + 60000));
    EXPECT_FALSE(cache_.IsStale(12));
    EXPECT_EQ(cache_.DocumentFileName(12), "config-somedata0");
}

TEST_F(ConfigDocumentCacheTest, StoreWritesTheDocumentAndItsExpiry)
{
    cache_.SetRefreshPeriod(3 * ConfigDocumentCache::kMillisecondsPerDay);
    const Bytes sealed = SealedProfile(7);
    const uint64_t before = ConfigCacheNowMilliseconds();
    ASSERT_TRUE(cache_.Store(Sealed(sealed, kConfigTypeDeviceProfile).get()));
    const uint64_t after = ConfigCacheNowMilliseconds();
    EXPECT_EQ(Read("config-somedata1"), std::string(sealed.begin(), sealed.end()));
    const std::string expiry = Read("config-ts1");
    ASSERT_EQ(expiry.size(), 8u);
    EXPECT_GE(ExpiryOf(expiry), before + 259200000u);
    EXPECT_LE(ExpiryOf(expiry), after + 259200000u);
    EXPECT_EQ(cache_.refreshPeriod(), 259200000u) << "a known period is kept";
    EXPECT_FALSE(cache_.IsStale(1));
}

TEST_F(ConfigDocumentCacheTest, PeriodIsLearnedFromTheStoredProfile)
{
    ASSERT_TRUE(cache_.Store(Sealed(SealedProfile(7), kConfigTypeDeviceProfile).get()));
    EXPECT_EQ(cache_.refreshPeriod(), 604800000u);

    ConfigDocumentCache unknown("other-");
    unknown.SetHandlerFactory(&factory_);
    const uint64_t before = ConfigCacheNowMilliseconds();
    ASSERT_TRUE(unknown.Store(Sealed(SealedProfile(0), kConfigTypeDeviceProfile).get()));
    EXPECT_EQ(unknown.refreshPeriod(), 0u);
    const uint64_t expiry = ExpiryOf(Read("other-ts1"));
    EXPECT_GE(expiry, before) << "without a period the document expires as it is stored";
    EXPECT_LE(expiry, ConfigCacheNowMilliseconds());

    ConfigDocumentCache negative("negative-");
    negative.SetHandlerFactory(&factory_);
    ASSERT_TRUE(negative.Store(Sealed(SealedProfile(-3), kConfigTypeDeviceProfile).get()));
    EXPECT_EQ(negative.refreshPeriod(), 0u);
}

TEST_F(ConfigDocumentCacheTest, RefusedDocumentsLeaveTheOlderFilesInPlace)
{
    ASSERT_TRUE(cache_.Store(Sealed(SealedProfile(7), kConfigTypeDeviceProfile).get()));
    const std::string kept = Read("config-somedata1");
    const std::string keptExpiry = Read("config-ts1");

    TestSealer stranger;
    const Bytes forged = SealedBytes(stranger, CompactServiceProfile({}));
    Bytes truncated = SealedProfile(7);
    truncated.resize(truncated.size() / 2);
    const Bytes garbage = {'n', 'o', 't', ' ', 's', 'e', 'a', 'l', 'e', 'd'};
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&forged, &truncated, &garbage}) {
        EXPECT_FALSE(cache_.Store(Sealed(*bytes, kConfigTypeDeviceProfile).get()));
    }
    KitMemoryStream* stream = KitMemoryStream::Create(4, 1);
    const ConfigDocument compact(stream, kConfigTypeDeviceProfile, kConfigEncodingBinary);
    EXPECT_FALSE(cache_.Store(&compact));
    EXPECT_FALSE(cache_.Store(nullptr));
    EXPECT_EQ(Read("config-somedata1"), kept);
    EXPECT_EQ(Read("config-ts1"), keptExpiry);

    ConfigDocumentCache unchecked("unchecked-");
    EXPECT_FALSE(unchecked.Store(Sealed(SealedProfile(7), kConfigTypeDeviceProfile).get()))
        << "nothing is stored that no handler has checked";
}

TEST_F(ConfigDocumentCacheTest, CombinedDocumentsAreStoredUnderTheirOwnType)
{
    const Bytes combined = CombinedServiceDocument(CompactServiceProfile({1.0f, "Phone", 2, nullptr}),
                                                   CompactServiceAnalytics(1.5f, 100000));
    ASSERT_TRUE(cache_.Store(Sealed(SealedBytes(*sealer_, combined), kConfigTypeCombined).get()));
    EXPECT_EQ(cache_.refreshPeriod(), 2u * 86400000u);
    EXPECT_TRUE(cache_.Load(kConfigTypeCombined, kConfigEncodingSealed));
    EXPECT_FALSE(cache_.IsStale(kConfigTypeCombined));
}
