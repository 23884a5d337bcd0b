#pragma once
// Whole-file reads and writes of the library's own files (configuration
// cache, diagnostic files and their state files), all kept in the "ZEDI"
// folder of the user caches folder.

#include "ZEDI/Platform/KitFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZEDI::Kit {

// The record naming a file of the library's folder.
KitFilePath LibraryFilePath(const std::string& name);

bool LibraryFileExists(const std::string& name);
// False when the file is missing or cannot be read in full.
bool ReadLibraryFile(const std::string& name, std::vector<uint8_t>& bytes);
// Created or replaced; the folder is made when missing. False unless every
// byte was written.
bool WriteLibraryFile(const std::string& name, const uint8_t* bytes, size_t size);
// Appended, the file created when missing.
bool AppendLibraryFile(const std::string& name, const uint8_t* bytes, size_t size);
// 0 for a missing file.
uint32_t LibraryFileSize(const std::string& name);
bool RemoveLibraryFile(const std::string& name);
// The full path, for a request body; empty when it cannot be resolved.
std::string LibraryFileFullPath(const std::string& name);

}  // namespace ZEDI::Kit
