#pragma once

// The texture environment a texture property holds: the bound texture and
// its dimension, the texture matrix (set directly, built from scale, offset,
// pivot and rotation, or read from a matrix property), the coordinate
// generation mode and what follows from the texture (UV scale, mip bias).
// Drawing turns it into a TexEnvData for one unit.

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

class GfxDevice;
class Texture;
namespace Vantrel { class PropertySheet; }

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "" outside 0..5.
const char* GetTexDimensionName(int dimension);
// Whether a texture stage may sample a texture of that dimension here: 3D and
// cube maps need their capability flags.
bool IsTexEnvDimensionSupported(int dimension);
// Reports a texture of one dimension bound to a property declared for
// another; a property of any dimension takes every texture.
void CheckTexEnvDimensions(int textureDimension, int declaredDimension);

class TexEnv final : public TextureUser
{
public:
    // Dimension 0, declared dimension "any", no texture, own matrix cleared.
    TexEnv();
    // A default environment: dimension and declared dimension both d.
    explicit TexEnv(int dimension);
    // A texture property's default from the shader text: the default
    // texture's name, the matrix property ("" for the own matrix), the
    // texgen mode and the declared dimension.
    TexEnv(const char* defaultTextureName, const char* matrixName, int texGen, int dimension);
    // Everything but the owner and the scale-offset target; linked to the same texture.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    // Binds a texture ID (0: the default texture's) and, when given, the
    // texture object whose UV scale and mip bias apply; an object of another
    // dimension than the declared one is reported and still bound.
    void SetTextureInfo(TextureID textureID, int dimension, Texture* texture, Vector4f* scaleOffsetTarget);
    // Binds a 2D texture object (null unbinds) and gives its texel size and
    // device size as (1/w, 1/h, w, h); builtinVectorIndex other than -1 also
    // writes them into that built-in vector of the device.
    void AssignTexture2D(Texture* texture, Vector4f& outTexelInfo, int builtinVectorIndex);
    // A bare texture ID shown through a scaled copy: no texture object, no
    // mip bias, no scale-offset target.
    void SetTextureWithScale(TextureID textureID, float uvScaleX, float uvScaleY);
    void SetUVScale(float x, float y) override;
    void UpdateFromTexture(float mipBias) override { m_MipBias = mipBias; }
    void SetTexGen(int mode) { m_TexGen = mode; }

    void ClearMatrix();
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetPivot(float x, float y);
    void SetRotation(float degrees);
    // 0..6: scale x, scale y, offset x, offset y, pivot x, pivot y, rotation.
    void SetMatrixComponent(int index, float value);
    void SetMatrix(const Matrix4x4f& matrix);
    void SetMatrixName(FastPropertyName name) { m_MatrixName = name; }

    // The matrix to draw with and whether it is the identity.
    void GetMatrix(const Vantrel::PropertySheet* sheet, Matrix4x4f& outMatrix, bool& outIdentity) const;
    void PrepareData(FastPropertyName name, const Vantrel::PropertySheet* sheet, TexEnvData& outData) const;

    TextureID GetTextureID() const { return m_TextureID; }
    TextureID GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    int GetDimension() const { return m_Dimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    void SetDeclaredDimension(int dimension) { m_DeclaredDimension = dimension; }
    int GetTexGen() const { return m_TexGen; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    float GetOffsetX() const { return m_OffsetX; }
    float GetOffsetY() const { return m_OffsetY; }
    float GetPivotX() const { return m_PivotX; }
    float GetPivotY() const { return m_PivotY; }
    float GetMipBias() const { return m_MipBias; }
    bool IsIdentity() const { return m_Identity; }
    const Matrix4x4f& GetOwnMatrix() const { return m_Matrix; }
    FastPropertyName GetDefaultTextureName() const { return m_DefaultTextureName; }
    void SetDefaultTextureName(FastPropertyName name) { m_DefaultTextureName = name; }
    bool IsLinkedToTexture() const { return m_UserNode.IsInList(); }

    Vantrel::PropertySheet* GetOwner() const { return m_Owner; }
    void SetOwner(Vantrel::PropertySheet* owner) { m_Owner = owner; }
    Vector4f* GetScaleOffsetTarget() const { return m_ScaleOffsetTarget; }
    void SetScaleOffsetTarget(Vector4f* target) { m_ScaleOffsetTarget = target; }

private:
    void RecomputeMatrix();
    // Stores (x, y), or exactly the neutral pair when both lie that close to it.
    void StoreMatrixPair(float x, float y, float neutral, float& outX, float& outY);
    void WriteScaleOffsetTarget();
    TextureID ResolveDefaultTextureID() const;

    int m_Dimension = kTexDimNone;
    int m_DeclaredDimension = kTexDimAny;
    TextureID m_TextureID = 0;
    TextureID m_EffectiveTextureID = 0;
    ListNode<TextureUser> m_UserNode;
    Vantrel::PropertySheet* m_Owner = nullptr;
    Vector4f* m_ScaleOffsetTarget = nullptr;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    FastPropertyName m_MatrixName;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    float m_PivotX = 0.0f;
    float m_PivotY = 0.0f;
    float m_Rotation = 0.0f;
    bool m_Identity = true;
    int m_TexGen = kTexGenDisabled;
    FastPropertyName m_DefaultTextureName;
};

// Binds the record to a unit of the device: texture, then (units 0..7) the
// texture transform, then the mip bias.
void ApplyTexEnvData(GfxDevice& device, int unit, const TexEnvData& data);
