#pragma once

// What the object system asks of the persistent manager: loading objects by
// instance ID and translating references to and from file-relative pairs.
// The persistent manager installs itself at start-up; until then every
// object is a run-time object and nothing can be loaded.

#include <cstdint>

class Object;

// An object reference as a file names it.
struct LocalSerializedObjectIdentifier
{
    int32_t fileID;
    int32_t pathID;
};

class PersistentObjectProvider
{
public:
    virtual ~PersistentObjectProvider() = default;

    // Main thread: loads the object from its file and registers it; null when it has no file.
    virtual Object* ReadObject(int instanceID) = 0;
    // Other threads: reads the object for later integration on the main thread.
    virtual Object* ReadObjectThreaded(int instanceID) = 0;
    virtual bool IsObjectAvailable(int instanceID) = 0;
    // Mode 1 also removes the object from its file's stream.
    virtual void MakeObjectUnpersistent(int instanceID, int mode) = 0;
    virtual int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier) = 0;
    virtual LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID) = 0;
};

// Null uninstalls; the provider must outlive its installation.
void SetPersistentObjectProvider(PersistentObjectProvider* provider);
PersistentObjectProvider* GetPersistentObjectProvider();
