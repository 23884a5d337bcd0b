#pragma once

// Object: the root of every engine object (game objects, components, assets,
// managers), and the class registry that creates objects by class ID and
// answers class-hierarchy questions in constant time.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryLabels.h"

class Object;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
// The scripting runtime's own spelling, so its headers can be included beside this one.
typedef struct _MonoObject MonoObject;

// How the factory enters a new object in the instance-ID map.
enum ObjectCreationMode
{
    CreateLocked = 0,               // register under the object-creation lock
    CreateDeferredRegistration = 1, // keep the ID, register later on the main thread
    CreateUnderHeldLock = 2         // the caller holds the lock already
};

// The 4-bit hide-flags set; the engine itself only tests DontSave.
enum HideFlags
{
    HideNone = 0,
    DontSave = 4,
    // Hidden everywhere and never saved: the engine's own helper objects.
    HideAndDontSave = 13,
    HideFlagsMask = 0xF
};

using ClassRegistrationFunction = void (*)();
using ObjectFactoryFunction = Object* (*)(MemoryLabel label, ObjectCreationMode mode);

// One record per registered class.
struct ClassInfo
{
    const ClassInfo* base;
    ObjectFactoryFunction factory;
    int classID;
    std::string className;
    int size;
    bool isAbstract;
};

class Object
{
public:
    explicit Object(MemoryLabel label);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void AfterLoad(int mode);
    virtual void AfterLoadPrepare();
    virtual void CheckConsistency();
    virtual void Reset();
    virtual void PostReset();
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    virtual void ClearFlagsAndLinks();
    virtual bool SkipsReferenceScan() const;
    virtual int GetClassID() const;
    virtual void SetHideFlags(int flags);
    virtual int GetRuntimeMemorySize() const;
    virtual bool IsScriptComponent() const;
    virtual void VirtualTransfer(BinaryWriteTransfer& transfer);
    virtual void VirtualTransfer(BinaryReadTransfer& transfer);
    virtual void VirtualTransfer(PPtrRemapTransfer& transfer);
    virtual void VirtualTransfer(TypeTreeTransfer& transfer);

    int GetInstanceID() const { return m_InstanceID; }
    // Only the instance-ID code and the persistent manager give IDs.
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsPersistent() const { return (m_Flags & kPersistentFlag) != 0; }
    void SetIsPersistent(bool persistent);
    MemoryLabel GetMemoryLabel() const { return m_MemoryLabel; }
    int GetHideFlags() const { return m_HideFlagsAndMarker & HideFlagsMask; }
    bool TestHideFlag(int flag) const { return (GetHideFlags() & flag) != 0; }
    // The 8-bit mark of the unused-asset collection.
    int GetTemporaryMarker() const { return (m_HideFlagsAndMarker >> 4) & 0xFF; }
    void SetTemporaryMarker(int marker);

    // Scripting wrapper, held through a garbage-collector handle.
    uint32_t GetScriptingHandle() const { return m_ScriptingHandle; }
    MonoObject* GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    void SetCachedScriptingObject(MonoObject* wrapper);
    void WeakenScriptingObjectHandle();
    bool StrengthenScriptingObjectHandle();

    // Class registry.
    static void RegisterClassCallbacks(int classID, ClassRegistrationFunction registerFunction,
                                       ClassRegistrationFunction initFunction, ClassRegistrationFunction cleanupFunction);
    static void RegisterClass();
    static void RegisterClassInfo(int classID, int baseClassID, const char* name, int size,
                                  ObjectFactoryFunction factory, bool isAbstract);
    static void CallClassInitFunctions();
    static void CallClassCleanupFunctions();

