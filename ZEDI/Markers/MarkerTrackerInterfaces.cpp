#include "ZEDI/Markers/MarkerTrackerInterfaces.h"

#include "ZEDI/Markers/MarkerTrackerNode.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(IMarkerTracker, Interface)

MarkerTrackerSetup::MarkerTrackerSetup(MarkerTrackerNode* node) : ITracker(node), tracker_(node) {}

bool MarkerTrackerSetup::Init()
{
    return tracker_->CreateStages();
}

bool MarkerTrackerSetup::Deinit()
{
    return false;
}

MarkerTrackerVision::MarkerTrackerVision(MarkerTrackerNode* node) : IVisionTracker(node), tracker_(node) {}

void MarkerTrackerVision::SetCameraName(const char* name)
{
    tracker_->SetCameraName(name);
}

const KitString& MarkerTrackerVision::GetCameraName() const
{
    return tracker_->GetCameraName();
}

bool MarkerTrackerVision::SetCalibration(const KitCameraModel* calibration)
{
    return tracker_->SetCalibration(calibration);
}

bool MarkerTrackerVision::SetImageSize(const int32_t* size)
{
    return tracker_->SetImageSize(size);
}

bool MarkerTrackerVision::GetRequiredImageFormats(ImageRequestList* requests)
{
    return tracker_->GetRequiredImageFormats(requests);
}

MarkerTrackerMarkers::MarkerTrackerMarkers(MarkerTrackerNode* node) : IMarkerTracker(node), tracker_(node) {}

int32_t MarkerTrackerMarkers::GetNumMarkers()
{
    return tracker_->GetNumMarkers();
}

MarkerHandle* MarkerTrackerMarkers::GetMarker(int32_t index)
{
    return tracker_->GetMarker(index);
}

MarkerHandle* MarkerTrackerMarkers::CreateFrameMarker(const char* name, int32_t id, const float* size)
{
    return tracker_->CreateFrameMarker(name, id, size);
}

bool MarkerTrackerMarkers::DestroyMarker(MarkerHandle* handle)
{
    return tracker_->DestroyMarker(handle);
}

}  // namespace ZEDI::Kit
