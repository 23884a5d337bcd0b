#include "Runtime/Bundles/AssetBundle.h"

#include <fstream>
#include <iterator>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Bundles/EngineClassSearchType.h"
#include "Tests/Runtime/Bundles/ScriptLookupStandIn.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
// A bundle file: the bundle object, two text assets (the second preloaded with the first) and a game
// object; and a level file for a bundle of streamed levels.
const char* const kBundleDescription = R"({"files": [{"path": "CustomAssetBundle-main", "objects": [
    {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2, 3, 3],
     "container": [["assets/text.txt", {"preloadIndex": 0, "preloadSize": 2, "asset": 2}],
                   ["assets/Upper.txt", {"preloadIndex": 2, "preloadSize": 1, "asset": 3}],
                   ["assets/hero.prefab", {"preloadIndex": 2, "preloadSize": 1, "asset": 4}],
                   ["assets/broken.txt", {"preloadIndex": 1000, "preloadSize": 1000000, "asset": 3}]],
     "main": {"preloadIndex": 0, "preloadSize": 2, "asset": 2},
     "classes": [[49, 1234], [4, 99]],
     "scripts": [{"className": "Player", "nameSpace": "Game", "assemblyName": "Assembly-CSharp.dll", "hash": 4660},
                 {"className": "Helper", "nameSpace": "", "assemblyName": "Assembly-CSharp.dll", "hash": 1}]},
    {"id": 2, "class": "TextAsset", "name": "Text", "script": "hello"},
    {"id": 3, "class": "TextAsset", "name": "Upper", "script": "world"},
    {"id": 4, "class": "GameObject", "name": "Hero", "components": [5]},
    {"id": 5, "class": "Transform", "gameObject": 4}]},
    {"path": "BuildPlayer-Arena", "objects": [
    {"id": 1, "class": "GameObject", "name": "Floor", "components": [2]},
    {"id": 2, "class": "Transform", "gameObject": 1}]}]})";

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

class AssetBundleTest : public BundleTest
{
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        m_BuildFolder = m_Root + "/Built";
        BuildFiles(kBundleDescription, m_BuildFolder);
        m_Files = {{"CustomAssetBundle-main", ReadFile(m_BuildFolder + "/CustomAssetBundle-main")}};
        Manager();
    }

    std::string WriteContainer(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_Root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::string WriteRawContainer(const std::string& name, uint32_t formatVersion = 3)
    {
        WebStreamWriterOptions options;
        options.compressed = false;
        options.formatVersion = formatVersion;
        return WriteContainer(name, WriteWebStream(m_Files, options));
    }

    ZorvoWebStream* ReceiveStream(bool compressed)
    {
        WebStreamWriterOptions options;
        options.compressed = compressed;
        const std::vector<uint8_t> bytes = WriteWebStream(m_Files, options);
        auto* stream = new ZorvoWebStream();
        stream->Retain();
        stream->FeedDownloadedData(bytes.data(), static_cast<int32_t>(bytes.size()), true);
        stream->WaitUntilDone();
        return stream;
    }

    std::string m_BuildFolder;
    std::vector<WebStreamWriterFile> m_Files;
};

TEST_F(AssetBundleTest, FileBundleLoadsAssetsByLowerCasedPath)
{
    AssetBundle* bundle = CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->TestHideFlag(DontSave));
    EXPECT_EQ(GetPlayerLevelState().keepOnLoad.count(bundle->GetInstanceID()), 1u) << "survives level loads";
    ASSERT_NE(bundle->GetFileDirectory(), nullptr);
    EXPECT_EQ(bundle->GetFileNames(), std::vector<std::string>{"CustomAssetBundle-main"});

    auto* text = static_cast<TextAsset*>(bundle->Load("Assets/TEXT.txt", EngineClass(TextAsset::kClassID)));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), "hello");
    // The preload range of the asset came in with it.
    const int upperID = Manager().GetInstanceIDFromPathAndFileID("CustomAssetBundle-main", 3);
    EXPECT_NE(Object::IDToPointer(upperID), nullptr);
    // A key stored with capitals is never found.
    EXPECT_EQ(bundle->Load("assets/Upper.txt", EngineClass(TextAsset::kClassID)), nullptr);
    EXPECT_EQ(bundle->Load("assets/text.txt", EngineClass(Zorvo::GameObject::kClassID)), nullptr);
}

