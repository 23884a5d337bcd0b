#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
class TextureCombinersGLES : public TextureCombiners
{
public:
    TextureCombinersGLES(int count, const TextureCombinerDesc* stages) : m_Count(count), m_Stages(stages) {}
    int m_Count;
    const TextureCombinerDesc* m_Stages;  // owned by the pass
};

constexpr GLint kCombinerSources[4] = {GL_PREVIOUS, GL_TEXTURE, GL_CONSTANT, GL_PRIMARY_COLOR};
constexpr GLint kCombinerOperands[4] = {GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA};
constexpr GLint kCombinerOperations[8] = {GL_REPLACE, GL_MODULATE,    GL_ADD,      GL_ADD_SIGNED,
                                          GL_SUBTRACT, GL_INTERPOLATE, GL_DOT3_RGB, GL_DOT3_RGBA};

constexpr uint32_t kThreeSourceFlag = 0x80;
constexpr uint32_t kOperandAlphaBit = 1;

// The fields of a combiner word (same layout for the RGB and the alpha word).
struct CombinerWord
{
    uint32_t source0, operand0, source1, operand1, operation, scale;
    bool threeSource;
    uint32_t source2, operand2, function;

    explicit CombinerWord(uint32_t word)
    {
        source1 = word & 3;
        operand1 = (word >> 2) & 0x3F;
        operation = (word >> 8) & 0xFF;
        source0 = (word >> 16) & 3;
        operand0 = (word >> 18) & 0x3F;
        scale = (word >> 24) & 0xFF;
        threeSource = (operation & kThreeSourceFlag) != 0;
        source2 = operation & 3;
        operand2 = (operation >> 2) & 7;
        function = (operation >> 5) & 3;
    }
};

struct CombinerNames
{
    GLenum combine, source0, operand0, source1, operand1, source2, operand2, scale;
};
constexpr CombinerNames kRGBNames = {GL_COMBINE_RGB,  GL_SRC0_RGB,  GL_OPERAND0_RGB, GL_SRC1_RGB,
                                     GL_OPERAND1_RGB, GL_SRC2_RGB,  GL_OPERAND2_RGB, GL_RGB_SCALE};
constexpr CombinerNames kAlphaNames = {GL_COMBINE_ALPHA,  GL_SRC0_ALPHA, GL_OPERAND0_ALPHA, GL_SRC1_ALPHA,
                                       GL_OPERAND1_ALPHA, GL_SRC2_ALPHA, GL_OPERAND2_ALPHA, GL_ALPHA_SCALE};

// forcedBits: operand bits forced on for operands 0 and 1 (the alpha word
// uses alpha everywhere); operand 2 always uses alpha (interpolation factor).
void SendCombinerWord(const CombinerNames& names, const CombinerWord& word, uint32_t forcedBits)
{
    const GLint operation = word.threeSource ? GL_INTERPOLATE : kCombinerOperations[word.operation & 7];
    GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.combine, operation);
    GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.source0, kCombinerSources[word.source0]);
    GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.operand0, kCombinerOperands[(word.operand0 | forcedBits) & 3]);
    GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.source1, kCombinerSources[word.source1]);
    GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.operand1, kCombinerOperands[(word.operand1 | forcedBits) & 3]);
    if (word.threeSource)
    {
        GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.source2, kCombinerSources[word.source2]);
        GLES_CALL(TexEnvi, GL_TEXTURE_ENV, names.operand2,
                  kCombinerOperands[(word.operand2 | kOperandAlphaBit) & 3]);
    }
    GLES_CALL(TexEnvf, GL_TEXTURE_ENV, names.scale, static_cast<float>(word.scale));
}

int TextureUnitCount()
{
    return std::min(gGraphicsCaps.maxTexUnits, kMaxSupportedTextureUnitsGLES);
}
}


void GfxDeviceGLES::ActivateTextureUnit(int unit)
{
    if (unit == m_State.activeTextureUnit)
        return;
    GLES_CALL(ActiveTexture, GL_TEXTURE0 + unit);
    m_State.activeTextureUnit = unit;
}

void GfxDeviceGLES::UpdateTexGenMasks(int unit)
{
    const TextureUnitStateGLES& state = m_State.textures[unit];
    const uint32_t bit = 1u << unit;
    m_State.positionTexGen = (m_State.positionTexGen & ~bit) | (state.textureEnabled && state.usesPositions ? bit : 0);
    m_State.normalTexGen = (m_State.normalTexGen & ~bit) | (state.textureEnabled && state.usesNormals ? bit : 0);
}

void GfxDeviceGLES::DisableTextureUnit(int unit)
{
    ActivateTextureUnit(unit);
    GLES_CALL(Disable, GL_TEXTURE_2D);
    m_State.textures[unit].textureEnabled = false;
    m_State.positionTexGen &= ~(1u << unit);
    m_State.normalTexGen &= ~(1u << unit);
}

