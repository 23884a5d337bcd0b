#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Terrain/LoadingThreadTextures.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

bool SplatDatabase::HasValidResolutions() const
{
    const auto inRange = [](int r) { return r >= kMinResolution && r <= kMaxResolution; };
    return inRange(m_AlphamapResolution) && inRange(m_BaseMapResolution) && GetSplatCount() <= kMaxSplats &&
           m_AlphaTextures.size() <= static_cast<size_t>(kMaxSplats / 4);
}

void SplatDatabase::ResetToEmpty()
{
    m_Splats.clear();
    m_AlphaTextures.clear();
    m_AlphamapResolution = 512;
    m_BaseMapResolution = 512;
}

Texture2D* SplatDatabase::GetAlphamapTexture(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_AlphaTextures.size()))
        return nullptr;
    return m_AlphaTextures[index];
}

namespace
{
// One splat texture read at the mip level that maps about one texel to a
// base-map texel, stepped through in 16.16 fixed point.
struct BasemapSampler
{
    std::vector<ColorRGBA32> pixels;
    int width = 1;
    uint32_t xMask = 0, yMask = 0;
    uint32_t xStep = 0, yStep = 0;
    uint32_t xStart = 0, yPosition = 0;
};

void MakeWhiteSampler(BasemapSampler& sampler)
{
    sampler = BasemapSampler();
    sampler.pixels.assign(1, ColorRGBA32(255, 255, 255, 255));
}

void MakeSampler(const Texture2D& texture, const SplatPrototype& splat, const Vector3f& size, int basemapSize,
                 BasemapSampler& sampler, int instanceID)
{
    const int textureWidth = texture.GetImageWidth(), textureHeight = texture.GetImageHeight();
    const float repeatX = size.x / splat.tileSize.x, repeatZ = size.z / splat.tileSize.y;
    const int cellsX = std::max(1, static_cast<int>(basemapSize / repeatX));
    const int cellsZ = std::max(1, static_cast<int>(basemapSize / repeatZ));
    const int ratio = (textureWidth * textureHeight) / (cellsX * cellsZ);
    // A texture smaller than its cells (ratio 0) samples its full size.
    const int mip = std::clamp(static_cast<int>(0.5f * std::log2(static_cast<float>(std::max(ratio, 1)))), 0,
                               std::max(texture.GetMipmapCount() - 1, 0));
    const int w = std::max(textureWidth >> mip, 1), h = std::max(textureHeight >> mip, 1);
    sampler.pixels.assign(static_cast<size_t>(w) * h, ColorRGBA32(0, 0, 0, 0));
    if (!texture.GetPixels32(mip, sampler.pixels.data()))
    {
        ErrorStringObject("Failed to get pixels of splat texture", instanceID);
        std::fill(sampler.pixels.begin(), sampler.pixels.end(), ColorRGBA32(0, 0, 0, 0));
    }
    sampler.width = w;
    sampler.xMask = (static_cast<uint32_t>(w) << 16) - 1;
    sampler.yMask = (static_cast<uint32_t>(h) << 16) - 1;
    sampler.xStep = static_cast<uint32_t>(static_cast<int>(w * repeatX / basemapSize * 65536.0f));
    sampler.yStep = static_cast<uint32_t>(static_cast<int>(h * repeatZ / basemapSize * 65536.0f));
    sampler.xStart = static_cast<uint32_t>(static_cast<int>(w * repeatX * (splat.tileOffset.x / size.x) * 65536.0f));
    sampler.yPosition = (static_cast<uint32_t>(static_cast<int>(h * repeatZ * (splat.tileOffset.y / size.z) * 65536.0f)) +
                         sampler.yStep / 2) &
                        sampler.yMask;
}
}

int SplatDatabase::OwnerInstanceID() const
{
    return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
}

bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!m_BasemapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::RecalculateBasemap(bool finalize)
{
    const int B = m_BaseMapResolution;
    const int A = m_AlphamapResolution;
    const int n = GetSplatCount();
    const int instanceID = OwnerInstanceID();
    if (m_Basemap == nullptr)
    {
        // No instance ID until it is finalized, so the loading thread can make it.
        m_Basemap = static_cast<Texture2D*>(Texture2D::Produce(kMemTerrain, CreateDeferredRegistration));
        m_Basemap->Reset();
        m_Basemap->ResizeWithFormat(B, B, kTexFormatRGBA32, true);
    }
    else if (m_Basemap->GetImageWidth() != B || m_Basemap->GetImageHeight() != B ||
             m_Basemap->GetTextureFormat() != kTexFormatRGBA32 || !m_Basemap->HasMipLevels())
        m_Basemap->ResizeWithFormat(B, B, kTexFormatRGBA32, true);

    const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().GetSize() : Vector3f(1, 1, 1);
    std::vector<BasemapSampler> samplers(n);
    bool anyColorSpace = false;
    for (int i = 0; i < n; ++i)
    {
        const Texture2D* texture = FindOrLoadTexture(m_Splats[i].texture);
        if (texture == nullptr)
        {
            ErrorStringObject(FormatString("Terrain splat %d is null.", i), instanceID);
            MakeWhiteSampler(samplers[i]);
        }
        else
        {
            MakeSampler(*texture, m_Splats[i], size, B, samplers[i], instanceID);
            anyColorSpace = anyColorSpace || texture->GetStoredColorSpace() != 0;
        }
    }
    m_Basemap->SetStoredColorSpaceNoDirty(anyColorSpace ? 1 : 0);

    // Layer l of alpha texel t at t * n + l.
    std::vector<uint8_t> weights(static_cast<size_t>(n) * A * A, 0);
    std::vector<ColorRGBA32> alpha(static_cast<size_t>(A) * A);
    for (int k = 0; 4 * k < n; ++k)
    {
        const Texture2D* map =
            k < static_cast<int>(m_AlphaTextures.size()) ? FindOrLoadTexture(m_AlphaTextures[k]) : nullptr;
        // A map of another size than the resolution says would be read past; it counts as missing.
        if (map == nullptr || map->GetImageWidth() != A || map->GetImageHeight() != A || !map->GetPixels32(0, alpha.data()))
        {
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", k), instanceID);
            continue;
        }
        const int layers = std::min(4, n - 4 * k);
        for (size_t t = 0; t < alpha.size(); ++t)
            for (int c = 0; c < layers; ++c)
                weights[t * n + 4 * k + c] = (&alpha[t].r)[c];
    }

    std::vector<ColorRGBA32> texels(static_cast<size_t>(B) * B, ColorRGBA32(255, 255, 255, 255));
    if (n > 0)
    {
        const uint32_t alphaStep = (static_cast<uint32_t>(A) << 16) / static_cast<uint32_t>(B);
        std::vector<uint32_t> xPositions(n), rowOffsets(n);
        for (int r = 0; r < B; ++r)
        {
            const uint32_t alphaRow = (r * alphaStep) >> 16;
            for (int i = 0; i < n; ++i)
            {
                xPositions[i] = (samplers[i].xStart + samplers[i].xStep / 2) & samplers[i].xMask;
                rowOffsets[i] = (samplers[i].yPosition >> 16) * samplers[i].width;
            }
            for (int q = 0; q < B; ++q)
            {
                const uint32_t alphaColumn = (q * alphaStep) >> 16;
                const uint8_t* texelWeights = &weights[(static_cast<size_t>(alphaRow) * A + alphaColumn) * n];
                uint32_t sum = 0;
                for (int i = 0; i < n; ++i)
                {
                    const ColorRGBA32& c = samplers[i].pixels[rowOffsets[i] + (xPositions[i] >> 16)];
                    const uint32_t wt = texelWeights[i];
                    // One 32-bit add per layer: weights summing above 1 carry into the next byte.
                    sum += ((c.r * wt) >> 8) | (((c.g * wt) >> 8) << 8) | (((c.b * wt) >> 8) << 16);
                    xPositions[i] = (xPositions[i] + samplers[i].xStep) & samplers[i].xMask;
                }
                std::memcpy(&texels[static_cast<size_t>(r) * B + q], &sum, sizeof(sum));
            }
            for (int i = 0; i < n; ++i)
                samplers[i].yPosition = (samplers[i].yPosition + samplers[i].yStep) & samplers[i].yMask;
        }
    }
    m_Basemap->SetPixels32(0, texels.data(), static_cast<int>(texels.size()));
    m_Basemap->RebuildMipMap();
    if (finalize)
        FinalizeBasemap();
    m_BasemapDirty = false;
}

void SplatDatabase::FinalizeBasemap()
{
    if (m_Basemap == nullptr)
        return;
    if (m_Basemap->GetInstanceID() == 0)
    {
        Object::AllocateAndAssignInstanceID(m_Basemap);
        m_Basemap->SetHideFlags(HideAndDontSave);
        m_Basemap->SetWrapMode(1);
    }
    m_Basemap->AfterLoad(0);
}

SplatDatabase::~SplatDatabase()
{
    if (m_Basemap != nullptr)
        DestroySingleObject(m_Basemap);
}

namespace
{
// A map whose pixels were given up (no longer readable) is left as it is;
// false then.
bool FillAlphamap(Texture2D& texture, bool first, int instanceID)
{
    ImageReference image;
    if (!texture.GetImageReference(image, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", instanceID);
        return false;
    }
    const ColorRGBA32 colour = first ? ColorRGBA32(255, 0, 0, 0) : ColorRGBA32(0, 0, 0, 0);
    const std::vector<ColorRGBA32> texels(static_cast<size_t>(image.width) * image.height, colour);
    texture.SetPixels32(0, texels.data(), static_cast<int>(texels.size()));
    texture.RebuildMipMap();
    return true;
}
}

Texture2D* SplatDatabase::MakeAlphamap(bool first)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTerrain, CreateLocked));
    texture->Reset();
    texture->SetName(FormatString("SplatAlpha %u", static_cast<unsigned>(m_AlphaTextures.size())));
    texture->ResizeWithFormat(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
    texture->SetWrapMode(1);
    FillAlphamap(*texture, first, OwnerInstanceID());
    texture->AfterLoad(0);
    return texture;
}

