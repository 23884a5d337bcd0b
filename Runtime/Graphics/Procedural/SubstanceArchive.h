#pragma once

// SubstanceArchive: a packaged procedural-texture description, kept as
// opaque bytes. Nothing here generates textures from it.

#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

class SubstanceArchive : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184, false)
    ZORVO_DECLARE_SERIALIZE(SubstanceArchive)
public:
    explicit SubstanceArchive(MemoryLabel label) : NamedObject(label) {}

    const dynamic_array<uint8_t>& GetPackageData() const { return m_PackageData; }
    void SetPackageData(const uint8_t* bytes, size_t count) { m_PackageData.assign(bytes, bytes + count); }

private:
    dynamic_array<uint8_t> m_PackageData;
};

template<class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData", kAlignBytesFlag);
}

ZORVO_DECLARE_CLASS_REGISTRATION(SubstanceArchive);