    static const ClassInfo* GetClassInfo(int classID);
    static int GetSuperClassID(int classID);
    static const std::string& ClassIDToString(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassID(const std::string& name);
    static const std::string& GetClassName(const Object& object);
    static bool IsDerivedFromClassID(int derivedClassID, int baseClassID);
    static bool IsDerivedFrom(const Object& object, int classID);
    static void FindAllDerivedClasses(int classID, std::vector<int>& classIDs, bool onlyNonAbstract);

    // Queries over all live objects; main thread or under the object-creation lock.
    static int FindAllDerivedObjects(int classID, std::vector<int>* instanceIDs, bool sortByInstanceID);
    static int FindObjectsOfType(int classID, std::vector<Object*>* objects, bool sortByInstanceID);

    // Instance IDs and the instance-ID map.
    static void AllocateAndAssignInstanceID(Object* object);
    static void AllocateAndAssignInstanceIDNoLock(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void RegisterInstanceIDWithLock(Object* object);
    static void ResetInstanceIDCounter();
    static Object* IDToPointerNoLock(int instanceID);
    static Object* IDToPointer(int instanceID);
    static void ZeroLoadedInstanceIDs(int* instanceIDs, int count);

    static void DeleteNoLock(Object* object);
    static void Delete(Object* object);

    static constexpr int kClassID = 0;
    static constexpr bool kIsAbstract = true;
    static const char* GetClassStringStatic() { return "Object"; }

    // Object has no serialized fields; class routines begin with Super::Transfer.
    template<class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

private:
    static constexpr uint8_t kPersistentFlag = 1;

    int m_InstanceID;
    uint8_t m_Flags;
    MemoryLabel m_MemoryLabel;
    uint16_t m_HideFlagsAndMarker;
    uint32_t m_ScriptingHandle;
    MonoObject* m_CachedScriptingObject;
};

// The class-ID ceiling N; 221 in this system.
void RegisterMaximumClassID(unsigned maximumClassID);
unsigned GetMaximumClassID();
void RegisterAllClasses();
void InitializeAllClasses();

// Factory by class ID; null for unregistered or abstract classes.
Object* CreateObjectFromClassID(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode);

// The object-creation lock guards the instance-ID map and the ID counter;
// it is always taken last.
void LockObjectCreation();
void UnlockObjectCreation();

// Set while callbacks run whose callers hold on to the objects around them
// (physics triggers and contacts, animation events): immediate destruction
// refuses then, naming those callbacks. Null allows it again.
void SetDestroyImmediateForbidden(const char* duringCallbacks);
const char* GetDestroyImmediateForbiddenDuring();
bool IsDestroyImmediateForbidden();

// Destruction entry point of the engine's own code; null is ignored.
void DestroySingleObject(Object* object);
void DestroyObjectFromInstanceID(int instanceID);

// Problems found by consistency checks, at most one per object, in insertion order.
struct ObjectErrorRecord
{
    int instanceID;
    std::string text;
};
void AddObjectErrorRecord(int instanceID, const std::string& text);
const std::vector<ObjectErrorRecord>& GetObjectErrorRecords();

// Empties the registry, the instance-ID map, the ID counter, the destroy
// flag and the error records (live objects must be deleted first); for tests.
void ResetObjectSystemForTests();

// The per-class declaration, inside the class body: the class's ID, base,
// registered name, class-ID override, registration and factory.
#define ZORVO_DECLARE_OBJECT_CLASS(ClassType, BaseType, classIDValue, isAbstractValue) \
public:                                                                              \
    using Super = BaseType;                                                          \
    static constexpr int kClassID = classIDValue;                                    \
    static constexpr bool kIsAbstract = isAbstractValue;                             \
    static const char* GetClassStringStatic() { return #ClassType; }                 \
    int GetClassID() const override { return classIDValue; }                         \
    static void RegisterClass();                                                     \
    static Object* Produce(MemoryLabel label, ObjectCreationMode mode);              \
                                                                                     \
private:

// Defines the class's RegisterClass and Produce, and the free function
// RegisterClass_<Class>() -> class ID. sourcePath names the allocation.
#define ZORVO_IMPLEMENT_OBJECT_CLASS_FUNCTIONS(ClassType, sourcePath, initFunction, cleanupFunction)      \
    void ClassType::RegisterClass()                                                                    \
    {                                                                                                  \
        if (Object::GetClassInfo(Super::kClassID) == nullptr)                                          \
            Super::RegisterClass();                                                                    \
        Object::RegisterClassInfo(kClassID, Super::kClassID, #ClassType, static_cast<int>(sizeof(ClassType)), \
                                  kIsAbstract ? nullptr : &ClassType::Produce, kIsAbstract);           \
    }                                                                                                  \
    Object* ClassType::Produce(MemoryLabel label, ObjectCreationMode)                                  \
    {                                                                                                  \
        if constexpr (kIsAbstract)                                                                     \
            return nullptr;                                                                            \
        else                                                                                           \
            return ::ProduceObject<ClassType>(label, sourcePath, __LINE__);                            \
    }                                                                                                  \
    int RegisterClass_##ClassType()                                                                    \
    {                                                                                                  \
        Object::RegisterClassCallbacks(ClassType::kClassID, &ClassType::RegisterClass, initFunction,   \
                                       cleanupFunction);                                               \
        return ClassType::kClassID;                                                                    \
    }

#define ZORVO_IMPLEMENT_OBJECT_CLASS(ClassType, sourcePath) \
    ZORVO_IMPLEMENT_OBJECT_CLASS_FUNCTIONS(ClassType, sourcePath, nullptr, nullptr)
// For classes with static InitializeClass and CleanupClass functions.
#define ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(ClassType, sourcePath) \
    ZORVO_IMPLEMENT_OBJECT_CLASS_FUNCTIONS(ClassType, sourcePath, &ClassType::InitializeClass, &ClassType::CleanupClass)

// The four transfer entry points of a serialized class; each runs the
// class's templated Transfer routine.
#define ZORVO_DECLARE_SERIALIZE(ClassType)                                   \
public:                                                                      \
    template<class TransferFunction>                                         \
    void Transfer(TransferFunction& transfer);                               \
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;            \
    void VirtualTransfer(BinaryReadTransfer& transfer) override;             \
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;              \
    void VirtualTransfer(TypeTreeTransfer& transfer) override;               \
                                                                             \
private:

// Declares RegisterClass_<Class>() for code that registers the class.
#define ZORVO_DECLARE_CLASS_REGISTRATION(ClassType) int RegisterClass_##ClassType()

void* AllocateObjectMemory(size_t size, size_t alignment, MemoryLabel label, const char* sourcePath, int line);

template<class T>
Object* ProduceObject(MemoryLabel label, const char* sourcePath, int line)
{
    void* memory = AllocateObjectMemory(sizeof(T), alignof(T), label, sourcePath, line);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(label);
}
