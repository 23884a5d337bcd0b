#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Matrices, lights, material and fog of the ES 2.0 device: kept here and
// turned into uniforms at the next draw.

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    m_World = Matrix4x4f(matrix);
    m_MatrixChanges |= 1;
}

void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    m_View = Matrix4x4f(matrix);
    m_MatrixChanges |= 2;
    SetWorldMatrix(Matrix4x4f::identity.GetPtr());
}

void GfxDeviceGLES20::SetProjectionMatrix(const float matrix[16])
{
    m_Projection = Matrix4x4f(matrix);
    m_ProjectionUploaded = m_Projection;
    m_MatrixChanges |= 4;
}

void GfxDeviceGLES20::UpdateWorldViewMatrix()
{
    if (m_MatrixChanges & (1 | 2))
    {
        m_WorldView = m_View * m_World;
        m_MatrixChanges = (m_MatrixChanges & ~(1 | 2)) | 8;
    }
}

void GfxDeviceGLES20::GetWorldViewMatrix(float outMatrix[16]) const
{
    const_cast<GfxDeviceGLES20*>(this)->UpdateWorldViewMatrix();
    std::memcpy(outMatrix, m_WorldView.GetPtr(), sizeof(float) * 16);
}

void GfxDeviceGLES20::SetLightingState(bool on, bool separateSpecular, int colorMaterial)
{
    m_LightingEnabled = on;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    std::memcpy(m_MatDiffuse, diffuse, sizeof(m_MatDiffuse));
    for (int i = 0; i < 3; ++i)
    {
        m_MatAmbient[i] = ambient[i];
        m_MatSpecular[i] = specular[i];
        m_MatEmission[i] = emissive[i];
    }
    m_MatAmbient[3] = m_MatSpecular[3] = m_MatEmission[3] = 1.0f;
    m_MatShininess = Clamp01(shininess) * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    std::memcpy(m_FFColor, color, sizeof(m_FFColor));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::DisableLights(int startLight)
{
    m_LightCount = std::min(startLight, 4);
    Vector4f* vectors = m_BuiltinParamValues.vectors;
    for (int light = std::max(m_LightCount, 0); light < 4; ++light)
    {
        vectors[kShaderVecLight0Diffuse + light].SetZero();
        vectors[kShaderVecLight0Position + light].Set(0, 0, 1, 0);
    }
}

void GfxDeviceGLES20::SetLight(int light, const GfxLightDesc& desc)
{
    if (light < 0 || light > 3)
        return;
    m_LightKinds[light] = desc.type;
    Vector4f* vectors = m_BuiltinParamValues.vectors;
    vectors[kShaderVecLight0Diffuse + light].Set(desc.color[0], desc.color[1], desc.color[2], desc.color[3]);

    Vector3f position(desc.position[0], desc.position[1], desc.position[2]);
    if (desc.type == kLightDirectional)
    {
        Vector3f direction = m_View.MultiplyVector3(position);
        vectors[kShaderVecLight0Position + light].Set(-direction.x, -direction.y, -direction.z, 0.0f);
    }
    else
    {
        Vector3f eye = m_View.MultiplyPoint3(position);
        vectors[kShaderVecLight0Position + light].Set(eye.x, eye.y, eye.z, 1.0f);
    }

    if (desc.spotAngle > 0.0f)
    {
        Vector3f spot = m_View.MultiplyVector3(Vector3f(desc.spotDirection[0], desc.spotDirection[1],
                                                        desc.spotDirection[2]));
        vectors[kShaderVecLight0SpotDirection + light].Set(-spot.x, -spot.y, -spot.z, 0.0f);
    }
    else
        vectors[kShaderVecLight0SpotDirection + light].Set(0, 0, 1, 0);

    if (desc.type == kLightSpot)
    {
        float angle = desc.spotAngle / 360.0f * 2.0f * 3.14159265358979f;
        float cosHalf = std::cos(angle / 2.0f);
        float difference = std::cos(angle / 4.0f) - cosHalf;
        vectors[kShaderVecLight0Atten + light].Set(cosHalf, difference != 0.0f ? 1.0f / difference : 1.0f,
                                                   desc.quadAtten, 0.0f);
    }
    else
        vectors[kShaderVecLight0Atten + light].Set(-1.0f, 1.0f, desc.quadAtten, 0.0f);
}

void GfxDeviceGLES20::SetAmbient(const float ambient[4])
{
    std::memcpy(m_AmbientLight, ambient, sizeof(m_AmbientLight));
    m_BuiltinParamValues.vectors[kShaderVecLightModelAmbient].Set(ambient[0], ambient[1], ambient[2], ambient[3]);
}

void GfxDeviceGLES20::EnableFog(const FogParams& fog)
{
    m_FogParams = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_FogParams.mode != kFogDisabled)
    {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

const float* GfxDeviceGLES20::GetWorldMatrix() const
{
    return m_World.GetPtr();
}

const float* GfxDeviceGLES20::GetViewMatrix() const
{
    return m_View.GetPtr();
}

const float* GfxDeviceGLES20::GetProjectionMatrix() const
{
    return m_Projection.GetPtr();
}

const float* GfxDeviceGLES20::GetProjectionMatrixForwarded() const
{
    return GetProjectionMatrix();
}
