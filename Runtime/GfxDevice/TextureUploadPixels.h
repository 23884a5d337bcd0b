#pragma once

// What both GL devices hand to GL for one texture level: the engine's pixels
// as they are, decoded from blocks the context cannot sample, or converted
// into the layout GL takes.

#include <cstdint>
#include <vector>

// The console warning for decompressing a format the context lacks; null for
// the compressed formats that decompress silently.
const char* GetDecompressionWarning(int format);

// Decodes one level of a PVRTC (30-33) or DXT1/3/5 texture into width x height
// tightly packed RGBA32 pixels. False for the formats without a decoder
// here, and for sizes the decoder refuses; destination is then left alone.
bool DecompressTextureLevel(int format, int width, int height, const uint8_t* source, uint8_t* destination);

// The level's pixels must be converted into a different layout for GL.
bool NeedsUploadConversion(int sourceFormat, int uploadFormat, bool decompress);

// The pixels of one level in uploadFormat: the source itself, or the level
// converted, or decoded into RGBA32 (decompress; every compressed format falls
// back to it), in scratch, which only grows. A level
// that no decoder takes is opaque grey, never memory nobody wrote. Null when
// source is null or the formats cannot be converted.
const uint8_t* PrepareTextureUploadLevel(const uint8_t* source, int width, int height, int sourceFormat,
                                         int uploadFormat, bool decompress, std::vector<uint8_t>& scratch);
