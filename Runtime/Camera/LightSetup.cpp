#include "Runtime/Camera/LightSetup.h"

#include <algorithm>

#include "Runtime/Camera/BuiltinShaderValues.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"

namespace
{
struct LightShaderNames
{
    FastPropertyName shA[3] = {FastPropertyName("zorvo_SHAr"), FastPropertyName("zorvo_SHAg"),
                               FastPropertyName("zorvo_SHAb")};
    FastPropertyName shB[3] = {FastPropertyName("zorvo_SHBr"), FastPropertyName("zorvo_SHBg"),
                               FastPropertyName("zorvo_SHBb")};
    FastPropertyName shC{"zorvo_SHC"};
    FastPropertyName vertexLightColor[kMaxForwardVertexLights] = {
        FastPropertyName("zorvo_LightColor0"), FastPropertyName("zorvo_LightColor1"),
        FastPropertyName("zorvo_LightColor2"), FastPropertyName("zorvo_LightColor3")};
    FastPropertyName vertexLightPosX{"zorvo_4LightPosX0"};
    FastPropertyName vertexLightPosY{"zorvo_4LightPosY0"};
    FastPropertyName vertexLightPosZ{"zorvo_4LightPosZ0"};
    FastPropertyName vertexLightAtten{"zorvo_4LightAtten0"};
    FastPropertyName lightPos{"_WorldSpaceLightPos0"};
    FastPropertyName lightColor{"_LightColor0"};
    FastPropertyName lightMatrix{"_LightMatrix0"};
    FastPropertyName lightTexture{"_LightTexture0"};
    int vertexLightKeyword = GetOrCreateShaderKeyword("VERTEXLIGHT_ON");
    // "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE".
    int lightKeywords[5] = {GetOrCreateShaderKeyword("SPOT"), GetOrCreateShaderKeyword("DIRECTIONAL"),
                            GetOrCreateShaderKeyword("DIRECTIONAL_COOKIE"), GetOrCreateShaderKeyword("POINT"),
                            GetOrCreateShaderKeyword("POINT_COOKIE")};
};

const LightShaderNames& Names()
{
    static const LightShaderNames names;
    return names;
}

Vector4f ToVector(const ColorRGBAf& color)
{
    return Vector4f(color.r, color.g, color.b, color.a);
}

void SetLightKeyword(const Light& light)
{
    for (int keyword : Names().lightKeywords)
        DisableShaderKeyword(keyword);
    const int index = light.GetLightKeyword();
    if (index >= 0 && index < 5)
        EnableShaderKeyword(Names().lightKeywords[index]);
}

void SetLightMatrix(const Light& light)
{
    Matrix4x4f matrix;
    if (ComputeLightMatrix(light, light.GetWorldToLocalMatrix(), matrix))
        SetBuiltinMatrix(Names().lightMatrix, matrix);
}
} // namespace

void AddLightToSH(const AABB& worldAABB, const AABB& localAABB, float inverseScale, const Light& light, float* sh,
                  float weight)
{
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightTypeDirectional)
        direction = -light.GetForwardDirection();
    else
    {
        direction = Normalize(light.GetWorldPosition() - worldAABB.GetCenter());
        const float objectRadiusSquared = SqrMagnitude(localAABB.GetExtent() / inverseScale);
        const float distanceSquared = SqrMagnitude(worldAABB.GetCenter() - light.GetWorldPosition());
        const float rangeSquared = light.GetRange() * light.GetRange();
        if (objectRadiusSquared > rangeSquared)
            intensity *= rangeSquared / objectRadiusSquared;
        intensity *= light.AttenuationAt(std::max(objectRadiusSquared, distanceSquared));
    }
    const ColorRGBAf color = GammaToActiveColorSpace(light.GetColor()) * intensity;
    const float x = direction.x;
    const float y = direction.y;
    const float z = direction.z;
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 0.33333334f),
                            -1.0925485f * x * z,
                            0.54627424f * (x * x - y * y)};
    const float channels[3] = {color.r, color.g, color.b};
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c)
            sh[3 * k + c] += channels[c] * (2.0f * weight) * 2.956793f * basis[k];
}

void SetSHConstants(const float* sh)
{
    const LightShaderNames& names = Names();
    for (int c = 0; c < 3; ++c)
    {
        auto l = [&](int k) { return sh[3 * k + c]; };
        SetBuiltinVector(names.shA[c], Vector4f(-0.32573497f * l(3), -0.32573497f * l(1), 0.32573497f * l(2),
                                                0.28209478f * l(0) - 0.07884789f * l(6)));
        SetBuiltinVector(names.shB[c],
                         Vector4f(0.2731371f * l(4), -0.2731371f * l(5), 0.23654369f * l(6), -0.2731371f * l(7)));
    }
    SetBuiltinVector(names.shC, Vector4f(0.13656855f * sh[24], 0.13656855f * sh[25], 0.13656855f * sh[26], 1.0f));
}

