#include "Runtime/Bindings/LightmapBindings.h"

#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// The managed LightmapData's two texture fields, in declaration order.
struct LightmapDataFields
{
    MonoClassField* lightmap = nullptr;
    MonoClassField* indirectLightmap = nullptr;
};

LightmapDataFields FieldsOf(MonoClass* klass)
{
    return {mono_class_get_field_from_name(klass, "lightmap"), mono_class_get_field_from_name(klass, "indirectLightmap")};
}

PPtr<Texture2D> TextureField(MonoObject* data, MonoClassField* field)
{
    MonoObject* texture = nullptr;
    mono_field_get_value(data, field, &texture);
    return PPtr<Texture2D>(ScriptingObjectToNative<Texture2D>(texture));
}
} // namespace

MonoArray* LightmapSettings_Get_Lightmaps()
{
    MonoClass* klass = GetMonoManager().GetScriptingClass("LightmapData");
    if (klass == nullptr)
        return nullptr;
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    const size_t count = settings != nullptr ? settings->GetLightmaps().size() : 0;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, count);
    const LightmapDataFields fields = FieldsOf(klass);
    for (size_t i = 0; i < count; ++i)
    {
        const LightmapData& data = settings->GetLightmaps()[i];
        MonoObject* element = mono_object_new(mono_domain_get(), klass);
        mono_field_set_value(element, fields.lightmap, ObjectToScriptingObject(static_cast<Texture2D*>(data.lightmap)));
        mono_field_set_value(element, fields.indirectLightmap,
                             ObjectToScriptingObject(static_cast<Texture2D*>(data.indirectLightmap)));
        mono_array_setref(array, i, element);
    }
    return array;
}

void LightmapSettings_Set_Lightmaps(MonoArray* lightmaps)
{
    if (lightmaps == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    std::vector<LightmapData> converted;
    const size_t count = mono_array_length(lightmaps);
    for (size_t i = 0; i < count; ++i)
    {
        MonoObject* element = mono_array_get(lightmaps, MonoObject*, i);
        if (element == nullptr)
        {
            RaiseNullExceptionWithMessage("(null)");
            return;
        }
        const LightmapDataFields fields = FieldsOf(mono_object_get_class(element));
        LightmapData data;
        data.lightmap = TextureField(element, fields.lightmap);
        data.indirectLightmap = TextureField(element, fields.indirectLightmap);
        converted.push_back(data);
    }
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightmaps(converted);
}

int LightmapSettings_Get_LightmapsMode()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightmapsMode() : 0;
}

void LightmapSettings_Set_LightmapsMode(int mode)
{
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        settings->SetLightmapsMode(mode);
}

int LightmapSettings_Get_BakedColorSpace()
{
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetBakedColorSpace() : 0;
}

void LightmapSettings_Set_BakedColorSpace(int) {}

MonoArray* LightProbeGroup_Get_ProbePositions(MonoObject*)
{
    MonoClass* vector3 = GetMonoManager().GetCommonClasses().GetClass(kCommonVector3);
    return vector3 != nullptr ? mono_array_new(mono_domain_get(), vector3, 0) : nullptr;
}

void LightProbeGroup_Set_ProbePositions(MonoObject*, MonoArray*) {}
