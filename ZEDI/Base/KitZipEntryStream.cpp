#include "ZEDI/Base/KitZipEntryStream.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitZipReader.h"

#include <minizip/unzip.h>

#include <algorithm>

namespace {

constexpr uint32_t kSkipChunk = 1024;
// unzReadCurrentFile answers an int, so one call never asks for more.
constexpr uint32_t kLargestRead = 1u << 30;

// Inflates up to length bytes; false on an archive error.
bool Inflate(unzFile reader, uint8_t* buffer, uint32_t length, uint32_t& obtained)
{
    obtained = 0;
    while (obtained < length) {
        const int got = unzReadCurrentFile(reader, buffer + obtained, std::min(length - obtained, kLargestRead));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        obtained += uint32_t(got);
    }
    return true;
}

bool SkipTo(unzFile reader, uint32_t position)
{
    uint8_t scratch[kSkipChunk];
    while (position > 0) {
        const int got = unzReadCurrentFile(reader, scratch, std::min(position, kSkipChunk));
        if (got <= 0) {
            return got == 0;
        }
        position -= uint32_t(got);
    }
    return true;
}

}  // namespace

KitZipEntryStream::KitZipEntryStream(const KitZipEntry& entry)
    : name_(entry.name),
      archiveName_(entry.archive->Name()),
      memory_(entry.archive->Memory()),
      size_(entry.size),
      entryPosition_(entry.position)
{
    if (memory_ != nullptr) {
        memory_->AddRef();
    }
}

KitZipEntryStream::~KitZipEntryStream()
{
    KitReleaseSlot(memory_);
}

int KitZipEntryStream::Close()
{
    if (!open_) {
        return 0;
    }
    open_ = false;
    return 1;
}

uint32_t KitZipEntryStream::GetSize()
{
    return size_;
}

int KitZipEntryStream::Seek(uint32_t position)
{
    if (position >= size_) {
        return 0;
    }
    position_ = position;
    return 1;
}

uint32_t KitZipEntryStream::Tell()
{
    return position_;
}

uint32_t KitZipEntryStream::Read(void* buffer, uint32_t length)
{
    if (!open_ || buffer == nullptr) {
        return 0;
    }
    unzFile reader = KitZipOpenReader(KitZipOpenSource(archiveName_, memory_));
    if (reader == nullptr) {
        return 0;
    }
    unz_file_pos position{entryPosition_.directoryOffset, entryPosition_.fileNumber};
    uint32_t obtained = 0;
    bool ok = unzGoToFilePos(reader, &position) == UNZ_OK && unzOpenCurrentFile(reader) == UNZ_OK;
    if (ok) {
        ok = SkipTo(reader, position_) && Inflate(reader, static_cast<uint8_t*>(buffer), length, obtained);
        // A checksum mismatch is reported only once the whole entry was read.
        ok = unzCloseCurrentFile(reader) == UNZ_OK && ok;
    }
    unzClose(reader);
    if (!ok) {
        return 0;
    }
    position_ += obtained;
    return obtained;
}

void KitZipEntryStream::GetName(KitNamedValue& out)
{
    out = KitNamedValue(name_, kKitStoragePlainPath);
}

int KitZipEntryStream::IsAtEnd()
{
    return 0;
}
