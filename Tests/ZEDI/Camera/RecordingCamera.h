#pragma once
// A camera stand-in for trackers' tests: a source node whose image sequence
// records the images it is asked for and opens nothing.

#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/IImageSequence.h"

#include <cstdint>
#include <vector>

struct OutputRequest {
    int32_t width;
    int32_t height;
    uint32_t format;
};

// A camera stand-in that records the images it is asked for.
class RecordingCamera final : public ZEDI::Kit::BaseNode, private ZEDI::Kit::ImageSequenceOperations {
public:
    RecordingCamera() : BaseNode(0, 1, "RecordingCamera"), sequence_(new ZEDI::Kit::IImageSequence(this, this))
    {
        AddInterface(ZEDI::Kit::IImageSequence::GetClassType(), ZEDI::Kit::IImageSequence::GetClassType(), sequence_);
    }
    ~RecordingCamera() override { delete sequence_; }

    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override {}

    std::vector<OutputRequest> requests;

private:
    bool openCamera(const KitCameraDescription*) override { return true; }
    bool closeCamera() override { return true; }
    bool addOutputOfSize(int32_t width, int32_t height, uint32_t format) override
    {
        requests.push_back({width, height, format});
        return true;
    }
    bool addOutput(float, float, uint32_t) override { return false; }
    void releaseOutput(float, float, uint32_t) override {}
    void releaseOutputs() override {}

    ZEDI::Kit::IImageSequence* sequence_;
};
