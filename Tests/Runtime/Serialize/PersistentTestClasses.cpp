#include "Tests/Runtime/Serialize/PersistentTestClasses.h"

#include <condition_variable>
#include <mutex>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
std::mutex s_GateMutex;
std::condition_variable s_GateChanged;
bool s_GateArmed = false;
bool s_GateReached = false;

void Record(const Object& object, int mode)
{
    AfterLoadLog().push_back(AfterLoadRecord{object.GetInstanceID(), object.GetClassID(), mode});
}

// "value": integer, "reference": a reference.
bool BuildPersistentTestAsset(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                              std::string& error)
{
    auto& asset = static_cast<PersistentTestAsset&>(object);
    int64_t value = 0;
    if (!ReadOptionalInt(description, "value", value, error))
        return false;
    asset.m_Value = static_cast<int32_t>(value);
    if (description.contains("reference"))
    {
        int instanceID = 0;
        if (!context.ResolveReference(description["reference"], instanceID, error))
            return false;
        asset.m_Reference.SetInstanceID(instanceID);
    }
    return true;
}
} // namespace

std::vector<AfterLoadRecord>& AfterLoadLog()
{
    static std::vector<AfterLoadRecord> log;
    return log;
}

template<class TransferFunction>
void PersistentTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Reference, "m_Reference");
    if constexpr (TransferFunction::IsReading())
    {
        if (m_Value == kResolvingValue)
            m_ReferenceOnRead = FindOrLoadObject(m_Reference.GetInstanceID());
    }
}

void PersistentTestAsset::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    Record(*this, mode);
}

void PersistentTestAsset::AfterLoadPrepare()
{
    ++afterLoadPrepareCalls;
    afterLoadPrepareOnMainThread = IsObjectMainThread();
    if (m_Value != kBlockingValue)
        return;
    std::unique_lock<std::mutex> lock(s_GateMutex);
    s_GateReached = true;
    s_GateChanged.notify_all();
    s_GateChanged.wait(lock, [] { return !s_GateArmed; });
}

ZORVO_IMPLEMENT_OBJECT_CLASS(PersistentTestAsset, "Tests/Runtime/Serialize/PersistentTestClasses.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(PersistentTestAsset)

#define IMPLEMENT_RECORDING_CLASS(ClassType)                                              \
    void ClassType::AfterLoad(int mode)                                                   \
    {                                                                                     \
        Super::AfterLoad(mode);                                                           \
        Record(*this, mode);                                                              \
    }                                                                                     \
    ZORVO_IMPLEMENT_OBJECT_CLASS(ClassType, "Tests/Runtime/Serialize/PersistentTestClasses.cpp")

IMPLEMENT_RECORDING_CLASS(RecordingComponent)
IMPLEMENT_RECORDING_CLASS(RecordingRigidbody)
IMPLEMENT_RECORDING_CLASS(RecordingMonoBehaviour)
IMPLEMENT_RECORDING_CLASS(RecordingTerrainData)

void ArmAfterLoadPrepareGate()
{
    std::lock_guard<std::mutex> lock(s_GateMutex);
    s_GateArmed = true;
    s_GateReached = false;
}

void WaitUntilGateReached()
{
    std::unique_lock<std::mutex> lock(s_GateMutex);
    s_GateChanged.wait(lock, [] { return s_GateReached; });
}

void ReleaseAfterLoadPrepareGate()
{
    std::lock_guard<std::mutex> lock(s_GateMutex);
    s_GateArmed = false;
    s_GateChanged.notify_all();
}

void RegisterPersistentTestClasses()
{
    ResetObjectSystemForTests();
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_TextAsset();
    RegisterClass_PersistentTestAsset();
    RegisterClass_RecordingComponent();
    RegisterClass_RecordingRigidbody();
    RegisterClass_RecordingMonoBehaviour();
    RegisterClass_RecordingTerrainData();
    StartRegisteredClasses();
    RecordObjectMainThread();
    ResetTagsAndLayersForTests();
    RegisterObjectBuilder(PersistentTestAsset::kClassID, &BuildPersistentTestAsset);
    AfterLoadLog().clear();
}

void CleanupPersistentTestClasses()
{
    DeleteAllObjects();
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
    ResetTagsAndLayersForTests();
    AfterLoadLog().clear();
}
