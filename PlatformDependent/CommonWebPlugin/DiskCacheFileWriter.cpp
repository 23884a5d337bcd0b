#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"

#include <algorithm>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

bool DiskCacheFileWriter::IsPlainCacheFileName(const std::string& name)
{
    // A NUL would end the name the file system sees before the checks below.
    static const std::string kRefused("/\\\r\n\0", 5);
    return !name.empty() && name.size() <= 255 && name.find_first_of(kRefused) == std::string::npos && name != "." &&
           name != ".." && name != "__info" && name != "__lock";
}

bool DiskCacheFileWriter::WritePiece(const std::vector<FileStreamFileEntry>& entries, int64_t position,
                                     const uint8_t* bytes, int32_t length, std::string& error)
{
    bool written = true;
    const int64_t pieceEnd = position + std::max(length, 0);
    for (const FileStreamFileEntry& entry : entries)
    {
        // An empty file is created by the piece that reaches its position.
        const bool emptyEntryReached = entry.start == entry.end && entry.start >= position && entry.start <= pieceEnd;
        const int64_t overlapStart = std::max<int64_t>(entry.start, position);
        const int64_t overlapEnd = std::min<int64_t>(entry.end, pieceEnd);
        if (overlapStart >= overlapEnd && !emptyEntryReached)
            continue;
        const int64_t count = std::max<int64_t>(overlapEnd - overlapStart, 0);
        if (!WriteToEntry(entry, overlapStart - entry.start, bytes + (overlapStart - position), count))
        {
            if (error.empty())
                error = "Couldn't write to cache file!";
            written = false;
        }
    }
    return written;
}

bool DiskCacheFileWriter::WriteToEntry(const FileStreamFileEntry& entry, int64_t fileOffset, const uint8_t* bytes,
                                       int64_t count)
{
    if (!IsPlainCacheFileName(entry.name))
        return false;
    File file;
    // The first write of a file starts at its first byte and creates it.
    const int mode = fileOffset == 0 ? File::kWritePermission : File::kReadWritePermission;
    if (!file.Open(JoinPath(m_Folder, entry.name), mode, File::kSilentOpen))
        return false;
    const bool wrote = count == 0 || file.Write(fileOffset, bytes, static_cast<int>(count));
    const bool closed = file.Close();
    if (wrote)
        m_BytesWritten += count;
    return wrote && closed;
}
