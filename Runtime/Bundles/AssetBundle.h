#pragma once

// A set of serialized files loaded at run time next to the application's own
// files. Its first file holds this object: the bundle's assets by path, and
// for each asset the range of the preload table to load before handing it out.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/SerializedMultimap.h"

class ZorvoWebStream;
namespace Zorvo
{
class Component;
class GameObject;
}

// The type a search of assets asks for, as the scripting runtime judges it.
class AssetSearchType
{
public:
    virtual ~AssetSearchType() = default;
    virtual bool Matches(Object& asset) const = 0;
    // The game object's first component of the type; null when it has none.
    virtual Zorvo::Component* FindComponent(Zorvo::GameObject& gameObject) const = 0;
};

struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

// Set when the bundle was loaded from the bundle cache.
struct AssetBundleCachedFiles
{
    int32_t cacheVersion = 0;
    std::vector<std::string> fileNames;
};

// Set when the bundle was loaded from a file; offsets are absolute file offsets.
struct AssetBundleFileEntry
{
    std::string name;
    int32_t offset = 0;
    int32_t size = 0;
};

class AssetBundle : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142, false)
    ZORVO_DECLARE_SERIALIZE(AssetBundle)
public:
    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    explicit AssetBundle(MemoryLabel label);
    // Releases the source web stream.
    ~AssetBundle() override;

    // The unused-asset sweep does not follow a bundle's references.
    bool SkipsReferenceScan() const override { return true; }

    // Keys are matched exactly against the lower-cased path.
    Range GetPathRange(const std::string& path) const;
    // The first asset under the path of the type (or a game object's component of it); null when none.
    Object* Load(const std::string& path, const AssetSearchType& type);
    // Every asset of the type, and every game object's component of it, in container order.
    void LoadAll(const AssetSearchType& type, std::vector<Object*>& objects);
    // Preloads the main asset's range first.
    Object* GetMainAsset();
    void PreloadAssetInfo(const AssetInfo& info);

    // Retains the stream; the bundle's files live in its blocks.
    void SetSourceWebStream(ZorvoWebStream* stream);
    ZorvoWebStream* GetSourceWebStream() const { return m_SourceWebStream; }
    void SetCachedFiles(std::unique_ptr<AssetBundleCachedFiles> files) { m_CachedFiles = std::move(files); }
    const AssetBundleCachedFiles* GetCachedFiles() const { return m_CachedFiles.get(); }
    void SetFileDirectory(std::unique_ptr<std::vector<AssetBundleFileEntry>> directory) { m_FileDirectory = std::move(directory); }
    const std::vector<AssetBundleFileEntry>* GetFileDirectory() const { return m_FileDirectory.get(); }
    // The names of the serialized files the bundle was made from, whichever way it came.
    std::vector<std::string> GetFileNames() const;

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;

private:
    void LoadRange(Container::const_iterator begin, Container::const_iterator end, const AssetSearchType& type,
                   std::vector<Object*>& objects, bool stopAtFirstHit);

    ZorvoWebStream* m_SourceWebStream = nullptr;
    std::unique_ptr<AssetBundleCachedFiles> m_CachedFiles;
    std::unique_ptr<std::vector<AssetBundleFileEntry>> m_FileDirectory;
};

ZORVO_DECLARE_CLASS_REGISTRATION(AssetBundle);
