#include "Tests/Runtime/Bundles/BundleTestFixture.h"

#include <cstdlib>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/AssetObjectBuilders.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

void BundleTest::SetUp()
{
    SetPersistentObjectProvider(nullptr);
    ResetManagerContextForTests();
    ResetObjectSystemForTests();
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TextAsset();
    RegisterClass_AssetBundle();
    RegisterClass_ResourceManager();
    RegisterClass_BuildSettings();
    RegisterTestClasses();
    StartRegisteredClasses();
    RecordObjectMainThread();
    InitializeManagerContext();
    ResetTagsAndLayersForTests();
    RegisterAssetObjectBuilders();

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
    DeleteAllObjects();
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
