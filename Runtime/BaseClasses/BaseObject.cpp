#include "Runtime/BaseClasses/BaseObject.h"

#include <algorithm>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/InstanceIDRegistry.h"
#include "Runtime/BaseClasses/ScriptingObjectHandles.h"

namespace
{
const ScriptingHandleFunctions* s_ScriptingHandles = nullptr;

std::vector<ObjectErrorRecord>& ObjectErrorRecords()
{
    static std::vector<ObjectErrorRecord> records;
    return records;
}

void RemoveObjectErrorRecord(int instanceID)
{
    std::vector<ObjectErrorRecord>& records = ObjectErrorRecords();
    if (records.empty())
        return;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [instanceID](const ObjectErrorRecord& record) { return record.instanceID == instanceID; }),
                  records.end());
}
}

void SetScriptingHandleFunctions(const ScriptingHandleFunctions* functions)
{
    s_ScriptingHandles = functions;
}

Object::Object(MemoryLabel label)
    : m_InstanceID(0), m_Flags(0), m_MemoryLabel(label), m_HideFlagsAndMarker(0), m_ScriptingHandle(0),
      m_CachedScriptingObject(nullptr)
{
}

Object::~Object()
{
    // An object that lost its ID to an earlier registration must not erase that object's entry.
    if (InstanceIDMap* map = GetInstanceIDMap())
        map->EraseIfMapsTo(m_InstanceID, this);
    // A destroyed object's records would otherwise name a reused address.
    RemoveObjectErrorRecord(m_InstanceID);
    SetCachedScriptingObject(nullptr);
    m_InstanceID = 0;
}

void Object::AfterLoad(int) {}
void Object::AfterLoadPrepare() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::PostReset() {}
std::string Object::GetName() const { return std::string(); }
void Object::SetName(const std::string&) {}
bool Object::SkipsReferenceScan() const { return false; }
int Object::GetClassID() const { return kClassID; }
int Object::GetRuntimeMemorySize() const { return 0; }
bool Object::IsScriptComponent() const { return false; }
void Object::VirtualTransfer(BinaryWriteTransfer&) {}
void Object::VirtualTransfer(BinaryReadTransfer&) {}
void Object::VirtualTransfer(PPtrRemapTransfer&) {}
void Object::VirtualTransfer(TypeTreeTransfer&) {}

void Object::ClearFlagsAndLinks()
{
    m_HideFlagsAndMarker = static_cast<uint16_t>(m_HideFlagsAndMarker & ~HideFlagsMask);
}

void Object::SetHideFlags(int flags)
{
    m_HideFlagsAndMarker = static_cast<uint16_t>((m_HideFlagsAndMarker & ~HideFlagsMask) | (flags & HideFlagsMask));
}

void Object::SetTemporaryMarker(int marker)
{
    m_HideFlagsAndMarker = static_cast<uint16_t>((m_HideFlagsAndMarker & 0xF00F) | ((marker & 0xFF) << 4));
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags = static_cast<uint8_t>(m_Flags | kPersistentFlag);
    else
        m_Flags = static_cast<uint8_t>(m_Flags & ~kPersistentFlag);
}

void Object::SetCachedScriptingObject(MonoObject* wrapper)
{
    // Detach any current wrapper first, so a replaced wrapper's handle is not leaked.
    if (m_CachedScriptingObject != nullptr)
    {
        if (s_ScriptingHandles != nullptr)
        {
            s_ScriptingHandles->clearNativePointer(m_CachedScriptingObject);
            if (m_ScriptingHandle != 0)
                s_ScriptingHandles->freeHandle(m_ScriptingHandle);
        }
        m_ScriptingHandle = 0;
        m_CachedScriptingObject = nullptr;
    }
    if (wrapper == nullptr)
        return;
    m_ScriptingHandle = s_ScriptingHandles != nullptr ? s_ScriptingHandles->newPinnedStrongHandle(wrapper) : 0;
    m_CachedScriptingObject = wrapper;
}

void Object::WeakenScriptingObjectHandle()
{
    if (m_ScriptingHandle == 0 || s_ScriptingHandles == nullptr)
        return;
    const uint32_t strongHandle = m_ScriptingHandle;
    m_ScriptingHandle =
        s_ScriptingHandles->newWeakHandleTrackingResurrection(s_ScriptingHandles->getTarget(strongHandle));
    s_ScriptingHandles->freeHandle(strongHandle);
    // The wrapper keeps its pointer back: when managed code still holds it, it must still name this object.
    m_CachedScriptingObject = nullptr;
}

bool Object::StrengthenScriptingObjectHandle()
{
    if (m_ScriptingHandle == 0 || s_ScriptingHandles == nullptr)
        return false;
    MonoObject* target = s_ScriptingHandles->getTarget(m_ScriptingHandle);
    s_ScriptingHandles->freeHandle(m_ScriptingHandle);
    m_ScriptingHandle = 0;
    if (target == nullptr)
        return false;
    SetCachedScriptingObject(target);
    return true;
}

void* AllocateObjectMemory(size_t size, size_t alignment, MemoryLabel label, const char* sourcePath, int line)
{
    return MallocInternal(size, alignment, label, 0, sourcePath, line);
}

void AddObjectErrorRecord(int instanceID, const std::string& text)
{
    std::vector<ObjectErrorRecord>& records = ObjectErrorRecords();
    for (const ObjectErrorRecord& record : records)
    {
        if (record.instanceID == instanceID)
            return;
    }
    records.push_back(ObjectErrorRecord{instanceID, text});
}

const std::vector<ObjectErrorRecord>& GetObjectErrorRecords()
{
    return ObjectErrorRecords();
}

void ResetObjectSystemForTests()
{
    ResetInstanceIDsForTests();
    ResetClassRegistryForTests();
    ObjectErrorRecords().clear();
    s_ScriptingHandles = nullptr;
}
