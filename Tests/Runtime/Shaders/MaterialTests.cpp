#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/QualityPassOptions.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "Tests/Runtime/Shaders/StandInTexture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char kColoredShader[] =
    "Shader \"Colored\" { Properties { _Color (\"Main\", Color) = (1, 0, 0, 1) _Tint (\"Tint\", Vector) = (1, 2, 3, 4) "
    "_Cut (\"Cut\", Range(0, 1)) = 0.5 _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { } Pass { } } SubShader { Pass { } } }";

// A texture the way the texture classes appear to materials: an object that
// the sheet can bind, under a class ID no engine class uses.
class MaterialTestTexture : public StandInTexture
{
    ZORVO_DECLARE_OBJECT_CLASS(MaterialTestTexture, Texture, 200, false)
public:
    explicit MaterialTestTexture(MemoryLabel label) : StandInTexture(77, kTexDim2D, label) {}
};
ZORVO_DECLARE_CLASS_REGISTRATION(MaterialTestTexture);

// A saved-properties layout written entry by entry, so a file can hold one name twice.
struct SavedPropertyLists
{
    std::vector<std::pair<FastPropertyName, ZorvoTexEnv>> texEnvs;
    std::vector<std::pair<FastPropertyName, float>> floats;
    std::vector<std::pair<FastPropertyName, ColorRGBAf>> colors;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texEnvs, "m_TexEnvs");
        transfer.Transfer(floats, "m_Floats");
        transfer.Transfer(colors, "m_Colors");
    }
};

class MaterialTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        m_Shader = MakeShader(kColoredShader);
    }
    void RegisterTestClasses() override
    {
        RegisterClass_MaterialTestTexture();
        RegisterClass_QualitySettings();
    }
    void TearDown() override
    {
        ShaderAssetTest::TearDown();
        SetActiveColorSpace(kGammaColorSpace);
    }

    Shader* m_Shader = nullptr;
    const FastPropertyName m_Color{"_Color"};
    const FastPropertyName m_Tint{"_Tint"};
    const FastPropertyName m_Cut{"_Cut"};
    const FastPropertyName m_MainTex{"_MainTex"};
};
ZORVO_IMPLEMENT_OBJECT_CLASS(MaterialTestTexture, "Tests/Runtime/Shaders/MaterialTests")
}

TEST_F(MaterialTest, AMaterialForAShaderSavesTheDeclaredPropertiesButNotTextureCompanions)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    EXPECT_EQ(material->GetName(), "Colored");
    const ZorvoPropertySheet& saved = material->GetSavedProperties();
    ASSERT_EQ(saved.m_Colors.count(m_Color), 1u);
    EXPECT_EQ(saved.m_Colors.at(m_Color), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(saved.m_Colors.count(m_Tint), 1u);
    EXPECT_EQ(saved.m_Colors.count(FastPropertyName("_MainTex_ST")), 0u);
    EXPECT_EQ(saved.m_Colors.count(FastPropertyName("_MainTex_TexelSize")), 0u);
    EXPECT_FLOAT_EQ(saved.m_Floats.at(m_Cut), 0.5f);
    ASSERT_EQ(saved.m_TexEnvs.count(m_MainTex), 1u);
    EXPECT_EQ(saved.m_TexEnvs.at(m_MainTex).m_Scale.x, 1.0f);
    EXPECT_EQ(saved.m_TexEnvs.at(m_MainTex).m_Texture.GetInstanceID(), 0);
}

TEST_F(MaterialTest, SavedColoursReachTheSheetInTheActiveColourSpace)
{
    struct Case
    {
        int colorSpace;
        float expected;
    };
    for (const Case& c : {Case{kGammaColorSpace, 0.5f}, Case{kLinearColorSpace, 0.21404f}})
    {
        SetActiveColorSpace(c.colorSpace);
        Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
        material->GetWritableSavedProperties().m_Colors[m_Color] = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
        material->GetWritableSavedProperties().m_Colors[m_Tint] = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
        material->BuildProperties();
        const Vector4f color = material->GetProperties().GetVector(m_Color);
        EXPECT_NEAR(color.x, c.expected, 1e-4f) << c.colorSpace;
        EXPECT_EQ(color.w, 1.0f);
        // A vector that is not a colour is never converted.
        EXPECT_EQ(material->GetProperties().GetVector(m_Tint).x, 0.5f);
        // Reading back gives the colour as entered.
        EXPECT_NEAR(material->GetColor(m_Color).r, 0.5f, 1e-4f);
        EXPECT_EQ(material->GetSavedProperties().m_Colors.at(m_Color).r, 0.5f);
    }
}

