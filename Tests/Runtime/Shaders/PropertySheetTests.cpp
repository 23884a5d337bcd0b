#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ShaderValues.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Shaders/StandInTexture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class PropertySheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        m_Sheet->Release();
        Vantrel::CleanupShaderGlobals();
        SetGfxDevice(nullptr);
    }
    LogRecorder m_Log;
    RecordingGfxDevice m_Device;
    Vantrel::PropertySheet* m_Sheet = new Vantrel::PropertySheet();
};
}

TEST_F(PropertySheetTest, LookupsTryBuiltinsThenTheSheetThenTheGlobalSheet)
{
    const FastPropertyName cutoff("_SheetTestCutoff");
    int source = -1;
    Vantrel::GetGlobalProperties().SetFloat(cutoff, 0.25f);
    EXPECT_EQ(Vantrel::PropertySheet::LookupFloat(m_Sheet, cutoff, &source), 0.25f);
    EXPECT_EQ(source, Vantrel::kPropertySourceGlobal);
    m_Sheet->SetFloat(cutoff, 0.75f);
    EXPECT_EQ(Vantrel::PropertySheet::LookupFloat(m_Sheet, cutoff, &source), 0.75f);
    EXPECT_EQ(source, Vantrel::kPropertySourceSheet);
    EXPECT_EQ(Vantrel::PropertySheet::LookupFloat(nullptr, cutoff, &source), 0.25f);

    const FastPropertyName scale("zorvo_Scale");
    m_Device.SetInverseScale(3.0f);
    m_Sheet->SetVector(scale, Vector4f(9, 9, 9, 9));
    EXPECT_EQ(Vantrel::PropertySheet::LookupVector(m_Sheet, scale, &source).w, 3.0f);
    EXPECT_EQ(source, Vantrel::kPropertySourceBuiltin);

    EXPECT_EQ(Vantrel::PropertySheet::LookupVector(m_Sheet, FastPropertyName("_Nowhere"), &source).x, 0.0f);
    EXPECT_EQ(source, Vantrel::kPropertySourceDefault);
    EXPECT_EQ(Vantrel::PropertySheet::LookupMatrix(m_Sheet, FastPropertyName(), &source)[5], 1.0f);
    EXPECT_EQ(source, Vantrel::kPropertySourceNoName);
}

TEST_F(PropertySheetTest, ResolvedValuesReadLiteralsOrProperties)
{
    const FastPropertyName cutoff("_SheetTestAlpha");
    const FastPropertyName color("_SheetTestColor");
    m_Sheet->SetFloat(cutoff, 0.5f);
    m_Sheet->SetVector(color, Vector4f(1, 2, 3, 4));
    EXPECT_EQ(Vantrel::ResolveFloatValue(Vantrel::FloatValue(0.125f), m_Sheet), 0.125f);
    EXPECT_EQ(Vantrel::ResolveFloatValue(Vantrel::FloatValue(cutoff), m_Sheet), 0.5f);
    EXPECT_EQ(Vantrel::ResolveVectorValue(Vantrel::VectorValue(color), m_Sheet).z, 3.0f);
    Vantrel::VectorValue mixed(0.1f, 0.2f, 0.3f, 0.4f);
    mixed.components[3] = Vantrel::FloatValue(cutoff);
    const Vector4f resolved = Vantrel::ResolveVectorValue(mixed, m_Sheet);
    EXPECT_EQ(resolved.x, 0.1f);
    EXPECT_EQ(resolved.w, 0.5f);
}

