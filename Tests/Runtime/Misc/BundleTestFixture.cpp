#include "Tests/Runtime/Misc/BundleTestFixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

namespace
{
bool ReadReference(const nlohmann::json& reference, ContentBuildContext& context, PPtr<Object>& pointer, std::string& error)
{
    int instanceID = 0;
    if (!context.ResolveReference(reference, instanceID, error))
        return false;
    pointer.SetInstanceID(instanceID);
    return true;
}

bool ReadAssetInfo(const nlohmann::json& description, ContentBuildContext& context, AssetInfo& info, std::string& error)
{
    info.preloadIndex = description.value("preloadIndex", 0);
    info.preloadSize = description.value("preloadSize", 0);
    return ReadReference(description.value("asset", nlohmann::json(0)), context, info.asset, error);
}

// "preload": [refs], "container": [[path, {asset info}]], "main": {asset info}, "classes": [[id, hash]]
bool BuildAssetBundle(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& bundle = static_cast<AssetBundle&>(object);
    for (const nlohmann::json& reference : description.value("preload", nlohmann::json::array()))
    {
        PPtr<Object> pointer;
        if (!ReadReference(reference, context, pointer, error))
            return false;
        bundle.m_PreloadTable.push_back(pointer);
    }
    for (const nlohmann::json& entry : description.value("container", nlohmann::json::array()))
    {
        AssetInfo info;
        if (!ReadAssetInfo(entry.at(1), context, info, error))
            return false;
        bundle.m_Container.emplace(entry.at(0).get<std::string>(), info);
    }
    if (description.contains("main") && !ReadAssetInfo(description["main"], context, bundle.m_MainAsset, error))
        return false;
    for (const nlohmann::json& entry : description.value("classes", nlohmann::json::array()))
        bundle.m_ClassCompatibility.emplace_back(entry.at(0).get<int32_t>(), entry.at(1).get<uint32_t>());
    return true;
}

// "container": [[path, ref]], "dependencies": [[ref, [refs]]]
bool BuildResourceManager(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& manager = static_cast<ResourceManager&>(object);
    for (const nlohmann::json& entry : description.value("container", nlohmann::json::array()))
    {
        PPtr<Object> pointer;
        if (!ReadReference(entry.at(1), context, pointer, error))
            return false;
        manager.m_Container.emplace(entry.at(0).get<std::string>(), pointer);
    }
    for (const nlohmann::json& entry : description.value("dependencies", nlohmann::json::array()))
    {
        ResourceManager_Dependency dependency;
        if (!ReadReference(entry.at(0), context, dependency.m_Object, error))
            return false;
        for (const nlohmann::json& reference : entry.at(1))
        {
            PPtr<Object> pointer;
            if (!ReadReference(reference, context, pointer, error))
                return false;
            dependency.m_Dependencies.push_back(pointer);
        }
        manager.m_DependentAssets.push_back(dependency);
    }
    return true;
}

std::vector<std::string>& LoggedMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

void RecordMessage(const std::string& message, int, const char*, int, int, int, int)
{
    LoggedMessages().push_back(message);
}
}

void BundleTest::SetUp()
{
    SetPersistentObjectProvider(nullptr);
    ResetManagerContextForTests();
    ResetObjectSystemForTests();
    Zorvo::RegisterClass_GameObject();
    Zorvo::RegisterClass_Component();
    RegisterClass_Transform();
    RegisterClass_TextAsset();
    RegisterClass_AssetBundle();
    RegisterClass_ResourceManager();
    RegisterClass_BuildSettings();
    RegisterTestClasses();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    RecordObjectMainThread();
    InitializeManagerContext();
    ResetTagsAndLayersForTests();
    RegisterObjectBuilder(AssetBundle::kClassID, &BuildAssetBundle);
    RegisterObjectBuilder(ResourceManager::kClassID, &BuildResourceManager);

    char folder[] = "/tmp/zorvo-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_Root = folder;
    m_DataFolder = m_Root + "/Data";
    ASSERT_TRUE(MakeFolder(m_DataFolder));
    m_PreviousBaseFolder = GetBaseFolder();
    SetBaseFolder(m_DataFolder);
}

void BundleTest::TearDown()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, true);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        Object::Delete(*it);
    GetBuiltinResourceManager().Clear();
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    m_Manager.reset();
    ResetManagerContextForTests();
    ResetObjectSystemForTests();
    ResetTagsAndLayersForTests();
    SetBaseFolder(m_PreviousBaseFolder);
    DeletePathRecursively(m_Root);
}

void BundleTest::BuildFiles(const std::string& description, const std::string& dataFolder)
{
    std::string error;
    ASSERT_TRUE(BuildContent(nlohmann::json::parse(description), dataFolder, error)) << error;
}

PersistentManager& BundleTest::Manager()
{
    if (m_Manager == nullptr)
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
    return *m_Manager;
}

BundleLog::BundleLog()
{
    LoggedMessages().clear();
    SetLogObserver(RecordMessage);
}

BundleLog::~BundleLog()
{
    ResetLogStateForTests();
}

bool BundleLog::Contains(const std::string& text) const
{
    return Count(text) != 0;
}

size_t BundleLog::Count(const std::string& text) const
{
    return static_cast<size_t>(std::count_if(LoggedMessages().begin(), LoggedMessages().end(),
                                             [&](const std::string& message) { return message.find(text) != std::string::npos; }));
}
