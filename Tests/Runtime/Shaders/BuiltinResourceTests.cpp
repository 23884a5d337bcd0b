#include <cstdlib>
#include <memory>

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "Tools/ContentBuilder/BuiltinShaderSources.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ShaderObjectBuilders.h"

namespace
{
// The content tool's output read back the way the player reads it: the
// built-in resource file beside the data, found through the resource table.
class BuiltinResourceTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        char folder[] = "/tmp/zorvo-builtin-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_DataFolder = folder;
        m_PreviousBaseFolder = GetBaseFolder();
    }

    void TearDown() override
    {
        ShaderAssetTest::TearDown();
        GetBuiltinResourceManager().Clear();
        m_Manager.reset();
        SetBaseFolder(m_PreviousBaseFolder);
        DeletePathRecursively(m_DataFolder);
    }

    void BuildAndOpen(const nlohmann::json& description)
    {
        std::string error;
        SetPersistentObjectProvider(nullptr);
        RegisterShaderObjectBuilders();
        ASSERT_TRUE(BuildContent(description, m_DataFolder, error)) << error;
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        SetBaseFolder(m_DataFolder);
        m_Manager->SetPathRemap("library/zorvo default resources", m_DataFolder + "/zorvo default resources");
        GetBuiltinResourceManager().InitializeResources();
    }

    std::string m_DataFolder;
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

const nlohmann::json kRedMaterial = {
    {"files",
     {{{"path", "sharedassets0.assets"},
       {"objects",
        {{{"id", 1},
          {"class", "Material"},
          {"name", "Red"},
          {"shader", {{"builtin", "Normal-Diffuse.shader"}}},
          {"colors", {{"_Color", {1, 0, 0, 1}}}},
          {"floats", {{"_Undeclared", 3}}}}}}}}}};
}

TEST_F(BuiltinResourceTest, EveryBuiltinShaderLoadsFromTheResourceFileAndRuns)
{
    BuildAndOpen({{"files", nlohmann::json::array()}});
    ASSERT_GT(kBuiltinShaderSourceCount, 0u);
    for (size_t i = 0; i < kBuiltinShaderSourceCount; ++i)
    {
        const BuiltinShaderSource& source = kBuiltinShaderSources[i];
        Shader* shader = GetBuiltinResource<Shader>(source.resourceName);
        ASSERT_NE(shader, nullptr) << source.resourceName;
        shader->ParseIfPending();
        EXPECT_TRUE(shader->IsSupported()) << source.resourceName;
        EXPECT_EQ(shader->GetName(), source.shaderName);
    }
    Zorvo::Material* material = GetBuiltinResource<Zorvo::Material>("Default-Diffuse.mat");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), GetBuiltinResource<Shader>("Normal-Diffuse.shader"));
}

TEST_F(BuiltinResourceTest, ABundleMaterialDrawsWithItsBuiltinShaderAndSavedValues)
{
    BuildAndOpen(kRedMaterial);
    const int instanceID = m_Manager->GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    auto* material = dynamic_cast<Zorvo::Material*>(DereferenceInstanceID(instanceID));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), "Red");
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader()->GetName(), "Diffuse");
    EXPECT_EQ(material->GetColor(FastPropertyName("_Color")), ColorRGBAf(1, 0, 0, 1));
    // Values the shader does not declare are not drawn with.
    EXPECT_FALSE(material->HasProperty(FastPropertyName("_Undeclared")));
    EXPECT_TRUE(material->HasProperty(FastPropertyName("_MainTex")));
    EXPECT_NE(material->SetPass(0), nullptr);
}

TEST_F(BuiltinResourceTest, TheShaderNameMapOfTheContentToolKnowsTheBuiltinShaders)
{
    BuildAndOpen({{"files",
                   {{{"path", "mainData"},
                     {"objects", {{{"id", 5}, {"class", "ScriptMapper"}}}}}}}});
    auto* mapper = dynamic_cast<ScriptMapper*>(
        DereferenceInstanceID(m_Manager->GetInstanceIDFromPathAndFileID("mainData", 5)));
    ASSERT_NE(mapper, nullptr);
    Shader* diffuse = mapper->FindShader("Diffuse");
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(diffuse, GetBuiltinResource<Shader>("Normal-Diffuse.shader"));
    EXPECT_EQ(mapper->FindShader(" VertexLit"), GetBuiltinResource<Shader>("Normal-VertexLit.shader"));
}

TEST_F(BuiltinResourceTest, AMaterialNamingAnUnknownBuiltinShaderIsRefused)
{
    RegisterShaderObjectBuilders();
    std::string error;
    const nlohmann::json description = {
        {"files",
         {{{"path", "sharedassets0.assets"},
           {"objects", {{{"id", 1}, {"class", "Material"}, {"shader", {{"builtin", "Nowhere.shader"}}}}}}}}}};
    SetPersistentObjectProvider(nullptr);
    EXPECT_FALSE(BuildContent(description, m_DataFolder, error));
    EXPECT_NE(error.find("\"builtin\" must name a built-in shader resource"), std::string::npos) << error;
}
