#pragma once

// Classes of the loading tests' own. Each records its after-load calls (mode
// and instance ID) in one process-wide log, so tests can see the order in
// which a batch was awoken. Some take the class IDs the after-load order
// singles out (rigid body, script component, terrain data).

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"

struct AfterLoadRecord
{
    int instanceID;
    int classID;
    int mode;
};
std::vector<AfterLoadRecord>& AfterLoadLog();

// An asset with a value and references, into other files too.
class PersistentTestAsset : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(PersistentTestAsset, NamedObject, 201, false)
    ZORVO_DECLARE_SERIALIZE(PersistentTestAsset)
public:
    explicit PersistentTestAsset(MemoryLabel label) : NamedObject(label) {}

    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;

    int32_t m_Value = 0;
    PPtr<Object> m_Reference;

    // What the reference led to when the asset was read, for assets with the value kResolvingValue.
    Object* m_ReferenceOnRead = nullptr;

    int afterLoadPrepareCalls = 0;
    bool afterLoadPrepareOnMainThread = false;
};

// Declares a recording class under the given ID and base.
#define DECLARE_RECORDING_CLASS(ClassType, BaseType, classIDValue)         \
    class ClassType : public BaseType                                      \
    {                                                                      \
        ZORVO_DECLARE_OBJECT_CLASS(ClassType, BaseType, classIDValue, false) \
    public:                                                                \
        explicit ClassType(MemoryLabel label) : BaseType(label) {}         \
        void AfterLoad(int mode) override;                                 \
    };                                                                     \
    ZORVO_DECLARE_CLASS_REGISTRATION(ClassType)

DECLARE_RECORDING_CLASS(RecordingComponent, Zorvo::Component, 202);
DECLARE_RECORDING_CLASS(RecordingRigidbody, Zorvo::Component, 54);
DECLARE_RECORDING_CLASS(RecordingMonoBehaviour, Zorvo::Component, 114);
DECLARE_RECORDING_CLASS(RecordingTerrainData, NamedObject, 156);

ZORVO_DECLARE_CLASS_REGISTRATION(PersistentTestAsset);

// Assets with this value follow their reference while they are read, as script fields do.
constexpr int32_t kResolvingValue = 888;

// A gate the loading thread waits at inside PersistentTestAsset::AfterLoadPrepare
// for assets with the value kBlockingValue.
constexpr int32_t kBlockingValue = 777;
void ArmAfterLoadPrepareGate();
// Blocks until the loading thread waits at the gate.
void WaitUntilGateReached();
void ReleaseAfterLoadPrepareGate();

// Registers every test class, the engine classes the bundles use, and the
// builders of the test classes; then initialises the registry.
void RegisterPersistentTestClasses();
void CleanupPersistentTestClasses();
