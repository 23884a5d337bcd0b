#pragma once

// A camera registry, tracking core and graph over the image-sequence cameras
// of KitCameraTest, with a tracker whose results count their own fate.

#include "Tests/ZEDI/Host/KitCameraTestFixture.h"
#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <atomic>
#include <string>

namespace ZEDI::Kit {

struct ResultCounters {
    std::atomic<int> taken{0};
    std::atomic<int> handedBack{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> modeChanges{0};
    std::atomic<int> bindingChanges{0};
    std::atomic<int> detachments{0};
    std::atomic<int> trackersDestroyed{0};
    std::atomic<int> implementationsDestroyed{0};
};

class CountedResult : public Result {
public:
    CountedResult(ResultCounters& counters, double frameTime) : frameTime(frameTime), counters_(counters) {}
    ~CountedResult() override { ++counters_.destroyed; }
    double frameTime;

private:
    ResultCounters& counters_;
};

class CountingTracker : public Tracker {
public:
    CountingTracker(KitTypeId type, ResultCounters& counters) : type_(type), counters_(counters) {}
    ~CountingTracker() override { ++counters_.trackersDestroyed; }
    KitTypeId GetTypeName() const override { return type_; }

private:
    KitTypeId type_;
    ResultCounters& counters_;
};

class CountingTrackerImpl : public TrackerImpl {
public:
    explicit CountingTrackerImpl(ResultCounters& counters) : counters_(counters) {}
    ~CountingTrackerImpl() override { ++counters_.implementationsDestroyed; }
    bool init() override { return initResult; }
    void deinit() override {}
    uint32_t getNodeFactoryCount() override { return 0; }
    NodeFactory* getNodeFactory(uint32_t) override { return nullptr; }
    bool attachToGraph(GraphCore*, INode*) override { return true; }
    void detachFromGraph(GraphCore*, INode*) override { ++counters_.detachments; }
    void onBindingsChanged() override { ++counters_.bindingChanges; }
    void collectResults(AttributeStore*, ResultList* results, double frameTime) override
    {
        results->Append(new CountedResult(counters_, frameTime));
        ++counters_.taken;
    }
    bool releaseResult(Result* result) override
    {
        ++counters_.handedBack;
        delete result;
        return true;
    }
    void onVideoModeChanged(const DeviceProfileMode*) override { ++counters_.modeChanges; }

    bool initResult = true;

private:
    ResultCounters& counters_;
};

// Makes trackers whose type name is the factory's name.
class CountingTrackerFactory : public TrackerFactory {
public:
    CountingTrackerFactory(KitTypeId typeName, ResultCounters& counters) : typeName_(typeName), counters_(counters) {}
    const char* getTypeName() const override { return typeName_; }
    bool create(Tracker** tracker, TrackerImpl** implementation) override
    {
        *tracker = new CountingTracker(typeName_, counters_);
        auto* created = new CountingTrackerImpl(counters_);
        created->initResult = initSucceeds;
        *implementation = created;
        return true;
    }

    bool initSucceeds = true;

private:
    KitTypeId typeName_;
    ResultCounters& counters_;
};

inline const char kMarkerTrackerName[] = "MarkerTracker";
inline const char kImageTrackerName[] = "ImageTracker";

class CameraDeviceTest : public KitCameraTest {
protected:
    // The fixture's profile, or none to build the registry from the capture layer.
    virtual ActiveDeviceProfile* MakeProfile()
    {
        return CreateBuiltInDeviceProfile();
    }

    void SetUp() override
    {
        KitCameraTest::SetUp();
        profile = MakeProfile();
        if (profile != nullptr) {
            profile->AddRef();
        }
        core = GetTrackingCore();
        ASSERT_TRUE(core->createGraphCore());
        ASSERT_TRUE(GetCameraDeviceRegistry()->initCameras(profile));
        camera = GetCameraDeviceRegistry()->getCamera(CameraDeviceRegistry::kDefaultCameraKey);
        ASSERT_NE(camera, nullptr);
    }

    void TearDown() override
    {
        for (uint32_t key = 0; key < GetCameraDeviceRegistry()->getCameraCount(); ++key) {
            GetCameraDeviceRegistry()->getCamera(int32_t(key))->deinit();
        }
        core->shutDown();
        GetCameraDeviceRegistry()->releaseCameras();
        KitReleaseObject(profile);
        KitCameraTest::TearDown();
    }

    CountingTrackerFactory* RegisterFactory(KitTypeId name)
    {
        auto* factory = new CountingTrackerFactory(name, counters);
        EXPECT_TRUE(core->registerTrackerFactory(factory));
        return factory;
    }

    CameraContext* Context() { return core->findOrCreateContext(camera); }

    ActiveDeviceProfile* profile = nullptr;
    TrackingCore* core = nullptr;
    CameraDeviceImpl* camera = nullptr;
    ResultCounters counters;
};

}  // namespace ZEDI::Kit
