#pragma once

// HaloManager: the level manager that holds every halo of the level (of Halo
// components and of lights) and draws them all in one batch when a camera's
// render loop reaches render queue 3000: each halo a fan of eight triangles
// facing the camera, its centre pulled towards the viewer by a third of its
// size, fading out as the camera comes close.

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

struct HaloEntry
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f;
    int handle = 0;
    uint32_t layerMask = 1;
};

class HaloManager : public LevelGameManager, public Renderable
{
    ZORVO_DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager, 127, false)
    ZORVO_DECLARE_SERIALIZE(HaloManager)
public:
    // All halos of a pass fit one chunk of 21 vertices each within 65520 vertices.
    static constexpr int kMaxHalos = 3120;
    static constexpr int kRenderQueue = 3000;

    explicit HaloManager(MemoryLabel label);
    ~HaloManager() override;

    void AfterLoad(int mode) override;

    // One above the last entry's handle, 1 for the first.
    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layerMask);
    void RemoveHalo(int handle);
    const std::vector<HaloEntry>& GetEntries() const { return m_Entries; }
    // Different for every manager the process makes, so that handles of an earlier level's manager are known.
    int GetGeneration() const { return m_Generation; }

    virtual void RenderHalos();
    void RenderRenderable(int) override { RenderHalos(); }

private:
    std::vector<HaloEntry>::iterator FindEntry(int handle);

    std::vector<HaloEntry> m_Entries;
    int m_Generation;
};

template<class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

// Manager-context slot 20; null while no level is loaded.
HaloManager* GetHaloManagerPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(HaloManager);
