#include "Runtime/Bundles/AssetBundleCreateRequest.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Bundles/EngineClassSearchType.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
const char* const kBundleDescription = R"({"files": [{"path": "CustomAssetBundle-memory", "objects": [
    {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2],
     "container": [["assets/note.txt", {"preloadIndex": 0, "preloadSize": 1, "asset": 2}]],
     "main": {"preloadIndex": 0, "preloadSize": 1, "asset": 2}, "classes": [[49, 1234]]},
    {"id": 2, "class": "TextAsset", "name": "Note", "script": "from memory"}]}]})";

class AssetBundleCreateRequestTest : public BundleTest
{
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        const std::string folder = m_Root + "/Built";
        BuildFiles(kBundleDescription, folder);
        std::ifstream input(folder + "/CustomAssetBundle-memory", std::ios::binary);
        std::vector<WebStreamWriterFile> files = {
            {"CustomAssetBundle-memory",
             std::vector<uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>())}};
        m_Container = WriteWebStream(files, WebStreamWriterOptions());
        Manager();
    }
    void TearDown() override
    {
        DeletePreloadManager();
        BundleTest::TearDown();
    }

    std::vector<uint8_t> m_Container;
};

TEST_F(AssetBundleCreateRequestTest, MakesTheBundleThroughTheLoadingThread)
{
    auto* request = new AssetBundleCreateRequest(m_Container.data(), static_cast<int32_t>(m_Container.size()));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    GetPreloadManager().FinishAllOperations();

    ASSERT_TRUE(request->IsDone());
    AssetBundle* bundle = request->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    auto* note = static_cast<TextAsset*>(bundle->Load("assets/note.txt", EngineClass(TextAsset::kClassID)));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetScript(), "from memory");
    EXPECT_EQ(request->GetProgress(), 1.0f);
    request->Release();
}

TEST_F(AssetBundleCreateRequestTest, ABundleRefusedWhileItIsMadeIsUnloadedAtOnce)
{
    // The refusal unloads the bundle from inside the request's main-thread part,
    // while the loading thread waits for that part to end.
    auto* settings = static_cast<BuildSettings*>(CreateObjectFromClassID(BuildSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    settings->runtimeClassHashes[49] = 77;
    LogRecorder log;
    auto* request = new AssetBundleCreateRequest(m_Container.data(), static_cast<int32_t>(m_Container.size()));
    GetPreloadManager().FinishAllOperations();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetAssetBundle(), nullptr);
    EXPECT_FALSE(log.Containing("contains run-time classes of incompatible version").empty());
    EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-memory"));
    request->Release();
}

TEST_F(AssetBundleCreateRequestTest, BadBytesFinishAtOnceWithoutABundle)
{
    std::vector<uint8_t> garbage(64, 0);
    const char signature[] = "NotABundle";
    std::copy(signature, signature + sizeof(signature), garbage.begin());
    const struct
    {
        const uint8_t* bytes;
        int32_t length;
        const char* message;
    } cases[] = {
        {m_Container.data(), 6, "Asset bundle is incomplete"},
        {garbage.data(), static_cast<int32_t>(garbage.size()), "Error parsing asset bundle"},
    };
    for (const auto& testCase : cases)
    {
        LogRecorder log;
        auto* request = new AssetBundleCreateRequest(testCase.bytes, testCase.length);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetAssetBundle(), nullptr);
        EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
        EXPECT_FALSE(log.Containing(testCase.message).empty()) << testCase.message;
        request->Release();
    }
}
} // namespace
