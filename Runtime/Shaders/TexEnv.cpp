#include "Runtime/Shaders/TexEnv.h"

#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextureIDs.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr float kIdentityTolerance = 0.000001f;
}

const char* GetTexDimensionName(int dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= kTexDimNone && dimension <= kTexDimAny ? kNames[dimension] : "";
}

bool IsTexEnvDimensionSupported(int dimension)
{
    if (dimension == kTexDim3D)
        return gGraphicsCaps.has3DTextures;
    if (dimension == kTexDimCUBE)
        return gGraphicsCaps.hasCubeMaps;
    return true;
}

void CheckTexEnvDimensions(int textureDimension, int declaredDimension)
{
    if (declaredDimension == kTexDimAny || declaredDimension == textureDimension)
        return;
    ReportMessageString(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                                     GetTexDimensionName(textureDimension), GetTexDimensionName(declaredDimension)),
                        0, "External/vantrel/Library/texenv", 221, kLogFlagError);
}

TexEnv::TexEnv() : m_UserNode(this)
{
    ClearMatrix();
}

TexEnv::TexEnv(int dimension) : m_Dimension(dimension), m_DeclaredDimension(dimension), m_UserNode(this)
{
    ClearMatrix();
}

TexEnv::TexEnv(const char* defaultTextureName, const char* matrixName, int texGen, int dimension)
    : m_Dimension(dimension), m_DeclaredDimension(dimension), m_UserNode(this), m_TexGen(texGen)
{
    ClearMatrix();
    if (defaultTextureName != nullptr && *defaultTextureName != '\0')
        m_DefaultTextureName.Init(defaultTextureName);
    if (matrixName != nullptr && *matrixName != '\0')
    {
        m_MatrixName.Init(matrixName);
        m_Identity = false;
    }
}

TexEnv::TexEnv(const TexEnv& other)
    : TextureUser(other),
      m_Dimension(other.m_Dimension),
      m_DeclaredDimension(other.m_DeclaredDimension),
      m_TextureID(other.m_TextureID),
      m_EffectiveTextureID(other.m_EffectiveTextureID),
      m_UserNode(this),
      m_UVScaleX(other.m_UVScaleX),
      m_UVScaleY(other.m_UVScaleY),
      m_MipBias(other.m_MipBias),
      m_Matrix(other.m_Matrix),
      m_MatrixName(other.m_MatrixName),
      m_ScaleX(other.m_ScaleX),
      m_ScaleY(other.m_ScaleY),
      m_OffsetX(other.m_OffsetX),
      m_OffsetY(other.m_OffsetY),
      m_PivotX(other.m_PivotX),
      m_PivotY(other.m_PivotY),
      m_Rotation(other.m_Rotation),
      m_Identity(other.m_Identity),
      m_TexGen(other.m_TexGen),
      m_DefaultTextureName(other.m_DefaultTextureName)
{
    if (other.m_UserNode.IsInList())
        m_UserNode.InsertBefore(const_cast<ListNode<TextureUser>&>(other.m_UserNode));
}

TexEnv::~TexEnv()
{
    m_UserNode.Unlink();
}

TextureID TexEnv::ResolveDefaultTextureID() const
{
    if (m_DefaultTextureName.index == -1)
        return 0;
    const unsigned id = static_cast<unsigned>(m_DefaultTextureName.index);
    if ((id & kBuiltinPropertyTagMask) == kBuiltinPropertyTextureTag)
        return IsGfxDevice() && (id & ~kBuiltinPropertyTagMask) < kShaderTexEnvCount
                   ? GetGfxDevice().GetBuiltinParamValues().texEnvs[id & ~kBuiltinPropertyTagMask].textureID
                   : 0;
    if (const TexEnv* global = Vantrel::GetGlobalProperties().GetTexEnv(m_DefaultTextureName))
        return global != this ? global->GetEffectiveTextureID() : 0;
    return 0;
}

void TexEnv::SetTextureInfo(TextureID textureID, int dimension, Texture* texture, Vector4f* scaleOffsetTarget)
{
    m_TextureID = textureID;
    m_ScaleOffsetTarget = scaleOffsetTarget;
    m_EffectiveTextureID = textureID != 0 ? textureID : ResolveDefaultTextureID();
    m_Dimension = dimension;
    m_UVScaleX = 1.0f;
    m_UVScaleY = 1.0f;
    m_MipBias = 0.0f;
    m_UserNode.Unlink();
    if (texture == nullptr)
        return;
    m_UVScaleX = texture->GetUVScaleX();
    m_UVScaleY = texture->GetUVScaleY();
    m_MipBias = texture->GetMipMapBias();
    texture->GetTexEnvUsers().push_back(m_UserNode);
    CheckTexEnvDimensions(texture->GetDimension(), m_DeclaredDimension);
}

void TexEnv::AssignTexture2D(Texture* texture, Vector4f& outTexelInfo, int builtinVectorIndex)
{
    if (texture == nullptr)
    {
        SetTextureInfo(0, kTexDim2D, nullptr, m_ScaleOffsetTarget);
        outTexelInfo.Set(1.0f, 1.0f, 1.0f, 1.0f);
    }
    else
    {
        SetTextureInfo(texture->GetTextureID(), texture->GetDimension(), texture, m_ScaleOffsetTarget);
        outTexelInfo.Set(texture->GetTexelSizeX(), texture->GetTexelSizeY(), static_cast<float>(texture->GetGLWidth()),
                         static_cast<float>(texture->GetGLHeight()));
    }
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kShaderVecCount && IsGfxDevice())
        GetGfxDevice().GetBuiltinParamValues().vectors[builtinVectorIndex] = outTexelInfo;
}

