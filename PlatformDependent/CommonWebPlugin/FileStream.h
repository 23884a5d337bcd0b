#pragma once

// The storage of a web stream's unpacked data: the directory of the files it
// holds and the first failure met while filling it.

#include <cstdint>
#include <string>
#include <vector>

class FileStreamBlockArray;

struct FileStreamFileEntry
{
    std::string name;
    int32_t end = 0;                  // unpacked offset just after the file
    uint8_t* const* data = nullptr;   // the storage's block array; none for disk-cache storages
    int32_t start = 0;                // unpacked offset of the file's first byte
};

class FileStream
{
public:
    enum StorageType
    {
        kCompressedFileStreamMemory = 0,
        kCompressedFileStreamDiskCache = 1,
        kUncompressedFileStream = 2,
        kUncompressedFileStreamDiskCache = 3
    };

    virtual void AddFile(const std::string& name, int32_t start, int32_t end) = 0;
    virtual ~FileStream() = default;
    // The data is complete or the stream is aborted.
    virtual void Finish() = 0;
    // The next piece of the data region, in order.
    virtual void ProcessData(const uint8_t* bytes, int32_t length) = 0;
    virtual int GetStorageType() const = 0;
    virtual int32_t GetTotalSize() const = 0;
    virtual int32_t GetProcessedSize() const = 0;

    // Parses the directory at the start of the unpacked bytes and adds each
    // file; "Invalid Zorvo Web File (Can't read Directory)." when it is cut
    // off or names a range outside what 32-bit offsets can hold.
    bool ParseDirectory(const uint8_t* bytes, int32_t length);

    const std::vector<FileStreamFileEntry>& GetFiles() const { return m_Files; }
    const std::string& GetError() const { return m_Error; }
    bool HasError() const { return !m_Error.empty(); }

protected:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    static const char* const kDirectoryError;
    static const char* const kOutOfMemoryError;

    // The first failure wins.
    void SetError(const std::string& error);

    void AppendFile(const std::string& name, int32_t start, int32_t end, uint8_t* const* data);

    // The two memory storages: a file is listed once its last byte is in the
    // blocks, and the directory is read from the first block.
    void AddMemoryFile(const FileStreamBlockArray& blocks, const std::string& name, int32_t start, int32_t end);
    bool ParseDirectoryFromFirstBlock(const FileStreamBlockArray& blocks, bool clearErrors);

    std::vector<FileStreamFileEntry> m_Files;

private:
    bool ReadDirectory(const uint8_t* bytes, int32_t length);

    std::string m_Error;
};
