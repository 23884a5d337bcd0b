#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
PersistentManager* s_PersistentManager = nullptr;

constexpr size_t kFileCacheBlockSize = 7168;
constexpr int kFirstInstanceIDAfterManagers = 10000;
const char* const kBuiltinResourcesPath = "library/zorvo default resources";

bool IsBuiltinResourcesPath(const std::string& path)
{
    return StrICmp(path, kBuiltinResourcesPath) == 0;
}
} // namespace

PersistentManager& GetPersistentManager()
{
    return *s_PersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return StrICmp(a, b) < 0;
}

void LoadProgress::Increment()
{
    if (done < total)
        ++done;
    if (progress != nullptr)
        *progress = total == 0 ? 1.0f : static_cast<float>(done) * scale / static_cast<float>(total);
}

PersistentManager::PersistentManager(int options, int maximumCachedBlocks)
    : m_MaximumCachedBlocks(maximumCachedBlocks), m_Options(options)
{
    s_PersistentManager = this;
    SetPersistentObjectProvider(this);
}

PersistentManager::~PersistentManager()
{
    m_Streams.clear();
    if (s_PersistentManager == this)
    {
        s_PersistentManager = nullptr;
        SetPersistentObjectProvider(nullptr);
    }
}

void PersistentManager::AddStreamSlot()
{
    m_Streams.emplace_back();
    m_LocalToGlobal.emplace_back();
    m_GlobalToLocal.emplace_back();
}

// ---------------------------------------------------------------------------
// Paths and streams

void PersistentManager::SetPathRemap(const std::string& path, const std::string& target)
{
    Mutex::AutoLock lock(m_Mutex);
    if (target.empty())
        m_PathRemap.erase(path);
    else
        m_PathRemap.emplace(path, target);
}

std::string PersistentManager::ResolvePath(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_PathRemap.find(path);
    if (found != m_PathRemap.end())
        return found->second;
    return MakeAbsolutePath(path);
}

void PersistentManager::SetupNameSpace(int fileIndex)
{
    StreamNameSpace& space = m_Streams[static_cast<size_t>(fileIndex)];
    SerializedFile& file = *space.stream;
    space.highestID = std::max(space.highestID, file.GetLastLocalID());
    for (size_t j = 0; j < file.GetExternalCount(); ++j)
    {
        const int global = FindOrAddPath(file.GetExternal(j).pathName, true);
        const int fileID = static_cast<int>(j) + 1;
        m_GlobalToLocal[static_cast<size_t>(fileIndex)][global] = fileID;
        m_LocalToGlobal[static_cast<size_t>(fileIndex)][fileID] = global;
    }
    m_GlobalToLocal[static_cast<size_t>(fileIndex)][fileIndex] = 0;
    m_LocalToGlobal[static_cast<size_t>(fileIndex)][0] = fileIndex;
}

void PersistentManager::CloseStream(int fileIndex)
{
    m_Streams[static_cast<size_t>(fileIndex)].stream.reset();
    m_LocalToGlobal[static_cast<size_t>(fileIndex)].clear();
    m_GlobalToLocal[static_cast<size_t>(fileIndex)].clear();
}

