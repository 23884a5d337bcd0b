#include "Runtime/Serialize/StreamedBinaryRead.h"

#include "Runtime/Utilities/LogAssert.h"

bool BinaryReadTransfer::CheckElementCount(int32_t count, size_t elementBytes)
{
    if (count < 0)
    {
        // A negative count can only come from corrupt data; treat it like a read past the end.
        m_Cache.CheckBounds(m_Cache.GetPosition(), SIZE_MAX);
        return false;
    }
    return m_Cache.CheckBounds(m_Cache.GetPosition(), static_cast<size_t>(count) * elementBytes);
}

void BinaryReadTransfer::TransferTypeless(unsigned* byteSize, const char*, uint32_t)
{
    int32_t size = 0;
    m_Cache.ReadValue(size);
    *byteSize = CheckElementCount(size, 1) ? static_cast<unsigned>(size) : 0;
}

void BinaryReadTransfer::TransferTypelessData(unsigned byteSize, void* data, uint32_t)
{
    if (data != nullptr)
        m_Cache.Read(data, byteSize);
    else
        m_Cache.Skip(byteSize);
    Align();
}

const void* BinaryReadTransfer::ReadResourceImageReference(size_t elementSize, size_t& count)
{
    const int type = m_CurrentResourceImage;
    m_CurrentResourceImage = kNoResourceImage;
    uint32_t byteSize = 0;
    uint32_t offset = 0;
    m_Cache.ReadValue(byteSize);
    m_Cache.ReadValue(offset);
    count = byteSize / elementSize;

    const ResourceImage* image = m_ResourceImages != nullptr ? m_ResourceImages->images[type] : nullptr;
    if (image == nullptr)
    {
        ErrorString("Resource image for '" + m_Cache.GetReader()->GetSourceName() + "' couldn't be loaded!");
        return nullptr;
    }
    if (image->IsStreamed())
    {
        m_StreamingInfo.offset = offset;
        m_StreamingInfo.size = byteSize;
        m_StreamingInfo.path = image->GetPath();
        return nullptr;
    }
    const void* data = image->GetData(offset, byteSize);
    if (data == nullptr)
        ErrorString("Resource image for '" + m_Cache.GetReader()->GetSourceName() + "' couldn't be loaded!");
    return data;
}
