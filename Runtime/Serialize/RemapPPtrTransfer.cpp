#include "Runtime/Serialize/RemapPPtrTransfer.h"

GenerateIDFunctor::~GenerateIDFunctor() = default;

PPtrRemapTransfer::PPtrRemapTransfer(uint32_t flags, bool writeBack)
    : TransferBase(flags), m_MetaFlags(STLAllocator<uint32_t>(kMemSerializationTemp)), m_WriteBack(writeBack)
{
    m_MetaFlags.push_back(0);
}

void PPtrRemapTransfer::PushMetaFlag(uint32_t flags)
{
    m_MetaFlags.push_back(flags | m_MetaFlags.back());
}

void PPtrRemapTransfer::PopMetaFlag()
{
    // The bottom entry stays: it is the flags outside every field.
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
}
