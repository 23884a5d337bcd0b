#pragma once

// ParticleRenderer: draws the particles of the legacy emitter on its game
// object as view-space quads in the dynamic vertex buffer, one draw call a
// renderer, with texture-sheet animation over each particle's life.

#include <vector>

#include "Runtime/Filters/Particles/LegacyParticleQuads.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"

// Texture-sheet tiles, and how many times the sheet plays over a particle's life.
struct UVAnimation
{
    int xTile = 1;
    int yTile = 1;
    float cycles = 1.0f;

    static const char* GetClassStringStatic() { return "UVAnimation"; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile", 2048);
        transfer.Transfer(yTile, "y Tile", 2048);
        transfer.Transfer(cycles, "cycles", 2048);
    }
};

class ParticleRenderer : public Renderer
{
    ZORVO_DECLARE_OBJECT_CLASS(ParticleRenderer, Renderer, 26, false)
    ZORVO_DECLARE_SERIALIZE(ParticleRenderer)
public:
    explicit ParticleRenderer(MemoryLabel label);
    ~ParticleRenderer() override;

    void AfterLoad(int mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void RefreshWorldTransform() override;
    void UpdateSceneNode() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    void BuildUVFrames();
    void SetUVAnimationXTile(int tiles) { SetUVAnimationTiles(&UVAnimation::xTile, tiles); }
    void SetUVAnimationYTile(int tiles) { SetUVAnimationTiles(&UVAnimation::yTile, tiles); }
    void SetUVAnimationCycles(float cycles);
    void SetRenderMode(int mode);
    void SetUVFrames(const Rectf* frames, int count);
    const std::vector<Rectf>& GetUVFrames() const { return m_UVFrames; }
    const UVAnimation& GetUVAnimation() const { return m_UVAnimation; }
    // The emitter's particle bounds grown by every stretched particle's tail.
    static void AddStretchedBounds(const ParticleEmitter& emitter, float lengthScale, float velocityScale, MinMaxBox& box);

    int renderMode = kParticleModeBillboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float maxParticleSize = 0.25f;
    float cameraVelocityScale = 0.0f;

private:
    ParticleEmitter* GetEmitter() const;
    // Below 1 counts as 1; a change rebuilds the frames.
    void SetUVAnimationTiles(int UVAnimation::*axis, int tiles);

    UVAnimation m_UVAnimation;
    std::vector<Rectf> m_UVFrames;
    // Kept between draws so the sort starts from the last order.
    std::vector<float> m_SortDepths;

    // The renderer's own stored fields, without the renderer base's.
    template<class TransferFunction>
    void TransferSettings(TransferFunction& transfer);
};

template<class TransferFunction>
void ParticleRenderer::TransferSettings(TransferFunction& transfer)
{
    transfer.Transfer(cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(renderMode, "m_StretchParticles", 2048);
    transfer.Transfer(lengthScale, "m_LengthScale", 2048);
    transfer.Transfer(velocityScale, "m_VelocityScale");
    transfer.Transfer(maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_UVAnimation, "UV Animation");
}

template<class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferSettings(transfer);
    // Stored numbers that are not finite take a new renderer's, said by name.
    if constexpr (TransferFunction::IsReading())
    {
        ParticleRenderer defaults(GetMemoryLabel());
        ReplaceNonFiniteFields(*this, defaults, "particle renderer",
                               [](ParticleRenderer& renderer, StoredFloatCheck& check) { renderer.TransferSettings(check); });
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(ParticleRenderer);