TEST_F(PropertySheetTest, TextureCompanionsFollowTheBoundTexture)
{
    const FastPropertyName mainTex("_SheetTestMainTex");
    StandInTexture texture(7);
    texture.SetTexelSize(1.0f / 64, 1.0f / 32);
    texture.glWidth = 64;
    texture.glHeight = 32;
    texture.SetUVScale(0.5f, 1.0f);
    m_Sheet->SetTextureScale(mainTex, 2.0f, 3.0f);
    m_Sheet->SetTextureOffset(mainTex, 0.25f, 0.5f);
    m_Sheet->SetTexture(mainTex, &texture);
    const FastPropertyName st("_SheetTestMainTex_ST");
    const FastPropertyName texel("_SheetTestMainTex_TexelSize");
    EXPECT_EQ(m_Sheet->GetVector(st).x, 1.0f);  // 2 x UV scale 0.5
    EXPECT_EQ(m_Sheet->GetVector(st).y, 3.0f);
    EXPECT_EQ(m_Sheet->GetVector(st).w, 0.5f);
    EXPECT_EQ(m_Sheet->GetVector(texel).z, 64.0f);
    EXPECT_EQ(m_Sheet->GetVector(texel).y, 1.0f / 32);
    EXPECT_TRUE(m_Sheet->GetTexEnv(mainTex)->IsLinkedToTexture());

    m_Sheet->SetTexture(mainTex, nullptr);
    EXPECT_EQ(m_Sheet->GetVector(st).x, 1.0f);
    EXPECT_EQ(m_Sheet->GetVector(st).z, 0.0f);
    EXPECT_EQ(m_Sheet->GetVector(texel).x, 1.0f);
    EXPECT_EQ(m_Sheet->GetVector(texel).z, 1.0f);
    EXPECT_FALSE(m_Sheet->GetTexEnv(mainTex)->IsLinkedToTexture());
}

TEST_F(PropertySheetTest, BuiltinCompanionsLiveInTheDeviceValues)
{
    StandInTexture lightmap(3);
    lightmap.glWidth = 128;
    m_Sheet->SetTexture(FastPropertyName("zorvo_Lightmap"), &lightmap);
    int index = -1;
    ASSERT_TRUE(FindBuiltinVectorParam("zorvo_Lightmap_TexelSize", index));
    EXPECT_EQ(m_Device.GetBuiltinParamValues().vectors[index].z, 128.0f);
}

TEST_F(PropertySheetTest, WrongDimensionIsReportedAndKept)
{
    const FastPropertyName name("_SheetTestFlat");
    m_Sheet->GetOrCreateTextureProperty(name).texEnv->SetDeclaredDimension(kTexDim2D);
    StandInTexture cube(5, kTexDimCUBE);
    m_Sheet->SetTexture(name, &cube);
    EXPECT_FALSE(m_Log.Containing("Error assigning cubemap texture to 2D texture property '_SheetTestFlat': "
                                  "Dimensions must match").empty());
    EXPECT_FALSE(
        m_Log.Containing("Error assigning cubemap texture to 2D texture property: Dimensions must match").empty());
    EXPECT_EQ(m_Sheet->GetTexEnv(name)->GetTextureID(), 5);

    LogRecorder anyLog;
    const FastPropertyName any("_SheetTestAny");
    m_Sheet->SetTexture(any, &cube);
    EXPECT_TRUE(anyLog.Containing("Dimensions must match").empty());
}

TEST_F(PropertySheetTest, TextureLookupFallsBackToGlobalThenDefault)
{
    const FastPropertyName name("_SheetTestFallback");
    m_Sheet->GetOrCreateTextureProperty(name).texEnv->SetTextureInfo(11, kTexDimCUBE, nullptr, nullptr);
    Vantrel::GetGlobalProperties().GetOrCreateTextureProperty(name).texEnv->SetTextureInfo(12, kTexDim2D, nullptr,
                                                                                          nullptr);
    int source = -1;
    EXPECT_EQ(Vantrel::PropertySheet::LookupTexEnv(m_Sheet, name, kTexDim2D, &source).GetTextureID(), 12);
    EXPECT_EQ(source, Vantrel::kPropertySourceGlobal);
    EXPECT_EQ(Vantrel::PropertySheet::LookupTexEnv(m_Sheet, name, kTexDimCUBE, &source).GetTextureID(), 11);
    EXPECT_EQ(source, Vantrel::kPropertySourceSheet);
    const TexEnv& fallback = Vantrel::PropertySheet::LookupTexEnv(m_Sheet, name, kTexDim3D, &source);
    EXPECT_EQ(&fallback, &Vantrel::GetDefaultTexEnv(kTexDim3D));
    EXPECT_EQ(source, Vantrel::kPropertySourceDefault);
}

