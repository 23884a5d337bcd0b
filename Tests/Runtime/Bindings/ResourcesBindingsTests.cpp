#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/ContentBuilder/AssetObjectBuilders.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "ResourceScenarios";
constexpr const char* kResourceFile = "resources.assets";
constexpr const char* kBundleFile = "CustomAssetBundle-main";

// Before main, so the environment's registration of all classes includes them.
const bool s_AssetClassesRegistered = [] {
    RegisterClass_TextAsset();
    RegisterClass_AssetBundle();
    RegisterClass_ResourceManager();
    return true;
}();

// Local IDs in the resource file. "shared" lists a text asset before the
// hero; the owner depends on an object nothing else names.
const char* const kResourceDescription = R"({"files": [{"path": "resources.assets", "objects": [
    {"id": 1, "class": "ResourceManager",
     "container": [["prefabs/hero", 2], ["prefabs/heroic", 4], ["prefabs/sub/crate", 6], ["", 10],
                   ["notes/readme", 14], ["shared", 14], ["shared", 2], ["deps/owner", 15]],
     "dependencies": [[15, [17]]]},
    {"id": 2, "class": "GameObject", "name": "Hero", "components": [3]},
    {"id": 3, "class": "Transform", "gameObject": 2},
    {"id": 4, "class": "GameObject", "name": "Heroic", "components": [5]},
    {"id": 5, "class": "Transform", "gameObject": 4},
    {"id": 6, "class": "GameObject", "name": "Crate", "components": [7]},
    {"id": 7, "class": "Transform", "gameObject": 6},
    {"id": 10, "class": "GameObject", "name": "Nameless", "components": [11]},
    {"id": 11, "class": "Transform", "gameObject": 10},
    {"id": 14, "class": "TextAsset", "name": "Readme", "script": "readme text"},
    {"id": 15, "class": "GameObject", "name": "Owner", "components": [16]},
    {"id": 16, "class": "Transform", "gameObject": 15},
    {"id": 17, "class": "GameObject", "name": "Needed", "components": [18]},
    {"id": 18, "class": "Transform", "gameObject": 17}]}]})";

const char* const kBundleDescription = R"({"files": [{"path": "CustomAssetBundle-main", "objects": [
    {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2, 3, 4, 5],
     "container": [["assets/hero.prefab", {"preloadIndex": 0, "preloadSize": 2, "asset": 2}],
                   ["assets/crate.prefab", {"preloadIndex": 2, "preloadSize": 2, "asset": 4}],
                   ["assets/notes.txt", {"preloadIndex": 0, "preloadSize": 0, "asset": 6}]],
     "main": {"preloadIndex": 0, "preloadSize": 2, "asset": 2}},
    {"id": 2, "class": "GameObject", "name": "BundleHero", "components": [3]},
    {"id": 3, "class": "Transform", "gameObject": 2},
    {"id": 4, "class": "GameObject", "name": "BundleCrate", "components": [5]},
    {"id": 5, "class": "Transform", "gameObject": 4},
    {"id": 6, "class": "TextAsset", "name": "Notes", "script": "notes text"}]}]})";

MonoString* Text(const char* text)
{
    return mono_string_new(mono_domain_get(), text);
}

MonoArray* ByteArray(const std::vector<uint8_t>& bytes)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), bytes.size());
    if (!bytes.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
    return array;
}

