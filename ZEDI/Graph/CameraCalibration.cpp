#include "ZEDI/Graph/CameraCalibration.h"

#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"

#include <cstring>

namespace ZEDI::Kit {

namespace {

struct Newest {
    const char* name;
    float value[4];
    double time;
};

bool NameIs(const BaseAttribute* attribute, const char* name)
{
    const KitString& own = attribute->GetName();
    return own.Length() == std::strlen(name) && std::strcmp(own.CStr(), name) == 0;
}

// Takes the attribute's value when it is newer than the one held.
bool Take(BaseAttribute* attribute, Newest& newest, int count)
{
    if (!NameIs(attribute, newest.name) || !(attribute->GetCreationTime() > newest.time)) {
        return false;
    }
    const float* values = count == 2 ? static_cast<AttributeVec2F*>(attribute)->GetValue()
                                     : static_cast<AttributeVec4F*>(attribute)->GetValue();
    std::memcpy(newest.value, values, sizeof(float) * size_t(count));
    newest.time = attribute->GetCreationTime();
    return true;
}

}  // namespace

bool ReadCameraCalibration(GraphCore* graph, const char* sourceName, KitCameraModel* model)
{
    Newest size = {"camera-size", {-1.0f, -1.0f}, 0.0};
    Newest principal = {"camera-principal-point", {-1.0f, -1.0f}, 0.0};
    Newest focal = {"camera-focal-length", {-1.0f, -1.0f}, 0.0};
    Newest distortion = {"camera-distortion", {0.0f, 0.0f, 0.0f, 0.0f}, 0.0};

    AttributeList* list = graph->GetAttributeStore()->Query(AttributeFilter::Source(sourceName));
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        if (item->GetType() == AttributeVec2F::GetClassType()) {
            Take(item, size, 2) || Take(item, principal, 2) || Take(item, focal, 2);
        } else if (item->GetType() == AttributeVec4F::GetClassType()) {
            Take(item, distortion, 4);
        }
        KitReleaseObject(item);
    }
    KitReleaseObject(list);

    if (size.value[0] == -1.0f || principal.value[0] == -1.0f || focal.value[0] == -1.0f) {
        return false;
    }
    model->imageWidth = size.value[0];
    model->imageHeight = size.value[1];
    model->fx = focal.value[0];
    model->fy = focal.value[1];
    model->cx = principal.value[0];
    model->cy = principal.value[1];
    for (int i = 0; i < 5; ++i) {
        model->distortion[i] = i < 4 ? distortion.value[i] : 0.0f;
        model->distortion256[i] = model->distortion[i] * 256.0f;
    }
    model->scale = 1.0f;
    KitCameraModelUpdateDerived(model);
    model->kind = 2;
    model->valid = 1;
    return true;
}

}  // namespace ZEDI::Kit
