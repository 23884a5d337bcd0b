#pragma once

// A thin wrapper over a C stream that tracks the stream position, plus the
// whole-file and folder helpers. Relative paths are made absolute against the
// base folder (PathNameUtility.h).

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

class File
{
public:
    enum Mode
    {
        kReadPermission = 0,      // "rb"
        kWritePermission = 1,     // "wb"
        kReadWritePermission = 2, // "r+b"
        kAppendPermission = 3     // "ab"
    };
    enum Flags
    {
        kSilentOpen = 1 << 0,  // no error report when opening fails
        kRetryOpen = 1 << 1    // up to kOpenAttempts attempts, kRetryPause seconds apart
    };
    static const int kOpenAttempts = 5;
    static constexpr double kRetryPause = 0.2;

    File() = default;
    // Releases the path only: close an open stream with Close first.
    ~File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, int mode, int flags = 0);
    // Bytes read; 0 on failure, with the position then -1 (a short read at the end is not a failure).
    int Read(int64_t position, void* buffer, int size);
    bool Write(int64_t position, const void* data, int size);
    // At the current position; on failure the position is left as it was.
    bool Write(const void* data, int size);
    // False when buffered data could not be written out; the file is closed either way.
    bool Close();
    enum LockMode
    {
        kSharedLock,
        kExclusiveLock
    };
    // An advisory lock on the open file, held until Close; waits for a conflicting
    // one. A held lock makes IsFileOrFolderInUse report the file in use.
    bool Lock(LockMode mode);

    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    bool IsOpen() const { return m_Stream != nullptr; }

private:
    friend bool IsFileOrFolderInUse(const std::string& path);

    // Moves the stream to position unless it is there; false (position -1) when the seek fails.
    bool SeekTo(int64_t position);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_Stream = nullptr;
};

// 0 when the file cannot be opened.
int64_t FileSizeAtPath(const std::string& path);
bool ReadStringFromFile(std::string* output, const std::string& path);
// Exactly size bytes from the start of the file.
bool ReadBytesFromFileStart(const std::string& path, void* buffer, int size);
bool WriteBufferToFile(const void* data, int size, const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// False when a file is in the way; true when the folder exists or was created (0755).
bool MakeFolder(const std::string& path);
// Creates the folder and any missing parents.
bool CreateDirectoryRecursive(const std::string& path);
bool DeletePathRecursively(const std::string& path);
// Inserts JoinPath(folder, name) for every entry but ".", "..", hidden,
// "cvs", backup ("~") and ".tmp" names. False when the folder cannot be opened.
bool ListFolderEntries(const std::string& folder, std::set<std::string>* paths);
// True when a file cannot be opened or locked exclusively, or a folder holds such a file.
bool IsFileOrFolderInUse(const std::string& path);
