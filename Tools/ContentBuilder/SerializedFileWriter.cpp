#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Serialize/ZorvoVersion.h"

namespace
{
constexpr uint32_t kObjectAlignment = 8;

class ByteSink
{
public:
    explicit ByteSink(bool bigEndian) : m_BigEndian(bigEndian) {}

    template<class T>
    void Write(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        if (m_BigEndian)
            std::reverse(bytes, bytes + sizeof(T));
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
    }
    void WriteString(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    bool m_BigEndian;
};

void AppendBigEndian32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

// Object starts relative to the start of the object data.
std::vector<uint64_t> LayOutObjects(const std::vector<SerializedFileObject>& objects, uint64_t& dataSize)
{
    std::vector<uint64_t> starts;
    uint64_t position = 0;
    for (const SerializedFileObject& object : objects)
    {
        position = AlignUp(position, kObjectAlignment);
        starts.push_back(position);
        position += object.bytes.size();
    }
    dataSize = position;
    return starts;
}

std::vector<uint8_t> BuildMetadata(const std::vector<SerializedFileObject>& objects,
                                   const std::vector<uint64_t>& starts,
                                   const std::vector<ExternalFileRecord>& externals,
                                   const SerializedFileLayout& layout, int64_t startBias)
{
    ByteSink sink(layout.bigEndian);
    if (layout.version >= 7)
        sink.WriteString(layout.versionString);
    if (layout.version >= 8)
        sink.Write(layout.targetPlatform);
    sink.Write(layout.typeTreeField);
    if (layout.version >= 7)
        sink.Write(static_cast<int32_t>(layout.longIdentifiers ? 1 : 0));
    sink.Write(static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const SerializedFileObject& object = objects[i];
        if (layout.longIdentifiers)
            sink.Write(object.localID);
        else
            sink.Write(static_cast<int32_t>(object.localID));
        sink.Write(static_cast<int32_t>(static_cast<int64_t>(starts[i]) + startBias));
        sink.Write(static_cast<int32_t>(object.bytes.size()));
        sink.Write(object.typeID);
        sink.Write(object.classID);
        sink.Write(object.isDestroyed);
    }
    sink.Write(static_cast<int32_t>(externals.size()));
    for (const ExternalFileRecord& external : externals)
    {
        if (layout.version >= 6)
            sink.WriteString(external.assetPath);
        if (layout.version >= 5)
        {
            for (uint32_t word : external.guid)
                sink.Write(word);
            sink.Write(external.type);
        }
        sink.WriteString(external.pathName);
    }
    if (layout.version >= 5)
        sink.WriteString(std::string());
    return std::move(sink.Bytes());
}
} // namespace

SerializedFileLayout DefaultSerializedFileLayout()
{
    SerializedFileLayout layout;
    layout.versionString = GetZorvoVersion();
    return layout;
}

std::vector<uint8_t> WriteSerializedFile(const std::vector<SerializedFileObject>& objects,
                                         const std::vector<ExternalFileRecord>& externals,
                                         const SerializedFileLayout& layout)
{
    uint64_t dataSize = 0;
    const std::vector<uint64_t> starts = LayOutObjects(objects, dataSize);
    std::vector<uint8_t> file;
    if (layout.version >= 9)
    {
        const std::vector<uint8_t> metadata = BuildMetadata(objects, starts, externals, layout, 0);
        const uint64_t dataOffset = AlignUp(kSerializedFileHeaderSize + metadata.size(), layout.dataAlignment);
        const uint64_t fileSize = dataOffset + dataSize;
        AppendBigEndian32(file, static_cast<uint32_t>(metadata.size()));
        AppendBigEndian32(file, static_cast<uint32_t>(fileSize));
        AppendBigEndian32(file, layout.version);
        AppendBigEndian32(file, static_cast<uint32_t>(dataOffset));
        file.push_back(layout.bigEndian ? 1 : 0);
        file.insert(file.end(), 3, 0);
        file.insert(file.end(), metadata.begin(), metadata.end());
        file.resize(dataOffset, 0);
    }
    else
    {
        // Object starts count from the start of the file; the metadata block trails the data.
        const std::vector<uint8_t> metadata =
            BuildMetadata(objects, starts, externals, layout, kSerializedFileHeaderSize);
        const uint64_t metadataSize = metadata.size() + 1;
        const uint64_t fileSize = kSerializedFileHeaderSize + dataSize + metadataSize;
        AppendBigEndian32(file, static_cast<uint32_t>(metadataSize));
        AppendBigEndian32(file, static_cast<uint32_t>(fileSize));
        AppendBigEndian32(file, layout.version);
        AppendBigEndian32(file, 0);
        file.insert(file.end(), 4, 0);
        file.resize(kSerializedFileHeaderSize + dataSize, 0);
        for (size_t i = 0; i < objects.size(); ++i)
            std::copy(objects[i].bytes.begin(), objects[i].bytes.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(kSerializedFileHeaderSize + starts[i]));
        file.push_back(layout.bigEndian ? 1 : 0);
        file.insert(file.end(), metadata.begin(), metadata.end());
        return file;
    }
    const size_t dataOffset = file.size();
    file.resize(dataOffset + dataSize, 0);
    for (size_t i = 0; i < objects.size(); ++i)
        std::copy(objects[i].bytes.begin(), objects[i].bytes.end(),
                  file.begin() + static_cast<std::ptrdiff_t>(dataOffset + starts[i]));
    return file;
}
