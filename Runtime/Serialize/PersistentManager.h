#pragma once

// PersistentManager: the one owner of the open serialized files. It ties
// every persistent object to its (file, local ID) place through the
// Remapper, converts references while objects are read and written, opens
// files on demand, reads objects on the main thread, and reads them on the
// loading thread for integration on the main thread.
//
// Lock order: the main mutex first; the streams mutex or the integration
// mutex inside it; the object-creation lock last.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/BaseClasses/PersistentObjectProvider.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Mutex.h"

class AfterLoadQueue;

// The progress of a loading operation, written to the caller's float.
struct LoadProgress
{
    float* progress = nullptr;
    float scale = 1.0f;
    int total = 0;
    int done = 0;

    void Increment();
};

struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

class PersistentManager : public PersistentObjectProvider
{
public:
    PersistentManager(int options, int maximumCachedBlocks);
    ~PersistentManager() override;

    // Paths: lower-cased keys, dense file indices that are never reused.
    virtual int FindOrAddPath(const std::string& path, bool create) = 0;
    virtual std::string GetPathOfIndex(int fileIndex) = 0;
    virtual ExternalFileRecord GetExternalRecordOfIndex(int fileIndex) = 0;

    // An existing mapping is kept; an empty target removes the mapping.
    void SetPathRemap(const std::string& path, const std::string& target);
    // The remapped target, else the path made absolute against the data folder.
    std::string ResolvePath(const std::string& path);

    // Streams.
    bool LoadFileStream(const std::string& name, const std::string& filePath, uint32_t flags, size_t baseOffset);
    bool LoadStreamFromMemory(const std::string& name, uint8_t* const* blocks, size_t start, size_t end);
    bool LoadExternalStream(const std::string& name, const std::string& filePath);
    bool HasOpenStream(const std::string& path);
    bool IsStreamLoaded(const std::string& name);
    void UnloadStream(const std::string& path);
    void UnloadNonDirtyStreams();
    SerializedFile* GetSerializedFile(const std::string& path);
    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Identifiers.
    int GetInstanceIDFromPathAndFileID(const std::string& path, int32_t localID);
    int GetClassIDFromPathAndFileID(const std::string& path, int32_t localID);
    std::string GetPathName(int instanceID);
    int32_t GetLocalFileID(int instanceID);
    void GetInstanceIDsAtPath(const std::string& path, std::set<int>& instanceIDs);
    bool RemoveRemappingOfFile(const std::string& path);
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier) override;
    LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID) override;
    void InitializeInstanceIDRanges();
    int GetHighestInstanceID();

    // Writers outside the engine (content tools) convert references relative to the file they write.
    void PushActiveFile(int fileIndex);
    void PopActiveFile();
    // The paths of the file's file IDs 1, 2, ... as its references have used them.
    std::vector<std::string> GetReferencedPathsOfFile(int fileIndex);

    // Objects, main thread.
    Object* ReadObject(int instanceID) override;
    bool ReloadFromDisk(Object& object);
    void MakeObjectUnpersistent(int instanceID, int mode) override;
    bool IsObjectAvailable(int instanceID) override;

    // Loading thread.
    Object* ReadObjectThreaded(int instanceID) override;
    // True when the file is not available. A count of -1 loads every object of the file into localIDs.
    bool LoadFileObjectsThreaded(const std::string& path, std::vector<int32_t>& localIDs,
                                 std::vector<int>& instanceIDs, int count, bool loadAsScene, LoadProgress* progress);
    void LoadObjectsThreaded(std::vector<int>& instanceIDs, LoadProgress* progress);
    void AllowIntegrationAndWait();

    // Main thread integration.
    void IntegrateThreadedObjects(double timeBudgetSeconds);
    bool HasThreadedObjectsToIntegrate();
    // True while the loading thread waits for the main thread to integrate its batch.
    bool IsIntegrationAllowed() const { return m_AllowIntegration; }
    void ExtractAllThreadedObjects(AfterLoadQueue& queue);
    void AwakeThreadedObjectsAndUnlock(AfterLoadQueue& queue);
    void IntegrateAllThreadedObjects();

protected:
    // Sets up the tables of a new file index.
    void AddStreamSlot();

private:
    struct StreamNameSpace
    {
        std::unique_ptr<SerializedFile> stream;
        int32_t highestID = 0;
        // Its file could not be read; reported once.
        bool unreadable = false;
    };
    struct ThreadedAwakeData
    {
        int instanceID = 0;
        Object* object = nullptr;
        bool completed = false;
    };
    using ThreadedList = std::list<ThreadedAwakeData, PoolAllocator<ThreadedAwakeData>>;

    SerializedFile* GetStreamLazy(int fileIndex);
    void SetupNameSpace(int fileIndex);
    void CloseStream(int fileIndex);
    bool OpenStream(int fileIndex, std::unique_ptr<SerializedFile> file, const std::string& name);
    int GetActiveFileIndex() const { return m_ActiveFiles.empty() ? -1 : m_ActiveFiles.back(); }
    bool LookUp(int instanceID, SerializedObjectIdentifier& identifier);
    // The open stream holding the object; null when the ID is not persistent or its file does not open.
    SerializedFile* GetStreamOfInstanceID(int instanceID, SerializedObjectIdentifier& identifier);

    // The common step of the loading operations; main mutex held.
    void ReadAndActivateObjectThreaded(int instanceID, const SerializedObjectIdentifier& identifier,
                                       SerializedFile& file, bool persistent);
    // Integration mutex held; releases it before the after-load call.
    void IntegrateRecordAndUnlock(ThreadedList::iterator record);
    // Integration mutex held: wakes the waiting loading thread when the list is empty.
    void RaiseEmptiedIfEmpty();
    bool HasRecordLocked(int instanceID) const { return m_ThreadedIndex.count(instanceID) != 0; }
    void ClearBeingLoaded();

    std::vector<StreamNameSpace> m_Streams;
    std::vector<std::map<int, int>> m_LocalToGlobal;
    std::vector<std::map<int, int>> m_GlobalToLocal;
    Remapper m_Remapper;
    std::map<std::string, std::string, CaseInsensitiveLess> m_PathRemap;
    std::deque<int> m_ActiveFiles;
    std::set<std::string> m_LoadedStreams;
    Mutex m_StreamsMutex;
    Mutex m_Mutex;
    int m_MaximumCachedBlocks;
    int m_Options;

    Mutex m_IntegrationMutex;
    MemoryPool m_ThreadedPool{false, "Remapper pool", kRemapperNodeSize, kRemapperPoolBubbleSize};
    ThreadedList m_ThreadedAwake{ThreadedList::allocator_type(m_ThreadedPool)};
    std::unordered_map<int, ThreadedList::iterator> m_ThreadedIndex;
    std::set<int> m_BeingLoaded;
    std::atomic<bool> m_AllowIntegration{false};
    // Raised when integration empties the list, so that the loading thread
    // waiting for it wakes at once instead of at its next check.
    std::mutex m_EmptiedMutex;
    std::condition_variable m_Emptied;
    bool m_EmptiedRaised = false;
};

// Null until the engine creates its manager.
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