void TexEnv::SetTextureWithScale(TextureID textureID, float uvScaleX, float uvScaleY)
{
    SetTextureInfo(textureID, m_Dimension, nullptr, nullptr);
    m_UVScaleX = uvScaleX;
    m_UVScaleY = uvScaleY;
}

void TexEnv::WriteScaleOffsetTarget()
{
    if (m_ScaleOffsetTarget != nullptr)
        m_ScaleOffsetTarget->Set(m_UVScaleX * m_ScaleX, m_UVScaleY * m_ScaleY, m_OffsetX, m_OffsetY);
}

void TexEnv::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    WriteScaleOffsetTarget();
}

void TexEnv::ClearMatrix()
{
    m_Matrix.SetIdentity();
    m_MatrixName = FastPropertyName();
    m_Identity = true;
    m_ScaleX = m_ScaleY = 1.0f;
    m_OffsetX = m_OffsetY = 0.0f;
    m_PivotX = m_PivotY = 0.0f;
    m_Rotation = 0.0f;
}

void TexEnv::RecomputeMatrix()
{
    float c = 1.0f;
    float n = 0.0f;
    if (m_Rotation != 0.0f)
    {
        const float radians = m_Rotation / 360.0f * 2.0f * 3.1415927f;
        c = std::cos(radians);
        n = std::sin(radians);
    }
    const float sx = m_ScaleX, sy = m_ScaleY;
    m_Matrix.SetZero();
    m_Matrix[0] = c * sx;
    m_Matrix[1] = -n * sx;
    m_Matrix[4] = n * sy;
    m_Matrix[5] = c * sy;
    m_Matrix[10] = 1.0f;
    m_Matrix[12] = m_PivotX + m_OffsetX - (c * sx * m_PivotX + n * sy * m_PivotY);
    m_Matrix[13] = m_PivotY + m_OffsetY - (-n * sx * m_PivotX + c * sy * m_PivotY);
    m_Matrix[15] = 1.0f;
}

void TexEnv::StoreMatrixPair(float x, float y, float neutral, float& outX, float& outY)
{
    if (std::fabs(x - neutral) <= kIdentityTolerance && std::fabs(y - neutral) <= kIdentityTolerance)
        outX = outY = neutral;
    else
    {
        outX = x;
        outY = y;
        m_Identity = false;
    }
    RecomputeMatrix();
}

void TexEnv::SetScale(float x, float y)
{
    StoreMatrixPair(x, y, 1.0f, m_ScaleX, m_ScaleY);
}

void TexEnv::SetOffset(float x, float y)
{
    StoreMatrixPair(x, y, 0.0f, m_OffsetX, m_OffsetY);
}

void TexEnv::SetPivot(float x, float y)
{
    m_PivotX = x;
    m_PivotY = y;
    RecomputeMatrix();
}

void TexEnv::SetRotation(float degrees)
{
    m_Rotation = degrees;
    if (std::fabs(degrees) >= kIdentityTolerance)
        m_Identity = false;
    RecomputeMatrix();
}

void TexEnv::SetMatrixComponent(int index, float value)
{
    float* const parts[] = {&m_ScaleX, &m_ScaleY, &m_OffsetX, &m_OffsetY, &m_PivotX, &m_PivotY, &m_Rotation};
    if (index < 0 || index > 6)
        return;
    *parts[index] = value;
    m_Identity = false;
    if (m_Rotation == 0.0f)
    {
        m_Matrix[0] = m_ScaleX;
        m_Matrix[5] = m_ScaleY;
        m_Matrix[12] = m_OffsetX;
        m_Matrix[13] = m_OffsetY;
    }
    else
        RecomputeMatrix();
}

void TexEnv::SetMatrix(const Matrix4x4f& matrix)
{
    m_Matrix = matrix;
    m_MatrixName = FastPropertyName();
    m_Identity = false;
}

void TexEnv::GetMatrix(const Vantrel::PropertySheet* sheet, Matrix4x4f& outMatrix, bool& outIdentity) const
{
    if (m_MatrixName.index != -1)
    {
        outMatrix = Vantrel::PropertySheet::LookupMatrix(sheet, m_MatrixName);
        outIdentity = false;
    }
    else
    {
        outMatrix = m_Matrix;
        outIdentity = m_Identity;
    }
    if (m_UVScaleX != 1.0f || m_UVScaleY != 1.0f)
    {
        for (int column = 0; column < 4; ++column)
        {
            outMatrix[column * 4] *= m_UVScaleX;
            outMatrix[column * 4 + 1] *= m_UVScaleY;
        }
        outIdentity = false;
    }
}

void TexEnv::PrepareData(FastPropertyName name, const Vantrel::PropertySheet* sheet, TexEnvData& outData) const
{
    outData = TexEnvData();
    outData.textureID = m_EffectiveTextureID;
    outData.dimension = m_Dimension;
    // Nothing bound: the unit draws the built-in grey texture of the declared
    // dimension, as a 2D unit when the property takes any dimension.
    if (m_EffectiveTextureID == 0)
    {
        outData.textureID = GetBuiltinTextureIDByIndex(m_DeclaredDimension);
        if (m_Dimension == kTexDimNone || m_Dimension == kTexDimAny)
            outData.dimension = kTexDim2D;
    }
    outData.name = name;
    outData.mipBias = m_MipBias;
    outData.texGen = m_TexGen;
    GetMatrix(sheet, outData.matrix, outData.identityMatrix);
}

void ApplyTexEnvData(GfxDevice& device, int unit, const TexEnvData& data)
{
    device.SetTexture(unit, data.textureID, data.dimension);
    if (unit < 8)
        device.SetTextureTransform(unit, data.dimension, data.texGen, data.identityMatrix, data.matrix.GetPtr());
    device.SetTextureBias(unit, data.mipBias);
}
