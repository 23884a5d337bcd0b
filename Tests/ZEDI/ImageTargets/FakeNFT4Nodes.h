#pragma once
// Stand-ins for the natural-feature detector and tracker nodes: they offer
// the interfaces the image tracker drives, record every call in one log
// shared by both, hand out real data-set halves (kept locked while active),
// and the tracker stand-in publishes, per frame, the poses and pressed
// buttons a test gives it the way the real tracker node does.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <memory>
#include <string>
#include <vector>

using NodeCallLog = std::vector<std::string>;

class FakeNFT4Node final : public ZEDI::Kit::BaseNode {
public:
    // A pose the tracker stand-in publishes each frame: flags 1 with x
    // translation tracked, flags 4 with x translation second.
    struct TrackedTarget {
        std::string name;
        float tracked;
        float second;
    };

    FakeNFT4Node(const char* name, NodeCallLog* log)
        : BaseNode(1, 1, name), log_(log), isDetector_(std::string(name) == "DetectorNFT4"), setup_(this),
          vision_(this), detectorSettings_(this), trackerSettings_(this)
    {
        AddInterface(ZEDI::Kit::ITracker::GetClassType(), ZEDI::Kit::ITracker::GetClassType(), &setup_);
        AddInterface(ZEDI::Kit::IVisionTracker::GetClassType(), ZEDI::Kit::IVisionTracker::GetClassType(), &vision_);
        if (isDetector_) {
            AddInterface(ZEDI::Kit::IDetectorNFT4::GetClassType(), ZEDI::Kit::IDetectorNFT4::GetClassType(),
                         &detectorSettings_);
        } else {
            AddInterface(ZEDI::Kit::ITrackerNFT4::GetClassType(), ZEDI::Kit::ITrackerNFT4::GetClassType(),
                         &trackerSettings_);
        }
    }
    ~FakeNFT4Node() override
    {
        if (active != nullptr) {
            HalfOf(active)->Unlock();
            KitReleaseObject(active);
        }
    }

    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override
    {
        Record("Process");
        ZEDI::Kit::AttributePool* pool = GetGraph()->GetAttributePool();
        for (const TrackedTarget& target : tracked) {
            Publish(pool->Acquire<ZEDI::Kit::AttributePose>(), target.name, 1, target.tracked);
            Publish(pool->Acquire<ZEDI::Kit::AttributePose>(), target.name, 4, target.second);
        }
        for (const std::string& button : pressed) {
            auto* state = pool->Acquire<ZEDI::Kit::AttributeBoolean>();
            state->SetName(button.c_str());
            state->SetSource("VirtualButtonTracker");
            state->SetDataTime(frameTime);
            state->SetValue(true);
            GetGraph()->GetAttributeStore()->Push(state);
        }
    }
    bool SetState(int32_t state) override
    {
        Record(state == kStateActive ? "Run" : "Halt");
        return BaseNode::SetState(state);
    }
    bool WaitIdle() override
    {
        Record("WaitIdle");
        return BaseNode::WaitIdle();
    }
    void LockGate() override
    {
        Record("LockGate");
        BaseNode::LockGate();
    }
    void UnlockGate() override
    {
        Record("UnlockGate");
        BaseNode::UnlockGate();
    }

    // What the node was given.
    std::string cameraName;
    int32_t processingSize[2] = {0, 0};
    int32_t maxTargets = 0;
    bool budgeted = false;
    int32_t budget = 0;
    int32_t parameters[5] = {};
    ZEDI::Kit::IDataSet* active = nullptr;
    // Refusals a test sets.
    bool refuseInit = false;
    bool refuseCalibration = false;
    bool refuseActivation = false;
    bool refuseDeactivation = false;
    bool refuseSettings = false;
    // What the tracker stand-in publishes in a frame.
    double frameTime = 0.0;
    std::vector<TrackedTarget> tracked;
    std::vector<std::string> pressed;

private:
    class Setup final : public ZEDI::Kit::NFT4NodeSetup {
    public:
        explicit Setup(FakeNFT4Node* node) : NFT4NodeSetup(node), fake_(node) {}
        bool Init() override { return fake_->Record("Init"), !fake_->refuseInit; }
        bool Deinit() override { return fake_->Record("Deinit"), true; }
        void Reset() override { fake_->Record("Reset"); }
        ZEDI::Kit::IDataSet* CreateDataSet() override
        {
            fake_->Record("CreateDataSet");
            ZEDI::Kit::BaseDataSet* half = nullptr;
            if (fake_->isDetector_) {
                half = new DetectorNFT4_DataSet;
            } else {
                half = new TrackerNFT4_DataSet;
            }
            auto* port = ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::IDataSet>(half);
            port->AddRef();
            return port;
        }
        bool ActivateDataSet(ZEDI::Kit::IDataSet* dataSet) override
        {
            fake_->Record("Activate");
            if (fake_->refuseActivation || fake_->active != nullptr || !fake_->HalfOf(dataSet)->Lock()) {
                return false;
            }
            dataSet->AddRef();
            fake_->active = dataSet;
            return true;
        }
        bool DeactivateDataSet(ZEDI::Kit::IDataSet* dataSet) override
        {
            fake_->Record("Deactivate");
            if (fake_->refuseDeactivation || dataSet != fake_->active) {
                return false;
            }
            fake_->HalfOf(dataSet)->Unlock();
            KitReleaseSlot(fake_->active);
            return true;
        }
        bool HasActiveDataSet() const override { return fake_->active != nullptr; }
        ZEDI::Kit::IDataSet* GetActiveDataSet(bool hidden) const override { return hidden ? nullptr : fake_->active; }

