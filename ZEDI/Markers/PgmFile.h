#pragma once
// Grey pictures as PGM files: the byte-exact writer of the debug and pattern
// pictures and the reader of template-marker patterns.

#include <cstdint>

class KitImage;

namespace ZEDI::Kit {

// False when the file cannot be opened for writing.
bool WritePgm(const char* path, const uint8_t* pixels, int32_t width, int32_t height);
// Grey images only; false (and no file) for any other format.
bool WritePgmImage(const char* path, const KitImage& image);

// A new grey image holding one reference for the caller (KitReleaseObject
// gives it back), or null for an unreadable, malformed or short file (the
// library's PGM reader, KitPgmReader).
KitImage* ReadPgm(const char* path);

}  // namespace ZEDI::Kit