SerializedFile* PersistentManager::GetStreamLazy(int fileIndex)
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Streams.size())
        return nullptr;
    StreamNameSpace& space = m_Streams[static_cast<size_t>(fileIndex)];
    if (space.stream != nullptr)
        return space.stream.get();
    const std::string path = GetPathOfIndex(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string resolved = ResolvePath(path);
    if (space.unreadable || !FileExists(resolved))
        return nullptr;
    const uint32_t flags = IsBuiltinResourcesPath(path) ? uint32_t(kIsBuiltinResourcesFile) : 0u;

    // The images belong to this stream for as long as it is open.
    ResourceImageGroup images;
    for (int type = 0; type < kResourceImageCount; ++type)
    {
        const std::string imagePath = resolved + "." + GetResourceImageExtension(static_cast<ResourceImageType>(type));
        if (FileExists(imagePath))
            images.images[type] = new ResourceImage(imagePath, type == kResourceImageStreamed);
    }
    auto file = std::make_unique<SerializedFile>();
    if (!file->OpenFromFile(resolved, images, kFileCacheBlockSize, static_cast<size_t>(m_MaximumCachedBlocks), flags, 0))
    {
        for (ResourceImage* image : images.images)
            delete image;
        ErrorStringMsg("The file '%s' is empty, cut short or not a serialized file; its objects cannot be loaded.",
                       MakeAbsolutePath(resolved).c_str());
        space.unreadable = true;
        return nullptr;
    }
    file->SetOwnsResourceImages(true);
    SerializedFile* opened = file.get();
    space.stream = std::move(file);
    // Naming the externals may add file indices, which moves the stream slots.
    SetupNameSpace(fileIndex);
    return opened;
}

bool PersistentManager::OpenStream(int fileIndex, std::unique_ptr<SerializedFile> file, const std::string& name)
{
    CloseStream(fileIndex);
    m_Streams[static_cast<size_t>(fileIndex)].stream = std::move(file);
    SetupNameSpace(fileIndex);
    Mutex::AutoLock streamsLock(m_StreamsMutex);
    m_LoadedStreams.insert(name);
    return true;
}

bool PersistentManager::LoadFileStream(const std::string& name, const std::string& filePath, uint32_t flags,
                                       size_t baseOffset)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(name, true);
    if (m_Streams[static_cast<size_t>(fileIndex)].stream != nullptr || !FileExists(filePath))
        return false;
    auto file = std::make_unique<SerializedFile>();
    if (!file->OpenFromFile(filePath, ResourceImageGroup(), kFileCacheBlockSize,
                            static_cast<size_t>(m_MaximumCachedBlocks), flags, baseOffset))
        return false;
    return OpenStream(fileIndex, std::move(file), name);
}

bool PersistentManager::LoadStreamFromMemory(const std::string& name, uint8_t* const* blocks, size_t start, size_t end)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(name, true);
    const uint32_t flags = uint32_t(kSerializedFileOpened) | (IsBuiltinResourcesPath(name) ? uint32_t(kIsBuiltinResourcesFile) : 0u);
    auto file = std::make_unique<SerializedFile>();
    if (!file->OpenFromMemory(blocks, end, start, flags))
        return false;
    return OpenStream(fileIndex, std::move(file), name);
}

bool PersistentManager::LoadExternalStream(const std::string& name, const std::string& filePath)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(name, true);
    if (m_Streams[static_cast<size_t>(fileIndex)].stream != nullptr)
        ErrorString("Tryng to load a stream which is already loaded.");
    if (!FileExists(filePath))
        return false;
    auto file = std::make_unique<SerializedFile>();
    if (!file->OpenFromFile(filePath, ResourceImageGroup(), kFileCacheBlockSize,
                            static_cast<size_t>(m_MaximumCachedBlocks), kSerializedFileOpened, 0))
        return false;
    file->SetKeepLoaded(true);
    return OpenStream(fileIndex, std::move(file), name);
}

bool PersistentManager::HasOpenStream(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(path, false);
    return fileIndex != -1 && m_Streams[static_cast<size_t>(fileIndex)].stream != nullptr;
}

bool PersistentManager::IsStreamLoaded(const std::string& name)
{
    Mutex::AutoLock streamsLock(m_StreamsMutex);
    return m_LoadedStreams.count(name) != 0;
}

void PersistentManager::UnloadStream(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(path, false);
    if (fileIndex == -1 || m_Streams[static_cast<size_t>(fileIndex)].stream == nullptr)
        return;
    CloseStream(fileIndex);
    Mutex::AutoLock streamsLock(m_StreamsMutex);
    m_LoadedStreams.erase(path);
}

