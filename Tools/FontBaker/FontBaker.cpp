#include "Tools/FontBaker/FontBaker.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
constexpr int kAtlasWidth = 256;
constexpr int kMaxAtlasSide = 4096;
constexpr int kPadding = 1;

struct Rendered
{
    BakedGlyph glyph;
    std::vector<uint8_t> bitmap; // width x height, no padding
    FT_UInt faceIndex;
};

// Shelves, tallest glyphs first; the atlas is as many power-of-two rows tall as they need.
bool Pack(std::vector<Rendered>& rendered, int& atlasHeight)
{
    std::vector<size_t> order(rendered.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rendered[a].glyph.height > rendered[b].glyph.height; });
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (size_t i : order)
    {
        BakedGlyph& glyph = rendered[i].glyph;
        if (glyph.width + kPadding > kAtlasWidth)
            return false;
        if (x + glyph.width + kPadding > kAtlasWidth)
        {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kPadding;
        shelfHeight = std::max(shelfHeight, glyph.height + kPadding);
    }
    const int used = y + shelfHeight;
    atlasHeight = 1;
    while (atlasHeight < used)
        atlasHeight *= 2;
    return atlasHeight <= kMaxAtlasSide;
}
} // namespace

std::vector<int> DefaultBakedCharacters()
{
    std::vector<int> codes;
    for (int code = 32; code <= 126; ++code)
        codes.push_back(code);
    for (int code = 160; code <= 255; ++code)
        codes.push_back(code);
    return codes;
}

bool BakeFont(const std::string& fontPath, int pixelSize, const std::vector<int>& codes, BakedFont& baked,
              std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    bool done = false;
    std::vector<Rendered> rendered;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0)
        error = "cannot read '" + fontPath + "' as a font";
    else if (pixelSize < 1 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        error = "cannot size '" + fontPath + "' to " + std::to_string(pixelSize) + " pixels";
    else
    {
        baked = BakedFont();
        baked.ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
        baked.lineSpacing = static_cast<float>(face->size->metrics.height) / 64.0f;
        done = true;
        for (int code : codes)
        {
            const FT_UInt faceIndex = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
            if (faceIndex == 0 || FT_Load_Glyph(face, faceIndex, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            Rendered glyph{{code, 0, 0, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                            static_cast<float>(slot->bitmap_left),
                            static_cast<float>(slot->bitmap_top) - baked.ascent,
                            static_cast<float>(slot->advance.x) / 64.0f},
                           std::vector<uint8_t>(static_cast<size_t>(bitmap.width) * bitmap.rows),
                           faceIndex};
            for (unsigned row = 0; row < bitmap.rows; ++row)
                std::memcpy(glyph.bitmap.data() + static_cast<size_t>(row) * bitmap.width,
                            bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, bitmap.width);
            rendered.push_back(std::move(glyph));
        }
        if (!Pack(rendered, baked.height))
        {
            error = "the glyphs of '" + fontPath + "' do not fit one atlas";
            done = false;
        }
    }
    if (done)
    {
        baked.width = kAtlasWidth;
        baked.coverage.assign(static_cast<size_t>(baked.width) * static_cast<size_t>(baked.height), 0);
        for (const Rendered& glyph : rendered)
        {
            for (int row = 0; row < glyph.glyph.height; ++row)
                std::memcpy(baked.coverage.data() + static_cast<size_t>(glyph.glyph.y + row) * kAtlasWidth + glyph.glyph.x,
                            glyph.bitmap.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph.glyph.width),
                            static_cast<size_t>(glyph.glyph.width));
            baked.glyphs.push_back(glyph.glyph);
        }
        if (FT_HAS_KERNING(face))
            for (const Rendered& first : rendered)
                for (const Rendered& second : rendered)
                {
                    FT_Vector delta{0, 0};
                    if (FT_Get_Kerning(face, first.faceIndex, second.faceIndex, FT_KERNING_DEFAULT, &delta) == 0 &&
                        delta.x != 0)
                        baked.kerning.push_back({static_cast<uint16_t>(first.glyph.code),
                                                 static_cast<uint16_t>(second.glyph.code),
                                                 static_cast<float>(delta.x) / 64.0f});
                }
    }
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return done;
}
