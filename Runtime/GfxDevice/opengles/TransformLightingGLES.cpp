#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool FourFloatsDiffer(const float a[4], const float b[4])
{
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != b[3];
}

// Ambient, specular and emission are cached with alpha 1: GL ignores it.
void SendOpaqueMaterialColor(GLenum pname, const float value[4], float cache[4])
{
    const float opaque[4] = {value[0], value[1], value[2], 1.0f};
    if (!FourFloatsDiffer(value, cache))
        return;
    std::copy(opaque, opaque + 4, cache);
    GLES_CALL(Materialfv, GL_FRONT_AND_BACK, pname, cache);
}
}

void GfxDeviceGLES::SetViewMatrix(const float matrix[16])
{
    GLES_CALL(MatrixMode, GL_MODELVIEW);
    GLES_CALL(LoadMatrixf, matrix);
    m_State.worldMatrix.SetIdentity();
    m_State.viewMatrix = Matrix4x4f(matrix);
}

void GfxDeviceGLES::SetWorldMatrix(const float matrix[16])
{
    m_State.worldMatrix = Matrix4x4f(matrix);
    const Matrix4x4f worldView = m_State.viewMatrix * m_State.worldMatrix;
    GLES_CALL(LoadMatrixf, worldView.GetPtr());
}

void GfxDeviceGLES::SetProjectionMatrix(const float matrix[16])
{
    m_State.projectionMatrix = Matrix4x4f(matrix);
    GLES_CALL(MatrixMode, GL_PROJECTION);
    GLES_CALL(LoadMatrixf, matrix);
    GLES_CALL(MatrixMode, GL_MODELVIEW);
}

void GfxDeviceGLES::GetWorldViewMatrix(float outMatrix[16]) const
{
    GLES_CALL(GetFloatv, GL_MODELVIEW_MATRIX, outMatrix);
}

void GfxDeviceGLES::SetNormalizationBackface(int mode, bool backface)
{
    if (mode != m_State.normalization)
    {
        if (mode == kNormalizationDisabled)
        {
            GLES_CALL(Disable, GL_NORMALIZE);
            GLES_CALL(Disable, GL_RESCALE_NORMAL);
        }
        else if (mode == kNormalizationScale)
        {
            GLES_CALL(Disable, GL_NORMALIZE);
            GLES_CALL(Enable, GL_RESCALE_NORMAL);
        }
        else
        {
            GLES_CALL(Enable, GL_NORMALIZE);
            GLES_CALL(Disable, GL_RESCALE_NORMAL);
        }
        m_State.normalization = mode;
    }
    if (backface != m_State.appBackfaceMode)
    {
        m_State.appBackfaceMode = backface;
        ApplyFrontFace();
    }
}

void GfxDeviceGLES::SetLightingState(bool on, bool, int colorMaterial)
{
    const int lighting = on ? 1 : 0;
    if (lighting != m_State.lighting)
    {
        if (on)
            GLES_CALL(Enable, GL_LIGHTING);
        else
            GLES_CALL(Disable, GL_LIGHTING);
        m_State.lighting = lighting;
    }
    if (colorMaterial != m_State.colorMaterial)
    {
        if (colorMaterial != kColorMatDisabled && colorMaterial != kColorMatAmbientAndDiffuse)
            ErrorString("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!");
        if (colorMaterial != kColorMatDisabled)
        {
            GLES_CALL(Enable, GL_COLOR_MATERIAL);
        }
        else
        {
            GLES_CALL(Disable, GL_COLOR_MATERIAL);
            // Colour material overwrote GL's ambient and diffuse.
            for (int i = 0; i < 4; ++i)
                m_State.matAmbient[i] = m_State.matDiffuse[i] = -1.0f;
        }
        m_State.colorMaterial = colorMaterial;
    }
}

void GfxDeviceGLES::SetLight(int light, const GfxLightDesc& desc)
{
    if (light < 0 || light >= kMaxSupportedLightsGLES)
        return;
    LightStateGLES& cache = m_State.lights[light];
    const GLenum glLight = GL_LIGHT0 + light;
    if (cache.enabled != 1)
    {
        GLES_CALL(Enable, glLight);
        cache.enabled = 1;
    }

    if (desc.position[3] != 0.0f)
    {
        GLES_CALL(Lightfv, glLight, GL_POSITION, desc.position);
    }
    else
    {
        // GL wants the direction towards the light.
        const float towardsLight[4] = {-desc.position[0], -desc.position[1], -desc.position[2], 0.0f};
        GLES_CALL(Lightfv, glLight, GL_POSITION, towardsLight);
    }
    if (desc.spotAngle != -1.0f)
        GLES_CALL(Lightfv, glLight, GL_SPOT_DIRECTION, desc.spotDirection);
    GLES_CALL(Lightfv, glLight, GL_DIFFUSE, desc.color);
    GLES_CALL(Lightfv, glLight, GL_SPECULAR, desc.color);
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLES_CALL(Lightfv, glLight, GL_AMBIENT, black);

    if (desc.quadAtten != cache.quadraticAttenuation)
    {
        GLES_CALL(Lightf, glLight, GL_CONSTANT_ATTENUATION, 1.0f);
        GLES_CALL(Lightf, glLight, GL_QUADRATIC_ATTENUATION, desc.quadAtten);
        cache.quadraticAttenuation = desc.quadAtten;
    }
    if (desc.spotAngle != cache.spotAngle)
    {
        if (desc.spotAngle == -1.0f)
        {
            GLES_CALL(Lightf, glLight, GL_SPOT_CUTOFF, 180.0f);
        }
        else
        {
            GLES_CALL(Lightf, glLight, GL_SPOT_CUTOFF, desc.spotAngle * 0.5f);
            GLES_CALL(Lightf, glLight, GL_SPOT_EXPONENT, 18.0f - desc.spotAngle * 0.1f);
        }
        cache.spotAngle = desc.spotAngle;
    }
}

