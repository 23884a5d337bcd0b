#pragma once

// A terrain's surface layers: splat prototypes (a texture with its tiling),
// the alpha maps holding four layer weights per texel, and the base map's
// and alpha maps' resolutions.

#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Vector2.h"

class TerrainData;

struct SplatPrototype
{
    PPtr<Texture2D> texture;
    Vector2f tileSize = Vector2f(15.0f, 15.0f);
    Vector2f tileOffset = Vector2f(0.0f, 0.0f);

    static const char* GetTypeString() { return "SplatPrototype"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

class SplatDatabase
{
public:
    static constexpr int kMinResolution = 16;
    static constexpr int kMaxResolution = 2048;
    // The patch materials draw 32 passes of four layers; loaded data with more is refused.
    static constexpr int kMaxSplats = 128;

    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    TerrainData* GetOwner() const { return m_Owner; }
    int GetSplatCount() const { return static_cast<int>(m_Splats.size()); }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<PPtr<Texture2D>>& GetAlphaTextures() const { return m_AlphaTextures; }
    std::vector<PPtr<Texture2D>>& GetAlphaTexturesForEditing() { return m_AlphaTextures; }
    // Stores both resolutions as they are, as reading a file does.
    void SetStoredResolutions(int alphamap, int basemap)
    {
        m_AlphamapResolution = alphamap;
        m_BaseMapResolution = basemap;
    }
    Texture2D* GetAlphamapTexture(int index) const;
    Texture2D* GetBasemap() const { return m_Basemap; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    bool IsBasemapDirty() const { return m_BasemapDirty; }
    void SetBasemapDirty(bool dirty) { m_BasemapDirty = dirty; }
    // Recomputes the base map when it is marked dirty; whether it did.
    bool RecalculateBasemapIfDirty();
    // The base map from the splat textures and the alpha maps; without finalizing it touches
    // only CPU images, so the loading thread may run it.
    void RecalculateBasemap(bool finalize);
    // Makes the base map a live object (an instance ID on first use) and uploads it; main thread.
    void FinalizeBasemap();
    // Replaces the layers; alpha maps are added or destroyed to hold ceil(count / 4) of them.
    void SetSplatPrototypes(const std::vector<SplatPrototype>& splats);
    // Weights [row][column][layer] of the rectangle; false, changing nothing, for a rectangle outside the maps.
    bool SetAlphamaps(int x, int y, int width, int height, const float* weights);
    bool GetAlphamaps(int x, int y, int width, int height, float* weights) const;
    // Clamped to 16..2048; the alpha maps are resized and reset to layer 0 everywhere.
    void SetAlphamapResolution(int resolution);
    void SetBaseMapResolution(int resolution);
    // Alpha maps that do not resolve are made again (layer 0 everywhere in the first).
    void AwakeFromLoad(int mode);
    // Resolutions within the setters' range and no more layers than draw; loading checks it.
    bool HasValidResolutions() const;
    void ResetToEmpty();

    static const char* GetTypeString() { return "SplatDatabase"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

private:
    // The context of this database's messages.
    int OwnerInstanceID() const;
    Texture2D* MakeAlphamap(bool first);
    bool IsRectangleInside(int x, int y, int width, int height) const;

    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    Texture2D* m_Basemap = nullptr;
    bool m_BasemapDirty = true;
};
