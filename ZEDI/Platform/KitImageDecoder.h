#pragma once
// Turning the bytes of an image file into an image record: PNG and JPEG
// through the platform decoder, else the library's own grey PGM files
// (KitPgmReader). Callers usually ask for the header first, allocate the
// pixels themselves and then ask again.

#include <cstdint>

struct KitCameraImage;

// 0 on success; -1 with code 5 (bad alignment, no bytes, nothing to write
// into, bytes no decoder accepts, a caller buffer smaller than the pixels),
// 2 (no record) or 6 (allocation failed). Only the low 32 bits of length are
// used; requestedFormat is not. With allocate set a new buffer from
// KitSystemAlignedAlloc becomes the record's pixels; with headerOnly set only
// size, format and buffer size are filled.
int KitDecodeImage(KitCameraImage* image, const void* bytes, uint64_t length, uint32_t requestedFormat, int allocate,
                   uint32_t alignment, int headerOnly);
