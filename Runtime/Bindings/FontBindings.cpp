#include "Runtime/Bindings/FontBindings.h"

#include <string>
#include <vector>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Misc/Font.h"

MonoObject* Font_Get_Material(MonoObject* self)
{
    Font* font = ResolveSelf<Font>(self);
    return font != nullptr ? ObjectToScriptingObject(font->GetMaterial()) : nullptr;
}

void Font_Set_Material(MonoObject* self, MonoObject* material)
{
    if (Font* font = ResolveSelf<Font>(self))
    {
        const int instanceID = material != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(material)->instanceID : 0;
        font->SetMaterialPPtr(PPtr<Zorvo::Material>(instanceID));
    }
}

MonoArray* Font_Get_FontNames(MonoObject* self)
{
    Font* font = ResolveSelf<Font>(self);
    return font != nullptr ? StringVectorToScriptingArray(font->GetFontNames()) : nullptr;
}

void Font_Set_FontNames(MonoObject* self, MonoArray* names)
{
    std::vector<std::string> converted;
    const int count = names != nullptr ? GetScriptingArrayLength(names) : 0;
    for (int i = 0; i < count; ++i)
        converted.push_back(ScriptingStringToCpp(mono_array_get(names, MonoString*, i)));
    if (Font* font = ResolveSelf<Font>(self))
        font->SetFontNames(converted);
}

MonoBoolean Font_HasCharacter(MonoObject* self, mono_unichar2 character)
{
    Font* font = ResolveSelf<Font>(self);
    return font != nullptr && font->HasCharacter(character, 0, 0);
}