TEST_F(MaterialTest, SettersUpdateSavedValuesOnlyForDeclaredNames)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    const FastPropertyName undeclared("_Undeclared");
    material->SetFloat(undeclared, 3.0f);
    material->SetFloat(m_Cut, 0.25f);
    EXPECT_EQ(material->GetFloat(undeclared), 3.0f);
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(undeclared), 0u);
    EXPECT_EQ(material->GetSavedProperties().m_Floats.at(m_Cut), 0.25f);

    material->SetColorComponent(m_Color, 1, 0.75f);
    EXPECT_EQ(material->GetSavedProperties().m_Colors.at(m_Color), ColorRGBAf(1, 0.75f, 0, 1));
    material->SetTextureOffset(m_MainTex, Vector2f(0.5f, 0.25f));
    material->SetTextureScaleOffsetComponent(m_MainTex, 1, 4.0f);
    EXPECT_EQ(material->GetTextureOffset(m_MainTex).y, 0.25f);
    EXPECT_EQ(material->GetTextureScale(m_MainTex).y, 4.0f);
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.at(m_MainTex).m_Scale.y, 4.0f);

    // A rebuild keeps what was saved and loses what was not.
    material->BuildProperties();
    EXPECT_EQ(material->GetFloat(m_Cut), 0.25f);
    EXPECT_EQ(material->GetFloat(undeclared), 0.0f);
    EXPECT_EQ(material->GetColor(m_Color).g, 0.75f);
}

TEST_F(MaterialTest, AbsentPropertiesReadAsTheirDefaults)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    const FastPropertyName absent("_Absent");
    EXPECT_EQ(material->GetFloat(absent), 0.0f);
    EXPECT_EQ(material->GetColor(absent), ColorRGBAf(0, 0, 0, 0));
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(std::memcmp(material->GetMatrix(absent).GetPtr(), identity.GetPtr(), sizeof(float) * 16), 0);
    EXPECT_EQ(material->GetTexture(absent), nullptr);
    EXPECT_EQ(material->GetTextureScale(absent).x, 1.0f);
    EXPECT_EQ(material->GetTextureOffset(absent).x, 0.0f);
    EXPECT_FALSE(material->HasProperty(absent));
    EXPECT_TRUE(material->HasProperty(m_Cut));
}

TEST_F(MaterialTest, ATextureIsSavedAndBoundToTheSheet)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    auto* texture = static_cast<MaterialTestTexture*>(
        CreateObjectFromClassID(MaterialTestTexture::kClassID, 0, kMemBaseObject, CreateLocked));
    material->SetTexture(m_MainTex, texture);
    material->SetTextureOffset(m_MainTex, Vector2f(0.5f, 0.25f));
    EXPECT_EQ(material->GetTexture(m_MainTex), texture);
    EXPECT_EQ(material->GetProperties().GetTexEnv(m_MainTex)->GetTextureID(), 77u);
    // A rebuild binds the saved texture with its saved placement.
    material->BuildProperties();
    EXPECT_EQ(material->GetProperties().GetTexEnv(m_MainTex)->GetTextureID(), 77u);
    EXPECT_EQ(material->GetTextureOffset(m_MainTex).x, 0.5f);
    material->SetTexture(m_MainTex, nullptr);
    EXPECT_EQ(material->GetTexture(m_MainTex), nullptr);
    EXPECT_EQ(material->GetProperties().GetTexEnv(m_MainTex)->GetTextureID(), 0u);
}

TEST_F(MaterialTest, EachRendererGetsOneInstanceOfASharedMaterial)
{
    Zorvo::Material* shared = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    shared->SetName("Shared");
    shared->SetFloat(m_Cut, 0.125f);
    Zorvo::Material* forA = Zorvo::Material::GetInstantiatedMaterial(shared, 101, false);
    ASSERT_NE(forA, shared);
    EXPECT_EQ(forA->GetName(), "Shared (Instance)");
    EXPECT_EQ(forA->GetFloat(m_Cut), 0.125f);
    EXPECT_EQ(Zorvo::Material::GetInstantiatedMaterial(forA, 101, true), forA);
    EXPECT_EQ(forA->GetName(), "Shared (Instance)");
    Zorvo::Material* forB = Zorvo::Material::GetInstantiatedMaterial(shared, 102, true);
    EXPECT_NE(forB, forA);
    // The copies own their sheets.
    forA->SetFloat(m_Cut, 0.75f);
    EXPECT_EQ(forB->GetFloat(m_Cut), 0.125f);
    EXPECT_EQ(shared->GetFloat(m_Cut), 0.125f);
}

