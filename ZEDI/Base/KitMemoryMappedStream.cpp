#include "ZEDI/Base/KitMemoryMappedStream.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"

#include <cstring>

KitMemoryMappedStream::KitMemoryMappedStream() : chunks_(new KitChunkedBuffer())
{
    chunks_->AddRef();
}

KitMemoryMappedStream::KitMemoryMappedStream(KitMemoryStream* memory) : memory_(memory)
{
    memory_->AddRef();
}

KitMemoryMappedStream::~KitMemoryMappedStream()
{
    KitReleaseSlot(chunks_);
    KitReleaseSlot(memory_);
}

int KitMemoryMappedStream::Close()
{
    return 1;
}

uint32_t KitMemoryMappedStream::GetSize()
{
    return chunks_ != nullptr ? chunks_->Size() : memory_->Length();
}

int KitMemoryMappedStream::Seek(uint32_t position)
{
    if (chunks_ != nullptr) {
        if (!chunks_->Seek(position)) {
            return 0;
        }
    } else if (position > memory_->Length()) {
        return 0;
    }
    position_ = position;
    return 1;
}

uint32_t KitMemoryMappedStream::Tell()
{
    return chunks_ != nullptr ? chunks_->Tell() : position_;
}

uint32_t KitMemoryMappedStream::Read(void* buffer, uint32_t length)
{
    if (chunks_ != nullptr) {
        return chunks_->Read(buffer, length);
    }
    if (uint64_t(position_) + length > memory_->Length()) {
        return 0;
    }
    std::memcpy(buffer, memory_->Data() + position_, length);
    position_ += length;
    return length;
}

void KitMemoryMappedStream::GetName(KitNamedValue& out)
{
    out.Set("Memory Mapped File", kKitStoragePlainPath);
}

int KitMemoryMappedStream::IsAtEnd()
{
    return Tell() == GetSize() ? 1 : 0;
}
