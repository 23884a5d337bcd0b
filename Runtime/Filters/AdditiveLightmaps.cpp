#include "Runtime/Filters/AdditiveLightmaps.h"

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/LightmapSettings.h"

int MergeAdditiveLightmaps(Object& loadedSettings, const std::vector<int>& loadedObjects)
{
    LightmapSettings* current = GetLightmapSettingsPtr();
    auto* loaded = CastObject<LightmapSettings>(&loadedSettings);
    if (current == nullptr || loaded == nullptr || current == loaded || loaded->GetLightmaps().empty())
        return 0;
    const int offset = static_cast<int>(current->GetLightmaps().size());
    for (int instanceID : loadedObjects)
    {
        auto* renderer = CastObject<Renderer>(Object::IDToPointer(instanceID));
        if (renderer != nullptr && renderer->IsLightmapped())
            renderer->SetLightmapIndex(renderer->GetLightmapIndex() + offset);
    }
    current->AppendLightmaps(loaded->GetLightmaps());
    return offset;
}
