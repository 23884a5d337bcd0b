#include "Runtime/BaseClasses/ClassRegistry.h"

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/InstanceIDRegistry.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kSourcePath = "Runtime/BaseClasses/BaseObject";

struct RegistrationEntry
{
    ClassRegistrationFunction registerFunction;
    ClassRegistrationFunction initFunction;
    ClassRegistrationFunction cleanupFunction;

    bool IsFree() const { return registerFunction == nullptr && initFunction == nullptr && cleanupFunction == nullptr; }
};

struct CStringLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using RegistrationArray = std::vector<RegistrationEntry, STLAllocator<RegistrationEntry>>;
using ClassInfoMap = std::map<int, ClassInfo, std::less<int>, STLAllocator<std::pair<const int, ClassInfo>>>;
using ClassNameMap = std::map<const char*, int, CStringLess, STLAllocator<std::pair<const char* const, int>>>;

struct ClassRegistryState
{
    std::optional<RegistrationArray> registrations;
    ClassInfoMap classInfos{STLAllocator<std::pair<const int, ClassInfo>>(kMemPermanent)};
    ClassNameMap classNames{CStringLess(), STLAllocator<std::pair<const char* const, int>>(kMemPermanent)};
    unsigned maximumClassID = 0;
    // Bit (base + derived * N): derived is base or has it in its base chain.
    std::vector<uint32_t> derivation;
};

ClassRegistryState& Registry()
{
    static ClassRegistryState state;
    return state;
}

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

bool IsListedStandIn(int classID)
{
    const RegistrationArray& registrations = *Registry().registrations;
    return classID >= 0 && static_cast<size_t>(classID) < registrations.size() &&
           registrations[classID].registerFunction == &RegisterListedClassInfo;
}

void RegisterListedClass(const ClassListEntry& entry)
{
    if (Object::GetClassInfo(entry.classID) != nullptr)
        return;
    if (entry.baseClassID >= 0 && Object::GetClassInfo(entry.baseClassID) == nullptr)
    {
        const ClassListEntry* base = FindClassListEntry(entry.baseClassID);
        if (IsListedStandIn(entry.baseClassID) && base != nullptr)
            RegisterListedClass(*base);
        else if (entry.baseClassID == 0)
            Object::RegisterClass();
        else if (const RegistrationArray& registrations = *Registry().registrations;
                 static_cast<size_t>(entry.baseClassID) < registrations.size() &&
                 registrations[entry.baseClassID].registerFunction != nullptr)
            registrations[entry.baseClassID].registerFunction();
    }
    Object::RegisterClassInfo(entry.classID, entry.baseClassID, entry.name, 0, nullptr, entry.isAbstract);
}

// Calls one function of every registration entry that has it, in ascending class-ID order.
void CallRegisteredFunctions(ClassRegistrationFunction RegistrationEntry::*function)
{
    const ClassRegistryState& state = Registry();
    if (!state.registrations)
        return;
    // Index-based: a register function may register further classes.
    for (size_t classID = 0; classID < state.registrations->size(); ++classID)
    {
        if (ClassRegistrationFunction call = (*state.registrations)[classID].*function)
            call();
    }
}

bool ChainReaches(const ClassInfo* derived, const ClassInfo* base)
{
    for (const ClassInfo* info = derived; info != nullptr; info = info->base)
    {
        if (info == base)
            return true;
    }
    return false;
}
}

void Object::RegisterClassCallbacks(int classID, ClassRegistrationFunction registerFunction,
                                    ClassRegistrationFunction initFunction, ClassRegistrationFunction cleanupFunction)
{
    if (classID < 0)
        return;
    ClassRegistryState& state = Registry();
    if (!state.registrations)
        state.registrations.emplace(STLAllocator<RegistrationEntry>(kMemPermanent));
    RegistrationArray& registrations = *state.registrations;
    if (registrations.size() < static_cast<size_t>(classID) + 1)
        registrations.resize(static_cast<size_t>(classID) + 1, RegistrationEntry{nullptr, nullptr, nullptr});
    RegistrationEntry& entry = registrations[classID];
    // A listed stand-in gives way to the class's own registration.
    if (!entry.IsFree() && entry.registerFunction != &RegisterListedClassInfo)
    {
        ReportMessageString(FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID), 0,
                            kSourcePath, __LINE__, kLogFlagFatalError, 0, 0);
    }
    entry = RegistrationEntry{registerFunction, initFunction, cleanupFunction};
}

void Object::RegisterClass()
{
    RegisterClassInfo(kClassID, -1, "Object", static_cast<int>(sizeof(Object)), nullptr, true);
}

void Object::RegisterClassInfo(int classID, int baseClassID, const char* name, int size, ObjectFactoryFunction factory,
                               bool isAbstract)
{
    ClassRegistryState& state = Registry();
    if (state.classInfos.count(classID) != 0)
        return;
    ClassInfo& info = state.classInfos[classID];
    info = ClassInfo{GetClassInfo(baseClassID), factory, classID, name, size, isAbstract};
    state.classNames[info.className.c_str()] = classID;
}

void RegisterListedClassInfo()
{
    size_t count = 0;
    const ClassListEntry* list = GetClassList(count);
    for (size_t i = 0; i < count; ++i)
    {
        if (IsListedStandIn(list[i].classID))
            RegisterListedClass(list[i]);
    }
}

void RegisterMaximumClassID(unsigned maximumClassID)
{
    Registry().maximumClassID = maximumClassID;
}

