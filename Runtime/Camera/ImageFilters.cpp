#include "Runtime/Camera/ImageFilters.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The stage in progress: where the chain starts and ends, and whether an
// effect's callback is running.
RenderTexture* s_ChainSource = nullptr;
RenderTexture* s_ChainDestination = nullptr;
bool s_InsideEffect = false;

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

int ComponentRank(const Zorvo::Component& effect)
{
    const Zorvo::GameObject* owner = effect.GetGameObjectPtr();
    return owner != nullptr ? owner->GetComponentIndex(&effect) : -1;
}

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

void ReleaseToPool(RenderTexture* texture)
{
    RenderBufferManager* pool = GetRenderBufferManager();
    if (texture != nullptr && pool != nullptr)
        pool->ReleaseTempBuffer(texture);
}

Zorvo::Material* GetBlitCopyMaterial()
{
    static PPtr<Zorvo::Material> s_Material;
    return Zorvo::Material::GetOrCreateForBuiltinShader(s_Material, "Internal-BlitCopy.shader");
}

// Binds the source as "_MainTex" when the material has it; true when the
// source is flipped (negative texel height).
bool BindSource(Zorvo::Material& material, Texture* source)
{
    if (source == nullptr)
        return false;
    if (material.HasProperty(MainTexName()))
        material.SetTexture(MainTexName(), source);
    return source->GetTexelSizeY() < 0.0f;
}

void QuadCorner(float x, float y, float u, float v)
{
    GfxDevice& device = GetGfxDevice();
    device.ImmediateTexCoordAll(u, v, 0.0f);
    device.ImmediateVertex(x, y, 0.1f);
}
} // namespace

void ImageFilters::ReleaseTemporaries()
{
    ReleaseToPool(m_FirstTemporary);
    ReleaseToPool(m_SecondTemporary);
    m_FirstTemporary = nullptr;
    m_SecondTemporary = nullptr;
}

void ImageFilters::AddImageFilter(const ImageFilterEntry& entry)
{
    EntryList& list = entry.opaqueStage ? m_OpaqueStage : m_FinalStage;
    const int rank = ComponentRank(*entry.effect);
    size_t position = list.size();
    while (position > 0 && ComponentRank(*list[position - 1].effect) > rank)
        --position;
    list.insert(list.begin() + position, entry);
}

void ImageFilters::RemoveImageFilter(const Zorvo::Component& effect, ImageFilterCallback callback)
{
    for (EntryList* list : {&m_OpaqueStage, &m_FinalStage})
    {
        auto same = [&](const ImageFilterEntry& entry) {
            return entry.effect == &effect && entry.callback == callback;
        };
        list->erase(std::remove_if(list->begin(), list->end(), same), list->end());
    }
}

RenderTexture* ImageFilters::GetTemporary(bool depth, bool hdr, bool linear)
{
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    const int readWrite = linear && !hdr ? kRTReadWriteSRGB : kRTReadWriteLinear;
    RenderTexture* texture = GetRenderBufferManager()->GetTempBuffer(
        -1, -1, depth ? kDepthFormat24 : kDepthFormatNone, format, false, false, readWrite);
    if (texture != nullptr)
        texture->CorrectVerticalTexelSize(true);
    return texture;
}

void ImageFilters::Prepare(bool force, bool hdr)
{
    if (!HasAny() && !force)
        return;
    if (!RenderTexture::IsEnabled())
    {
        static bool reported = false;
        if (!reported)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        reported = true;
        return;
    }
    const bool linear = IsLinear();
    m_FirstTemporary = GetTemporary(true, hdr, linear);
    bool secondHDR = hdr;
    for (const ImageFilterEntry& entry : m_OpaqueStage)
        if (entry.transformsToLDR)
            secondHDR = false;
    m_SecondTemporary = GetTemporary(false, secondHDR, linear);
}

void ImageFilters::ReleaseStageTexture(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (texture == m_FirstTemporary)
        m_FirstTemporary = nullptr;
    if (texture == m_SecondTemporary)
        m_SecondTemporary = nullptr;
    m_StageTextures.erase(std::remove(m_StageTextures.begin(), m_StageTextures.end(), texture), m_StageTextures.end());
    ReleaseToPool(texture);
}

