#pragma once
// The library's PGM reader, over the bytes of a whole file: grey images of
// the raw (P5) and plain (P2) layouts with the maximum value 255. The header
// is read line by line; a '#' ends what counts of a line.

#include <cstddef>
#include <cstdint>

struct KitPgmLayout {
    bool raw = false;
    int32_t width = -1;
    int32_t height = -1;
    // The first byte after the maximum-value line.
    size_t pixelOffset = 0;
};

// The magic line, the first line that is not empty with both sides (or the
// width alone and the height on the next line), then a line whose first three
// characters are "255". False unless both sides lie in 0..100000 and the
// bytes after the header could hold the pixels.
bool KitReadPgmLayout(const uint8_t* bytes, size_t length, KitPgmLayout* layout);

// width * height pixels into pixels. Plain values keep their low 8 bits and
// may be separated by anything but digits; the first value starts right after
// the header, so a separator there reads as a 0. False when the bytes end
// before the last pixel.
bool KitReadPgmPixels(const uint8_t* bytes, size_t length, const KitPgmLayout& layout, uint8_t* pixels);
