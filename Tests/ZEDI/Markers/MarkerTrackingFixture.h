#pragma once
// A graph core with the marker tracker node made by its factory, a 640 x 480
// calibration, and helpers that publish what a camera would: calibration
// items and grey camera images.

#include "Tests/ZEDI/Graph/PublishedAttributes.h"
#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Markers/MarkerTrackerNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class MarkerTrackingFixture : public ::testing::Test {
protected:
    MarkerTrackingFixture() : graph(ZEDI::Kit::CreateGraphCore())
    {
        graph->AddRef();
        graph->RegisterNodeFactory(new ZEDI::Kit::MarkerTrackerNodeFactory());
        facade = graph->CreateNode("MarkerTracker");
        facade->AddRef();
        node = static_cast<ZEDI::Kit::MarkerTrackerNode*>(facade->GetNode());
        calibration = KitPinholeCameraModel(640, 480, 800, 800, 320, 240);
        char pattern[] = "/tmp/marker-tracking-XXXXXX";
        directory = mkdtemp(pattern);
    }

    ~MarkerTrackingFixture() override
    {
        KitReleaseObject(facade);
        graph->Clear();
        KitReleaseObject(graph);
        const std::string command = "rm -rf '" + directory + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string TempPath(const std::string& name) const { return directory + "/" + name; }

    void PublishVec2(const char* name, const char* source, float x, float y)
    {
        ASSERT_TRUE(PushVec2Attribute(*graph, name, source, x, y, NextCreationTime()));
    }

    void PublishCalibration(const char* source)
    {
        PublishVec2("camera-size", source, 640, 480);
        PublishVec2("camera-principal-point", source, 320, 240);
        PublishVec2("camera-focal-length", source, 800, 800);
    }

    // A grey camera image of the pixels (row-major) at the given time.
    void PublishImage(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, double time,
                      const char* source = "camera-back")
    {
        KitImage* image = graph->GetImagePool()->AcquireOwned({width, height}, kKitPixelGrey8, 16);
        ASSERT_NE(image, nullptr);
        image->AddRef();
        std::memcpy(image->Data(), pixels.data(), pixels.size());
        KitReleaseObject(ZEDI::Kit::PublishCameraImage(graph, image, KitString(source), time, time, nullptr));
    }

    // The pose items the node published, as (name, flags) with their values.
    struct PublishedPose {
        std::string name;
        std::string source;
        uint32_t flags;
        double time;
        float pose[12];
    };
    std::vector<PublishedPose> PublishedPoses()
    {
        std::vector<PublishedPose> poses;
        ZEDI::Kit::AttributeList* list =
            graph->GetAttributeStore()->Query(ZEDI::Kit::AttributeFilter::ExactType(ZEDI::Kit::AttributePose::GetClassType()));
        ZEDI::Kit::BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            auto* pose = static_cast<ZEDI::Kit::AttributePose*>(item);
            PublishedPose published{item->GetName().CStr(), item->GetSource().CStr(), pose->GetFlags(),
                                    item->GetDataTime(), {}};
            std::memcpy(published.pose, pose->GetPose(), sizeof(published.pose));
            poses.push_back(published);
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return poses;
    }

    static double NextCreationTime()
    {
        static double tick = 0.0;
        return tick += 1.0;
    }

    ZEDI::Kit::GraphCore* graph;
    ZEDI::Kit::INode* facade;
    ZEDI::Kit::MarkerTrackerNode* node;
    KitCameraModel calibration;
    std::string directory;
};