    private:
        FakeNFT4Node* fake_;
    };

    class Vision final : public ZEDI::Kit::NFT4NodeVision {
    public:
        explicit Vision(FakeNFT4Node* node) : NFT4NodeVision(node), fake_(node) {}
        void SetCameraName(const char* name) override { fake_->cameraName = name; }
        const KitString& GetCameraName() const override { return name_; }
        bool SetCalibration(const KitCameraModel*) override
        {
            return fake_->Record("SetCalibration"), !fake_->refuseCalibration;
        }
        bool SetProcessingSize(const int32_t* size) override
        {
            fake_->processingSize[0] = size[0];
            fake_->processingSize[1] = size[1];
            return true;
        }
        // The full-size image is wanted, the half-size one listed only.
        bool GetImageFormats(ZEDI::Kit::ImageRequestList* requests) override
        {
            const int32_t width = fake_->processingSize[0];
            const int32_t height = fake_->processingSize[1];
            return requests->Append({width, height, 0x10001101u, 1}) &&
                   requests->Append({width / 2, height / 2, 0x10001101u, 0});
        }

    private:
        FakeNFT4Node* fake_;
        KitString name_;
    };

    class DetectorSettings final : public ZEDI::Kit::IDetectorNFT4 {
    public:
        explicit DetectorSettings(FakeNFT4Node* node) : IDetectorNFT4(node), fake_(node) {}
        bool SetMaxSimultaneousTargets(int32_t count) override { return fake_->Set(&fake_->maxTargets, count); }
        bool SetBudgetMode(bool budgeted) override { return fake_->Set(&fake_->budgeted, budgeted); }
        bool SetTimeBudget(int32_t milliseconds) override { return fake_->Set(&fake_->budget, milliseconds); }

    private:
        FakeNFT4Node* fake_;
    };

    class TrackerSettings final : public ZEDI::Kit::ITrackerNFT4 {
    public:
        explicit TrackerSettings(FakeNFT4Node* node) : ITrackerNFT4(node), fake_(node) {}
        void SetParameters(int32_t first, int32_t second, int32_t third, int32_t fourth, int32_t fifth) override
        {
            const int32_t values[5] = {first, second, third, fourth, fifth};
            std::copy(values, values + 5, fake_->parameters);
        }
        bool SetMaxSimultaneousTargets(int32_t count) override { return fake_->Set(&fake_->maxTargets, count); }

    private:
        FakeNFT4Node* fake_;
    };

    void Record(const char* call) { log_->push_back(GetName().CStr() + std::string(":") + call); }

    template <typename T>
    bool Set(T* field, T value)
    {
        if (refuseSettings) {
            return false;
        }
        *field = value;
        return true;
    }

    DataSetHalf* HalfOf(ZEDI::Kit::IDataSet* dataSet) const
    {
        if (isDetector_) {
            return ZEDI::Kit::QueryInterfaceAs<IDetectorNFT4_DataSet>(dataSet)->DataSet();
        }
        return ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(dataSet)->DataSet();
    }

    void Publish(ZEDI::Kit::AttributePose* pose, const std::string& name, uint32_t flags, float x)
    {
        const float value[12] = {1, 0, 0, 0, -1, 0, 0, 0, -1, x, 0, 0.5f};
        pose->SetName(name.c_str());
        pose->SetFlags(flags);
        pose->SetSource("TrackerNFT4");
        pose->SetDataTime(frameTime);
        pose->SetPose(value);
        GetGraph()->GetAttributeStore()->Push(pose);
    }

    NodeCallLog* log_;
    bool isDetector_;
    Setup setup_;
    Vision vision_;
    DetectorSettings detectorSettings_;
    TrackerSettings trackerSettings_;
};

class FakeNFT4NodeFactory final : public ZEDI::Kit::NodeFactory {
public:
    FakeNFT4NodeFactory(const char* name, NodeCallLog* log) : name_(name), log_(log) {}

    ZEDI::Kit::BaseNode* Create() override { return new FakeNFT4Node(name_, log_); }
    const char* GetName() const override { return name_; }

private:
    const char* name_;
    NodeCallLog* log_;
};
