#include "Runtime/Bindings/LayerMaskBindings.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Scripting/ScriptingUtility.h"

MonoString* LayerMask_LayerToName(int layer)
{
    // Negative numbers are out of bounds too, as the unsigned comparison finds.
    return StdStringToScripting(TagManager::LayerToString(static_cast<uint32_t>(layer)));
}

int LayerMask_NameToLayer(MonoString* name)
{
    // Unnamed layers are not named "": the empty name (and null) finds none.
    const std::string converted = ScriptingStringToCpp(name);
    return converted.empty() ? -1 : TagManager::StringToLayer(converted);
}