void PersistentManager::UnloadNonDirtyStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    int unloaded = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Streams.size(); ++i)
    {
        SerializedFile* file = m_Streams[i].stream.get();
        if (file == nullptr)
            continue;
        if (file->IsMemoryStream() || file->IsKeepLoaded())
        {
            ++kept;
            continue;
        }
        CloseStream(static_cast<int>(i));
        ++unloaded;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n",
                 unloaded, kept, 0);
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    return GetStreamLazy(FindOrAddPath(path, true));
}

// ---------------------------------------------------------------------------
// Identifiers

bool PersistentManager::LookUp(int instanceID, SerializedObjectIdentifier& identifier)
{
    return m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

SerializedFile* PersistentManager::GetStreamOfInstanceID(int instanceID, SerializedObjectIdentifier& identifier)
{
    if (!LookUp(instanceID, identifier))
        return nullptr;
    return GetStreamLazy(identifier.serializedFileIndex);
}

int PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, int32_t localID)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper.GetOrCreateInstanceID(SerializedObjectIdentifier{FindOrAddPath(path, true), localID});
}

int PersistentManager::GetClassIDFromPathAndFileID(const std::string& path, int32_t localID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* file = GetStreamLazy(FindOrAddPath(path, true));
    if (file == nullptr || !file->HasObject(localID))
        return -1;
    return file->GetClassID(localID);
}

std::string PersistentManager::GetPathName(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!LookUp(instanceID, identifier))
        return std::string();
    return GetPathOfIndex(identifier.serializedFileIndex);
}

int32_t PersistentManager::GetLocalFileID(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    return LookUp(instanceID, identifier) ? identifier.localIdentifierInFile : 0;
}

void PersistentManager::GetInstanceIDsAtPath(const std::string& path, std::set<int>& instanceIDs)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(path, false);
    if (fileIndex == -1)
        return;
    std::set<int> mapped;
    m_Remapper.GetAllInstanceIDsOfFile(fileIndex, mapped);
    for (int instanceID : mapped)
    {
        if (Object::IDToPointer(instanceID) != nullptr)
            instanceIDs.insert(instanceID);
    }
}

bool PersistentManager::RemoveRemappingOfFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = FindOrAddPath(path, false);
    if (fileIndex == -1)
        return false;
    m_Remapper.RemoveFile(fileIndex);
    return true;
}

int PersistentManager::LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    if (identifier.pathID == 0)
        return 0;
    Mutex::AutoLock lock(m_Mutex);
    const int activeFile = GetActiveFileIndex();
    if (activeFile == -1)
        return 0;
    int globalIndex = activeFile;
    if (identifier.fileID != 0)
    {
        const std::map<int, int>& table = m_LocalToGlobal[static_cast<size_t>(activeFile)];
        auto found = table.find(identifier.fileID);
        if (found == table.end())
            return 0;
        globalIndex = found->second;
    }
    const SerializedObjectIdentifier global{globalIndex, identifier.pathID};
    if (!m_Remapper.FitsPreallocatedRange(global) && m_Remapper.FindInstanceID(global) == 0)
        ErrorStringMsg("The file '%s' refers to its object %d, which it does not hold; the reference finds nothing.",
                       GetPathOfIndex(globalIndex).c_str(), identifier.pathID);
    return m_Remapper.GetOrCreateInstanceID(global);
}

LocalSerializedObjectIdentifier PersistentManager::InstanceIDToLocalSerializedObjectIdentifier(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    const int activeFile = GetActiveFileIndex();
    if (instanceID == 0 || activeFile == -1 || !LookUp(instanceID, identifier))
        return LocalSerializedObjectIdentifier{0, 0};
    std::map<int, int>& globalToLocal = m_GlobalToLocal[static_cast<size_t>(activeFile)];
    std::map<int, int>& localToGlobal = m_LocalToGlobal[static_cast<size_t>(activeFile)];
    if (globalToLocal.empty())
    {
        globalToLocal[activeFile] = 0;
        localToGlobal[0] = activeFile;
    }
    auto found = globalToLocal.find(identifier.serializedFileIndex);
    if (found == globalToLocal.end())
    {
        const int fileID = static_cast<int>(localToGlobal.size());
        if (SerializedFile* file = m_Streams[static_cast<size_t>(activeFile)].stream.get())
            file->AppendExternal(GetExternalRecordOfIndex(identifier.serializedFileIndex));
        globalToLocal[identifier.serializedFileIndex] = fileID;
        localToGlobal[fileID] = identifier.serializedFileIndex;
        found = globalToLocal.find(identifier.serializedFileIndex);
    }
    return LocalSerializedObjectIdentifier{found->second, identifier.localIdentifierInFile};
}

