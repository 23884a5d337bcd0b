#include "Runtime/Bundles/CacheInfoFiles.h"

#include <cinttypes>
#include <cstdlib>
#include <ctime>

#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"
#include "Runtime/Bundles/CacheRecord.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kInfoFileName = "__info";

std::vector<std::string> ReadInfoLines(const std::string& folder)
{
    std::vector<std::string> lines;
    std::string text;
    if (!ReadStringFromFile(&text, JoinPath(folder, kInfoFileName)))
        return lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Times are 64-bit here: 32-bit seconds run out in 2038.
int64_t ParseTime(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool WriteInfoText(const std::string& folder, const std::string& text)
{
    File file;
    if (!file.Open(JoinPath(folder, kInfoFileName), File::kWritePermission, File::kSilentOpen | File::kRetryOpen))
        return false;
    const bool written = file.Write(text.data(), static_cast<int>(text.size()));
    return file.Close() && written;
}
} // namespace

int WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time)
{
    std::string text = FormatString("-1\n%" PRId64 "\n%d\n", time, static_cast<int>(fileNames.size()));
    for (const std::string& name : fileNames)
    {
        if (!DiskCacheFileWriter::IsPlainCacheFileName(name))
            return 0;
        text += name;
        text += '\n';
    }
    return WriteInfoText(folder, text) ? static_cast<int>(text.size()) : 0;
}

bool ReadEntryInfo(const std::string& folder, int64_t* time, std::vector<std::string>* fileNames)
{
    const std::vector<std::string> lines = ReadInfoLines(folder);
    if (lines.empty() || ParseInt(lines[0].c_str()) >= 0 || lines.size() < 3)
        return false;
    if (time != nullptr)
        *time = ParseTime(lines[1]);
    if (fileNames == nullptr)
        return true;

    const int count = ParseInt(lines[2].c_str());
    if (lines.size() < 4 || count < 0 || lines.size() - 3 < static_cast<size_t>(count))
        return false;
    fileNames->clear();
    for (int index = 0; index < count; ++index)
    {
        const std::string& name = lines[3 + index];
        if (!DiskCacheFileWriter::IsPlainCacheFileName(name))
            return false;
        fileNames->push_back(name);
    }
    return true;
}

void WriteCacheInfo(CacheRecord& cache, bool renewExpiration)
{
    const std::string folder = cache.GetEntryPath(std::string(), false);
    if (folder.empty() || !DirectoryExists(folder))
        return;
    Mutex::AutoLock lock(cache.GetMutex());
    if (renewExpiration)
        cache.SetExpirationTime(static_cast<int64_t>(std::time(nullptr)) + cache.GetExpirationDelay());
    const uint64_t expiration = static_cast<uint64_t>(cache.GetExpirationTime());
    const uint64_t oldestUse = static_cast<uint64_t>(cache.GetOldestEntryTime());
    WriteInfoText(folder, FormatString("%llu\n%d\n%llu\n", static_cast<unsigned long long>(expiration), 1,
                                       static_cast<unsigned long long>(oldestUse)));
}

bool ReadCacheInfo(const std::string& cacheFolder, int64_t* expirationTime)
{
    const std::vector<std::string> lines = ReadInfoLines(cacheFolder);
    if (lines.empty())
        return false;
    *expirationTime = ParseTime(lines[0]);
    if (lines.size() < 2)
        return true;
    return ParseInt(lines[1].c_str()) > 0 && lines.size() >= 3;
}
