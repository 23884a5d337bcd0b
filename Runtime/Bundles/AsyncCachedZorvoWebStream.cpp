#include "Runtime/Bundles/AsyncCachedZorvoWebStream.h"

#include <ctime>
#include <memory>
#include <vector>

#include "Platform/Foundation/RedactedURL.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Bundles/CacheInfoFiles.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

const char* const AsyncCachedZorvoWebStream::kNameConflictError =
    "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.";

AsyncCachedZorvoWebStream::AsyncCachedZorvoWebStream(const std::string& url, int version)
    : m_URL(url), m_CacheVersion(version)
{
}

AsyncCachedZorvoWebStream* CachingManager::QueueCachedBundleLoad(const std::string& url, int version)
{
    auto* operation = new AsyncCachedZorvoWebStream(url, version);
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

void AsyncCachedZorvoWebStream::RunOnLoadingThread()
{
    CacheRecord& cache = GetCachingManager().GetCurrentCache();
    const std::string folder = cache.GetEntryPath(CacheEntryFolderName(m_URL, m_CacheVersion), false);
    std::vector<std::string> fileNames;
    if (folder.empty())
        m_Error = "Cannot find cache folder for " + RedactedURL(m_URL);
    else if (!ReadEntryInfo(folder, nullptr, &fileNames) || fileNames.empty())
        m_Error = "Could not read __info file.";
    if (!m_Error.empty())
    {
        m_Progress = 1.0f;
        return;
    }

    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    WriteEntryInfo(folder, fileNames, now);
    cache.MarkEntryUsed(folder, now);

    if (LoadEntryFiles(folder, fileNames))
    {
        auto files = std::make_unique<AssetBundleCachedFiles>();
        files->cacheVersion = m_CacheVersion;
        files->fileNames = fileNames;
        PersistentManager& manager = GetPersistentManager();
        if (manager.GetClassIDFromPathAndFileID(fileNames.front(), 1) == AssetBundle::kClassID)
        {
            m_LoadingBundle = CastObject<AssetBundle>(
                FindOrLoadObject(manager.GetInstanceIDFromPathAndFileID(fileNames.front(), 1)));
        }
        else
        {
            // A bundle of streamed scenes: its object gets an ID on the main thread.
            m_LoadingBundle = static_cast<AssetBundle*>(
                ProduceObject<AssetBundle>(kMemBaseObject, "Runtime/Misc/AsyncCachedZorvoWebStream", __LINE__));
            if (m_LoadingBundle != nullptr)
                m_LoadingBundle->Reset();
        }
        if (m_LoadingBundle != nullptr)
            m_LoadingBundle->SetCachedFiles(std::move(files));
    }
    m_Progress = 1.0f;
}

bool AsyncCachedZorvoWebStream::LoadEntryFiles(const std::string& folder, const std::vector<std::string>& fileNames)
{
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    std::vector<std::string> loaded;
    for (const std::string& name : fileNames)
    {
        if (IsApplicationStreamName(name))
        {
            m_Error = "Cannot load cached AssetBundle. A file has the name of a file of the application: " + name;
            break;
        }
        if (manager.HasOpenStream(name))
        {
            m_Error = kNameConflictError;
            m_NameConflict = true;
            break;
        }
        if (!manager.LoadExternalStream(name, JoinPath(folder, name)))
        {
            m_Error = "Cannot load cached AssetBundle.";
            break;
        }
        loaded.push_back(name);
    }
    // A half-registered entry would block every later load of the same files.
    if (!m_Error.empty())
    {
        for (const std::string& name : loaded)
            manager.UnloadStream(name);
    }
    manager.Unlock();
    return m_Error.empty();
}

void AsyncCachedZorvoWebStream::FinishOnMainThread()
{
    GetPersistentManager().IntegrateAllThreadedObjects();
    if (m_LoadingBundle != nullptr)
    {
        if (m_LoadingBundle->GetInstanceID() == 0)
        {
            Object::AllocateAndAssignInstanceID(m_LoadingBundle);
            m_LoadingBundle->AfterLoad(2);
        }
        m_AssetBundle = m_LoadingBundle->GetInstanceID();
        m_LoadingBundle = nullptr;
    }
    MarkDone();
}