void GfxDeviceGLES::SetTexture(int unit, TextureID texture, int)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
        return;
    ActivateTextureUnit(unit);
    TextureUnitStateGLES& state = m_State.textures[unit];
    if (state.textureEnabled && state.textureID == texture)
        return;
    GLES_CALL(Enable, GL_TEXTURE_2D);
    GLES_CALL(BindTexture, GL_TEXTURE_2D, static_cast<GLuint>(texture));
    state.textureEnabled = true;
    state.textureID = texture;
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplerParams& params)
{
    SetTexture(0, texture, dimension);
    if (gGraphicsCaps.hasAnisoFilter)
        GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                  std::min(params.anisotropy, gGraphicsCaps.maxAnisoLevel));
    const GLint wrap = params.wrap == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

    GLint magFilter = GL_LINEAR;
    GLint minFilter = GL_LINEAR;
    if (filter == kTexFilterTrilinear && !params.hasMipMaps)
    {
        magFilter = minFilter = GL_LINEAR;
    }
    else
    {
        magFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
        if (params.hasMipMaps)
        {
            static constexpr GLint kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                                     GL_LINEAR_MIPMAP_LINEAR};
            minFilter = kMipFilters[std::clamp(filter, 0, 2)];
        }
        else
        {
            minFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
        }
    }
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

void GfxDeviceGLES::SetTextureBias(int unit, float bias)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    if (bias == state.bias)
        return;
    // On the active unit: callers bind the unit first.
    if (gGraphicsCaps.hasMipLevelBias)
        GLES_CALL(TexEnvf, GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, bias);
    state.bias = bias;
}

void GfxDeviceGLES::SetTextureTransform(int unit, int, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_State.textures[unit];
    state.texGen = texGen;
    if (identity)
        state.textureMatrix.SetIdentity();
    else
        state.textureMatrix = Matrix4x4f(matrix);
    state.matrixIsIdentity = identity;
    state.usesPositions = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.usesNormals = texGen == kTexGenSphereMap;
    UpdateTexGenMasks(unit);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    const GLuint name = static_cast<GLuint>(texture);
    GLES_CALL(DeleteTextures, 1, &name);
    const int unitCount = TextureUnitCount();
    for (int unit = 0; unit < unitCount; ++unit)
    {
        if (m_State.textures[unit].textureID == texture)
        {
            m_State.textures[unit].Reset();
            UpdateTexGenMasks(unit);
        }
    }
}

bool GfxDeviceGLES::UnitUsesPositionTexGen(int unit) const
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
        return false;
    const TextureUnitStateGLES& state = m_State.textures[unit];
    return state.textureEnabled && state.usesPositions;
}

bool GfxDeviceGLES::UnitUsesNormalTexGen(int unit) const
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
        return false;
    const TextureUnitStateGLES& state = m_State.textures[unit];
    return state.textureEnabled && state.usesNormals;
}

void GfxDeviceGLES::BeforeDrawCall(bool)
{
    bool textureMatrixMode = false;
    auto loadTextureMatrix = [&](const float* matrix) {
        if (!textureMatrixMode)
        {
            GLES_CALL(MatrixMode, GL_TEXTURE);
            textureMatrixMode = true;
        }
        if (matrix == nullptr)
            GLES_CALL(LoadIdentity);
        else
            GLES_CALL(LoadMatrixf, matrix);
    };

    const int unitCount = TextureUnitCount();
    for (int unit = 0; unit < unitCount; ++unit)
    {
        TextureUnitStateGLES& state = m_State.textures[unit];
        if (!state.textureEnabled)
            continue;
        switch (state.texGen)
        {
        case kTexGenSphereMap:
        {
            ActivateTextureUnit(unit);
            // Normals come in as coordinates: to eye space, then [-1, 1] to [0, 1].
            Matrix4x4f eyeRotation = m_State.viewMatrix * m_State.worldMatrix;
            eyeRotation.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
            const float columnLength =
                std::sqrt(eyeRotation[0] * eyeRotation[0] + eyeRotation[1] * eyeRotation[1] + eyeRotation[2] * eyeRotation[2]);
            const float scale = columnLength > 0.0f ? 0.5f / columnLength : 0.5f;
            Matrix4x4f bias;
            bias.SetScale(Vector3f(scale, scale, 0.0f));
            bias.SetPosition(Vector3f(0.5f, 0.5f, 0.0f));
            const Matrix4x4f matrix = state.textureMatrix * bias * eyeRotation;
            loadTextureMatrix(matrix.GetPtr());
            state.identityLoaded = false;
            break;
        }
        case kTexGenEyeLinear:
        {
            ActivateTextureUnit(unit);
            const Matrix4x4f matrix = state.textureMatrix * (m_State.viewMatrix * m_State.worldMatrix);
            loadTextureMatrix(matrix.GetPtr());
            state.identityLoaded = false;
            break;
        }
        case kTexGenCubeReflect:
        case kTexGenCubeNormal:
            ActivateTextureUnit(unit);
            loadTextureMatrix(nullptr);
            ErrorString("TexGen cube modes are not supported by OpenGLES!");
            state.identityLoaded = false;
            break;
        default:
            if (state.matrixIsIdentity && state.identityLoaded)
                break;
            ActivateTextureUnit(unit);
            loadTextureMatrix(state.matrixIsIdentity ? nullptr : state.textureMatrix.GetPtr());
            state.identityLoaded = state.matrixIsIdentity;
            break;
        }
    }
    if (textureMatrixMode)
        GLES_CALL(MatrixMode, GL_MODELVIEW);
}

