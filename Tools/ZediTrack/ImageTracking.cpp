#include "Tools/ZediTrack/ImageTracking.h"

#include "Tools/ZediTrack/TrackedFrames.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/ImageTargets/ImageTargetResult.h"
#include "ZEDI/ImageTargets/NFT4DataSet.h"
#include "ZEDI/ImageTargets/NFT4NodeFactories.h"
#include "ZEDI/ImageTargets/NFT4NodeInterfaces.h"
#include "ZEDI/ImageTargets/Trackable.h"

#include <chrono>

namespace {

using namespace ZEDI::Kit;

// Data sets are read by absolute or working-directory-relative path.
constexpr int32_t kPathStorage = 2;

const ImageTarget* FindImageTarget(const NFT4DataSet& dataSet, int32_t id)
{
    for (int32_t i = 0; i < dataSet.GetNumTrackables(); ++i) {
        const Trackable* trackable = dataSet.GetTrackable(i);
        if (trackable->GetId() == id && trackable->IsKindOf(ImageTarget::GetClassType())) {
            return static_cast<const ImageTarget*>(trackable);
        }
    }
    return nullptr;
}

}  // namespace

ImageTracking::ImageTracking() : graph_(CreateGraphCore()), tracker_(NFT4NodeFactory)
{
    graph_->AddRef();
    for (uint32_t i = 0; i < tracker_.getNodeFactoryCount(); ++i) {
        NodeFactory* factory = tracker_.getNodeFactory(i);
        if (!graph_->RegisterNodeFactory(factory)) {
            delete factory;
        }
    }
    camera_ = graph_->CreateNode("SourceNode");
    if (camera_ != nullptr) {
        camera_->AddRef();
        camera_->SetLabel(KitString(kTrackedCameraName));
    }
}

ImageTracking::~ImageTracking()
{
    if (started_) {
        tracker_.Stop();
    }
    if (dataSet_ != nullptr) {
        tracker_.DeactivateDataSet(dataSet_);
        tracker_.DestroyDataSet(dataSet_);
    }
    if (initialised_) {
        tracker_.deinit();
    }
    if (attached_) {
        tracker_.detachFromGraph(graph_, camera_);
    }
    if (zipAdded_) {
        GetKitStorageManager()->RemoveStorage(&zip_);
    }
    KitReleaseObject(camera_);
    graph_->Clear();
    KitReleaseObject(graph_);
}

bool ImageTracking::Start(const std::string& dataSetPath, const KitCameraModel& calibration)
{
    if (camera_ == nullptr || !(attached_ = tracker_.attachToGraph(graph_, camera_)) ||
        !(initialised_ = tracker_.init())) {
        return Fail("the graph has no image tracker");
    }
    for (INode* node : {tracker_.GetDetectorNode(), tracker_.GetTrackerNode()}) {
        if (!QueryInterfaceAs<NFT4NodeVision>(node)->SetCalibration(&calibration)) {
            return Fail("the image tracker refused the camera calibration");
        }
    }
    GetKitStorageManager()->AddStorage(&zip_);
    zipAdded_ = true;
    dataSet_ = tracker_.CreateDataSet();
    if (dataSet_ == nullptr || !dataSet_->Load(dataSetPath.c_str(), kPathStorage)) {
        return Fail("cannot load the data set " + dataSetPath);
    }
    if (!tracker_.ActivateDataSet(dataSet_) || !(started_ = tracker_.Start())) {
        return Fail("the image tracker refused the data set " + dataSetPath);
    }
    calibration_ = calibration;
    return true;
}

bool ImageTracking::Track(int64_t frame, const GreyPicture& picture)
{
    AttributeStore* store = graph_->GetAttributeStore();
    const uint64_t start = store->GetSequence();
    const double time = double(frame + 1);
    if (!PublishPicture(graph_, frame, picture, calibration_, time)) {
        return false;
    }
    const auto begin = std::chrono::steady_clock::now();
    // The tracker follows what the detector found in the frame before.
    tracker_.GetTrackerNode()->GetNode()->Process();
    tracker_.GetDetectorNode()->GetNode()->Process();
    tracker_.collectResults(store, &results_, time);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    PrintResults(frame, milliseconds);
    store->ReleaseOlderThan(frameStart_);
    frameStart_ = start;
    return true;
}

void ImageTracking::PrintResults(int64_t frame, double milliseconds)
{
    for (Result* result : results_) {
        if (result->IsKindOf(ImageTargetResult::GetClassType())) {
            const auto& found = static_cast<const ImageTargetResult&>(*result);
            const ImageTarget* target = FindImageTarget(*dataSet_, found.GetTrackableId());
            if (target != nullptr) {
                TrackCsvRow row;
                row.frame = frame;
                row.kind = "image";
                row.id = found.GetTrackableId();
                row.name = target->GetName().CStr();
                float pose[12];
                found.GetPose(pose);
                for (int32_t r = 0; r < 3; ++r) {
                    for (int32_t c = 0; c < 4; ++c) {
                        row.pose.m[r][c] = pose[4 * r + c];
                    }
                }
                row.milliseconds = milliseconds;
                PrintRectangleRow(row, target->GetSize()[0], target->GetSize()[1], calibration_);
            }
        }
        tracker_.releaseResult(result);
    }
    results_.Clear();
}
