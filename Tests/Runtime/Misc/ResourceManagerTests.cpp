#include "Runtime/Misc/ResourceManager.h"

#include <cstring>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Support/LogRecorder.h"

// Stands in for the texture class, whose own code is not linked here.
class Texture2D : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Texture2D, NamedObject, 28, false)
    ZORVO_DECLARE_SERIALIZE(Texture2D)
public:
    explicit Texture2D(MemoryLabel label) : NamedObject(label) {}
};

ZORVO_IMPLEMENT_OBJECT_CLASS(Texture2D, "Tests/Runtime/Misc/ResourceManagerTests")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Texture2D)

template<class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

namespace
{
class ResourceManagerTest : public BundleTest
{
protected:
    void RegisterTestClasses() override { RegisterClass_Texture2D(); }

    void SetUp() override
    {
        BundleTest::SetUp();
        BuildFiles(R"({"files": [{"path": "mainData", "objects": [
            {"id": 1, "class": "ResourceManager",
             "container": [["textures/logo", 2], ["Textures/Capital", 3], ["shared", 4], ["shared", 3], ["shared", 2]],
             "dependencies": [[2, [3]], [3, [2, 5]], [4, []]]},
            {"id": 2, "class": "TextAsset", "name": "Logo", "script": "a"},
            {"id": 3, "class": "TextAsset", "name": "Capital", "script": "b"},
            {"id": 4, "class": "Texture2D", "name": "Shared"},
            {"id": 5, "class": "TextAsset", "name": "Leaf", "script": "c"}]}]})", m_DataFolder);
        m_Resources = CastObject<ResourceManager>(DereferenceInstanceID(ID(1)));
        ASSERT_NE(m_Resources, nullptr);
        SetManagerInContext(ManagerContext::kResourceManager, m_Resources);
    }

    int ID(int localID) { return Manager().GetInstanceIDFromPathAndFileID("mainData", localID); }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(ResourceManagerTest, PathLookupLowerCasesTheRequestButNotTheKeys)
{
    ASSERT_EQ(GetResourceManager(), m_Resources);
    auto logo = m_Resources->GetPathRange("TEXTURES/Logo");
    ASSERT_NE(logo.first, logo.second);
    EXPECT_EQ(logo.first->second.GetInstanceID(), ID(2));
    EXPECT_EQ(std::next(logo.first), logo.second);

    auto capital = m_Resources->GetPathRange("Textures/Capital");
    EXPECT_EQ(capital.first, capital.second);
    auto missing = m_Resources->GetPathRange("textures/logo.png");
    EXPECT_EQ(missing.first, missing.second);
}

TEST_F(ResourceManagerTest, EntriesUnderOnePathKeepTheirFileOrder)
{
    auto shared = m_Resources->GetPathRange("shared");
    std::vector<int> ids;
    for (auto it = shared.first; it != shared.second; ++it)
        ids.push_back(it->second.GetInstanceID());
    EXPECT_EQ(ids, (std::vector<int>{ID(4), ID(3), ID(2)}));
    EXPECT_EQ(m_Resources->GetAllResources().size(), 5u);
}

TEST_F(ResourceManagerTest, DependenciesLoadTransitivelyAndCyclesEnd)
{
    ASSERT_EQ(Object::IDToPointer(ID(3)), nullptr);
    ASSERT_EQ(Object::IDToPointer(ID(5)), nullptr);
    m_Resources->PreloadDependencies(ID(2));
    EXPECT_NE(Object::IDToPointer(ID(3)), nullptr);
    EXPECT_NE(Object::IDToPointer(ID(5)), nullptr);
}

TEST_F(ResourceManagerTest, ObjectWithoutDependencyEntryLoadsNothing)
{
    m_Resources->PreloadDependencies(ID(5));
    EXPECT_EQ(Object::IDToPointer(ID(2)), nullptr);
    EXPECT_EQ(Object::IDToPointer(ID(3)), nullptr);
}

class BuiltinResourceTest : public BundleTest
{
protected:
    void RegisterTestClasses() override { RegisterClass_Texture2D(); }

    void SetUp() override
    {
        BundleTest::SetUp();
        const std::string resourceFolder = m_Root + "/Resources";
        BuildFiles(R"({"files": [{"path": "zorvo default resources", "objects": [
            {"id": 10103, "class": "Texture2D", "name": "Arial texture"},
            {"id": 11001, "class": "Texture2D", "name": "box"},
            {"id": 10102, "class": "TextAsset", "name": "not a font"}]}]})", resourceFolder);
        Manager().SetPathRemap("library/zorvo default resources", resourceFolder + "/zorvo default resources");
    }
};

TEST_F(BuiltinResourceTest, LookupsBeforeInitializationFindNothing)
{
    EXPECT_EQ(GetBuiltinResource<Texture2D>("Arial.ttf"), nullptr);
}

TEST_F(BuiltinResourceTest, NameAndClassTogetherSelectTheObject)
{
    InitializeBuiltinResources();
    EXPECT_EQ(GetBuiltinResourceManager().GetResourcePath(), "Library/zorvo default resources");
    Texture2D* arial = GetBuiltinResource<Texture2D>("Arial.ttf");
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->GetName(), "Arial texture");
    Texture2D* box = GetBuiltinResource<Texture2D>("GameSkin/box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "box");
    EXPECT_EQ(Manager().GetLocalFileID(arial->GetInstanceID()), 10103);
}

TEST_F(BuiltinResourceTest, UnknownPairsAreNullWithoutAMessage)
{
    InitializeBuiltinResources();
    LogRecorder log;
    EXPECT_EQ(GetBuiltinResource<Texture2D>("Cube.fbx"), nullptr);
    EXPECT_EQ(GetBuiltinResource<Texture2D>("arial.ttf"), nullptr);
    EXPECT_TRUE(log.Containing("could not be loaded").empty());
}

TEST_F(BuiltinResourceTest, ObjectOfAnotherClassOrMissingObjectIsReported)
{
    InitializeBuiltinResources();
    LogRecorder log;
    // The font's slot holds a text asset; the material's slot holds nothing.
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(Object::StringToClassID("Font"), "Arial.ttf"), nullptr);
    EXPECT_EQ(GetBuiltinResourceManager().GetResource(Object::StringToClassID("Material"), "Arial.ttf"), nullptr);
    EXPECT_EQ(log.Containing("The resource Arial.ttf could not be loaded from the resource file!").size(), 2u);
}

TEST_F(BuiltinResourceTest, TableIsSortedByNameThenClass)
{
    InitializeBuiltinResources();
    const auto& resources = GetBuiltinResourceManager().GetResources();
    ASSERT_FALSE(resources.empty());
    for (size_t i = 1; i < resources.size(); ++i)
    {
        const int order = std::strcmp(resources[i - 1].name, resources[i].name);
        EXPECT_TRUE(order < 0 || (order == 0 && resources[i - 1].classID < resources[i].classID)) << resources[i].name;
    }
}
}
