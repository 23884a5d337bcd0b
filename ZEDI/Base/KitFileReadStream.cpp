#include "ZEDI/Base/KitFileReadStream.h"

#include "ZEDI/Platform/KitFile.h"

#include <algorithm>
#include <cstdint>

KitFileReadStream::KitFileReadStream(KitFile* file, const KitNamedValue& name) : file_(file)
{
    name_.Assign(name);
    int64_t end = 0;
    if (KitFileSeek(file_, 0, kKitSeekEnd) == 0 && KitFileTell(file_, &end) == 0) {
        fullSize_ = uint64_t(end);
        size_ = uint32_t(std::min<uint64_t>(fullSize_, UINT32_MAX));
    }
    KitFileSeek(file_, 0, kKitSeekStart);
}

KitFileReadStream::~KitFileReadStream()
{
    Close();
}

int KitFileReadStream::Close()
{
    if (file_ == nullptr) {
        return 0;
    }
    KitFileClose(file_);
    file_ = nullptr;
    size_ = 0;
    fullSize_ = 0;
    name_ = KitNamedValue();
    return 1;
}

uint32_t KitFileReadStream::GetSize()
{
    return size_;
}

uint64_t KitFileReadStream::GetFullSize()
{
    return fullSize_;
}

int KitFileReadStream::Seek(uint32_t position)
{
    if (file_ == nullptr) {
        return 0;
    }
    const int result = position < size_ ? KitFileSeek(file_, position, kKitSeekStart) : KitFileSeek(file_, 0, kKitSeekEnd);
    return result == 0 ? 1 : 0;
}

uint32_t KitFileReadStream::Tell()
{
    int64_t position = 0;
    if (file_ == nullptr || KitFileTell(file_, &position) != 0) {
        return 0;
    }
    return static_cast<uint32_t>(position);
}

uint32_t KitFileReadStream::Read(void* buffer, uint32_t length)
{
    if (file_ == nullptr || length == 0) {
        return 0;
    }
    return static_cast<uint32_t>(KitFileRead(file_, buffer, 1, length));
}

void KitFileReadStream::GetName(KitNamedValue& out)
{
    out.Assign(name_);
}

int KitFileReadStream::IsAtEnd()
{
    return file_ == nullptr ? 1 : KitFileEof(file_);
}