void ImageFilters::DoRender(RenderTexture* destination, bool intermediate, bool opaqueStage, bool direct, bool hdr)
{
    if (!RenderTexture::IsEnabled())
        return;
    m_CurrentTarget = RenderTexture::GetActive();

    const EntryList& list = opaqueStage ? m_OpaqueStage : m_FinalStage;
    RenderTexture* source;
    RenderTexture* target;
    if (opaqueStage)
    {
        source = m_FirstTemporary;
        if (!m_FinalStage.empty() && !direct)
            target = m_SecondTemporary;
        else
            target = intermediate ? m_SecondTemporary : destination;
    }
    else
    {
        target = destination;
        const bool fromFirst =
            m_OpaqueStage.empty() || (m_FinalStage.empty() && !intermediate) || (direct && !intermediate);
        source = fromFirst ? m_FirstTemporary : m_SecondTemporary;
    }
    s_ChainSource = source;
    s_ChainDestination = target;

    const bool linear = IsLinear();
    bool stateHDR = hdr;
    RenderTexture* spare = nullptr;
    m_StageTextures.resize_uninitialized(0);
    for (size_t k = 0; k < list.size(); ++k)
    {
        const ImageFilterEntry& entry = list[k];
        RenderTexture* output = target;
        if (k + 1 < list.size())
        {
            if (entry.transformsToLDR && stateHDR)
            {
                RenderTexture* ldr = GetTemporary(false, false, linear);
                if (spare != nullptr && spare == m_FirstTemporary)
                    m_FirstTemporary = ldr;
                else if (spare != nullptr && spare == m_SecondTemporary)
                    m_SecondTemporary = ldr;
                ReleaseStageTexture(spare);
                m_StageTextures.push_back(ldr);
                spare = ldr;
                stateHDR = false;
            }
            else if (spare == nullptr)
            {
                spare = GetTemporary(false, stateHDR, linear);
                m_StageTextures.push_back(spare);
            }
            output = spare;
        }

        s_InsideEffect = true;
        entry.callback(*entry.effect, source, output);
        s_InsideEffect = false;

        RenderTexture* oldSource = source;
        if (entry.transformsToLDR && hdr && !stateHDR)
        {
            ReleaseStageTexture(source);
            oldSource = nullptr;
        }
        else if (source != nullptr)
            source->CorrectVerticalTexelSize(true);
        source = output;
        spare = oldSource;
    }

    bool blitted = false;
    if (!opaqueStage && intermediate && m_FinalStage.empty())
    {
        Blit(source, destination);
        blitted = true;
    }
    if (!list.empty() || blitted)
        m_CurrentTarget = target;

    for (RenderTexture* texture : m_StageTextures)
        if (texture != m_FirstTemporary && texture != m_SecondTemporary)
            ReleaseToPool(texture);
    m_StageTextures.resize_uninitialized(0);
    if (!opaqueStage)
    {
        if (m_CurrentTarget != nullptr && m_CurrentTarget == m_SecondTemporary)
            m_CurrentTarget = nullptr;
        ReleaseTemporaries();
    }
    GetGfxDevice().SetSRGBWrite(false);
}

void SetActiveForImageFilter(RenderTexture* texture, int flags)
{
    if (s_InsideEffect && texture != nullptr && texture == s_ChainDestination && s_ChainSource != nullptr &&
        texture->GetWidth() == s_ChainSource->GetWidth() && texture->GetHeight() == s_ChainSource->GetHeight())
    {
        if (!texture->IsCreated())
            texture->Create();
        RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
        RenderTexture::SetActiveBuffers(1, &color, s_ChainSource->GetDepthSurfaceHandle(), texture,
                                        texture->GetWidth(), texture->GetHeight(), 0, flags);
    }
    else
        RenderTexture::SetActive(texture, 0, flags);
    RenderTexture::SetSRGBWrite(texture);
}

bool IsInsideImageFilter()
{
    return s_InsideEffect;
}

void ImageFilters::DrawQuad(bool flip, float uMax, float vMax)
{
    const float v0 = flip ? vMax : 0.0f;
    const float v1 = flip ? 0.0f : vMax;
    GfxDevice& device = GetGfxDevice();
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateBegin(kPrimitiveQuads);
    QuadCorner(0.0f, 0.0f, 0.0f, v0);
    QuadCorner(0.0f, 1.0f, 0.0f, v1);
    QuadCorner(1.0f, 1.0f, uMax, v1);
    QuadCorner(1.0f, 0.0f, uMax, v0);
    device.ImmediateEnd();
}

void ImageFilters::BlitMaterial(Texture* source, RenderTexture* destination, Zorvo::Material& material,
                                int pass, bool setActive)
{
    if (setActive)
        SetActiveForImageFilter(destination, 0);
    const bool flip = BindSource(material, source);
    DeviceMatricesState savedMatrices;
    LoadOrtho(-1.0f, 100.0f, false);
    const int passCount = material.GetPassCount();
    if (pass < -1 || pass >= passCount)
    {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? passCount : pass + 1;
    for (int i = first; i < last; ++i)
    {
        material.SetPass(i);
        DrawQuad(flip, 1.0f, 1.0f);
    }
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination)
{
    if (Zorvo::Material* material = GetBlitCopyMaterial())
        BlitMaterial(source, destination, *material, -1, true);
}

void ImageFilters::BlitMultiTap(Texture* source, RenderTexture* destination, Zorvo::Material& material,
                                int offsetCount, const Vector2f* offsets)
{
    static const FastPropertyName blurOffsets("_BlurOffsets");
    SetActiveForImageFilter(destination, 0);
    const bool flip = BindSource(material, source);
    const float w = source != nullptr ? 1.0f / static_cast<float>(source->GetGLWidth()) : 0.0f;
    const float h = source != nullptr ? 1.0f / static_cast<float>(source->GetGLHeight()) : 0.0f;
    const float ySign = flip ? -1.0f : 1.0f;
    DeviceMatricesState savedMatrices;
    LoadOrtho(-1.0f, 100.0f, false);
    GfxDevice& device = GetGfxDevice();
    const float corners[4][4] = {{0, 0, 0, flip ? 1.0f : 0.0f},
                                 {0, 1, 0, flip ? 0.0f : 1.0f},
                                 {1, 1, 1, flip ? 0.0f : 1.0f},
                                 {1, 0, 1, flip ? 1.0f : 0.0f}};
    for (int pass = 0; pass < material.GetPassCount(); ++pass)
    {
        const Vector2f first = offsetCount > 0 ? offsets[0] : Vector2f(0.0f, 0.0f);
        material.SetColor(blurOffsets, ColorRGBAf(first.x, first.y, 0.0f, flip ? 1.0f : 0.0f));
        material.SetPass(pass);
        device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const float* corner : corners)
        {
            for (int i = 0; i < offsetCount; ++i)
                device.ImmediateTexCoord(i, corner[2] + w * offsets[i].x, corner[3] + h * offsets[i].y * ySign, 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
}
