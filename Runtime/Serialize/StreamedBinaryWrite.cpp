#include "Runtime/Serialize/StreamedBinaryWrite.h"

void BinaryWriteTransfer::TransferTypeless(unsigned* byteSize, const char*, uint32_t)
{
    const int32_t size = static_cast<int32_t>(*byteSize);
    m_Cache.WriteValue(size);
}

void BinaryWriteTransfer::TransferTypelessData(unsigned byteSize, const void* data, uint32_t)
{
    m_Cache.Write(data, byteSize);
    Align();
}
