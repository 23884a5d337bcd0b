// The persistent manager's loading-thread reads and their integration on the main thread.

#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/AfterLoadQueue.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr double kIntegrationPollSeconds = 0.1;
} // namespace

void PersistentManager::ReadAndActivateObjectThreaded(int instanceID, const SerializedObjectIdentifier& identifier,
                                                      SerializedFile& file, bool persistent)
{
    ThreadedList::iterator record;
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        record = m_ThreadedAwake.insert(m_ThreadedAwake.end(), ThreadedAwakeData{instanceID, nullptr, false});
        m_ThreadedIndex.emplace(instanceID, record);
    }
    // The record holds the object from its creation on, so a reference to it met while its fields are read
    // (its own, or one of a cycle of objects reading each other) reaches it as on the main thread; only this
    // thread reads the record before it is completed.
    file.ReadObject(identifier.localIdentifierInFile, instanceID, 1, persistent, record->object);
    if (record->object != nullptr)
        record->object->AfterLoadPrepare();
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    record->completed = true;
}

Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        auto found = m_ThreadedIndex.find(instanceID);
        if (found != m_ThreadedIndex.end())
            return found->second->object;
    }
    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetStreamOfInstanceID(instanceID, identifier);
    if (file == nullptr)
        return nullptr;
    const bool persistent = !m_Remapper.IsInPreallocatedRange(instanceID);
    m_ActiveFiles.push_back(identifier.serializedFileIndex);
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        m_BeingLoaded.insert(instanceID);
    }
    ReadAndActivateObjectThreaded(instanceID, identifier, *file, persistent);
    m_ActiveFiles.pop_back();
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    return m_ThreadedIndex.at(instanceID)->object;
}

void PersistentManager::ClearBeingLoaded()
{
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    m_BeingLoaded.clear();
}

bool PersistentManager::LoadFileObjectsThreaded(const std::string& path, std::vector<int32_t>& localIDs,
                                                std::vector<int>& instanceIDs, int count, bool loadAsScene,
                                                LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(path, true);
    SerializedFile* file = GetStreamLazy(fileIndex);
    if (file == nullptr)
        return true;
    if (count == -1)
    {
        localIDs.clear();
        file->GetAllFileIDs(localIDs);
        if (progress != nullptr)
            progress->total += static_cast<int>(localIDs.size());
    }
    else
        localIDs.resize(static_cast<size_t>(std::max(count, 0)));

    instanceIDs.assign(localIDs.size(), 0);
    if (loadAsScene)
    {
        int32_t largest = 0;
        for (int32_t localID : localIDs)
            largest = std::max(largest, localID);
        const int64_t first = static_cast<int64_t>(m_Remapper.GetHighestInstanceID()) + 2;
        const int64_t last = first + 2 * static_cast<int64_t>(largest);
        if (last > INT_MAX)
        {
            ErrorStringMsg("The file '%s' cannot be loaded as a scene: its local IDs exceed the instance ID range.",
                           path.c_str());
            return true;
        }
        m_Remapper.SetPreallocatedRange(static_cast<int>(first), static_cast<int>(last), fileIndex);
        m_Remapper.SetHighestInstanceID(static_cast<int>(last));
        for (size_t i = 0; i < localIDs.size(); ++i)
            instanceIDs[i] = localIDs[i] > 0 ? static_cast<int>(first + 2 * static_cast<int64_t>(localIDs[i])) : 0;
    }
    else
    {
        for (size_t i = 0; i < localIDs.size(); ++i)
            instanceIDs[i] = m_Remapper.GetOrCreateInstanceID(SerializedObjectIdentifier{fileIndex, localIDs[i]});
    }
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        for (int& instanceID : instanceIDs)
        {
            if (HasRecordLocked(instanceID) || Object::IDToPointer(instanceID) != nullptr)
                instanceID = 0;
        }
    }

    m_ActiveFiles.push_back(fileIndex);
    for (size_t i = 0; i < localIDs.size(); ++i)
    {
        const int instanceID = instanceIDs[i];
        bool skip = instanceID == 0;
        if (!skip)
        {
            Mutex::AutoLock integrationLock(m_IntegrationMutex);
            skip = !m_BeingLoaded.insert(instanceID).second;
        }
        if (!skip)
            ReadAndActivateObjectThreaded(instanceID, SerializedObjectIdentifier{fileIndex, localIDs[i]}, *file,
                                          !loadAsScene);
        if (progress != nullptr)
            progress->Increment();
    }
    m_ActiveFiles.pop_back();
    ClearBeingLoaded();
    m_Remapper.ClearPreallocatedRange();
    return false;
}

