#include "Runtime/Utilities/File.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* OpenModeString(int mode)
{
    switch (mode)
    {
    case File::kReadPermission:
        return "rb";
    case File::kWritePermission:
        return "wb";
    case File::kReadWritePermission:
        return "r+b";
    case File::kAppendPermission:
        return "ab";
    default:
        return nullptr;
    }
}

FILE* OpenAbsolute(const std::string& path, const char* mode)
{
    return fopen(MakeAbsolutePath(path).c_str(), mode);
}

bool StatAbsolute(const std::string& path, struct stat* status)
{
    return stat(MakeAbsolutePath(path).c_str(), status) == 0;
}
} // namespace

bool File::Open(const std::string& path, int mode, int flags)
{
    Close();
    m_Path = path;
    const char* modeString = OpenModeString(mode);
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt)
    {
        m_Stream = modeString != nullptr ? OpenAbsolute(path, modeString) : nullptr;
        m_Position = 0;
        if (m_Stream != nullptr)
        {
            if (mode == kAppendPermission)
                m_Position = ftello(m_Stream);
            return true;
        }
        if ((flags & kRetryOpen) == 0 || attempt == kOpenAttempts)
            break;
        Thread::Sleep(kRetryPause);
    }
    if ((flags & kSilentOpen) == 0)
        ReportMessageString("Failed to open file at path: " + path, 0, __FILE__, __LINE__, kLogFlagError);
    return false;
}

bool File::SeekTo(int64_t position)
{
    if (position == m_Position)
        return true;
    if (fseeko(m_Stream, position, SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = position;
    return true;
}

int File::Read(int64_t position, void* buffer, int size)
{
    if (m_Stream == nullptr)
    {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (!SeekTo(position))
        return 0;
    const size_t count = fread(buffer, 1, static_cast<size_t>(size), m_Stream);
    if (count < static_cast<size_t>(size) && ferror(m_Stream))
    {
        m_Position = -1;
        return 0;
    }
    m_Position += static_cast<int64_t>(count);
    return static_cast<int>(count);
}

bool File::Write(int64_t position, const void* data, int size)
{
    if (m_Stream == nullptr)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (!SeekTo(position))
        return false;
    if (fwrite(data, 1, static_cast<size_t>(size), m_Stream) != static_cast<size_t>(size))
    {
        m_Position = -1;
        return false;
    }
    m_Position += size;
    return true;
}

bool File::Write(const void* data, int size)
{
    if (m_Stream == nullptr)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (fwrite(data, 1, static_cast<size_t>(size), m_Stream) != static_cast<size_t>(size))
        return false;
    m_Position += size;
    return true;
}

bool File::Lock(LockMode mode)
{
    return m_Stream != nullptr && flock(fileno(m_Stream), mode == kExclusiveLock ? LOCK_EX : LOCK_SH) == 0;
}

bool File::Close()
{
    bool closed = true;
    if (m_Stream != nullptr)
    {
        if (fclose(m_Stream) != 0)
        {
            closed = false;
            ReportMessageString("Closing file " + m_Path, 0, __FILE__, __LINE__, kLogFlagError);
        }
        m_Stream = nullptr;
    }
    m_Path.clear();
    return closed;
}

int64_t FileSizeAtPath(const std::string& path)
{
    FILE* stream = OpenAbsolute(path, "rb");
    if (stream == nullptr)
        return 0;
    int64_t size = 0;
    if (fseeko(stream, 0, SEEK_END) == 0)
        size = ftello(stream);
    fclose(stream);
    return size;
}

bool ReadStringFromFile(std::string* output, const std::string& path)
{
    FILE* stream = OpenAbsolute(path, "rb");
    if (stream == nullptr)
        return false;
    // A folder opens too, and its end offset is no size to allocate.
    struct stat status;
    bool success = fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
    if (success)
    {
        output->resize(static_cast<size_t>(status.st_size));
        success = fread(output->data(), 1, output->size(), stream) == output->size();
        if (!success)
            output->clear();
    }
    fclose(stream);
    return success;
}

bool ReadBytesFromFileStart(const std::string& path, void* buffer, int size)
{
    FILE* stream = OpenAbsolute(path, "rb");
    if (stream == nullptr)
        return false;
    const bool success = fread(buffer, 1, static_cast<size_t>(size), stream) == static_cast<size_t>(size);
    fclose(stream);
    return success;
}

bool WriteBufferToFile(const void* data, int size, const std::string& path)
{
    File file;
    if (!file.Open(path, File::kWritePermission, 0))
        return false;
    const bool written = file.Write(data, size);
    const bool closed = file.Close();
    return written && closed;
}

bool FileExists(const std::string& path)
{
    struct stat status;
    return StatAbsolute(path, &status) && S_ISREG(status.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat status;
    return StatAbsolute(path, &status) && S_ISDIR(status.st_mode);
}

bool MakeFolder(const std::string& path)
{
    if (FileExists(path))
        return false;
    if (DirectoryExists(path))
        return true;
    return mkdir(MakeAbsolutePath(path).c_str(), 0755) == 0;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    const size_t slash = absolute.rfind('/');
    if (slash == std::string::npos)
        return false;
    const std::string parent = slash == 0 ? std::string("/") : absolute.substr(0, slash);
    if (!DirectoryExists(parent) && !CreateDirectoryRecursive(parent))
        return false;
    return MakeFolder(absolute);
}

namespace
{
bool IsDirectoryNoFollow(const std::string& absolutePath)
{
    struct stat status;
    return lstat(absolutePath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Every entry name but "." and "..", in directory order. False when the folder cannot be opened.
bool ReadFolderNames(const std::string& absoluteFolder, std::vector<std::string>* names)
{
    DIR* directory = opendir(absoluteFolder.c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names->push_back(name);
    }
    closedir(directory);
    return true;
}

bool IsFilteredFolderEntry(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.back() == '~')
        return true;
    if (StrICmp(name, "cvs") == 0)
        return true;
    return name.size() >= 4 && StrICmp(name.substr(name.size() - 4), ".tmp") == 0;
}
} // namespace

bool DeletePathRecursively(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    if (!IsDirectoryNoFollow(absolute))
        return unlink(absolute.c_str()) == 0;
    std::vector<std::string> names;
    if (!ReadFolderNames(absolute, &names))
        return false;
    for (const std::string& name : names)
    {
        if (!DeletePathRecursively(JoinPath(absolute, name)))
            return false;
    }
    return rmdir(absolute.c_str()) == 0;
}

bool ListFolderEntries(const std::string& folder, std::set<std::string>* paths)
{
    std::vector<std::string> names;
    if (!ReadFolderNames(MakeAbsolutePath(folder), &names))
        return false;
    for (const std::string& name : names)
    {
        if (!IsFilteredFolderEntry(name))
            paths->insert(JoinPath(folder, name));
    }
    return true;
}

bool IsFileOrFolderInUse(const std::string& path)
{
    if (DirectoryExists(path))
    {
        std::set<std::string> entries;
        ListFolderEntries(path, &entries);
        for (const std::string& entry : entries)
        {
            if (IsFileOrFolderInUse(entry))
                return true;
        }
        return false;
    }
    if (!FileExists(path))
        return false;

    File file;
    if (!file.Open(path, File::kReadPermission, 0))
        return true;
    const int descriptor = fileno(file.m_Stream);
    const bool refused = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!refused)
        flock(descriptor, LOCK_UN);
    file.Close();
    return refused;
}
