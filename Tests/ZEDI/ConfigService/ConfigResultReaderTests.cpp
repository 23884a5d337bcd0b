#include "ZEDI/ConfigService/ConfigResultReader.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/ConfigService/DeviceProfileDocumentHandler.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

ConfigDocument* TextDocument(const std::string& text, int32_t type = kConfigTypeDeviceProfile)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(text.size()), 1);
    std::copy(text.begin(), text.end(), stream->Data());
    return new ConfigDocument(stream, type, kConfigEncodingText);
}

std::string Profile(const char* version)
{
    return std::string("<ZEDIDeviceProfile version=\"") + version + "\"/>";
}

class ListSource : public ConfigDocumentSource {
public:
    ~ListSource() override
    {
        for (ConfigDocument* document : documents) {
            delete document;
        }
    }
    bool HasDocuments() const override { return !documents.empty(); }
    ConfigDocument* TakeDocument() override
    {
        if (documents.empty()) {
            return nullptr;
        }
        ConfigDocument* last = documents.back();
        documents.pop_back();
        return last;
    }
    bool Load(int32_t type, int32_t encoding) override
    {
        loads.push_back({type, encoding});
        return loadResult;
    }
    int32_t DocumentTypes() const override
    {
        int32_t types = 0;
        for (const ConfigDocument* document : documents) {
            types |= document->type;
        }
        return types;
    }

    std::vector<ConfigDocument*> documents;
    std::vector<std::pair<int32_t, int32_t>> loads;
    bool loadResult = true;
};

// Device profiles by the profile handler; an analytics-typed document stands
// for a handler that yields two profiles of versions 7 and 8.
class TestFactory : public ConfigHandlerFactory {
public:
    ConfigDocumentHandler* CreateHandler(const ConfigDocument* document) override
    {
        if (document == nullptr) {
            return nullptr;
        }
        if (document->type == kConfigTypeAnalytics) {
            return new PairHandler();
        }
        return document->type == kConfigTypeDeviceProfile ? new DeviceProfileDocumentHandler(*document) : nullptr;
    }

private:
    class PairHandler : public ConfigDocumentHandler {
    public:
        bool Process(std::vector<Object*>& results) override
        {
            for (float version : {7.0f, 8.0f}) {
                auto* profile = new DeviceProfile();
                profile->version = version;
                results.push_back(profile);
            }
            return true;
        }
    };
};

// The version of the next result, 0 for a null one.
float NextVersion(ConfigResultReader& reader)
{
    Object* result = reader.Next();
    if (result == nullptr) {
        return 0.0f;
    }
    result->AddRef();
    const float version = static_cast<DeviceProfile*>(result)->version;
    KitReleaseSlot(result);
    return version;
}

}  // namespace

TEST(ConfigResultReader, DocumentsAndResultsComeFromTheEndOfTheirLists)
{
    ListSource source;
    TestFactory factory;
    source.documents = {TextDocument(Profile("1")), TextDocument("", kConfigTypeAnalytics),
                        TextDocument("<broken"), TextDocument(Profile("2")), TextDocument(Profile("3"), 9)};
    ConfigResultReader reader(&source, &factory);
    ASSERT_TRUE(reader.Start(kConfigTypeDeviceProfile, kConfigEncodingSealed));
    EXPECT_EQ(source.loads, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));

    std::vector<float> versions;
    while (reader.HasMore()) {
        versions.push_back(NextVersion(reader));
    }
    // No handler for type 9, version 2, a broken document, the pair
    // produced in order 7, 8 and handed out from the end, version 1.
    EXPECT_EQ(versions, (std::vector<float>{0, 2, 0, 8, 7, 1}));
    EXPECT_FALSE(reader.HasMore());
    EXPECT_EQ(reader.Next(), nullptr);
}

TEST(ConfigResultReader, MoreWhileResultsWaitEvenWithAnEmptySource)
{
    ListSource source;
    TestFactory factory;
    source.documents = {TextDocument("", kConfigTypeAnalytics)};
    ConfigResultReader reader(&source, &factory);
    EXPECT_EQ(NextVersion(reader), 8.0f);
    EXPECT_FALSE(source.HasDocuments());
    EXPECT_TRUE(reader.HasMore());
    EXPECT_EQ(NextVersion(reader), 7.0f);
    EXPECT_FALSE(reader.HasMore());
}

TEST(ConfigResultReader, WithoutSourceOrFactory)
{
    ListSource source;
    source.documents = {TextDocument(Profile("1"))};
    TestFactory factory;
    ConfigResultReader noFactory(&source, nullptr);
    EXPECT_FALSE(noFactory.HasMore());
    EXPECT_EQ(noFactory.Next(), nullptr);
    EXPECT_TRUE(source.HasDocuments());
    ConfigResultReader noSource(nullptr, &factory);
    EXPECT_FALSE(noSource.Start(1, 0));
    EXPECT_FALSE(noSource.HasMore());
    source.loadResult = false;
    EXPECT_FALSE(ConfigResultReader(&source, &factory).Start(1, 0));
    EXPECT_EQ(source.DocumentTypes(), kConfigTypeDeviceProfile);
}
