#pragma once
// The tracker node and the detector node on one camera, each with its half of
// the builder's data set, run frame by frame as the camera runs them.

#include "TrackerNFT4Fixture.h"
#include "Tests/ZEDI/Graph/NodeConfiguration.h"
#include "Tests/ZEDI/Graph/PublishedAttributes.h"

#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/NodeConnections.h"
#include "ZEDI/Graph/RunQueue.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

class TrackerNFT4PipelineFixture : public TrackerNFT4Fixture {
protected:
    void SetUp() override
    {
        TrackerNFT4Fixture::SetUp();
        ASSERT_TRUE(graph_->RegisterNodeFactory(new ZEDI::Kit::DetectorNFT4NodeFactory));
        detectorFacade_ = graph_->CreateNode("DetectorNFT4");
        ASSERT_NE(detectorFacade_, nullptr);
        detectorFacade_->AddRef();
        detector_ = static_cast<ZEDI::Kit::DetectorNFT4*>(detectorFacade_->GetNode());
        source_ = graph_->CreateNode("SourceNode");
        ASSERT_NE(source_, nullptr);
        source_->AddRef();
        ASSERT_EQ(ZEDI::Kit::ConnectFirstPorts(source_, facade_), 1);
        ASSERT_EQ(ZEDI::Kit::ConnectFirstPorts(facade_, detectorFacade_), 1);
        ASSERT_TRUE(graph_->AddSourceNode(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::ISourceNode>(source_)));
        for (const auto& [name, x, y] : {std::tuple{"camera-size", 640.0f, 480.0f},
                                         std::tuple{"camera-principal-point", 320.0f, 240.0f},
                                         std::tuple{"camera-focal-length", 800.0f, 800.0f}}) {
            ASSERT_TRUE(PushVec2Attribute(*graph_, name, "camera-back", x, y));
        }
    }

    void TearDown() override
    {
        graph_->Clear();
        KitReleaseSlot(source_);
        KitReleaseSlot(detectorFacade_);
        TrackerNFT4Fixture::TearDown();
    }

    bool ConfigureDetector()
    {
        TiXmlElement element = NodeConfiguration("DetectorNFT4", directory_ + "set.xml");
        return detector_->Configure(&element);
    }

    // The frame through the graph: the tracker, then the detector; the times
    // of the detector's poses of the target are noted, and then what every
    // node has seen is dropped, as the camera does after each frame.
    void RunFrame(const std::vector<uint8_t>& pixels, double time)
    {
        PublishFrame(pixels, time);
        ASSERT_TRUE(ZEDI::Kit::RunSource(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::ISourceNode>(source_)));
        NoteDetections("cover");
        graph_->ReleaseOldAttributes();
    }

    void NoteDetections(const char* name)
    {
        ZEDI::Kit::AttributeList* list = graph_->GetAttributeStore()->QueryBoth(
            ZEDI::Kit::AttributeFilter::ExactType(ZEDI::Kit::AttributePose::GetClassType()),
            ZEDI::Kit::AttributeFilter::Source("DetectorNFT4"));
        ZEDI::Kit::BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            if (std::strcmp(item->GetName().CStr(), name) == 0 &&
                std::find(detectionTimes_.begin(), detectionTimes_.end(), item->GetDataTime()) ==
                    detectionTimes_.end()) {
                detectionTimes_.push_back(item->GetDataTime());
            }
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
    }

    std::vector<double> detectionTimes_;
    ZEDI::Kit::INode* source_ = nullptr;
    ZEDI::Kit::INode* detectorFacade_ = nullptr;
    ZEDI::Kit::DetectorNFT4* detector_ = nullptr;
};
