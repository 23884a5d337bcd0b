#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"

void FontTest::SetUp()
{
    RegisterClass_Font();
    RegisterAllClasses();
    InitializeAllClasses();
    Object::CallClassInitFunctions();
}

void FontTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    Object::CallClassCleanupFunctions();
    ResetObjectSystemForTests();
}

Font& FontTest::MakeFont()
{
    auto* font = static_cast<Font*>(CreateObjectFromClassID(Font::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(font);
    font->Reset();
    return *font;
}

CharacterInfo FontTest::Glyph(int character, float advance, Rectf vert, Rectf uv, bool flipped)
{
    CharacterInfo info;
    info.index = character;
    info.width = advance;
    info.vert = vert;
    info.uv = uv;
    info.flipped = flipped;
    return info;
}

Font& FontTest::MakeRectangleFont()
{
    Font& font = MakeFont();
    font.SetGridFont(false);
    font.SetLineSpacingValue(2.0f);
    font.GetCharacterRects() = {
        Glyph('a', 1.0f, {0, 0, 1, 1}, {0, 0, 0.25f, 0.5f}),
        Glyph('b', 2.0f, {0, 0, 2, 1}, {0.25f, 0.5f, 0.5f, 0.25f}, true),
        Glyph(' ', 0.5f, {0, 0, 0, 0}, {0, 0, 0, 0}),
    };
    font.AfterLoad(1);
    return font;
}
