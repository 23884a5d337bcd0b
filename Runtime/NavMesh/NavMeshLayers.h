#pragma once

// NavMeshLayers: the global manager that names the 32 navigation areas and
// holds their default traversal costs.

#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferBase.h"

class NavMeshLayers : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126, false)
    ZORVO_DECLARE_SERIALIZE(NavMeshLayers)
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;

    struct NavMeshLayerData
    {
        std::string name;
        float cost = 1.0f;
        // Bit 0: the name may be edited; bit 1: the cost may be edited.
        int32_t editType = 0;

        static const char* GetTypeString() { return "NavMeshLayerData"; }
        template<class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    explicit NavMeshLayers(MemoryLabel label) : GlobalGameManager(label) {}

    void Reset() override;
    void AfterLoad(int mode) override;

    // -1 when no entry has that exact name.
    int GetNavMeshLayerFromName(const std::string& name) const;
    // An index outside 0..31 logs "Index out of bounds" and gives 0.
    float GetLayerCost(int index) const;
    // An index outside 0..31 logs "Index out of bounds" and changes nothing.
    void SetLayerCost(int index, float cost);
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    void SetLayerName(int index, const std::string& name) { m_Layers[index].name = name; }

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// Manager-context slot 17; null before the global managers exist.
NavMeshLayers* GetNavMeshLayers();

template<class TransferFunction>
void NavMeshLayers::NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // Meta flags: 16 hides a field the layer does not let users edit; 17 also marks it read-only.
    constexpr uint32_t kHidden = 16;
    constexpr uint32_t kHiddenReadOnly = 17;
    transfer.Transfer(name, "name", (editType & 1) != 0 ? 0 : kHidden);
    transfer.Transfer(cost, "cost", (editType & 2) != 0 ? 0 : kHidden);
    transfer.Transfer(editType, "editType", kHiddenReadOnly);
}

template<class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        const std::string field = i < kBuiltinLayerCount ? "Built-in Layer " + std::to_string(i)
                                                         : "User Layer " + std::to_string(i - kBuiltinLayerCount);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(NavMeshLayers);
