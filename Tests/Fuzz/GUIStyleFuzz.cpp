// libFuzzer target: GUI style records as a bundle's skin may fill them. Each
// input is a whole style record (any edges, enum values, font reference,
// offsets and fixed sizes, NaN and infinities among them), then a rect, a
// character index, a point and a text of any UTF-16 units; the style measures
// the text, with and without an image, and finds cursor positions in it.
// Nothing may crash, and every index found lies inside the text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIStyleMeasure.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
struct Fixture
{
    Font* font = nullptr;
    Texture2D* image = nullptr;
};

CharacterInfo Glyph(int character, float advance, Rectf vert)
{
    CharacterInfo info;
    info.index = character;
    info.width = advance;
    info.vert = vert;
    return info;
}

const Fixture& Objects()
{
    static Fixture fixture = [] {
        RegisterClass_Font();
        RegisterClass_Mesh();
        RegisterClass_Texture2D();
        RegisterAllClasses();
        InitializeAllClasses();
        Object::CallClassInitFunctions();
        Fixture made;
        made.font = static_cast<Font*>(CreateObjectFromClassID(Font::kClassID, 0, kMemBaseObject, CreateLocked));
        made.font->Reset();
        made.font->SetLineSpacingValue(14.3f);
        made.font->GetCharacterRects() = {Glyph('a', 7.0f, {0, 0, 7, 12}), Glyph('b', 9.0f, {0, 0, 9, 12}),
                                          Glyph(' ', 3.0f, {0, 0, 0, 0}), Glyph('\n', 0.0f, {0, 0, 0, 0})};
        made.font->AfterLoad(1);
        made.image = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
        made.image->Reset();
        made.image->CreateImageStorage(8, 4, kTexFormatRGBA32, 0, 1);
        return made;
    }();
    return fixture;
}

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    size_t Left() const { return m_Offset < m_Size ? m_Size - m_Offset : 0; }
    void Copy(void* target, size_t bytes)
    {
        if (bytes == 0)
            return;
        std::memset(target, 0, bytes);
        const size_t taken = bytes < Left() ? bytes : Left();
        std::memcpy(target, m_Data + m_Offset, taken);
        m_Offset += taken;
    }
    float Float()
    {
        float value = 0.0f;
        Copy(&value, sizeof(value));
        return value;
    }
    int32_t Int()
    {
        int32_t value = 0;
        Copy(&value, sizeof(value));
        return value;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fixture& objects = Objects();
    Reader reader(data, size);

    // The record as stored; a flag is 0 or 1 once the managed side has marshalled it.
    GUIStyle style;
    uint8_t record[sizeof(GUIStyle)];
    reader.Copy(record, sizeof(record));
    record[offsetof(GUIStyle, wordWrap)] &= 1;
    std::memcpy(&style, record, sizeof(style));
    if (style.font % 2 == 0)
        style.font = objects.font->GetInstanceID();

    const Rectf rect(reader.Float(), reader.Float(), reader.Float(), reader.Float());
    const int index = reader.Int();
    const Vector2f point(reader.Float(), reader.Float());
    std::vector<uint16_t> units(reader.Left() / 2);
    reader.Copy(units.data(), units.size() * 2);
    const UTF16String text(units.data(), static_cast<int>(units.size()));

    for (Texture* image : {static_cast<Texture*>(nullptr), static_cast<Texture*>(objects.image)})
    {
        GUIStyleMeasure::GetLineHeight(style);
        GUIStyleMeasure::CalcSize(style, text, image);
        GUIStyleMeasure::CalcHeight(style, text, image, rect.width);
        float minWidth = 0.0f, maxWidth = 0.0f;
        GUIStyleMeasure::CalcMinMaxWidth(style, text, image, minWidth, maxWidth);
        GUIStyleMeasure::GetCursorPixelPosition(style, rect, text, image, index);
        const int found = GUIStyleMeasure::GetCursorStringIndex(style, rect, text, image, point);
        if (found < 0 || found > text.length)
            std::abort();
    }
    TextMeshGenerator2::DeleteAllGenerators();
    return 0;
}
