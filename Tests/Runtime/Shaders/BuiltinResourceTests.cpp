#include "Tests/Runtime/Shaders/BuiltinResourceFixture.h"
#include "Tools/ContentBuilder/BuiltinShaderSources.h"

namespace
{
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
    // The camera's depth shaders are GLSL only, as the devices drawing depth textures are.
    m_Device.compilesEveryProgram = true;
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