void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    const LightShaderNames& names = Names();
    SetSHConstants(block.sh);

    const int vertexCount = std::min(block.vertexLightCount, kMaxForwardVertexLights);
    if (vertexCount > 0)
    {
        const Light* const* vertexLights = block.GetLights() + block.pixelLightCount;
        float posX[4] = {}, posY[4] = {}, posZ[4] = {}, atten[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (int j = 0; j < kMaxForwardVertexLights; ++j)
        {
            if (j >= vertexCount)
            {
                SetBuiltinVector(names.vertexLightColor[j], Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
                continue;
            }
            const Light& light = *vertexLights[j];
            float weight = 2.0f * light.GetIntensity();
            if (j == 0 && block.lastPixelLightFade != 1.0f)
                weight *= 1.0f - block.lastPixelLightFade;
            else if (j == vertexCount - 1)
                weight *= block.lastVertexLightFade;
            SetBuiltinVector(names.vertexLightColor[j], ToVector(GammaToActiveColorSpace(light.GetColor()) * weight));
            const Vector3f& position = light.GetWorldPosition();
            posX[j] = position.x;
            posY[j] = position.y;
            posZ[j] = position.z;
            atten[j] = 25.0f / (light.GetRange() * light.GetRange());
        }
        SetBuiltinVector(names.vertexLightPosX, Vector4f(posX[0], posX[1], posX[2], posX[3]));
        SetBuiltinVector(names.vertexLightPosY, Vector4f(posY[0], posY[1], posY[2], posY[3]));
        SetBuiltinVector(names.vertexLightPosZ, Vector4f(posZ[0], posZ[1], posZ[2], posZ[3]));
        SetBuiltinVector(names.vertexLightAtten, Vector4f(atten[0], atten[1], atten[2], atten[3]));
        EnableShaderKeyword(names.vertexLightKeyword);
    }
    else
        DisableShaderKeyword(names.vertexLightKeyword);

    const Light* mainLight = block.mainLight;
    if (mainLight == nullptr)
    {
        SetBuiltinVector(names.lightColor, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const Vector3f toLight = -mainLight->GetForwardDirection();
    SetBuiltinVector(names.lightPos, Vector4f(toLight.x, toLight.y, toLight.z, 0.0f));
    SetLightMatrix(*mainLight);
    SetLightDeviceKeywordAndColor(*mainLight, 1.0f);
}

void SetupForwardAddLight(const Light& light, float fade)
{
    Vector4f position;
    if (light.GetType() == kLightTypeDirectional)
    {
        const Vector3f toLight = -light.GetForwardDirection();
        position = Vector4f(toLight.x, toLight.y, toLight.z, 0.0f);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        position = Vector4f(p.x, p.y, p.z, 1.0f);
    }
    SetBuiltinVector(Names().lightPos, position);
    SetLightMatrix(light);
    SetLightDeviceKeywordAndColor(light, fade);
}

bool ComputeLightMatrix(const Light& light, const Matrix4x4f& worldToLight, Matrix4x4f& outMatrix)
{
    const float inverseRange = 1.0f / light.GetRange();
    Matrix4x4f k;
    switch (light.GetAttenuationKind())
    {
    case kLightAttenuationPoint:
        k.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        break;
    case kLightAttenuationDirectionalCookie:
    {
        const float inverseSize = 1.0f / light.GetCookieSize();
        k.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        k.Scale(Vector3f(inverseSize, inverseSize, 0.0f));
        break;
    }
    case kLightAttenuationSpot:
    {
        Matrix4x4f q(Matrix4x4f::identity);
        q.Get(3, 0) = 0.0f;
        q.Get(3, 1) = 0.0f;
        q.Get(3, 2) = 2.0f / light.GetCotanHalfSpotAngle();
        q.Get(3, 3) = 0.0f;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        k = q * scale;
        break;
    }
    default:
        return false;
    }
    outMatrix = k * worldToLight;
    return true;
}

void SetLightDeviceKeywordAndColor(const Light& light, float fade)
{
    SetLightKeyword(light);
    SetBuiltinVector(Names().lightColor, ToVector(light.GetFinalColor() * fade));
    if (Texture* texture = light.GetCachedTexture())
        Vantrel::GetGlobalProperties().SetTexture(Names().lightTexture, texture);
}

void SetupVertexLightsForPass(int count, const Light* const* lights)
{
    const int n = std::min(count, gGraphicsCaps.maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->GetVertexLight(i);
    GetGfxDevice().DisableLights(n);
}

void SetupVertexLights(const Light* const* lights, int count)
{
    GfxDevice& device = GetGfxDevice();
    if (RenderSettings* settings = GetRenderSettingsPtr())
    {
        const ColorRGBAf ambient = GammaToActiveColorSpace(settings->GetAmbientLight());
        const float values[4] = {ambient.r * 0.5f, ambient.g * 0.5f, ambient.b * 0.5f, ambient.a};
        device.SetAmbient(values);
    }
    int deviceLight = 0;
    for (int i = 0; i < count; ++i)
        if (lights[i] != nullptr)
            lights[i]->GetVertexLight(deviceLight++);
    device.DisableLights(deviceLight);
}