TEST_F(AssetBundleTest, GameObjectEntriesYieldTheirComponentOfTheType)
{
    AssetBundle* bundle = CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d"));
    ASSERT_NE(bundle, nullptr);
    Object* transform = bundle->Load("assets/hero.prefab", EngineClass(Object::StringToClassID("Transform")));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetClassID(), Object::StringToClassID("Transform"));

    std::vector<Object*> texts;
    bundle->LoadAll(EngineClass(TextAsset::kClassID), texts);
    EXPECT_EQ(texts.size(), 3u);
    auto* main = static_cast<TextAsset*>(bundle->GetMainAsset());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetScript(), "hello");
}

TEST_F(AssetBundleTest, SecondBundleWithSameFilesIsRefusedUntilTheFirstIsUnloaded)
{
    const std::string path = WriteRawContainer("raw.zorvo3d");
    AssetBundle* first = CreateAssetBundleFromFile(path);
    ASSERT_NE(first, nullptr);
    {
        LogRecorder log;
        EXPECT_EQ(CreateAssetBundleFromFile(path), nullptr);
        EXPECT_FALSE(log.Containing("because another asset bundle with the same files are already loaded").empty());
    }
    UnloadAssetBundleFiles(first, true);
    EXPECT_NE(CreateAssetBundleFromFile(path), nullptr);
}

TEST_F(AssetBundleTest, MalformedContainerFilesAreRefused)
{
    struct Case
    {
        std::string name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    WebStreamWriterOptions compressed;
    WebStreamWriterOptions stored;
    stored.compressed = false;
    std::vector<uint8_t> hugeHeader = WriteWebStream(m_Files, stored);
    // Header size (after signature, version and two texts and a u32) pointed far past the file's end.
    const size_t headerSizeOffset = 9 + 4 + 4 + 6 + 4;
    hugeHeader[headerSizeOffset] = 0x7f;
    std::vector<uint8_t> notABundle = WriteWebStream({{"sharedassets0.assets", m_Files[0].bytes}}, stored);
    const std::vector<Case> cases = {
        {"short", {'Z', 'o', 'r'}, "Error while reading asset bundle header!"},
        {"compressed", WriteWebStream(m_Files, compressed), "expected id 'ZorvoRaw', got 'ZorvoWeb'"},
        {"huge", hugeHeader, nullptr},
        {"notbundle", notABundle, "The zorvo3d file is not a valid asset bundle."},
    };
    for (const Case& item : cases)
    {
        LogRecorder log;
        EXPECT_EQ(CreateAssetBundleFromFile(WriteContainer(item.name, item.bytes)), nullptr) << item.name;
        if (item.message != nullptr)
        {
            EXPECT_FALSE(log.Containing(item.message).empty()) << item.name;
        }
    }
    EXPECT_EQ(CreateAssetBundleFromFile(m_Root + "/missing"), nullptr);
}

TEST_F(AssetBundleTest, FormatTwoContainerLacksTheDirectorySize)
{
    EXPECT_EQ(CreateAssetBundleFromFile(WriteRawContainer("v2.zorvo3d", 2)), nullptr);
}

TEST_F(AssetBundleTest, ClassHashMismatchRejectsTheBundleAndUnloadsItsFiles)
{
    auto* settings = static_cast<BuildSettings*>(CreateObjectFromClassID(BuildSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    settings->runtimeClassHashes[49] = 77;
    LogRecorder log;
    EXPECT_EQ(CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d")), nullptr);
    EXPECT_FALSE(log.Containing("AssetBundle loading failed because the TextAsset class serialization hash does not match. Supported: 0000004d, loading: 000004d2").empty());
    EXPECT_FALSE(log.Containing("contains run-time classes of incompatible version").empty());
    EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-main"));

    // A class the build has no hash for passes.
    settings->runtimeClassHashes.clear();
    EXPECT_NE(CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d")), nullptr);
}

TEST_F(AssetBundleTest, ScriptHashMismatchRejectsTheBundleAndUnloadsItsFiles)
{
    // "Helper" is not loaded, so only the namespaced script is judged.
    ScriptLookupStandIn scripts;
    scripts.AddScript("Player", "Game", "Assembly-CSharp.dll", 5);
    {
        LogRecorder log;
        EXPECT_EQ(CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d")), nullptr);
        EXPECT_EQ(log.Containing("AssetBundle loading failed because the Game.Player script serialization hash does not match. Supported: 00000005, loading: 00001234").size(), 1u);
        EXPECT_EQ(log.Containing("script serialization hash").size(), 1u);
        EXPECT_FALSE(log.Containing("references scripts that are not compatible with the currently loaded ones").empty());
        EXPECT_TRUE(log.Containing("contains run-time classes of incompatible version").empty());
        EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-main"));
    }
    ScriptLookupStandIn sameScripts;
    sameScripts.AddScript("Player", "Game", "Assembly-CSharp.dll", 4660);
    AssetBundle* bundle = CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d"));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->m_ScriptCompatibility.size(), 2u);
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].className, "Player");
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].nameSpace, "Game");
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].assemblyName, "Assembly-CSharp.dll");
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].hash, 4660u);
    UnloadAssetBundleFiles(bundle, true);
}

