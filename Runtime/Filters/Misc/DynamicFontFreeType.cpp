// The dynamic-font back end on FreeType: the face is read from the font data
// the font carries, and glyphs are rendered as 8-bit coverage at the pixel
// size asked for (the font's own size when 0).

#include "Runtime/Filters/Misc/Font.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

struct DynamicFontFace
{
    std::vector<char> data; // FreeType reads the face from here for as long as it lives
    FT_Face face = nullptr;
};

namespace
{
constexpr int kBoldStyle = 1;
constexpr int kItalicStyle = 2;
// A font made without a size renders at this many pixels.
constexpr int kUnsizedPixels = 16;

FT_Library SharedLibrary()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}
} // namespace

void Font::InitializeDynamicFont()
{
    m_DynamicFace = nullptr;
}

void Font::ReleaseDynamicFont()
{
    if (m_DynamicFace == nullptr)
        return;
    if (m_DynamicFace->face != nullptr)
        FT_Done_Face(m_DynamicFace->face);
    delete m_DynamicFace;
    m_DynamicFace = nullptr;
}

void Font::LoadDynamicFont()
{
    ReleaseDynamicFont();
    const std::string names = JoinedNames(m_FontNames);
    if (m_FontData.empty())
    {
        ErrorStringObject(FormatString("Dynamic font '%s' carries no font data; it has no glyphs.", names.c_str()),
                          GetInstanceID());
        return;
    }
    FT_Library library = SharedLibrary();
    auto* face = new DynamicFontFace{m_FontData, nullptr};
    if (library == nullptr ||
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->data.data()),
                           static_cast<FT_Long>(face->data.size()), 0, &face->face) != 0)
    {
        delete face;
        ErrorStringObject(FormatString("The font data of dynamic font '%s' is not a font that can be read; it has no "
                                       "glyphs.",
                                       names.c_str()),
                          GetInstanceID());
        return;
    }
    m_DynamicFace = face;
}

bool Font::HasDynamicCharacter(int character)
{
    return m_DynamicFace != nullptr && character >= 0 &&
           FT_Get_Char_Index(m_DynamicFace->face, static_cast<FT_ULong>(character)) != 0;
}

bool Font::RenderDynamicGlyph(int character, int size, int style, DynamicGlyph& glyph)
{
    if (!HasDynamicCharacter(character))
        return false;
    FT_Face face = m_DynamicFace->face;
    const int pixels = size > 0 ? size : (m_FontSize > 0 ? m_FontSize : kUnsizedPixels);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0 ||
        FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if ((style & kItalicStyle) != 0)
        FT_GlyphSlot_Oblique(slot);
    if ((style & kBoldStyle) != 0)
        FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    // Outlines render to 8-bit coverage rows; any other ink (a face of bitmaps only) gives no glyph here.
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool inked = bitmap.width > 0 && bitmap.rows > 0;
    if (inked && (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < static_cast<int>(bitmap.width)))
        return false;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.pitch = glyph.width;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
    for (int row = 0; row < glyph.height; ++row)
        std::memcpy(glyph.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(glyph.width),
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(glyph.width));
    // Glyphs hang below the pen, which sits on the top of the line.
    const float ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    glyph.vert = Rectf(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - ascent,
                       static_cast<float>(glyph.width), -static_cast<float>(glyph.height));
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    return true;
}
