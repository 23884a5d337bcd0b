// libFuzzer target: the font data of a dynamic font (TrueType or any face
// FreeType reads) as a bundle stores it. The first byte picks the pixel size
// and the style; the rest is the font data. The face is opened as loading
// does, then a line of text is prepared, rendering its glyphs into the atlas.
//
// A few hundred inputs a second: mutated faces give glyph bitmaps far larger
// than any atlas, which are rendered, turned and copied before the atlas
// refuses them, and that copying is most of the time.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
// The atlas outlives the inputs: a fresh one each time would cost more than the face.
Texture2D* s_Atlas = nullptr;

template<class T>
T* Make()
{
    return static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_Font();
    RegisterClass_Texture2D();
    RegisterAllClasses();
    InitializeAllClasses();
    Object::CallClassInitFunctions();
    s_Atlas = Make<Texture2D>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto* font = Make<Font>();
    font->Reset();
    font->SetGridFont(false);
    font->SetConvertCase(Font::kDynamicFont);
    // Sizes 1 to 64; the top two bits are the bold and italic styles.
    font->SetFontSize(1 + (data[0] & 63));
    font->SetTexturePPtr(PPtr<Texture>(s_Atlas));
    font->GetFontData().assign(data + 1, data + size);
    font->SetFontNames({"Fuzz"});
    const std::u16string text = u"Ag\u00e9\u0416 W\u2026|";
    font->PrepareText(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()), 0, data[0] >> 6);
    Object::Delete(font);
    return 0;
}
