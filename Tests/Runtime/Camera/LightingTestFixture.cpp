#include "Tests/Runtime/Camera/LightingTestFixture.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"

void LightingTest::SetUp()
{
    SetGfxDevice(&m_Device);
    InitBuiltinShaderParamTables();
    RegisterClass_Texture2D();
    RegisterClass_Cubemap();
    RegisterClass_Light();
    RegisterClass_RenderSettings();
    RegisterClass_LightProbes();
    TransformTest::SetUp();
    m_Settings = static_cast<RenderSettings*>(
        CreateObjectFromClassID(RenderSettings::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(m_Settings);
    m_Settings->Reset();
    SetManagerInContext(ManagerContext::kRenderSettings, m_Settings);
}

void LightingTest::TearDown()
{
    SetLightProbes(nullptr);
    // The built-in textures go while the object system can still find them.
    ResetBuiltinTexturesForTests();
    TransformTest::TearDown();
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
    SetEnabledShaderKeywords(0);
    Vantrel::CleanupShaderGlobals();
    SetGfxDevice(nullptr);
}

Light& LightingTest::MakeLight(int type, const Vector3f& position, const Quaternionf& rotation)
{
    Transform& transform = MakeTransform("light");
    transform.SetPositionAndRotation(position, rotation);
    Light& light = AddTestComponent<Light>(transform);
    light.Reset();
    light.SetType(type);
    light.AfterLoad(0);
    return light;
}

Texture2D& LightingTest::MakeTexture(int width, int height)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(texture);
    texture->Reset();
    texture->ResizeWithFormat(width, height, kTexFormatRGBA32, false);
    return *texture;
}

Vector4f LightingTest::BuiltinVector(const char* name) const
{
    int index = -1;
    EXPECT_TRUE(FindBuiltinVectorParam(name, index)) << name;
    return index >= 0 ? m_Device.GetBuiltinParamValues().vectors[index] : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}

Matrix4x4f LightingTest::BuiltinMatrix(const char* name) const
{
    int index = -1;
    EXPECT_TRUE(FindBuiltinMatrixPropertyParam(name, index)) << name;
    return index >= 0 ? m_Device.GetBuiltinParamValues().matrices[index] : Matrix4x4f::identity;
}