unsigned GetMaximumClassID()
{
    return Registry().maximumClassID;
}

void RegisterListedClassStandIns()
{
    // Classes whose code registers itself keep their own callbacks.
    ClassRegistryState& state = Registry();
    size_t count = 0;
    const ClassListEntry* list = GetClassList(count);
    for (size_t i = 0; i < count; ++i)
    {
        const int classID = list[i].classID;
        if (classID == Object::kClassID)
            continue;
        const bool free = !state.registrations || static_cast<size_t>(classID) >= state.registrations->size() ||
                          (*state.registrations)[classID].IsFree();
        if (free)
            Object::RegisterClassCallbacks(classID, &RegisterListedClassInfo, nullptr, nullptr);
    }
}

void InitializeAllClasses()
{
    RecordObjectMainThread();
    GetOrCreateInstanceIDMap(kInitialInstanceIDMapEntries);

    ClassRegistryState& state = Registry();
    if (!state.registrations)
        return;
    CallRegisteredFunctions(&RegistrationEntry::registerFunction);

    const unsigned highest = state.classInfos.empty() ? 0u : static_cast<unsigned>(state.classInfos.rbegin()->first);
    if (state.maximumClassID == 0)
        state.maximumClassID = state.classInfos.empty() ? 0u : highest + 1;
    else if (state.maximumClassID < highest + 1)
        ReportMessage("Predefined maximum classID is too low. Please change RegisterMaximumClassID in "
                      "RegisterAllClasses to the highest possible classID used in a player + 1.",
                      0, kSourcePath, __LINE__, kLogFlagFatalError, 0, 0);

    const size_t n = state.maximumClassID;
    state.derivation.assign((n * n + 31) / 32, 0u);
    for (const auto& [derivedID, derived] : state.classInfos)
    {
        if (static_cast<size_t>(derivedID) >= n)
            continue;
        for (const auto& [baseID, base] : state.classInfos)
        {
            if (static_cast<size_t>(baseID) >= n || !ChainReaches(&derived, &base))
                continue;
            const size_t bit = static_cast<size_t>(baseID) + static_cast<size_t>(derivedID) * n;
            state.derivation[bit / 32] |= 1u << (bit % 32);
        }
    }
}

void Object::CallClassInitFunctions()
{
    CallRegisteredFunctions(&RegistrationEntry::initFunction);
}

void Object::CallClassCleanupFunctions()
{
    CallRegisteredFunctions(&RegistrationEntry::cleanupFunction);
    Registry().registrations.reset();
    DestroyInstanceIDMap();
}

const ClassInfo* Object::GetClassInfo(int classID)
{
    const ClassInfoMap& infos = Registry().classInfos;
    const auto found = infos.find(classID);
    return found != infos.end() ? &found->second : nullptr;
}

int Object::GetSuperClassID(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    return info != nullptr && info->base != nullptr ? info->base->classID : 0;
}

const std::string& Object::ClassIDToString(int classID)
{
    const ClassInfo* info = GetClassInfo(classID);
    return info != nullptr ? info->className : EmptyString();
}

int Object::StringToClassID(const char* name)
{
    const ClassNameMap& names = Registry().classNames;
    const auto found = names.find(name);
    return found != names.end() ? found->second : -1;
}

int Object::StringToClassID(const std::string& name)
{
    return StringToClassID(name.c_str());
}

const std::string& Object::GetClassName(const Object& object)
{
    return ClassIDToString(object.GetClassID());
}

bool Object::IsDerivedFromClassID(int derivedClassID, int baseClassID)
{
    // Class IDs come from files too: anything outside the matrix derives from nothing.
    const ClassRegistryState& state = Registry();
    const size_t n = state.maximumClassID;
    if (static_cast<unsigned>(derivedClassID) >= n || static_cast<unsigned>(baseClassID) >= n)
        return false;
    const size_t bit = static_cast<size_t>(baseClassID) + static_cast<size_t>(derivedClassID) * n;
    if (bit / 32 >= state.derivation.size())
        return false;
    return (state.derivation[bit / 32] >> (bit % 32) & 1u) != 0;
}

bool Object::IsDerivedFrom(const Object& object, int classID)
{
    return IsDerivedFromClassID(object.GetClassID(), classID);
}

void Object::FindAllDerivedClasses(int classID, std::vector<int>& classIDs, bool onlyNonAbstract)
{
    for (const auto& [id, info] : Registry().classInfos)
    {
        if (IsDerivedFromClassID(id, classID) && !(onlyNonAbstract && info.isAbstract))
            classIDs.push_back(id);
    }
}

Object* CreateObjectFromClassID(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info == nullptr || info->factory == nullptr)
        return nullptr;
    Object* object = info->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    if (instanceID != 0)
    {
        object->SetInstanceID(instanceID);
        if (mode == CreateLocked)
            Object::RegisterInstanceIDWithLock(object);
        else if (mode == CreateUnderHeldLock)
            Object::RegisterInstanceIDNoLock(object);
    }
    else if (mode == CreateUnderHeldLock)
        Object::AllocateAndAssignInstanceIDNoLock(object);
    else
        Object::AllocateAndAssignInstanceID(object);
    return object;
}

void ResetClassRegistryForTests()
{
    ClassRegistryState& state = Registry();
    state.registrations.reset();
    state.classNames.clear();
    state.classInfos.clear();
    state.maximumClassID = 0;
    state.derivation.clear();
}