void SplatDatabase::SetSplatPrototypes(const std::vector<SplatPrototype>& splats)
{
    const size_t maps = (splats.size() + 3) / 4;
    while (m_AlphaTextures.size() < maps)
        m_AlphaTextures.emplace_back(MakeAlphamap(m_AlphaTextures.empty()));
    while (m_AlphaTextures.size() > maps)
    {
        if (Texture2D* texture = m_AlphaTextures.back())
            DestroySingleObject(texture);
        m_AlphaTextures.pop_back();
    }
    m_Splats = splats;
    RecalculateBasemap(true);
}

bool SplatDatabase::IsRectangleInside(int x, int y, int width, int height) const
{
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= m_AlphamapResolution - x &&
           height <= m_AlphamapResolution - y;
}

bool SplatDatabase::SetAlphamaps(int x, int y, int width, int height, const float* weights)
{
    if (!IsRectangleInside(x, y, width, height))
        return false;
    const int n = GetSplatCount();
    const int instanceID = OwnerInstanceID();
    std::vector<ColorRGBAf> texels(static_cast<size_t>(width) * height);
    for (int k = 0; 4 * k < n; ++k)
    {
        const int layers = std::min(4, n - 4 * k);
        for (size_t t = 0; t < texels.size(); ++t)
        {
            float channels[4] = {0, 0, 0, 0};
            for (int c = 0; c < layers; ++c)
                channels[c] = weights[t * n + 4 * k + c];
            texels[t] = ColorRGBAf(channels[0], channels[1], channels[2], channels[3]);
        }
        Texture2D* map = GetAlphamapTexture(k);
        if (map == nullptr)
        {
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", k), instanceID);
            continue;
        }
        map->SetPixels(x, y, width, height, texels.data(), static_cast<int>(texels.size()), 0);
        map->RebuildMipMap();
        map->AfterLoad(0);
    }
    m_BasemapDirty = true;
    return true;
}

bool SplatDatabase::GetAlphamaps(int x, int y, int width, int height, float* weights) const
{
    if (!IsRectangleInside(x, y, width, height))
        return false;
    const int n = GetSplatCount();
    const int instanceID = OwnerInstanceID();
    std::vector<ColorRGBAf> texels(static_cast<size_t>(width) * height);
    for (int k = 0; 4 * k < n; ++k)
    {
        std::fill(texels.begin(), texels.end(), ColorRGBAf(0, 0, 0, 0));
        const Texture2D* map = GetAlphamapTexture(k);
        if (map == nullptr)
            ErrorStringObject(FormatString("splatdatabase alphamap %d is null", k), instanceID);
        else
            map->GetPixels(x, y, width, height, 0, texels.data());
        const int layers = std::min(4, n - 4 * k);
        for (size_t t = 0; t < texels.size(); ++t)
            for (int c = 0; c < layers; ++c)
                weights[t * n + 4 * k + c] = texels[t].GetPtr()[c];
    }
    return true;
}

void SplatDatabase::SetAlphamapResolution(int resolution)
{
    m_AlphamapResolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    if (m_AlphamapResolution != resolution)
        ReportTerrainValueTaken(m_Owner, "alphamapResolution", resolution, kMinResolution, kMaxResolution,
                                m_AlphamapResolution);
    for (size_t k = 0; k < m_AlphaTextures.size(); ++k)
        if (Texture2D* map = m_AlphaTextures[k])
        {
            map->ResizeWithFormat(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, true);
            if (FillAlphamap(*map, k == 0, OwnerInstanceID()))
                map->AfterLoad(0);
        }
    RecalculateBasemap(true);
}

void SplatDatabase::SetBaseMapResolution(int resolution)
{
    m_BaseMapResolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    if (m_BaseMapResolution != resolution)
        ReportTerrainValueTaken(m_Owner, "baseMapResolution", resolution, kMinResolution, kMaxResolution,
                                m_BaseMapResolution);
    RecalculateBasemap(true);
}

void SplatDatabase::AwakeFromLoad(int mode)
{
    // Loaded on the loading thread: the textures were made there.
    if ((mode & 2) != 0)
        return;
    const size_t maps = (m_Splats.size() + 3) / 4;
    if (m_AlphaTextures.size() < maps)
        m_AlphaTextures.resize(maps);
    for (size_t k = 0; k < maps; ++k)
        if (GetAlphamapTexture(static_cast<int>(k)) == nullptr)
            m_AlphaTextures[k] = MakeAlphamap(k == 0);
    m_BasemapDirty = true;
}
