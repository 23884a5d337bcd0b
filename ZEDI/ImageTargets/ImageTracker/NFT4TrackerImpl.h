#pragma once
// The image tracker's implementation: it puts the natural-feature tracker
// and detector nodes behind the camera in its processing graph, hands out
// data sets made of one half from each node, activates at most one of them
// in both nodes, and turns the tracker node's poses into results each frame.
// It is also the source of the ids of its data sets' trackables and buttons.

#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerResults.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableIdSource.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace ZEDI::Kit {

class NFT4DataSet;

// Makes the factory entry of the detector node (0) and of the tracker node
// (1); null for any other index. The caller owns what it gets.
using NFT4NodeFactorySource = std::function<NodeFactory*(uint32_t index)>;

class NFT4TrackerImpl final : public TrackerImpl, public TrackableIdSource {
    KIT_DECLARE_TYPE();

public:
    static constexpr uint32_t kNodeFactoryCount = 2;

    explicit NFT4TrackerImpl(NFT4NodeFactorySource nodeFactories);
    NFT4TrackerImpl(const NFT4TrackerImpl&) = delete;
    NFT4TrackerImpl& operator=(const NFT4TrackerImpl&) = delete;
    ~NFT4TrackerImpl() override;

    // Resets both nodes and lets them process frames again.
    bool Start();
    // Lets neither node process frames, and waits for the frames under way.
    bool Stop();
    // A new, empty data set with one half from each node; null without the
    // nodes or when either refuses.
    NFT4DataSet* CreateDataSet();
    // False for none and for the active data set.
    bool DestroyDataSet(NFT4DataSet* dataSet);
    // False while another data set is active, or when either node refuses
    // its half (then neither node has it).
    bool ActivateDataSet(NFT4DataSet* dataSet);
    bool DeactivateDataSet(NFT4DataSet* dataSet);
    NFT4DataSet* GetActiveDataSet();
    bool SetMaxSimultaneousTargets(int32_t count);
    bool SetBudgetMode(bool budgeted);
    bool SetTimeBudget(int32_t milliseconds);

    // Runs a change of a data set's buttons; while the data set is active,
    // with the tracker node neither running nor holding the data set's
    // tracker half. False, with the change not made, when the half cannot
    // be taken out; otherwise the change's answer.
    bool ChangeButtonsOf(NFT4DataSet* dataSet, const std::function<bool()>& change);

    INode* GetDetectorNode() const { return detector_; }
    INode* GetTrackerNode() const { return tracker_; }
    NFT4TrackerResults& Results() { return results_; }

    // TrackerImpl
    // Gives both nodes the camera's name and sets them up, stopped.
    bool init() override;
    // Drops the pooled results, takes both nodes down and starts the ids at 0 again.
    void deinit() override;
    uint32_t getNodeFactoryCount() override { return kNodeFactoryCount; }
    NodeFactory* getNodeFactory(uint32_t index) override;
    // The tracker node goes behind the camera (or behind the camera's motion
    // model), the detector node behind the tracker node, so the tracker runs
    // first in each frame.
    bool attachToGraph(GraphCore* graph, INode* cameraNode) override;
    void detachFromGraph(GraphCore* graph, INode* cameraNode) override;
    void onBindingsChanged() override {}
    void collectResults(AttributeStore* store, ResultList* results, double frameTime) override;
    bool releaseResult(Result* result) override;
    // Applies the camera's calibration in both nodes at the mode's sizes and
    // asks the camera for the images they want.
    void onVideoModeChanged(const DeviceProfileMode* mode) override;

private:
    // Both nodes: no frame step starts, and the one under way has ended.
    void PauseNodes();
    void ResumeNodes();
    bool ActivateHalves(NFT4DataSet* dataSet);

    NFT4NodeFactorySource nodeFactories_;
    NFT4TrackerResults results_;
    INode* cameraSource_ = nullptr;
    INode* detector_ = nullptr;
    INode* tracker_ = nullptr;
    NFT4DataSet* active_ = nullptr;
    std::mutex activeMutex_;
};

}  // namespace ZEDI::Kit
