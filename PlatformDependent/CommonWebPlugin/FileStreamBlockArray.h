#pragma once

// Unpacked bytes of a memory storage, in blocks of kBlockSize bytes. The
// array of block pointers is sized for the whole stream up front; a block is
// allocated when the first byte lands in it, so a size announced by the
// container costs memory only as far as data really arrives.

#include <cstdint>

class FileStreamBlockArray
{
public:
    static constexpr int kBlockSize = 102400;

    FileStreamBlockArray() = default;
    ~FileStreamBlockArray();
    FileStreamBlockArray(const FileStreamBlockArray&) = delete;
    FileStreamBlockArray& operator=(const FileStreamBlockArray&) = delete;

    // Room for totalSize bytes (total / kBlockSize + 1 blocks). False, with a
    // console message, when the array cannot be allocated.
    bool Allocate(int32_t totalSize);
    bool IsAllocated() const { return m_Blocks != nullptr; }

    // Copies length bytes to the unpacked position, block by block. False,
    // writing nothing further, when the range is outside the array or a block
    // cannot be allocated.
    bool Write(int64_t position, const uint8_t* bytes, int64_t length);

    // The block array as the serialized-file readers take it.
    uint8_t* const* GetBlocks() const { return m_Blocks; }
    const uint8_t* GetFirstBlock() const { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    void Free();

    uint8_t** m_Blocks = nullptr;
    int64_t m_BlockCount = 0;
};
