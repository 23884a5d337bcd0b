#pragma once

// ClothRenderer: draws the simulated mesh of the cloth on its game object,
// uploading the cloth's world-space arrays into a streamed vertex buffer when
// they change; it can suspend the cloth while no camera sees it.

#include <cstdint>

#include "Runtime/Filters/Renderer.h"

class VBO;
namespace Zorvo
{
class Cloth;
}

class ClothRenderer : public Renderer
{
    ZORVO_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161, false)
    ZORVO_DECLARE_SERIALIZE(ClothRenderer)
public:
    explicit ClothRenderer(MemoryLabel label);
    ~ClothRenderer() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void AfterLoad(int mode) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void RefreshWorldTransform() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool value) { m_PauseWhenNotVisible = value; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    uint32_t GetMissingChannels() const { return m_MissingChannels; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVBO() const { return m_VBO; }

private:
    Zorvo::Cloth* GetCloth() const;
    void ConsumeClothData(Zorvo::Cloth& cloth);
    void Upload(Zorvo::Cloth& cloth, uint32_t channels);

    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_MissingChannels = 0;
    AABB m_ClothBounds{Vector3f::zero, Vector3f::zero};
    bool m_PauseWhenNotVisible = true;
    bool m_PausedByRenderer = false;
    bool m_ClothBoundsDirty = true;
};

template<class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}

ZORVO_DECLARE_CLASS_REGISTRATION(ClothRenderer);
