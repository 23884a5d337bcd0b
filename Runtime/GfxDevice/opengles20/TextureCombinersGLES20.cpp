#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

// Texture combiners of the ES 2.0 device: the stages are read from the
// pass's own array and become the generated program's texture stages.

namespace
{
class TextureCombinersGLES20 : public TextureCombiners
{
public:
    TextureCombinersGLES20(int count, const TextureCombinerDesc* stages) : m_Count(count), m_Stages(stages) {}
    int m_Count;
    const TextureCombinerDesc* m_Stages;
};
}

TextureCombinersHandle GfxDeviceGLES20::CreateTextureCombiners(int count, const TextureCombinerDesc* stages,
                                                               const Vantrel::PropertySheet*)
{
    if (count + 3 >= gGraphicsCaps.maxVertexAttribs)
        return nullptr;
    return new TextureCombinersGLES20(count, stages);
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    delete combiners;
    combiners = nullptr;
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle combiners, const Vantrel::PropertySheet* properties)
{
    const TextureCombinersGLES20* stages = static_cast<const TextureCombinersGLES20*>(combiners);
    int count = stages != nullptr ? std::min(stages->m_Count, gGraphicsCaps.maxTexUnits) : 0;
    count = std::min(count, static_cast<int>(kFixedFunctionMaxUnitsGLES20));
    for (int unit = 0; unit < count; ++unit)
    {
        const TextureCombinerDesc& stage = stages->m_Stages[unit];
        ApplyTexEnvData(*this, unit,
                        Vantrel::PropertySheet::PrepareStageTexEnvData(properties, stage.textureName, stage.matrixName));
        TextureUnitStateGLES20& state = m_Units[unit];
        std::memcpy(state.color, stage.constantColor, sizeof(state.color));
        if (stage.constantColorName.index != -1)
        {
            const Vector4f value = Vantrel::PropertySheet::LookupVector(properties, stage.constantColorName);
            for (int i = 0; i < 4; ++i)
                state.color[i] = value[i];
        }
        state.colorCombiner = static_cast<int>(stage.combColor);
        state.alphaCombiner = static_cast<int>(stage.combAlpha);
    }
    m_TextureUnitsInUse = count;
    m_UserProgram = nullptr;
    const int keep = (1 << count) - 1;
    m_PositionTexGenMask &= keep;
    m_NormalTexGenMask &= keep;
    if (count > 0 && m_ActiveTextureUnit != 0)
    {
        GLES20_CALL(ActiveTexture, GL_TEXTURE0);
        m_ActiveTextureUnit = 0;
    }
}
