#pragma once

// ProceduralMaterial: a material made from a procedural package, carrying
// the package's input parameters and its output textures. With no generator
// in this system it draws as a plain material; its extra fields are kept
// through serialization and instancing.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Procedural/ProceduralTypes.h"
#include "Runtime/Graphics/Procedural/SubstanceArchive.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Shaders/Material.h"

class ProceduralTexture;

class ProceduralMaterial : public Zorvo::Material
{
    ZORVO_DECLARE_OBJECT_CLASS(ProceduralMaterial, Zorvo::Material, 185, false)
    ZORVO_DECLARE_SERIALIZE(ProceduralMaterial)
public:
    explicit ProceduralMaterial(MemoryLabel label) : Zorvo::Material(label) {}

    void AfterLoadPrepare() override {}

    // The copy material instancing makes: package, size, textures and inputs
    // copied; flag bits 1 and 5 cleared, 3 and 7 set.
    static ProceduralMaterial* Clone(const ProceduralMaterial& source);
    Zorvo::Material* CreateInstanceCopy() const override { return Clone(*this); }
    // No generator: nothing is ever rebuilt or reloaded.
    static void StopRebuilds() {}
    static void ReloadAll() {}

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    std::vector<PPtr<ProceduralTexture>>& GetTextures() { return m_Textures; }

private:
    PPtr<SubstanceArchive> m_SubstancePackage;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<SubstanceInput> m_Inputs;
    int32_t m_AnimationUpdateRate = 42;
    uint32_t m_Flags = 0;
};

template<class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_Flags, "m_Flags");
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
}

ZORVO_DECLARE_CLASS_REGISTRATION(ProceduralMaterial);
