#pragma once

// Bakes a font file's glyphs into an 8-bit coverage atlas with the table a
// rectangle font needs: where each glyph lies in the atlas, where its quad
// lies relative to the pen, how far the pen moves, the kerning pairs and the
// line distance. Units are pixels at the baked size; glyphs hang below the
// pen, which sits on the top of the line.

#include <cstdint>
#include <string>
#include <vector>

struct BakedGlyph
{
    int code;
    // Pixel rectangle in the atlas; row 0 of the atlas holds the glyph tops of the first shelf.
    int x, y, width, height;
    // Quad corner relative to the pen: right of it, and up (negative: below it).
    float left, top;
    float advance;
};

struct BakedKerning
{
    uint16_t first, second;
    float value;
};

struct BakedFont
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width x height, row after row
    std::vector<BakedGlyph> glyphs; // in the order of the codes asked for
    std::vector<BakedKerning> kerning;
    float lineSpacing = 0.0f;
    float ascent = 0.0f;
};

// The printable ASCII and Latin-1 characters: one byte each, so no two share a kerning key.
std::vector<int> DefaultBakedCharacters();

// False with a message when the file cannot be read as a font or the glyphs
// do not fit an atlas of 4096 x 4096.
bool BakeFont(const std::string& fontPath, int pixelSize, const std::vector<int>& codes, BakedFont& baked,
              std::string& error);
