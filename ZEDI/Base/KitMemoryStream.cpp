#include "ZEDI/Base/KitMemoryStream.h"

#include "ZEDI/Base/KitMemory.h"

#include <cstring>

KitMemoryStream* KitMemoryStream::Create(uint32_t length, uint32_t alignment)
{
    auto* data = static_cast<uint8_t*>(KitBufferAlloc(length, alignment));
    if (data == nullptr) {
        return nullptr;
    }
    return new KitMemoryStream(data, length);
}

KitMemoryStream::KitMemoryStream(uint8_t* data, uint32_t length) : data_(data), length_(length) {}

KitMemoryStream::~KitMemoryStream()
{
    KitBufferFree(data_);
}

KitChunkedBuffer::~KitChunkedBuffer()
{
    for (Block* block = head_; block != nullptr;) {
        Block* next = block->next;
        KitFree(block);
        block = next;
    }
}

uint32_t KitChunkedBuffer::Write(const void* bytes, uint32_t count)
{
    const auto* source = static_cast<const uint8_t*>(bytes);
    uint32_t written = 0;
    while (written < count) {
        if (tail_ == nullptr || tailFill_ == kBlockData) {
            auto* block = static_cast<Block*>(KitMalloc(sizeof(Block)));
            if (block == nullptr) {
                break;
            }
            block->next = nullptr;
            (tail_ == nullptr ? head_ : tail_->next) = block;
            tail_ = block;
            tailFill_ = 0;
        }
        const uint32_t room = kBlockData - tailFill_;
        const uint32_t chunk = count - written < room ? count - written : room;
        std::memcpy(tail_->data + tailFill_, source + written, chunk);
        tailFill_ += chunk;
        written += chunk;
    }
    size_ += written;
    if (readBlock_ == nullptr) {
        readBlock_ = head_;
    }
    return written;
}

bool KitChunkedBuffer::Seek(uint32_t position)
{
    if (position >= size_) {
        return false;
    }
    // A position that is an exact multiple of the block size stays at the end
    // of the previous block; the next read moves on.
    Block* block = head_;
    uint32_t remaining = position;
    while (remaining > kBlockData) {
        block = block->next;
        remaining -= kBlockData;
    }
    readBlock_ = block;
    readOffset_ = remaining;
    position_ = position;
    return true;
}

uint32_t KitChunkedBuffer::Read(void* buffer, uint32_t count)
{
    auto* target = static_cast<uint8_t*>(buffer);
    uint32_t copied = 0;
    while (copied < count && position_ < size_ && readBlock_ != nullptr) {
        if (readOffset_ == kBlockData) {
            readBlock_ = readBlock_->next;
            readOffset_ = 0;
            continue;
        }
        const uint32_t inBlock = readBlock_ == tail_ ? tailFill_ : kBlockData;
        uint32_t chunk = inBlock - readOffset_;
        if (chunk > count - copied) {
            chunk = count - copied;
        }
        std::memcpy(target + copied, readBlock_->data + readOffset_, chunk);
        readOffset_ += chunk;
        position_ += chunk;
        copied += chunk;
    }
    return copied;
}