void PersistentManager::LoadObjectsThreaded(std::vector<int>& instanceIDs, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        for (int& instanceID : instanceIDs)
        {
            if (HasRecordLocked(instanceID) || Object::IDToPointer(instanceID) != nullptr)
                instanceID = 0;
        }
    }
    for (int instanceID : instanceIDs)
    {
        bool skip = instanceID == 0;
        if (!skip)
        {
            Mutex::AutoLock integrationLock(m_IntegrationMutex);
            skip = !m_BeingLoaded.insert(instanceID).second;
        }
        SerializedObjectIdentifier identifier;
        SerializedFile* file = skip ? nullptr : GetStreamOfInstanceID(instanceID, identifier);
        if (file != nullptr)
        {
            m_ActiveFiles.push_back(identifier.serializedFileIndex);
            ReadAndActivateObjectThreaded(instanceID, identifier, *file, true);
            m_ActiveFiles.pop_back();
        }
        if (progress != nullptr)
            progress->Increment();
    }
    ClearBeingLoaded();
}

void PersistentManager::AllowIntegrationAndWait()
{
    m_AllowIntegration = true;
    for (;;)
    {
        {
            Mutex::AutoLock integrationLock(m_IntegrationMutex);
            if (m_ThreadedAwake.empty())
                break;
        }
        // An emptying raised before this wait ends it at once.
        std::unique_lock<std::mutex> lock(m_EmptiedMutex);
        m_Emptied.wait_for(lock, std::chrono::duration<double>(kIntegrationPollSeconds),
                           [this] { return m_EmptiedRaised; });
        m_EmptiedRaised = false;
    }
    m_AllowIntegration = false;
}

void PersistentManager::RaiseEmptiedIfEmpty()
{
    if (!m_ThreadedAwake.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_EmptiedMutex);
        m_EmptiedRaised = true;
    }
    m_Emptied.notify_all();
}

void PersistentManager::IntegrateRecordAndUnlock(ThreadedList::iterator record)
{
    Object* object = record->object;
    m_ThreadedIndex.erase(record->instanceID);
    m_ThreadedAwake.erase(record);
    RaiseEmptiedIfEmpty();
    if (object != nullptr)
        Object::RegisterInstanceIDWithLock(object);
    m_IntegrationMutex.Unlock();
    if (object != nullptr)
    {
        object->CheckConsistency();
        object->AfterLoad(3);
    }
}

void PersistentManager::IntegrateThreadedObjects(double timeBudgetSeconds)
{
    if (!m_AllowIntegration || !m_IntegrationMutex.TryLock())
        return;
    const double start = MonotonicSeconds();
    for (;;)
    {
        if (m_ThreadedAwake.empty() || !m_AllowIntegration)
        {
            m_IntegrationMutex.Unlock();
            return;
        }
        if (!m_ThreadedAwake.front().completed)
        {
            m_IntegrationMutex.Unlock();
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            return;
        }
        IntegrateRecordAndUnlock(m_ThreadedAwake.begin());
        if (!m_IntegrationMutex.TryLock())
            return;
        if (MonotonicSeconds() - start > timeBudgetSeconds)
        {
            m_IntegrationMutex.Unlock();
            return;
        }
    }
}

bool PersistentManager::HasThreadedObjectsToIntegrate()
{
    Mutex::AutoLock integrationLock(m_IntegrationMutex);
    return !m_ThreadedAwake.empty();
}

void PersistentManager::ExtractAllThreadedObjects(AfterLoadQueue& queue)
{
    m_IntegrationMutex.Lock();
    LockObjectCreation();
    queue.Reserve(m_ThreadedAwake.size());
    // A record still being read stays: the loading thread writes into it when its read ends.
    for (auto it = m_ThreadedAwake.begin(); it != m_ThreadedAwake.end();)
    {
        if (!it->completed)
        {
            ++it;
            continue;
        }
        if (it->object != nullptr)
        {
            Object::RegisterInstanceIDNoLock(it->object);
            queue.Add(*it->object);
        }
        m_ThreadedIndex.erase(it->instanceID);
        it = m_ThreadedAwake.erase(it);
    }
    RaiseEmptiedIfEmpty();
    UnlockObjectCreation();
}

void PersistentManager::AwakeThreadedObjectsAndUnlock(AfterLoadQueue& queue)
{
    queue.CheckConsistency();
    queue.AfterLoadSorted(3);
    m_IntegrationMutex.Unlock();
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    AfterLoadQueue queue;
    ExtractAllThreadedObjects(queue);
    AwakeThreadedObjectsAndUnlock(queue);
}
