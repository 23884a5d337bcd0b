#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(ProceduralMaterial, "Runtime/Graphics/Procedural/ProceduralMaterial.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ProceduralMaterial)

namespace
{
constexpr uint32_t kClonedFlagsCleared = 0xAA;
constexpr uint32_t kClonedFlagsSet = 0x88;
}

ProceduralMaterial* ProceduralMaterial::Clone(const ProceduralMaterial& source)
{
    auto* copy = static_cast<ProceduralMaterial*>(
        CreateObjectFromClassID(ProceduralMaterial::kClassID, 0, kMemBaseObject, CreateLocked));
    if (copy == nullptr)
        return nullptr;
    copy->Reset();
    copy->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    copy->m_SubstancePackage = source.m_SubstancePackage;
    copy->m_Width = source.m_Width;
    copy->m_Height = source.m_Height;
    copy->m_Textures = source.m_Textures;
    copy->m_Inputs = source.m_Inputs;
    copy->m_Flags = (source.m_Flags & ~kClonedFlagsCleared) | kClonedFlagsSet;
    return copy;
}
