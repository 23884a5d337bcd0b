#pragma once

// A side file of a serialized file that holds bulk data ("resG", "res",
// "resS"). A non-streamed image is read into memory whole; a streamed image
// only keeps its path, for the classes that stream from it.

#include <cstddef>
#include <cstdint>
#include <string>

enum ResourceImageType
{
    kResourceImageGeneral = 0, // "resG"
    kResourceImageDefault = 1, // "res"
    kResourceImageStreamed = 2, // "resS"
    kResourceImageCount = 3
};

// The extension of each image type, without the dot.
const char* GetResourceImageExtension(ResourceImageType type);

class ResourceImage
{
public:
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    bool IsStreamed() const { return m_Streamed; }
    const std::string& GetPath() const { return m_Path; }
    size_t GetSize() const { return m_Size; }
    // Null unless [offset, offset + size) lies inside the loaded data.
    const void* GetData(size_t offset, size_t size) const;

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    std::string m_Path;
    bool m_Streamed;
};

// The images of one serialized file; null where a file has none.
struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

// Where a class finds data it streams from a streamed image.
struct StreamingInfo
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
};