TEST_F(MaterialTest, AScriptQueueSurvivesAShaderChangeAndAnUnsetQueueFollowsIt)
{
    Shader* transparent =
        MakeShader("Shader \"T\" { SubShader { Tags { \"Queue\" = \"Transparent+1\" } Pass { } } }");
    Zorvo::Material* follows = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    Zorvo::Material* fixed = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    fixed->SetCustomRenderQueue(1234);
    follows->SetShader(transparent);
    fixed->SetShader(transparent);
    EXPECT_EQ(follows->GetRenderQueue(), 3001);
    EXPECT_EQ(fixed->GetRenderQueue(), 1234);
}

TEST_F(MaterialTest, ThePassCountIsThatOfTheFirstSubShader)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    EXPECT_EQ(material->GetPassCount(), 2);
}

TEST_F(MaterialTest, SetPassAppliesThePassOfTheChosenSubShader)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    EXPECT_NE(material->SetPass(0, 0), nullptr);
    EXPECT_NE(material->SetPass(0, 1), nullptr);
    EXPECT_EQ(material->SetPass(1, 1), nullptr);
    EXPECT_EQ(material->SetPass(0, 2), nullptr);
}

TEST_F(MaterialTest, APassRequiringSoftVegetationDrawsOnlyWhenTheQualityLevelHasIt)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(
        *MakeShader("Shader \"Options\" { SubShader { Pass { } Pass { Tags { \"RequireOptions\" = \"softvegetation\" } } } }"),
        0);
    EXPECT_EQ(GetQualityPassOptions(), 0);
    EXPECT_TRUE(ShouldRenderPass(0, *material));
    EXPECT_FALSE(ShouldRenderPass(1, *material));

    auto* quality = static_cast<QualitySettings*>(
        CreateObjectFromClassID(QualitySettings::kClassID, 0, kMemBaseObject, CreateLocked));
    quality->Reset();
    SetManagerInContext(ManagerContext::kQualitySettings, quality);
    quality->SetSoftVegetation(true);
    EXPECT_EQ(GetQualityPassOptions(), Vantrel::kPassOptionSoftVegetation);
    EXPECT_TRUE(ShouldRenderPass(1, *material));
    quality->SetSoftVegetation(false);
    EXPECT_FALSE(ShouldRenderPass(1, *material));
}