TEST_F(AssetBundleTest, StreamBundleFailingBothChecksReportsBoth)
{
    auto* settings = static_cast<BuildSettings*>(CreateObjectFromClassID(BuildSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    settings->runtimeClassHashes[49] = 77;
    ScriptLookupStandIn scripts;
    scripts.AddScript("Player", "Game", "Assembly-CSharp.dll", 5);
    scripts.AddScript("Helper", "", "Assembly-CSharp.dll", 2);
    ZorvoWebStream* stream = ReceiveStream(false);
    LogRecorder log;
    EXPECT_EQ(ExtractAssetBundleFromStream(stream, "http://127.0.0.1/both.zorvo3d"), nullptr);
    EXPECT_FALSE(log.Containing("the TextAsset class serialization hash does not match").empty());
    EXPECT_EQ(log.Containing("script serialization hash does not match").size(), 2u);
    EXPECT_FALSE(log.Containing("The asset bundle 'http://127.0.0.1/both.zorvo3d' couldn't be loaded because it contains run-time classes of incompatible version.").empty());
    EXPECT_FALSE(log.Containing("The asset bundle 'http://127.0.0.1/both.zorvo3d' couldn't be loaded because it references scripts that are not compatible").empty());
    EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-main"));
    stream->Release();
}

TEST_F(AssetBundleTest, StreamBundleIsMadeOnceAndKeepsTheStream)
{
    for (bool compressed : {true, false})
    {
        ZorvoWebStream* stream = ReceiveStream(compressed);
        ASSERT_FALSE(stream->HasError()) << stream->GetError();
        AssetBundle* bundle = ExtractAssetBundleFromStream(stream, "http://127.0.0.1/a.zorvo3d");
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(ExtractAssetBundleFromStream(stream, "again"), bundle);
        EXPECT_EQ(bundle->GetSourceWebStream(), stream);
        EXPECT_EQ(GetPlayerLevelState().keepOnLoad.count(bundle->GetInstanceID()), 1u) << "survives level loads";
        auto* text = static_cast<TextAsset*>(bundle->Load("assets/text.txt", EngineClass(TextAsset::kClassID)));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetScript(), "hello");
        stream->Release();
        UnloadAssetBundleFiles(bundle, true);
        EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-main"));
    }
}

TEST_F(AssetBundleTest, BundleOfStreamedLevelsIsOneObjectUntilUnloaded)
{
    // The first file holds no bundle object, so the bundle is made at run time.
    m_Files = {{"BuildPlayer-Arena", ReadFile(m_BuildFolder + "/BuildPlayer-Arena")}};
    AssetBundle* bundle = CreateAssetBundleFromFile(WriteRawContainer("levels.zorvo3d"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Object::FindObjectsOfType(AssetBundle::kClassID, nullptr, false), 1);
    UnloadAssetBundleFiles(bundle, true);
    EXPECT_EQ(Object::FindObjectsOfType(AssetBundle::kClassID, nullptr, false), 0) << "no ID is left on the freed bundle";
}

TEST_F(AssetBundleTest, FilesNamedLikeTheApplicationsOwnAreRefused)
{
    const std::vector<uint8_t> content = m_Files[0].bytes;
    for (const char* reserved : {"level1", "Level12", "sharedassets1.assets", "library/zorvo default resources",
                                 "mainData", "resources.assets"})
    {
        m_Files = {{"CustomAssetBundle-main", content}, {reserved, content}};
        {
            LogRecorder log;
            EXPECT_EQ(CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d")), nullptr) << reserved;
            EXPECT_FALSE(log.Containing(std::string("because its file '") + reserved + "' has the name of a file of the application").empty())
                << reserved;
        }
        ZorvoWebStream* stream = ReceiveStream(false);
        EXPECT_EQ(ExtractAssetBundleFromStream(stream, "http://127.0.0.1/b.bundle"), nullptr) << reserved;
        stream->Release();
        EXPECT_FALSE(Manager().HasOpenStream(reserved)) << reserved;
        EXPECT_FALSE(Manager().HasOpenStream("CustomAssetBundle-main")) << reserved;
    }
    // Names that only resemble them are the bundle's own.
    m_Files = {{"CustomAssetBundle-main", content}, {"levels", content}, {"sharedassets.assets", content}};
    AssetBundle* bundle = CreateAssetBundleFromFile(WriteRawContainer("raw.zorvo3d"));
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundleFiles(bundle, true);
}

TEST_F(AssetBundleTest, UnloadKeepingObjectsForgetsTheFilesInstanceIDs)
{
    const std::string path = WriteRawContainer("raw.zorvo3d");
    AssetBundle* bundle = CreateAssetBundleFromFile(path);
    ASSERT_NE(bundle, nullptr);
    auto* text = static_cast<TextAsset*>(bundle->Load("assets/text.txt", EngineClass(TextAsset::kClassID)));
    ASSERT_NE(text, nullptr);
    const int textID = text->GetInstanceID();
    const int heroID = Manager().GetInstanceIDFromPathAndFileID("CustomAssetBundle-main", 4);
    ASSERT_EQ(Object::IDToPointer(heroID), nullptr) << "not loaded";

    UnloadAssetBundleFiles(bundle, false);
    EXPECT_EQ(Object::IDToPointer(textID), text) << "loaded objects stay";
    EXPECT_EQ(Manager().GetPathName(textID), "");
    // A new bundle of the same files gives its objects new IDs: an old one never names them.
    ASSERT_NE(CreateAssetBundleFromFile(path), nullptr);
    EXPECT_NE(Manager().GetInstanceIDFromPathAndFileID("CustomAssetBundle-main", 4), heroID);
    EXPECT_NE(Manager().GetInstanceIDFromPathAndFileID("CustomAssetBundle-main", 2), textID);
}

TEST_F(AssetBundleTest, BundleWithoutFilesIsNotUnloaded)
{
    auto* bundle = static_cast<AssetBundle*>(CreateObjectFromClassID(AssetBundle::kClassID, 0, kMemBaseObject, CreateLocked));
    ASSERT_NE(bundle, nullptr);
    const int bundleID = bundle->GetInstanceID();
    LogRecorder log;
    UnloadAssetBundleFiles(bundle, true);
    EXPECT_FALSE(log.Containing("Resource file has already been unloaded.").empty());
    EXPECT_EQ(Object::IDToPointer(bundleID), bundle);
}

TEST_F(AssetBundleTest, StreamWithoutStorageFails)
{
    LogRecorder log;
    EXPECT_EQ(ExtractAssetBundleFromStream(nullptr, "none"), nullptr);
    EXPECT_FALSE(log.Containing("Failed to load asset bundle").empty());
}
}
