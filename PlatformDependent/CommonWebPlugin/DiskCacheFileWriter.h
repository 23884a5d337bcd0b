#pragma once

// Writes the unpacked bytes of a web stream, piece by piece, into one file
// per directory entry inside a cache entry's temporary folder.
//
// Pieces arrive in unpacked order, so the first piece that touches an entry
// holds its first byte: that piece creates the file, later pieces reopen it
// and write at their offset. Each file is open only while a piece is written
// to it, so entries in any order, or overlapping, are all written in one pass.

#include <cstdint>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

class DiskCacheFileWriter
{
public:
    explicit DiskCacheFileWriter(const std::string& folder) : m_Folder(folder) {}

    // Writes the part of [position, position + length) that falls into each
    // entry. False ("Couldn't write to cache file!" in error) when a file
    // could not be written or an entry's name is no plain file name; the
    // other entries are still written.
    bool WritePiece(const std::vector<FileStreamFileEntry>& entries, int64_t position, const uint8_t* bytes,
                    int32_t length, std::string& error);

    // File bytes written so far.
    int64_t GetBytesWritten() const { return m_BytesWritten; }

    // A name a downloaded directory may use inside the folder: not empty, at
    // most 255 bytes, no path separator, not "." or "..", and none of the
    // entry's own files ("__info", "__lock").
    static bool IsPlainCacheFileName(const std::string& name);

private:
    bool WriteToEntry(const FileStreamFileEntry& entry, int64_t fileOffset, const uint8_t* bytes, int64_t count);

    std::string m_Folder;
    int64_t m_BytesWritten = 0;
};
