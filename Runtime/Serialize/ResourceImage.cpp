#include "Runtime/Serialize/ResourceImage.h"

#include <climits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

const char* GetResourceImageExtension(ResourceImageType type)
{
    static const char* const kExtensions[kResourceImageCount] = {"resG", "res", "resS"};
    return kExtensions[type];
}

ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Streamed(streamed)
{
    if (streamed)
    {
        m_Path = path;
        return;
    }
    const int64_t fileSize = FileSizeAtPath(path);
    if (fileSize <= 0 || fileSize > INT_MAX)
    {
        ErrorString("Resource image couldn't be loaded completely");
        return;
    }
    m_Size = static_cast<size_t>(fileSize);
    m_Data = static_cast<uint8_t*>(MallocInternal(m_Size, 16, kMemResource, 0, "Runtime/Serialize/ResourceImage", __LINE__));
    File file;
    const bool complete = m_Data != nullptr && file.Open(path, File::kReadPermission) &&
                          file.Read(0, m_Data, static_cast<int>(m_Size)) == static_cast<int>(m_Size);
    if (file.IsOpen())
        file.Close();
    if (!complete)
    {
        ErrorString("Resource image couldn't be loaded completely");
        FreeWithLabel(m_Data, kMemResource);
        m_Data = nullptr;
        m_Size = 0;
    }
}

ResourceImage::~ResourceImage()
{
    if (m_Data != nullptr)
        FreeWithLabel(m_Data, kMemResource);
}

const void* ResourceImage::GetData(size_t offset, size_t size) const
{
    if (m_Data == nullptr || offset > m_Size || size > m_Size - offset)
        return nullptr;
    return m_Data + offset;
}
