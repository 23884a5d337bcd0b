#pragma once
// Grey pictures as PGM files: the byte-exact writer of the debug and pattern
// pictures and the reader of template-marker patterns.

#include <cstdint>
#include <cstdio>

class KitImage;

namespace ZEDI::Kit {

// False when the file cannot be opened for writing.
bool WritePgm(const char* path, const uint8_t* pixels, int32_t width, int32_t height);
// Grey images only; false (and no file) for any other format.
bool WritePgmImage(const char* path, const KitImage& image);

// A new grey image holding one reference for the caller (KitReleaseObject
// gives it back), or null for an unreadable, malformed or short file.
KitImage* ReadPgm(const char* path);
// The same from an open file, which stays open.
KitImage* ReadPgmFile(std::FILE* file);

// Reads one line into buffer (NUL-terminated, at most size - 1 characters,
// the newline consumed but not stored); with skipComments a '#' and the rest
// of its line are not stored. Returns the number of characters stored.
int32_t ReadPgmLine(std::FILE* file, char* buffer, int32_t size, bool skipComments);

}  // namespace ZEDI::Kit