void GfxDeviceGLES::DisableLights(int startLight)
{
    const int lightCount = std::min(gGraphicsCaps.maxLights, kMaxSupportedLightsGLES);
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int light = std::max(startLight, 0); light < lightCount; ++light)
    {
        LightStateGLES& cache = m_State.lights[light];
        if (cache.enabled == 0)
            continue;
        GLES_CALL(Lightfv, GL_LIGHT0 + light, GL_DIFFUSE, black);
        GLES_CALL(Disable, GL_LIGHT0 + light);
        cache.enabled = 0;
    }
}

void GfxDeviceGLES::SetAmbient(const float ambient[4])
{
    if (!FourFloatsDiffer(ambient, m_State.ambient))
        return;
    GLES_CALL(LightModelfv, GL_LIGHT_MODEL_AMBIENT, ambient);
    std::copy(ambient, ambient + 4, m_State.ambient);
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess)
{
    SendOpaqueMaterialColor(GL_AMBIENT, ambient, m_State.matAmbient);
    if (FourFloatsDiffer(diffuse, m_State.matDiffuse))
    {
        std::copy(diffuse, diffuse + 4, m_State.matDiffuse);
        GLES_CALL(Materialfv, GL_FRONT_AND_BACK, GL_DIFFUSE, m_State.matDiffuse);
    }
    SendOpaqueMaterialColor(GL_SPECULAR, specular, m_State.matSpecular);
    SendOpaqueMaterialColor(GL_EMISSION, emissive, m_State.matEmissive);
    if (shininess != m_State.matShininess)
    {
        m_State.matShininess = shininess;
        GLES_CALL(Materialf, GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(shininess, 0.0f, 1.0f) * 128.0f);
    }

    // Colour material overwrites what it tracks, so those colours are sent again next time.
    if (m_State.colorMaterial == kColorMatEmission)
    {
        for (float& component : m_State.matEmissive)
            component = -1.0f;
    }
    else if (m_State.colorMaterial == kColorMatDisabled || m_State.colorMaterial == kColorMatAmbientAndDiffuse)
    {
        for (int i = 0; i < 4; ++i)
            m_State.matAmbient[i] = m_State.matDiffuse[i] = -1.0f;
    }
}

void GfxDeviceGLES::EnableFog(const FogParams& fog)
{
    if (fog.mode != m_FogParams.mode)
    {
        const GLfixed mode = fog.mode == kFogExp ? GL_EXP : fog.mode == kFogExp2 ? GL_EXP2 : GL_LINEAR;
        GLES_CALL(Fogx, GL_FOG_MODE, mode);
        GLES_CALL(Enable, GL_FOG);
        m_FogParams.mode = fog.mode;
    }
    if (fog.start != m_FogParams.start)
    {
        GLES_CALL(Fogf, GL_FOG_START, fog.start);
        m_FogParams.start = fog.start;
    }
    if (fog.end != m_FogParams.end)
    {
        GLES_CALL(Fogf, GL_FOG_END, fog.end);
        m_FogParams.end = fog.end;
    }
    if (fog.density != m_FogParams.density)
    {
        GLES_CALL(Fogf, GL_FOG_DENSITY, fog.density);
        m_FogParams.density = fog.density;
    }
    if (FourFloatsDiffer(fog.color, m_FogParams.color))
    {
        GLES_CALL(Fogfv, GL_FOG_COLOR, fog.color);
        std::copy(fog.color, fog.color + 4, m_FogParams.color);
    }
}

void GfxDeviceGLES::DisableFog()
{
    if (m_FogParams.mode == kFogDisabled)
        return;
    GLES_CALL(Fogf, GL_FOG_DENSITY, 0.0f);
    GLES_CALL(Disable, GL_FOG);
    m_FogParams.mode = kFogDisabled;
    m_FogParams.density = 0.0f;
}

const float* GfxDeviceGLES::GetWorldMatrix() const
{
    return m_State.worldMatrix.GetPtr();
}

const float* GfxDeviceGLES::GetViewMatrix() const
{
    return m_State.viewMatrix.GetPtr();
}

const float* GfxDeviceGLES::GetProjectionMatrix() const
{
    return m_State.projectionMatrix.GetPtr();
}

const float* GfxDeviceGLES::GetProjectionMatrixForwarded() const
{
    return GetProjectionMatrix();
}