void PersistentManager::InitializeInstanceIDRanges()
{
    Mutex::AutoLock lock(m_Mutex);
    m_Remapper.SetHighestInstanceID(std::max(m_Remapper.GetHighestInstanceID(), kFirstInstanceIDAfterManagers));
    Object::ResetInstanceIDCounter();
}

int PersistentManager::GetHighestInstanceID()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Remapper.GetHighestInstanceID();
}

void PersistentManager::PushActiveFile(int fileIndex)
{
    m_Mutex.Lock();
    m_ActiveFiles.push_back(fileIndex);
}

void PersistentManager::PopActiveFile()
{
    m_ActiveFiles.pop_back();
    m_Mutex.Unlock();
}

std::vector<std::string> PersistentManager::GetReferencedPathsOfFile(int fileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> paths;
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_LocalToGlobal.size())
        return paths;
    for (const auto& [fileID, globalIndex] : m_LocalToGlobal[static_cast<size_t>(fileIndex)])
    {
        if (fileID != 0)
            paths.push_back(GetPathOfIndex(globalIndex));
    }
    return paths;
}

// ---------------------------------------------------------------------------
// Objects on the main thread

Object* PersistentManager::ReadObject(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    m_IntegrationMutex.Lock();
    auto record = m_ThreadedIndex.find(instanceID);
    if (record != m_ThreadedIndex.end())
    {
        if (record->second->completed)
        {
            Object* object = record->second->object;
            IntegrateRecordAndUnlock(record->second);
            return object;
        }
        // The loading thread still fills that object; a second one under the same ID must not exist.
        m_IntegrationMutex.Unlock();
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    m_IntegrationMutex.Unlock();

    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetStreamOfInstanceID(instanceID, identifier);
    if (file == nullptr)
        return nullptr;
    Object* object = nullptr;
    m_ActiveFiles.push_back(identifier.serializedFileIndex);
    file->ReadObject(identifier.localIdentifierInFile, instanceID, 0, true, object);
    m_ActiveFiles.pop_back();
    if (object != nullptr)
    {
        object->CheckConsistency();
        object->AfterLoad(1);
    }
    return object;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!LookUp(object.GetInstanceID(), identifier))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = GetStreamLazy(identifier.serializedFileIndex);
    if (file == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    Object* target = &object;
    m_ActiveFiles.push_back(identifier.serializedFileIndex);
    file->ReadObject(identifier.localIdentifierInFile, object.GetInstanceID(), 0, true, target);
    m_ActiveFiles.pop_back();
    object.CheckConsistency();
    object.AfterLoad(1);
    return true;
}

void PersistentManager::MakeObjectUnpersistent(int instanceID, int mode)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (mode != 0)
    {
        if (SerializedFile* file = GetStreamOfInstanceID(instanceID, identifier))
            file->MarkDestroyed(identifier.localIdentifierInFile);
    }
    m_Remapper.Remove(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::IsObjectAvailable(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integrationLock(m_IntegrationMutex);
        if (HasRecordLocked(instanceID) || m_BeingLoaded.count(instanceID) != 0)
            return true;
    }
    SerializedObjectIdentifier identifier;
    SerializedFile* file = GetStreamOfInstanceID(instanceID, identifier);
    if (file == nullptr || !file->HasObject(identifier.localIdentifierInFile))
        return false;
    const ClassInfo* info = Object::GetClassInfo(file->GetClassID(identifier.localIdentifierInFile));
    return info != nullptr && !info->isAbstract;
}
