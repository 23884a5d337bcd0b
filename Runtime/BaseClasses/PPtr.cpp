#include "Runtime/BaseClasses/PPtr.h"

#include "Runtime/Threads/Thread.h"

namespace
{
PersistentObjectProvider* s_Provider = nullptr;
Thread::ThreadHandle s_MainThread;
bool s_HasMainThread = false;
}

void SetPersistentObjectProvider(PersistentObjectProvider* provider)
{
    s_Provider = provider;
}

PersistentObjectProvider* GetPersistentObjectProvider()
{
    return s_Provider;
}

int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    if (identifier.pathID == 0 || s_Provider == nullptr)
        return 0;
    return s_Provider->LocalSerializedObjectIdentifierToInstanceID(identifier);
}

LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID)
{
    if (s_Provider == nullptr)
        return LocalSerializedObjectIdentifier{0, 0};
    return s_Provider->InstanceIDToLocalSerializedObjectIdentifier(instanceID);
}

Object* ReadObjectFromPersistentManager(int instanceID)
{
    if (instanceID <= 0 || s_Provider == nullptr)
        return nullptr;
    return s_Provider->ReadObject(instanceID);
}

Object* DereferenceInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = Object::IDToPointerNoLock(instanceID))
        return object;
    return ReadObjectFromPersistentManager(instanceID);
}

bool DescribeUnresolvedReference(int instanceID, int classID, std::string& outWhat)
{
    if (instanceID == 0)
        return false;
    const Object* object = FindOrLoadObject(instanceID);
    if (object != nullptr && Object::IsDerivedFrom(*object, classID))
        return false;
    outWhat = object != nullptr ? "a " + Object::GetClassName(*object) : "an object that cannot be found";
    return true;
}

Object* FindOrLoadObject(int instanceID)
{
    if (IsObjectMainThread())
        return DereferenceInstanceID(instanceID);
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    return s_Provider != nullptr ? s_Provider->ReadObjectThreaded(instanceID) : nullptr;
}

bool IsPersistentObjectAvailable(int instanceID)
{
    if (Object::IDToPointerNoLock(instanceID) != nullptr)
        return true;
    return s_Provider != nullptr && s_Provider->IsObjectAvailable(instanceID);
}

void RecordObjectMainThread()
{
    s_MainThread = Thread::CurrentThreadHandle();
    s_HasMainThread = true;
}

bool IsObjectMainThread()
{
    return !s_HasMainThread || Thread::IsCurrentThread(s_MainThread);
}