TextureCombinersHandle GfxDeviceGLES::CreateTextureCombiners(int count, const TextureCombinerDesc* stages,
                                                             const Vantrel::PropertySheet* properties)
{
    if (count > gGraphicsCaps.maxTexUnits)
        return nullptr;
    for (int i = 0; i < count; ++i)
    {
        const CombinerWord rgb(stages[i].combColor);
        if (rgb.threeSource && rgb.function != 0)
            return nullptr;
        const int dimension =
            Vantrel::PropertySheet::PrepareStageTexEnvData(properties, stages[i].textureName, stages[i].matrixName)
                .dimension;
        if ((dimension == kTexDim3D && !gGraphicsCaps.has3DTextures) ||
            (dimension == kTexDimCUBE && !gGraphicsCaps.hasCubeMaps))
            return nullptr;
    }
    return new TextureCombinersGLES(count, stages);
}

void GfxDeviceGLES::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    delete combiners;
    combiners = nullptr;
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties)
{
    const TextureCombinersGLES* object = static_cast<const TextureCombinersGLES*>(combiners);
    const bool cached =
        GetGlobalCombinerFlag() && combiners == m_State.lastCombiners && properties == m_State.lastProperties;
    if (!cached && object != nullptr)
    {
        m_State.lastCombiners = combiners;
        m_State.lastProperties = properties;
        const int unitCount = TextureUnitCount();
        for (int unit = 0; unit < unitCount; ++unit)
        {
            if (unit >= object->m_Count)
            {
                for (int rest = unit; rest < unitCount; ++rest)
                    if (m_State.textures[rest].textureEnabled)
                        DisableTextureUnit(rest);
                break;
            }
            const TextureCombinerDesc& stage = object->m_Stages[unit];
            ApplyTexEnvData(*this, unit, Vantrel::PropertySheet::PrepareStageTexEnvData(properties, stage.textureName,
                                                                                  stage.matrixName));
            if (stage.hasConstantColor)
            {
                float color[4] = {stage.constantColor[0], stage.constantColor[1], stage.constantColor[2],
                                  stage.constantColor[3]};
                if (stage.constantColorName.index != -1)
                {
                    const Vector4f value = Vantrel::PropertySheet::LookupVector(properties, stage.constantColorName);
                    for (int i = 0; i < 4; ++i)
                        color[i] = value[i];
                }
                GLES_CALL(TexEnvfv, GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
            }
            ApplyCombinerWords(m_State.textures[unit], stage.combColor, stage.combAlpha);
        }
    }
    if (m_State.activeTextureUnit != 0)
    {
        GLES_CALL(ActiveTexture, GL_TEXTURE0);
        m_State.activeTextureUnit = 0;
    }
}

void GfxDeviceGLES::ApplyCombinerWords(TextureUnitStateGLES& unit, uint32_t rgbWord, uint32_t alphaWord)
{
    const CombinerWord rgb(rgbWord);
    // A dot product keeps the unit's earlier alpha set-up.
    const uint32_t operation = rgb.operation & 7;
    const bool alphaOnlyCached = !rgb.threeSource && (operation == 6 || operation == 7);
    if (rgbWord != unit.rgbCombiner)
    {
        GLES_CALL(TexEnvi, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        SendCombinerWord(kRGBNames, rgb, 0);
        unit.rgbCombiner = rgbWord;
    }
    if (alphaWord != unit.alphaCombiner)
    {
        if (!alphaOnlyCached)
            SendCombinerWord(kAlphaNames, CombinerWord(alphaWord), kOperandAlphaBit);
        unit.alphaCombiner = alphaWord;
    }
}

void GfxDeviceGLES::InvalidateCombinerCache()
{
    m_State.lastCombiners = nullptr;
    m_State.lastProperties = nullptr;
}

void GfxDeviceGLES::SetMaterialProperties(const MaterialPropertyBlock&)
{
}

bool GfxDeviceGLES::AnyUnitUsesPositionTexGen() const
{
    return m_State.positionTexGen != 0;
}

bool GfxDeviceGLES::AnyUnitUsesNormalTexGen() const
{
    return m_State.normalTexGen != 0;
}
