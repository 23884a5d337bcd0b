#pragma once
// A processing graph with a source, a stand-in tracker node and the
// natural-feature detector node after it, a data set the builder made from
// two generated pictures, and frames that show either picture on a plane at
// a known pose.

#include "CameraFrameRenderer.h"
#include "ImageTargetFiles.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"
#include "Tests/ZEDI/Graph/PublishedAttributes.h"

#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4.h"
#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"
#include "ZEDI/Kernels/KitBitMask.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

// Stands in for the tracker node: reports a chosen duration of its last
// frame, publishes tracked poses of chosen targets and remembers what the
// detector asked of it.
class StandInTracker : public ZEDI::Kit::BaseNode, public ZEDI::Kit::TrackerFrameReport {
public:
    class Vision : public ZEDI::Kit::NFT4NodeVision {
    public:
        explicit Vision(StandInTracker* node) : NFT4NodeVision(node), tracker_(node) {}
        void SetCameraName(const char* name) override { tracker_->cameraName = KitString(name); }
        const KitString& GetCameraName() const override { return tracker_->cameraName; }
        bool SetCalibration(const KitCameraModel*) override { return false; }
        bool SetProcessingSize(const int32_t*) override { return false; }
        bool GetImageFormats(ZEDI::Kit::ImageRequestList*) override { return false; }

    private:
        StandInTracker* tracker_;
    };

    StandInTracker() : BaseNode(1, 1, "TrackerNFT4"), vision_(this)
    {
        AddInterface(ZEDI::Kit::IVisionTracker::GetClassType(), ZEDI::Kit::IVisionTracker::GetClassType(), &vision_);
    }

    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override
    {
        for (const std::string& name : trackedNames) {
            auto* item = GetGraph()->GetAttributePool()->Acquire<ZEDI::Kit::AttributePose>();
            item->AddRef();
            item->SetName(name.c_str());
            item->SetSource("TrackerNFT4");
            item->SetFlags(1);
            item->SetDataTime(frameTime);
            GetGraph()->GetAttributeStore()->Push(item);
            KitReleaseObject(item);
        }
    }

    float GetLastProcessSeconds() const override { return lastSeconds; }
    void RequestCoverageMask(bool wanted) override { maskRequests.push_back(wanted); }
    const ZEDI::Kit::KitBitMask* GetCoverageMask() const override { return coverage; }
    void TrackNewDetections(double time) override { detectionTimes.push_back(time); }

    KitString cameraName{"camera-back"};
    float lastSeconds = 0.0f;
    double frameTime = 0.0;
    std::vector<std::string> trackedNames;
    std::vector<bool> maskRequests;
    std::vector<double> detectionTimes;
    const ZEDI::Kit::KitBitMask* coverage = nullptr;

private:
    Vision vision_;
};

class StandInTrackerFactory : public ZEDI::Kit::NodeFactory {
public:
    ZEDI::Kit::BaseNode* Create() override { return new StandInTracker; }
    const char* GetName() const override { return "TrackerNFT4"; }
};

struct PublishedDetection {
    std::string name;
    std::string source;
    uint32_t flags;
    double time;
    float pose[12];
};

class DetectorNFT4Fixture : public ArchiveDirectory {
protected:
    static constexpr int kPictureWidth = 320;
    static constexpr int kPictureHeight = 240;
    static constexpr float kTargetSize[2] = {0.2f, 0.15f};

    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        poster_ = NoisePicture(kPictureWidth, kPictureHeight, 21);
        other_ = NoisePicture(kPictureWidth, kPictureHeight, 22);
        background_ = NoisePicture(camera_.width, camera_.height, 23);
        Write("poster.pgm", PgmFile(poster_, kPictureWidth, kPictureHeight));
        Write("other.pgm", PgmFile(other_, kPictureWidth, kPictureHeight));
        DataSetBuilder::DataSetRequest request;
        request.name = "posters";
        request.outputFolder = directory_;
        request.targets = {{"poster", directory_ + "poster.pgm", kTargetSize[0], {}},
                           {"other", directory_ + "other.pgm", kTargetSize[0], {}}};
        std::string error;
        ASSERT_TRUE(DataSetBuilder::BuildDataSet(request, &error)) << error;

