#pragma once
// A processing graph with the natural-feature tracker node made by its
// factory, a data set the builder made from a generated picture (the target
// "cover", 256 x 192 pixels, 0.2 units wide), a 640 x 480 camera, and
// helpers that publish what the camera and the detector would.

#include "ImageTargetFiles.h"
#include "TrackerViews.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"

#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

class TrackerNFT4Fixture : public ArchiveDirectory {
protected:
    static constexpr int kPictureWidth = 256;
    static constexpr int kPictureHeight = 192;
    static constexpr float kTargetWidth = 0.2f;
    // The button "play" on cover: left, top, right, bottom.
    static constexpr float kButton[4] = {-0.03f, 0.03f, 0.02f, -0.02f};

    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        // Grain over the blobs: every cell of the picture has some texture.
        picture_ = BlobPicture(kPictureWidth, kPictureHeight, 41);
        std::mt19937 grain(43);
        for (uint8_t& pixel : picture_) {
            pixel = uint8_t(std::clamp(int(pixel) + int(grain() % 49) - 24, 0, 255));
        }
        background_ = PixelNoise(640, 480, 42);
        BuildDataSet();
        graph_ = ZEDI::Kit::CreateGraphCore();
        graph_->AddRef();
        graph_->RegisterNodeFactory(new ZEDI::Kit::TrackerNFT4Factory());
        facade_ = graph_->CreateNode("TrackerNFT4");
        ASSERT_NE(facade_, nullptr);
        facade_->AddRef();
        node_ = static_cast<ZEDI::Kit::TrackerNFT4*>(facade_->GetNode());
        camera_ = KitPinholeCameraModel(640, 480, 800, 800, 320, 240);
    }

    void TearDown() override
    {
        KitReleaseSlot(facade_);
        graph_->Clear();
        KitReleaseSlot(graph_);
        ArchiveDirectory::TearDown();
    }

    // The data set "set" of the picture as it is now, with the button "play".
    void BuildDataSet()
    {
        Write("cover.pgm", PgmFile(picture_, kPictureWidth, kPictureHeight));
        std::string error;
        ASSERT_TRUE(DataSetBuilder::BuildDataSet(
                        {"set",
                         {{"cover", directory_ + "cover.pgm", kTargetWidth, {{"play", {kButton[0], kButton[1], kButton[2], kButton[3]}, "high"}}}},
                         {},
                         directory_},
                        &error))
            << error;
    }

    // Initialises the node and activates the data set built in SetUp, or
    // another one of the directory.
    bool ConfigureWithDataSet(const std::string& name = "set")
    {
        TiXmlElement element = NodeConfiguration("TrackerNFT4", directory_ + name + ".xml");
        return node_->Configure(&element);
    }

    // The picture at the pose over the background (640 x 480, f = 800, centred).
    std::vector<uint8_t> View(const KitPose34f& pose) const { return ViewOf(picture_, pose); }

    // Another picture of the target's size in the target's place.
    std::vector<uint8_t> ViewOf(const std::vector<uint8_t>& picture, const KitPose34f& pose) const
    {
        const float size[2] = {kTargetWidth, kTargetWidth * float(kPictureHeight) / float(kPictureWidth)};
        return RenderTargetFrame(PinholeCamera{}, background_, picture, kPictureWidth, kPictureHeight, size,
                                 AsTargetPose(pose));
    }

    void PublishFrame(const std::vector<uint8_t>& pixels, double time)
    {
        KitImage* image = graph_->GetImagePool()->AcquireOwned({640, 480}, kKitPixelGrey8, 16);
        ASSERT_NE(image, nullptr);
        image->AddRef();
        std::memcpy(image->Data(), pixels.data(), pixels.size());
        KitReleaseObject(ZEDI::Kit::PublishCameraImage(graph_, image, KitString("camera-back"), time, time, nullptr));
    }

    void PublishView(const KitPose34f& pose, double time)
    {
        PublishFrame(View(pose), time);
    }

    void PublishPose(const char* name, uint32_t flags, const char* source, const KitPose34f& pose, double time)
    {
        auto* item = graph_->GetAttributePool()->Acquire<ZEDI::Kit::AttributePose>();
        ASSERT_NE(item, nullptr);
        item->AddRef();
        item->SetName(name);
        item->SetFlags(flags);
        item->SetSource(source);
        item->SetDataTime(time);
        item->SetPose(pose.r);
        graph_->GetAttributeStore()->Push(item);
        KitReleaseObject(item);
    }

        // The camera pixels of the button's rectangle at the pose get the
    // background's pixels, as a hand over the button would hide it.
    std::vector<uint8_t> HidingButton(std::vector<uint8_t> frame, const KitPose34f& pose) const
    {
        float lower[2] = {1e9f, 1e9f};
        float upper[2] = {-1e9f, -1e9f};
        for (const float x : {kButton[0], kButton[2]}) {
            for (const float y : {kButton[1], kButton[3]}) {
                const float z = pose.r[6] * x + pose.r[7] * y + pose.t[2];
                const float u = camera_.fx * (pose.r[0] * x + pose.r[1] * y + pose.t[0]) / z + camera_.cx;
                const float v = camera_.fy * (pose.r[3] * x + pose.r[4] * y + pose.t[1]) / z + camera_.cy;
                lower[0] = std::min(lower[0], u);
                lower[1] = std::min(lower[1], v);
                upper[0] = std::max(upper[0], u);
                upper[1] = std::max(upper[1], v);
            }
        }
        for (int y = int(lower[1]) - 4; y <= int(upper[1]) + 4; ++y) {
            for (int x = int(lower[0]) - 4; x <= int(upper[0]) + 4; ++x) {
                frame[size_t(y) * 640 + size_t(x)] = background_[size_t(y) * 640 + size_t(x)];
            }
        }
        return frame;
    }

    // Whether the tracker published the button pressed in the frame of that time.
    bool PublishedPressed(const char* name, double time)
    {
        bool found = false;
        ZEDI::Kit::AttributeList* list = graph_->GetAttributeStore()->Query(
            ZEDI::Kit::AttributeFilter::ExactType(ZEDI::Kit::AttributeBoolean::GetClassType()));
        ZEDI::Kit::BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            if (std::strcmp(item->GetName().CStr(), name) == 0 &&
                std::strcmp(item->GetSource().CStr(), "VirtualButtonTracker") == 0 && item->GetDataTime() == time) {
                found = static_cast<ZEDI::Kit::AttributeBoolean*>(item)->GetValue();
            }
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return found;
    }

    // The pose the tracker published for the target with these flags in the
    // frame of that time.
    std::optional<KitPose34f> Published(const char* name, uint32_t flags, double time)
    {
        std::optional<KitPose34f> found;
        ZEDI::Kit::AttributeList* list = graph_->GetAttributeStore()->Query(
            ZEDI::Kit::AttributeFilter::ExactType(ZEDI::Kit::AttributePose::GetClassType()));
        ZEDI::Kit::BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            auto* pose = static_cast<ZEDI::Kit::AttributePose*>(item);
            if (std::strcmp(item->GetName().CStr(), name) == 0 && std::strcmp(item->GetSource().CStr(), "TrackerNFT4") == 0 &&
                pose->GetFlags() == flags && item->GetDataTime() == time) {
                KitPose34f value;
                std::memcpy(&value, pose->GetPose(), sizeof(value));
                found = value;
            }
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return found;
    }

    TrackerNFT4_DataSet* ActiveDataSet() const
    {
        auto* port = ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(node_->GetActiveDataSet());
        return port != nullptr ? port->DataSet() : nullptr;
    }
    TrackerImageTarget* CoverTarget() const { return ActiveDataSet()->Targets()->imageTargets[0].get(); }

    std::vector<uint8_t> picture_;
    std::vector<uint8_t> background_;
    ZEDI::Kit::GraphCore* graph_ = nullptr;
    ZEDI::Kit::INode* facade_ = nullptr;
    ZEDI::Kit::TrackerNFT4* node_ = nullptr;
    KitCameraModel camera_;
};