// A terminated signature that is no container's, then room for a header.
std::vector<uint8_t> NotAContainer()
{
    const char signature[] = "NotAnAssetBundle";
    std::vector<uint8_t> bytes(signature, signature + sizeof(signature));
    bytes.resize(128, 0);
    return bytes;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void DestroyLoaded(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    if (auto* gameObject = dynamic_cast<Zorvo::GameObject*>(object))
        DestroyGameObjectHierarchy(*gameObject);
    else if (object != nullptr)
        Object::Delete(object);
}

// A resource file and a stored bundle container made by the content builder
// in a folder of the test's own, read through a persistent manager over it.
class ResourcesFromScript : public ScriptingTest::ScriptComponentFixture
{
protected:
    static void SetUpTestSuite()
    {
        ScriptComponentFixture::SetUpTestSuite();
        ASSERT_TRUE(s_AssetClassesRegistered);
        char folder[] = "/tmp/zorvo-resources-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        s_Root = folder;
        const std::string data = s_Root + "/Data";
        const std::string built = s_Root + "/Built";
        ASSERT_TRUE(MakeFolder(data));
        RegisterAssetObjectBuilders();
        std::string error;
        ASSERT_TRUE(BuildContent(nlohmann::json::parse(kResourceDescription), data, error)) << error;
        ASSERT_TRUE(BuildContent(nlohmann::json::parse(kBundleDescription), built, error)) << error;
        WebStreamWriterOptions stored;
        stored.compressed = false;
        const std::vector<uint8_t> container = WriteWebStream({{kBundleFile, ReadFile(built + "/" + kBundleFile)}}, stored);
        s_BundlePath = s_Root + "/bundle.zorvo3d";
        ASSERT_TRUE(WriteBufferToFile(container.data(), static_cast<int>(container.size()), s_BundlePath));
        s_Container = container;

        s_PreviousBaseFolder = GetBaseFolder();
        SetBaseFolder(data);
        s_Manager = new PathNamePersistentManager(0, 2);
        auto* resources = CastObject<ResourceManager>(DereferenceInstanceID(ResourceID(1)));
        ASSERT_NE(resources, nullptr);
        resources->AfterLoad(1);
        SetManagerInContext(ManagerContext::kResourceManager, resources);
    }

    static void TearDownTestSuite()
    {
        SetManagerInContext(ManagerContext::kResourceManager, nullptr);
        for (int localID = 18; localID >= 1; --localID)
            DestroyLoaded(ResourceID(localID));
        StopPreloadManager();
        delete s_Manager;
        s_Manager = nullptr;
        SetBaseFolder(s_PreviousBaseFolder);
        DeletePathRecursively(s_Root);
    }

    static int ResourceID(int localID) { return s_Manager->GetInstanceIDFromPathAndFileID(kResourceFile, localID); }
    static int BundleID(int localID) { return s_Manager->GetInstanceIDFromPathAndFileID(kBundleFile, localID); }

    static std::string Call(const char* method, const char* path, const char* kind)
    {
        void* arguments[] = {Text(path), Text(kind)};
        return CallStaticForString(kScenarios, method, arguments);
    }

    static std::string BundleCall(const char* method, MonoObject* bundle, const char* name, const char* kind)
    {
        void* arguments[] = {bundle, Text(name), Text(kind)};
        return CallStaticForString(kScenarios, method, arguments);
    }

    static MonoObject* OpenBundle()
    {
        void* arguments[] = {Text(s_BundlePath.c_str())};
        return CallStatic(kScenarios, "OpenBundle", arguments);
    }

    static inline std::vector<uint8_t> s_Container;
    static inline std::string s_Root;
    static inline std::string s_BundlePath;
    static inline std::string s_PreviousBaseFolder;
    static inline PathNamePersistentManager* s_Manager = nullptr;
};

TEST_F(ResourcesFromScript, AFoundResourceBringsItsDependenciesIn)
{
    // First in the suite: every later search of the whole container preloads it, and a
    // destroyed persistent object is not read again.
    ASSERT_EQ(Object::IDToPointer(ResourceID(17)), nullptr);
    EXPECT_EQ(Call("Load", "deps/owner", "AssetBundle"), "null");
    EXPECT_EQ(Object::IDToPointer(ResourceID(17)), nullptr) << "no match, no preload";
    EXPECT_EQ(Call("Load", "deps/owner", "Transform"), "Owner (ZorvoEngine.Transform)");
    EXPECT_NE(Object::IDToPointer(ResourceID(17)), nullptr);
}

TEST_F(ResourcesFromScript, LoadFindsTheFirstEntryOfThePathAndType)
{
    const struct
    {
        const char* path;
        const char* kind;
        const char* expected;
    } cases[] = {
        {"prefabs/hero", "GameObject", "Hero (ZorvoEngine.GameObject)"},
        {"PREFABS/Hero", "GameObject", "Hero (ZorvoEngine.GameObject)"},
        {"prefabs/hero", "default", "Hero (ZorvoEngine.GameObject)"},
        {"prefabs/hero", "Transform", "Hero (ZorvoEngine.Transform)"},
        {"prefabs/hero", "Component", "Hero (ZorvoEngine.Transform)"},
        {"prefabs/hero", "AssetBundle", "null"},
        {"notes/readme", "Object", "readme text"},
        {"shared", "Object", "readme text"},
        {"shared", "GameObject", "Hero (ZorvoEngine.GameObject)"},
        {"", "Object", "Nameless (ZorvoEngine.GameObject)"},
        {"prefabs", "Object", "null"},
        {"prefabs/hero.prefab", "Object", "null"},
        {"prefabs/hero", "null", "NullReferenceException: (null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("Load", c.path, c.kind), c.expected) << c.path << " as " << c.kind;
}

TEST_F(ResourcesFromScript, LoadAllTakesTheNamedEntryAndItsFolderInContainerOrder)
{
    const struct
    {
        const char* path;
        const char* kind;
        const char* expected;
    } cases[] = {
        {"prefabs/hero", "GameObject", "1: [Hero (ZorvoEngine.GameObject)]"},
        {"prefabs", "Transform",
         "3: [Hero (ZorvoEngine.Transform)] [Heroic (ZorvoEngine.Transform)] [Crate (ZorvoEngine.Transform)]"},
        {"PREFABS/SUB", "default", "1: [Crate (ZorvoEngine.GameObject)]"},
        {"prefab", "Object", "0:"},
        {"notes", "Object", "1: [readme text]"},
        {"", "GameObject",
         "6: [Nameless (ZorvoEngine.GameObject)] [Owner (ZorvoEngine.GameObject)] [Hero (ZorvoEngine.GameObject)] "
         "[Heroic (ZorvoEngine.GameObject)] [Crate (ZorvoEngine.GameObject)] [Hero (ZorvoEngine.GameObject)]"},
        {"prefabs", "null", "NullReferenceException: (null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("LoadAll", c.path, c.kind), c.expected) << c.path << " as " << c.kind;
}

TEST_F(ResourcesFromScript, EditorAndSearchMembers)
{
    void* path[] = {Text("prefabs/hero")};
    EXPECT_EQ(CallStaticForString(kScenarios, "LoadAssetAtPath", path), "null");

    ASSERT_EQ(Call("Load", "prefabs/hero", "Transform"), "Hero (ZorvoEngine.Transform)");
    void* kind[] = {Text("Transform")};
    auto* found = reinterpret_cast<MonoArray*>(CallStatic(kScenarios, "FindAll", kind));
    ASSERT_NE(found, nullptr);
    MonoObject* heroTransform = ObjectToScriptingObject(Object::IDToPointer(ResourceID(3)));
    ASSERT_NE(heroTransform, nullptr);
    bool listed = false;
    for (int i = 0; i < GetScriptingArrayLength(found); ++i)
        listed = listed || mono_array_get(found, MonoObject*, i) == heroTransform;
    EXPECT_TRUE(listed) << "loaded assets are found";
}

TEST_F(ResourcesFromScript, BundleAssetsByLowerCasedNameAndType)
{
    MonoObject* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(BundleCall("BundleContains", bundle, "Assets/Hero.prefab", ""), "yes");
    EXPECT_EQ(BundleCall("BundleContains", bundle, "assets/none", ""), "no");
    const struct
    {
        const char* name;
        const char* kind;
        const char* expected;
    } cases[] = {
        {"assets/hero.prefab", "GameObject", "BundleHero (ZorvoEngine.GameObject)"},
        {"ASSETS/Hero.prefab", "default", "BundleHero (ZorvoEngine.GameObject)"},
        {"assets/hero.prefab", "Transform", "BundleHero (ZorvoEngine.Transform)"},
        {"assets/hero.prefab", "AssetBundle", "null"},
        {"assets/missing", "Object", "null"},
        {"assets/hero.prefab", "null", "NullReferenceException: (null)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BundleCall("BundleLoad", bundle, c.name, c.kind), c.expected) << c.name << " as " << c.kind;

    void* onlyBundle[] = {bundle};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleMainAsset", onlyBundle), "BundleHero (ZorvoEngine.GameObject)");
    void* gameObjects[] = {bundle, Text("GameObject")};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleLoadAll", gameObjects),
              "2: [BundleCrate (ZorvoEngine.GameObject)] [BundleHero (ZorvoEngine.GameObject)]");
    void* everything[] = {bundle, Text("default")};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleLoadAll", everything),
              "5: [BundleCrate (ZorvoEngine.GameObject)] [BundleCrate (ZorvoEngine.Transform)] "
              "[BundleHero (ZorvoEngine.GameObject)] [BundleHero (ZorvoEngine.Transform)] [notes text]")
        << "game objects bring their components";
    void* nullType[] = {bundle, Text("null")};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleLoadAll", nullType), "NullReferenceException: (null)");

    bool unloadAll = true;
    void* unload[] = {bundle, &unloadAll};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleUnload", unload), "ok");
    EXPECT_EQ(Object::IDToPointer(BundleID(2)), nullptr) << "its loaded objects went with it";
}

TEST_F(ResourcesFromScript, BundleSearchesForAScriptTypeFindOnlyThatScript)
{
    Zorvo::GameObject& invoker = MakeGameObject("Invoker");
    AddScript(invoker, "InvokeRecorder");
    Zorvo::GameObject& receiver = MakeGameObject("Receiver");
    AddScript(receiver, "MessageReceiver");
    auto* bundle = static_cast<AssetBundle*>(CreateObjectFromClassID(AssetBundle::kClassID, 0, kMemBaseObject, CreateLocked));
    ASSERT_NE(bundle, nullptr);
    for (Zorvo::GameObject* gameObject : {&invoker, &receiver})
    {
        AssetInfo info;
        info.asset.SetInstanceID(gameObject->GetInstanceID());
        bundle->m_Container.emplace("assets/scripted.prefab", info);
    }
    MonoObject* wrapper = ObjectToScriptingObject(bundle);
    ASSERT_NE(wrapper, nullptr);
    const struct
    {
        const char* kind;
        const char* loaded;
        const char* all;
    } cases[] = {
        {"MessageReceiver", "Receiver (ZorvoTests.MessageReceiver)", "1: [Receiver (ZorvoTests.MessageReceiver)]"},
        {"InvokeRecorder", "Invoker (ZorvoTests.InvokeRecorder)", "1: [Invoker (ZorvoTests.InvokeRecorder)]"},
        {"MonoBehaviour", "Invoker (ZorvoTests.InvokeRecorder)",
         "2: [Invoker (ZorvoTests.InvokeRecorder)] [Receiver (ZorvoTests.MessageReceiver)]"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(BundleCall("BundleLoad", wrapper, "assets/scripted.prefab", c.kind), c.loaded) << c.kind;
        void* arguments[] = {wrapper, Text(c.kind)};
        EXPECT_EQ(CallStaticForString(kScenarios, "BundleLoadAll", arguments), c.all) << c.kind;
    }
    Object::Delete(bundle);
}

TEST_F(ResourcesFromScript, AnUnloadedBundleRaisesAndKeepsWhatItLoadedWhenAsked)
{
    MonoObject* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(BundleCall("BundleLoad", bundle, "assets/crate.prefab", "GameObject"), "BundleCrate (ZorvoEngine.GameObject)");
    const int crateID = BundleID(4);
    ASSERT_NE(Object::IDToPointer(crateID), nullptr);

    bool unloadAll = false;
    void* unload[] = {bundle, &unloadAll};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleUnload", unload), "ok");
    EXPECT_NE(Object::IDToPointer(crateID), nullptr) << "loaded objects stay";
    EXPECT_EQ(BundleCall("BundleContains", bundle, "assets/hero.prefab", ""), "NullReferenceException");
    EXPECT_EQ(BundleCall("BundleLoad", bundle, "assets/hero.prefab", "Object"), "NullReferenceException");
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleUnload", unload), "NullReferenceException");
    DestroyLoaded(crateID);

    void* missing[] = {Text((s_Root + "/missing.zorvo3d").c_str())};
    LogRecorder log;
    EXPECT_EQ(CallStatic(kScenarios, "OpenBundle", missing), nullptr);
}

TEST_F(ResourcesFromScript, BundleFromMemoryIsMadeOnThePreloadThread)
{
    void* noBytes[] = {nullptr};
    EXPECT_EQ(CallStatic(kScenarios, "FromMemory", noBytes), nullptr);

    void* bytes[] = {ByteArray(s_Container)};
    MonoObject* request = CallStatic(kScenarios, "FromMemory", bytes);
    ASSERT_NE(request, nullptr);
    GetPreloadManager().FinishAllOperations();
    void* requestOnly[] = {request};
    EXPECT_EQ(CallStaticForString(kScenarios, "CreateRequestState", requestOnly),
              "done=1 progress=1 bundle=bundle (ZorvoEngine.AssetBundle)");
    MonoObject* bundle = CallStatic(kScenarios, "CreatedBundle", requestOnly);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(BundleCall("BundleLoad", bundle, "assets/crate.prefab", "Transform"), "BundleCrate (ZorvoEngine.Transform)");

    // The asynchronous load brings the asset's preload range in on the loading thread.
    const int heroID = BundleID(2);
    ASSERT_EQ(Object::IDToPointer(heroID), nullptr);
    void* load[] = {bundle, Text("Assets/Hero.prefab"), Text("GameObject")};
    MonoObject* assetRequest = CallStatic(kScenarios, "LoadAsync", load);
    ASSERT_NE(assetRequest, nullptr);
    GetPreloadManager().FinishAllOperations();
    EXPECT_NE(Object::IDToPointer(heroID), nullptr);
    void* assetRequestOnly[] = {assetRequest};
    EXPECT_EQ(CallStaticForString(kScenarios, "AssetRequestState", assetRequestOnly),
              "done=1 asset=BundleHero (ZorvoEngine.GameObject)");

    bool unloadAll = true;
    void* unload[] = {bundle, &unloadAll};
    EXPECT_EQ(CallStaticForString(kScenarios, "BundleUnload", unload), "ok");
    EXPECT_EQ(Object::IDToPointer(heroID), nullptr);
}

TEST_F(ResourcesFromScript, BytesWithoutABundleHeaderFinishAtOnceWithoutABundle)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"cut short", std::vector<uint8_t>(s_Container.begin(), s_Container.begin() + 12), "Asset bundle is incomplete"},
        {"not a container", NotAContainer(), "Error parsing asset bundle"},
    };
    for (const auto& c : cases)
    {
        LogRecorder log;
        void* bytes[] = {ByteArray(c.bytes)};
        MonoObject* request = CallStatic(kScenarios, "FromMemory", bytes);
        ASSERT_NE(request, nullptr) << c.name;
        void* requestOnly[] = {request};
        EXPECT_EQ(CallStaticForString(kScenarios, "CreateRequestState", requestOnly), "done=1 progress=1 bundle=null")
            << c.name;
        EXPECT_EQ(log.Containing(c.logged).size(), 1u) << c.name;
    }
}

TEST_F(ResourcesFromScript, UnloadUnusedAssetsRunsAsAnOperation)
{
    MonoObject* operation = CallStatic(kScenarios, "UnloadUnusedAssets", nullptr);
    ASSERT_NE(operation, nullptr);
    GetPreloadManager().FinishAllOperations();
    void* operationOnly[] = {operation};
    EXPECT_EQ(CallStaticForString(kScenarios, "OperationState", operationOnly), "done=1");
}

TEST_F(ResourcesFromScript, UnloadAssetDeletesTheObjectAtOnce)
{
    Object* text = CreateObjectFromClassID(TextAsset::kClassID, 0, kMemBaseObject, CreateLocked);
    ASSERT_NE(text, nullptr);
    Object::AllocateAndAssignInstanceID(text);
    const int instanceID = text->GetInstanceID();
    void* asset[] = {ObjectToScriptingObject(text)};
    ASSERT_NE(asset[0], nullptr);
    CallStatic(kScenarios, "Unload", asset);
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
    void* none[] = {nullptr};
    CallStatic(kScenarios, "Unload", none);
}

TEST_F(ResourcesFromScript, BuiltinResourceOfAnUnknownNameOrNoTypeIsNull)
{
    EXPECT_EQ(Call("BuiltinResource", "Object", "no such resource"), "null");
    EXPECT_EQ(Call("BuiltinResource", "null", "Arial.ttf"), "null");
}
}