TEST_F(PropertySheetTest, StageDataTakesTheStageMatrixProperty)
{
    const FastPropertyName name("_SheetTestStage");
    const FastPropertyName matrixName("_SheetTestStageMatrix");
    TexEnv& env = *m_Sheet->GetOrCreateTextureProperty(name).texEnv;
    env.SetTextureInfo(21, kTexDim2D, nullptr, nullptr);
    env.SetTexGen(kTexGenCubeReflect);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix[12] = 0.5f;
    m_Sheet->SetMatrix(matrixName, matrix);
    TexEnvData data = Vantrel::PropertySheet::PrepareStageTexEnvData(m_Sheet, name, FastPropertyName());
    EXPECT_EQ(data.textureID, 21);
    EXPECT_EQ(data.texGen, kTexGenCubeReflect);
    EXPECT_TRUE(data.identityMatrix);
    data = Vantrel::PropertySheet::PrepareStageTexEnvData(m_Sheet, name, matrixName);
    EXPECT_FALSE(data.identityMatrix);
    EXPECT_EQ(data.matrix[12], 0.5f);
}

TEST_F(PropertySheetTest, CopyOwnsItsEnvironmentsAndCompanions)
{
    const FastPropertyName name("_SheetTestCopied");
    StandInTexture texture(9);
    m_Sheet->SetTextureScale(name, 4.0f, 4.0f);
    m_Sheet->SetTexture(name, &texture);
    m_Sheet->MarkAsColor(FastPropertyName("_SheetTestTint"));
    Vantrel::PropertySheet* copy = new Vantrel::PropertySheet(*m_Sheet);
    EXPECT_TRUE(copy->IsColor(FastPropertyName("_SheetTestTint")));
    EXPECT_NE(copy->GetTexEnv(name), m_Sheet->GetTexEnv(name));
    EXPECT_EQ(copy->GetTexEnv(name)->GetTextureID(), 9);
    EXPECT_EQ(copy->GetTexEnv(name)->GetOwner(), copy);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    copy->SetTextureScale(name, 1.0f, 1.0f);
    const FastPropertyName st("_SheetTestCopied_ST");
    EXPECT_EQ(copy->GetVector(st).x, 1.0f);
    EXPECT_EQ(m_Sheet->GetVector(st).x, 4.0f);
    copy->Release();
    EXPECT_TRUE(m_Sheet->GetTexEnv(name)->IsLinkedToTexture());
}

TEST_F(PropertySheetTest, LerpBlendsFloatsAndVectorsOfFrom)
{
    Vantrel::PropertySheet* from = new Vantrel::PropertySheet();
    Vantrel::PropertySheet* to = new Vantrel::PropertySheet();
    const FastPropertyName a("_SheetTestLerpA"), b("_SheetTestLerpB"), v("_SheetTestLerpV");
    from->SetFloat(a, 0.0f);
    to->SetFloat(a, 8.0f);
    from->SetFloat(b, 4.0f);
    from->SetVector(v, Vector4f(4, 4, 4, 4));
    to->SetVector(v, Vector4f(8, 0, 8, 0));
    m_Sheet->Lerp(*from, *to, 0.25f);
    EXPECT_EQ(m_Sheet->GetFloat(a), 2.0f);
    EXPECT_EQ(m_Sheet->GetFloat(b), 3.0f);
    EXPECT_EQ(m_Sheet->GetVector(v).x, 5.0f);
    EXPECT_EQ(m_Sheet->GetVector(v).y, 3.0f);
    from->Release();
    to->Release();
}

TEST_F(PropertySheetTest, RuntimeMemorySizeCountsEachKind)
{
    EXPECT_EQ(m_Sheet->GetRuntimeMemorySize(), 132);
    m_Sheet->SetFloat(FastPropertyName("_SheetTestSizeF"), 1.0f);
    m_Sheet->SetMatrix(FastPropertyName("_SheetTestSizeM"), Matrix4x4f());
    m_Sheet->GetOrCreateTextureProperty(FastPropertyName("_SheetTestSizeT"));  // plus its two companion vectors
    EXPECT_EQ(m_Sheet->GetRuntimeMemorySize(), 132 + 8 + 68 + 16 + 2 * 20);
}

