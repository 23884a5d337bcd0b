#pragma once

// PPtr: an object reference held as an instance ID (0 = null). Dereferencing
// finds the object in the instance-ID map, or loads it through the persistent
// manager; the result is null when the object cannot be found or is not of
// the referenced class.

#include <string>
#include <type_traits>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PersistentObjectProvider.h"

// Forwarders to the persistent manager; {0, 0} and 0 while none is installed.
int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier);
LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID);

// Null for IDs <= 0: run-time objects cannot be loaded.
Object* ReadObjectFromPersistentManager(int instanceID);
// The untyped dereference: map lookup, then the persistent manager. Main thread only.
Object* DereferenceInstanceID(int instanceID);
// Safe from any thread: the dereference on the main thread, a locked lookup
// and a threaded read elsewhere.
Object* FindOrLoadObject(int instanceID);
bool IsPersistentObjectAvailable(int instanceID);
// For a non-null reference that does not give an object of the class: true,
// with what it gives instead ("an object that cannot be found" or "a Mesh").
bool DescribeUnresolvedReference(int instanceID, int classID, std::string& outWhat);

// The main thread is the one that ran InitializeAllClasses.
void RecordObjectMainThread();
bool IsObjectMainThread();

template<class T>
T* CastObject(Object* object)
{
    if constexpr (std::is_same_v<T, Object>)
        return object;
    else
    {
        if (object == nullptr || !Object::IsDerivedFrom(*object, T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
}

template<class T>
class PPtr
{
public:
    PPtr() : m_InstanceID(0) {}
    explicit PPtr(int instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    operator T*() const { return CastObject<T>(DereferenceInstanceID(m_InstanceID)); }
    T* operator->() const { return *this; }
    T& operator*() const { return *static_cast<T*>(*this); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    static const char* GetTypeString() { return T::GetClassStringStatic(); }

private:
    int m_InstanceID;
};