        graph_ = ZEDI::Kit::CreateGraphCore();
        graph_->AddRef();
        ASSERT_TRUE(graph_->RegisterNodeFactory(new ZEDI::Kit::DetectorNFT4NodeFactory));
        ASSERT_TRUE(graph_->RegisterNodeFactory(new StandInTrackerFactory));
        source_ = Make("SourceNode");
        trackerNode_ = Make("TrackerNFT4");
        detectorNode_ = Make("DetectorNFT4");
        ASSERT_EQ(ZEDI::Kit::ConnectFirstPorts(source_, trackerNode_), 1);
        ASSERT_EQ(ZEDI::Kit::ConnectFirstPorts(trackerNode_, detectorNode_), 1);
        ASSERT_TRUE(graph_->AddSourceNode(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::ISourceNode>(source_)));
        detector_ = static_cast<ZEDI::Kit::DetectorNFT4*>(detectorNode_->GetNode());
        tracker_ = static_cast<StandInTracker*>(trackerNode_->GetNode());
        PublishCalibration();
    }

    void TearDown() override
    {
        graph_->Clear();
        for (ZEDI::Kit::INode* node : {detectorNode_, trackerNode_, source_}) {
            KitReleaseObject(node);
        }
        KitReleaseObject(graph_);
        ArchiveDirectory::TearDown();
    }

    ZEDI::Kit::INode* Make(const char* type)
    {
        ZEDI::Kit::INode* node = graph_->CreateNode(type);
        EXPECT_NE(node, nullptr) << type;
        node->AddRef();
        return node;
    }

    // The node loads and activates the builder's data set.
    bool ConfigureWithDataSet()
    {
        TiXmlElement element = NodeConfiguration("DetectorNFT4", directory_ + "posters.xml");
        return detector_->Configure(&element);
    }

    void PublishVec2(const char* name, float x, float y)
    {
        ASSERT_TRUE(PushVec2Attribute(*graph_, name, "camera-back", x, y));
    }

    void PublishCalibration()
    {
        PublishVec2("camera-size", float(camera_.width), float(camera_.height));
        PublishVec2("camera-principal-point", camera_.cx, camera_.cy);
        PublishVec2("camera-focal-length", camera_.fx, camera_.fy);
    }

    // One frame through the graph: the camera image at time, then the tracker
    // and the detector.
    void RunFrame(const std::vector<uint8_t>& pixels, double time)
    {
        KitImage* image = graph_->GetImagePool()->AcquireOwned({camera_.width, camera_.height}, kKitPixelGrey8, 16);
        ASSERT_NE(image, nullptr);
        image->AddRef();
        std::memcpy(image->Data(), pixels.data(), pixels.size());
        KitReleaseObject(
            ZEDI::Kit::PublishCameraImage(graph_, image, KitString("camera-back"), time, time, nullptr));
        tracker_->frameTime = time;
        ASSERT_TRUE(ZEDI::Kit::RunSource(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::ISourceNode>(source_)));
    }

    std::vector<uint8_t> FrameShowing(const std::vector<uint8_t>& picture, const TargetPose& pose) const
    {
        return RenderTargetFrame(camera_, background_, picture, kPictureWidth, kPictureHeight, kTargetSize, pose);
    }

    std::vector<PublishedDetection> Detections() const
    {
        std::vector<PublishedDetection> found;
        ZEDI::Kit::AttributeList* list = graph_->GetAttributeStore()->QueryBoth(
            ZEDI::Kit::AttributeFilter::ExactType(ZEDI::Kit::AttributePose::GetClassType()),
            ZEDI::Kit::AttributeFilter::Source("DetectorNFT4"));
        ZEDI::Kit::BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            auto* pose = static_cast<ZEDI::Kit::AttributePose*>(item);
            PublishedDetection detection{item->GetName().CStr(), item->GetSource().CStr(), pose->GetFlags(),
                                         item->GetDataTime(), {}};
            std::memcpy(detection.pose, pose->GetPose(), sizeof detection.pose);
            found.push_back(detection);
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return found;
    }

    TargetDescription* Described(const char* name) const
    {
        for (const auto& target : detector_->GetEngine().GetTargetList()->descriptions) {
            if (std::strcmp(target->name.CStr(), name) == 0) {
                return target.get();
            }
        }
        return nullptr;
    }

    PinholeCamera camera_;
    // About a third of the frame wide, tilted and turned a little.
    const TargetPose pose_ = FacingPose(20.0f, 10.0f, {0.01f, -0.005f, 0.45f});
    std::vector<uint8_t> poster_;
    std::vector<uint8_t> other_;
    std::vector<uint8_t> background_;
    ZEDI::Kit::GraphCore* graph_ = nullptr;
    ZEDI::Kit::INode* source_ = nullptr;
    ZEDI::Kit::INode* trackerNode_ = nullptr;
    ZEDI::Kit::INode* detectorNode_ = nullptr;
    ZEDI::Kit::DetectorNFT4* detector_ = nullptr;
    StandInTracker* tracker_ = nullptr;
};
