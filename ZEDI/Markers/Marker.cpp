#include "ZEDI/Markers/Marker.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/PgmFile.h"

#include <algorithm>
#include <cmath>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Marker, BaseType)
KIT_DEFINE_TYPE(MarkerRectangle, Marker)
KIT_DEFINE_TYPE(MarkerFrameSimpleId, MarkerRectangle)
KIT_DEFINE_TYPE(MarkerSimpleId, MarkerRectangle)
KIT_DEFINE_TYPE(MarkerTemplate, MarkerRectangle)

namespace {

void InitialPoseFixed(int32_t out[12])
{
    const int32_t one = 0x10000;
    const int32_t values[12] = {one, 0, 0, 0, 0, one, 0, 0, 0, 0, one, 0xA0000};
    std::copy(values, values + 12, out);
}

}  // namespace

Marker::Marker() : data(new MarkerData())
{
    data->pose = InitialPose();
    InitialPoseFixed(data->poseFixed);
}

Marker::~Marker()
{
    delete data;
}

void Marker::SetSize(float newWidth, float newHeight)
{
    // The last pose starts the next frame's refinement. A marker believed k
    // times as large projects where it did from k times as far, so the pose
    // is carried over to the new size instead of being refined from a depth
    // that no longer fits the model.
    if (width > 0 && height > 0 && newWidth > 0 && newHeight > 0) {
        const float scale = std::sqrt((newWidth * newHeight) / (width * height));
        for (int32_t row = 0; row < 3; ++row) {
            data->pose.m[row][3] *= scale;
        }
    }
    width = newWidth;
    height = newHeight;
    const int32_t w = FloatToFixed(16, newWidth) >> 1;
    const int32_t h = FloatToFixed(16, newHeight) >> 1;
    const int32_t fixed[12] = {-w, h, 0, w, h, 0, w, -h, 0, -w, -h, 0};
    std::copy(fixed, fixed + 12, data->modelCornersFixed);
    RectangleModelCorners(newWidth, newHeight, data->modelCorners, 0);
}

MarkerFrameSimpleId* MarkerFrameSimpleId::Create(int32_t id, const float size[2])
{
    auto* marker = new MarkerFrameSimpleId();
    marker->id = id;
    marker->SetSize(size[0], size[1]);
    return marker;
}

MarkerSimpleId* MarkerSimpleId::Create(int32_t id, const float size[2])
{
    auto* marker = new MarkerSimpleId();
    marker->id = id;
    marker->SetSize(size[0], size[1]);
    return marker;
}

MarkerTemplate* MarkerTemplate::CreateFromFile(const char* path, const float size[2])
{
    KitImage* image = ReadPgm(path);
    if (image == nullptr) {
        return nullptr;
    }
    auto* marker = new MarkerTemplate();
    marker->name = path;
    marker->pattern.Resize(uint32_t(image->Width()), uint32_t(image->Height()));
    marker->pattern.CopyPixels(image->Data());
    marker->SetSize(size[0], size[1]);
    KitReleaseObject(image);
    return marker;
}

}  // namespace ZEDI::Kit