TEST(MaterialPropertyBlock, RecordsOffsetsIntoOneValueArray)
{
    MaterialPropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16] = {};
    block.AddProperty(FastPropertyName("_BlockVector"), 1, 4, 1, vector);
    block.AddProperty(FastPropertyName("_BlockMatrix"), 4, 4, 1, matrix);
    ASSERT_EQ(block.GetProperties().size(), 2u);
    EXPECT_EQ(block.GetProperties()[1].offset, 4);
    EXPECT_EQ(block.GetBufferBegin()[2], 3.0f);
}

TEST(MaterialPropertyBlock, TypedAddsRecordTheirShapes)
{
    MaterialPropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16] = {};
    matrix[15] = 9.0f;
    block.AddVector(FastPropertyName("_BlockVector"), vector);
    block.AddMatrix(FastPropertyName("_BlockMatrix"), matrix);
    block.AddFloat(FastPropertyName("_BlockFloat"), 0.5f);
    ASSERT_EQ(block.GetProperties().size(), 3u);
    const MaterialPropertyBlock::Property& matrixProperty = block.GetProperties()[1];
    EXPECT_EQ(matrixProperty.offset, 4);
    EXPECT_EQ(matrixProperty.rows, 4);
    EXPECT_EQ(matrixProperty.columns, 4);
    EXPECT_EQ(block.GetBufferBegin()[19], 9.0f);
    EXPECT_EQ(block.GetProperties()[2].offset, 20);
    EXPECT_EQ(block.GetBufferBegin()[20], 0.5f);
    block.Clear();
    EXPECT_TRUE(block.GetProperties().empty());
}

TEST_F(PropertySheetTest, BuiltinTexturesComeFromTheDevice)
{
    int white = -1;
    ASSERT_TRUE(FindBuiltinTextureParam("white", white));
    m_Device.GetBuiltinParamValues().texEnvs[white].textureID = 5;
    m_Device.GetBuiltinParamValues().texEnvs[white].dimension = kTexDim2D;
    TexEnvData data = Vantrel::PropertySheet::PrepareTexEnvData(m_Sheet, FastPropertyName("white"), kTexDim2D);
    EXPECT_EQ(data.textureID, 5);

    // A material property with nothing bound draws with its built-in default texture.
    const FastPropertyName name("_SheetTestDefaulted");
    TexEnv& env = *m_Sheet->GetOrCreateTextureProperty(name).texEnv;
    env.SetDefaultTextureName(FastPropertyName("white"));
    env.SetTextureInfo(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(env.GetEffectiveTextureID(), 5);
    data = Vantrel::PropertySheet::PrepareTexEnvData(m_Sheet, name, kTexDim2D);
    EXPECT_EQ(data.textureID, 5);
    EXPECT_EQ(data.name, name);
}

TEST_F(PropertySheetTest, TextureModesComeFromTheSheetTheGlobalSheetOrTheDevice)
{
    const FastPropertyName reflection("_SheetTestReflection");
    const FastPropertyName globalOnly("_SheetTestGlobalOnly");
    int dimension = 0;
    int texGen = 0;
    Vantrel::PropertySheet::LookupTexEnvModes(m_Sheet, reflection, dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);

    TexEnv& local = *m_Sheet->GetOrCreateTextureProperty(reflection).texEnv;
    local.SetTextureInfo(3, kTexDimCUBE, nullptr, nullptr);
    local.SetTexGen(kTexGenCubeReflect);
    Vantrel::PropertySheet::LookupTexEnvModes(m_Sheet, reflection, dimension, texGen);
    EXPECT_EQ(dimension, kTexDimCUBE);
    EXPECT_EQ(texGen, kTexGenCubeReflect);

    Vantrel::GetGlobalProperties().GetOrCreateTextureProperty(globalOnly).texEnv->SetTexGen(kTexGenSphereMap);
    Vantrel::PropertySheet::LookupTexEnvModes(m_Sheet, globalOnly, dimension, texGen);
    EXPECT_EQ(texGen, kTexGenSphereMap);

    m_Device.GetBuiltinParamValues().texEnvs[7].dimension = kTexDim2D;
    m_Device.GetBuiltinParamValues().texEnvs[7].texGen = kTexGenEyeLinear;
    Vantrel::PropertySheet::LookupTexEnvModes(m_Sheet, FastPropertyName("bump"), dimension, texGen);
    EXPECT_EQ(dimension, kTexDim2D);
    EXPECT_EQ(texGen, kTexGenEyeLinear);
}
