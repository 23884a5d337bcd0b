// zorvo-dump FILE: prints a serialized file's header, object table and externals.

#include <cstdio>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/File.h"
#include "Tools/Common/ToolUsage.h"

namespace
{
const ToolUsage kUsage = {
    "zorvo-dump", "FILE",
    "Prints a serialized file's header, object table (local IDs, classes, offsets, sizes)\n"
    "and externals.",
    nullptr, "zorvo-dump build/demo/bundle/Data/mainData"};

void PrintHeader(const std::string& path)
{
    uint8_t header[kSerializedFileHeaderSize];
    if (FileSizeAtPath(path) < kSerializedFileHeaderSize || !ReadBytesFromFileStart(path, header, sizeof(header)))
    {
        std::printf("header: shorter than %d bytes\n", kSerializedFileHeaderSize);
        return;
    }
    auto word = [&](int offset) {
        return (uint32_t(header[offset]) << 24) | (uint32_t(header[offset + 1]) << 16) |
               (uint32_t(header[offset + 2]) << 8) | uint32_t(header[offset + 3]);
    };
    std::printf("header:\n  metadata size %d\n  file size %u\n  version %u\n  data offset %u\n  endianness %u\n",
                static_cast<int32_t>(word(0)), word(4), word(8), word(12), header[16]);
}
} // namespace

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 1, 1);
    const std::string path = argv[1];
    RegisterAllClasses();
    InitializeAllClasses();
    PrintHeader(path);

    SerializedFile file;
    // The built-in flag skips the engine-version check, so files of any version can be looked at.
    if (!file.OpenFromFile(path, ResourceImageGroup(), 7168, 2, kIsBuiltinResourcesFile, 0))
    {
        std::printf("the file is refused\n");
        return 1;
    }
    std::printf("version string \"%s\"\ntarget platform %d\nobjects %zu:\n", file.GetVersionString().c_str(),
                file.GetTargetPlatform(), file.GetObjectTable().size());
    for (const SerializedObjectEntry& entry : file.GetObjectTable())
    {
        const ClassInfo* info = Object::GetClassInfo(entry.classID);
        std::printf("  local ID %d  class %d (%s)  start %lld  size %d  type %d%s\n", entry.localID, entry.classID,
                    info != nullptr ? info->className.c_str() : "unknown", static_cast<long long>(entry.byteStart),
                    entry.byteSize, entry.typeID, entry.isDestroyed != 0 ? "  destroyed" : "");
    }
    std::printf("externals %zu:\n", file.GetExternalCount());
    for (size_t i = 0; i < file.GetExternalCount(); ++i)
        std::printf("  file ID %zu  \"%s\"\n", i + 1, file.GetExternal(i).pathName.c_str());
    return 0;
}
