#include "Platform/AudioKit/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
namespace
{
// A source of known size that reads whole: a read short of what was asked has reached the end.
class SizedBytes : public ByteSource
{
public:
    Result read(void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        const uint32_t left = std::min(size, size_ - at_);
        // Nothing left: an empty memory sound may have no bytes to copy from at all.
        const uint32_t count = left != 0 ? copy(buffer, left) : 0;
        at_ += count;
        *bytesRead = count;
        return count < size ? kErrFileEof : kOk;
    }

    Result seek(uint32_t position) override
    {
        if (position > size_ || !moveTo(position)) {
            return kErrFileCouldNotSeek;
        }
        at_ = position;
        return kOk;
    }

    uint32_t tell() const override { return at_; }
    uint32_t size() const override { return size_; }

protected:
    // Copies count bytes from the position on; returns how many it could.
    virtual uint32_t copy(void* buffer, uint32_t count) = 0;
    virtual bool moveTo(uint32_t position) = 0;

    uint32_t size_ = 0;
    uint32_t at_ = 0;
};

class MemoryBytes final : public SizedBytes
{
public:
    MemoryBytes(const uint8_t* data, size_t size, bool copy)
    {
        if (copy) {
            owned_.assign(data, data + size);
            data = owned_.data();
        }
        data_ = data;
        // Sizes are 32-bit in the kit's interface.
        size_ = uint32_t(std::min<size_t>(size, UINT32_MAX));
    }

protected:
    uint32_t copy(void* buffer, uint32_t count) override
    {
        std::memcpy(buffer, data_ + at_, count);
        return count;
    }

    bool moveTo(uint32_t) override { return true; }

private:
    std::vector<uint8_t> owned_;
    const uint8_t* data_ = nullptr;
};

class FileBytes final : public SizedBytes
{
public:
    ~FileBytes() override
    {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }

    Result open(const char* path, uint32_t offset, uint32_t length)
    {
        file_ = std::fopen(path, "rb");
        if (file_ == nullptr) {
            return kErrFileNotFound;
        }
        if (std::fseek(file_, 0, SEEK_END) != 0) {
            return kErrFileBad;
        }
        const long total = std::ftell(file_);
        if (total < 0 || uint64_t(total) < offset) {
            return kErrFileEof;
        }
        const uint64_t available = uint64_t(total) - offset;
        size_ = uint32_t(std::min<uint64_t>(length == 0 ? available : std::min<uint64_t>(length, available), UINT32_MAX));
        base_ = offset;
        return seek(0);
    }

protected:
    uint32_t copy(void* buffer, uint32_t count) override { return uint32_t(std::fread(buffer, 1, count, file_)); }

    bool moveTo(uint32_t position) override { return std::fseek(file_, long(base_) + long(position), SEEK_SET) == 0; }

private:
    std::FILE* file_ = nullptr;
    uint32_t base_ = 0;
};

class UserFileBytes final : public ByteSource
{
public:
    explicit UserFileBytes(const CreateSoundExInfo& info) : info_(info) {}

    ~UserFileBytes() override
    {
        if (opened_ && info_.fileClose != nullptr) {
            info_.fileClose(handle_, userData_);
        }
    }

    Result open(const char* name)
    {
        const Result result = info_.fileOpen(name, &size_, &handle_, &userData_);
        opened_ = result == kOk;
        return result;
    }

    Result read(void* buffer, uint32_t size, uint32_t* bytesRead) override
    {
        *bytesRead = 0;
        const Result result = info_.fileRead(handle_, buffer, size, bytesRead, userData_);
        // Never more than asked, whatever the callback claims.
        *bytesRead = std::min(*bytesRead, size);
        at_ += *bytesRead;
        // Not ready, with or without a first part of what was asked: the rest is still to come.
        starved_ = result == kErrNotReady;
        if (result == kOk && *bytesRead < size) {
            return kErrFileEof;
        }
        return result;
    }

    Result seek(uint32_t position) override
    {
        if (info_.fileSeek == nullptr) {
            return kErrFileCouldNotSeek;
        }
        const Result result = info_.fileSeek(handle_, position, userData_);
        if (result != kOk) {
            return kErrFileCouldNotSeek;
        }
        at_ = position;
        return kOk;
    }

    uint32_t tell() const override { return at_; }
    uint32_t size() const override { return size_; }

private:
    CreateSoundExInfo info_;
    void* handle_ = nullptr;
    void* userData_ = nullptr;
    uint32_t size_ = 0;
    uint32_t at_ = 0;
    bool opened_ = false;
};
} // namespace

std::unique_ptr<ByteSource> OpenMemoryBytes(const uint8_t* data, size_t size, bool copy)
{
    return std::make_unique<MemoryBytes>(data, size, copy);
}

std::unique_ptr<ByteSource> OpenFileBytes(const char* path, uint32_t offset, uint32_t length, Result* result)
{
    auto source = std::make_unique<FileBytes>();
    *result = source->open(path, offset, length);
    return *result == kOk ? std::move(source) : nullptr;
}

std::unique_ptr<ByteSource> OpenUserFileBytes(const char* name, const CreateSoundExInfo& info, Result* result)
{
    if (info.fileOpen == nullptr || info.fileRead == nullptr) {
        *result = kErrInvalidParam;
        return nullptr;
    }
    auto source = std::make_unique<UserFileBytes>(info);
    *result = source->open(name);
    return *result == kOk ? std::move(source) : nullptr;
}
} // namespace AudioKit