TEST_F(MaterialTest, CopyingPropertiesTakesTheSourcesValues)
{
    Zorvo::Material* source = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    Zorvo::Material* target = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    source->SetColor(m_Color, ColorRGBAf(0, 0, 1, 1));
    source->SetFloat(FastPropertyName("_OnlySheet"), 9.0f);
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetColor(m_Color), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(target->GetFloat(FastPropertyName("_OnlySheet")), 9.0f);
    EXPECT_EQ(target->GetSavedProperties().m_Colors.at(m_Color), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(&target->GetProperties().GetOwner()->GetProperties(), &target->GetProperties());
}

TEST_F(MaterialTest, ACopiedMaterialMergesTheSourcesSavedProperties)
{
    Zorvo::Material* source = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    source->SetFloat(m_Cut, 0.875f);
    Zorvo::Material* copy = Zorvo::Material::CreateMaterial(*source, 0);
    EXPECT_EQ(copy->GetShader(), m_Shader);
    EXPECT_EQ(copy->GetFloat(m_Cut), 0.875f);
}

TEST_F(MaterialTest, AMaterialWithoutShaderDrawsWithTheDefaultShader)
{
    Zorvo::Material* material = Zorvo::Material::GetDefault();
    EXPECT_EQ(material, Zorvo::Material::GetDefault());
    EXPECT_EQ(material->GetShader(), Shader::GetDefault());
    EXPECT_EQ(material->GetPassCount(), 1);
    EXPECT_EQ(material->GetTag("ForceSupported", true, "none"), "True");
    EXPECT_EQ(material->GetTag("Missing", true, "none"), "none");
}

TEST_F(MaterialTest, ACreatedShaderTextGivesAMaterialDrawingWithIt)
{
    Zorvo::Material* material = Zorvo::Material::CreateWithString(kColoredShader, 0);
    EXPECT_EQ(material->GetShader()->GetName(), "Colored");
    EXPECT_TRUE(material->GetShader()->IsSupported());
    EXPECT_EQ(material->GetColor(m_Color), ColorRGBAf(1, 0, 0, 1));
}

TEST_F(MaterialTest, SavedPropertiesRoundTripAndTheFirstOfTwoEqualNamesWins)
{
    ZorvoPropertySheet saved;
    saved.m_Floats[m_Cut] = 0.5f;
    saved.m_Colors[m_Color] = ColorRGBAf(0.25f, 0.5f, 0.75f, 1);
    ZorvoTexEnv env;
    env.m_Scale = Vector2f(2, 3);
    env.m_Offset = Vector2f(4, 5);
    env.m_Rotation = 45.0f;
    saved.m_TexEnvs[m_MainTex] = env;
    ZorvoPropertySheet read;
    read.m_Floats[FastPropertyName("_Stale")] = 1.0f;
    ReadFromBytes(read, WriteToBytes(saved));
    EXPECT_EQ(read.m_Floats, saved.m_Floats);
    EXPECT_EQ(read.m_Colors, saved.m_Colors);
    ASSERT_EQ(read.m_TexEnvs.count(m_MainTex), 1u);
    EXPECT_EQ(read.m_TexEnvs.at(m_MainTex).m_Offset.y, 5.0f);
    // Rotation is not stored.
    EXPECT_EQ(read.m_TexEnvs.at(m_MainTex).m_Rotation, 0.0f);

    SavedPropertyLists lists;
    lists.floats = {{m_Cut, 1.0f}, {m_Cut, 2.0f}};
    lists.colors = {{m_Color, ColorRGBAf(1, 1, 1, 1)}, {m_Color, ColorRGBAf(0, 0, 0, 0)}};
    ReadFromBytes(read, WriteToBytes(lists));
    EXPECT_EQ(read.m_Floats.at(m_Cut), 1.0f);
    EXPECT_EQ(read.m_Colors.at(m_Color), ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(read.m_TexEnvs.empty());
}

TEST_F(MaterialTest, AMaterialTransfersItsShaderAndSavedPropertiesUnderVersionThree)
{
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    const TypeTree tree = BuildTypeTree(*material);
    EXPECT_EQ(tree.m_Type, "Material");
    EXPECT_EQ(tree.m_Version, 3);
    const TypeTree* shader = TypeTree::FindChild(tree, "m_Shader");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->m_Type, "PPtr<Shader>");
    const TypeTree* saved = TypeTree::FindChild(tree, "m_SavedProperties");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_Type, "ZorvoPropertySheet");
    EXPECT_EQ(saved->m_Version, 2);
    std::vector<std::string> fields;
    for (const TypeTree& child : saved->m_Children)
        fields.push_back(child.m_Name);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_TexEnvs", "m_Floats", "m_Colors"}));
}

// A stored float, colour or texture placement that is not finite is said, naming the material, the property and
// the value, and takes a new property's value, as a script's is refused.
TEST_F(MaterialTest, StoredPropertiesThatAreNotFiniteAreSaidAndReplaced)
{
    LogRecorder log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*m_Shader, 0);
    material->SetName("Ball");
    ZorvoPropertySheet& saved = material->GetWritableSavedProperties();
    saved.m_Floats[m_Cut] = nan;
    saved.m_Colors[m_Color] = ColorRGBAf(inf, 0, 0, 1);
    saved.m_TexEnvs[m_MainTex].m_Scale.y = inf;
    saved.m_TexEnvs[m_MainTex].m_Offset.x = -inf;
    material->AfterLoad(0);
    EXPECT_EQ(saved.m_Floats.at(m_Cut), 0.0f);
    EXPECT_EQ(saved.m_Colors.at(m_Color), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(saved.m_TexEnvs.at(m_MainTex).m_Scale.y, 1.0f);
    EXPECT_EQ(saved.m_TexEnvs.at(m_MainTex).m_Offset.x, 0.0f);
    for (const char* said :
         {"Material 'Ball' holds a stored _Cut of NaN, which is not a finite number; it takes 0.",
          "Material 'Ball' holds a stored _Color of (inf, 0, 0, 1), which are not finite numbers; it takes (1, 1, 1, 1).",
          "Material 'Ball' holds a stored _MainTex scale of inf, which is not a finite number; it takes 1.",
          "Material 'Ball' holds a stored _MainTex offset of -inf, which is not a finite number; it takes 0."})
        EXPECT_EQ(log.Count(said), 1u) << said;
}
