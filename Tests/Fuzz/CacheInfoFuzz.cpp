// Feeds arbitrary bytes to the bundle cache as its "__info" records: the
// cache's own and an entry's, read through the cache record as at start-up,
// then the entry's file list is written back and read again, and its names
// are used for the entry's files. No name may lead out of the entry folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/DataFolders.h"
#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"
#include "Runtime/Bundles/CacheInfoFiles.h"
#include "Runtime/Bundles/CacheRecord.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
std::string g_Root;

void WriteInfo(const std::string& folder, const uint8_t* data, size_t size)
{
    CreateDirectoryRecursive(folder);
    std::ofstream(JoinPath(folder, "__info"), std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                       static_cast<std::streamsize>(size));
}

// Everything below the data root must be the cache's own layout.
void CheckNothingEscaped(const std::string& entry)
{
    std::set<std::string> paths;
    ListFolderEntries(g_Root, &paths);
    for (const std::string& path : paths)
    {
        if (LastPathComponent(path) != "Library")
            __builtin_trap();
    }
    paths.clear();
    ListFolderEntries(entry, &paths);
    for (const std::string& path : paths)
    {
        const std::string name = LastPathComponent(path);
        if (name != "__info" && !DiskCacheFileWriter::IsPlainCacheFileName(name))
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/cache-info-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    g_Root = folder;
    SetDataRoot(g_Root);
    std::atexit([] { DeletePathRecursively(g_Root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string shared = CachingManager::GetCachePath(CachingManager::kSharedCacheName, true);
    const std::string entry = JoinPath(shared, "0123456789abcdef0123456789abcdef01234567");
    DeletePathRecursively(entry);
    WriteInfo(shared, data, size);
    WriteInfo(entry, data, size);

    {
        CacheRecord cache;
        cache.Init(CachingManager::kSharedCacheName, false);
        cache.AddEntry(entry, static_cast<int64_t>(size));
    }

    int64_t time = 0;
    std::vector<std::string> names;
    if (ReadEntryInfo(entry, &time, &names))
    {
        for (const std::string& name : names)
        {
            if (!DiskCacheFileWriter::IsPlainCacheFileName(name))
                __builtin_trap();
        }
        // What was read is written back whole and reads the same; a record
        // needs a name line after its count, so one of no files is not read.
        if (names.empty())
            return 0;
        if (WriteEntryInfo(entry, names, time) == 0)
            __builtin_trap();
        int64_t timeAgain = 0;
        std::vector<std::string> namesAgain;
        if (!ReadEntryInfo(entry, &timeAgain, &namesAgain) || timeAgain != time || namesAgain != names)
            __builtin_trap();

        std::vector<FileStreamFileEntry> entries;
        int32_t start = 0;
        for (const std::string& name : names)
        {
            FileStreamFileEntry file;
            file.name = name;
            file.start = start;
            file.end = start + static_cast<int32_t>(name.size() % 7);
            start = file.end;
            entries.push_back(file);
        }
        DiskCacheFileWriter writer(entry);
        std::string error;
        writer.WritePiece(entries, 0, data, static_cast<int32_t>(std::min<size_t>(size, size_t(start))), error);
    }
    CheckNothingEscaped(entry);
    return 0;
}
