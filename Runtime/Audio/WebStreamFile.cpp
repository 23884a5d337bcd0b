#include "Runtime/Audio/WebStreamFile.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Export/WWW.h"

namespace
{
struct OpenFile
{
    WWW* download;
    uint32_t position;
    uint32_t estimatedSize;
};

// Brackets reads of the bytes the connection is still appending to.
class PartialDataLock
{
public:
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    WWW& m_Download;
};
} // namespace

namespace WebStreamFile
{
AudioKit::Result Open(const char* name, uint32_t* fileSize, void** handle, void** userData)
{
    if (name == nullptr)
        return AudioKit::kErrInvalidParam;
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    PartialDataLock lock(*download);
    const int received = download->GetPartialSize();
    if (received <= 0)
        return AudioKit::kErrNotReady;
    const float progress = download->GetProgress();
    const uint32_t estimate = progress > 0.0f ? uint32_t(double(received) * (1.0 / double(progress))) : 4294967295u;
    *fileSize = estimate;
    *handle = download;
    *userData = new OpenFile{download, 0, estimate};
    return AudioKit::kOk;
}

AudioKit::Result Close(void* handle, void* userData)
{
    if (handle == nullptr)
        return AudioKit::kErrInvalidParam;
    delete static_cast<OpenFile*>(userData);
    return AudioKit::kOk;
}

AudioKit::Result Read(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead, void* userData)
{
    if (handle == nullptr)
        return AudioKit::kErrInvalidParam;
    OpenFile& file = *static_cast<OpenFile*>(userData);
    PartialDataLock lock(*file.download);
    const uint32_t arrived = uint32_t(std::max(file.download->GetPartialSize(), 0));
    if (arrived < file.position)
        return AudioKit::kErrNotReady;
    const uint32_t count = std::min(arrived - file.position, size);
    if (count > 0)
        std::memcpy(buffer, file.download->GetPartialData() + file.position, count);
    file.position += count;
    *bytesRead = count;
    if (count == size)
        return AudioKit::kOk;
    // A read past what has arrived of a download still running waits for the rest: the end of the
    // bytes so far is not the end of the file.
    return file.download->IsDone() ? AudioKit::kErrFileEof : AudioKit::kErrNotReady;
}

AudioKit::Result Seek(void* handle, uint32_t position, void* userData)
{
    if (handle == nullptr)
        return AudioKit::kErrInvalidParam;
    OpenFile& file = *static_cast<OpenFile*>(userData);
    const AudioClip* clip = file.download->GetAudioClip();
    if ((clip != nullptr && clip->StreamsWhileDownloading()) || position > file.estimatedSize)
        return AudioKit::kErrFileCouldNotSeek;
    file.position = position;
    return AudioKit::kOk;
}
} // namespace WebStreamFile
