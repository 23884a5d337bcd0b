#include "Runtime/Bundles/AssetBundle.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(AssetBundle, "Runtime/Misc/AssetBundle")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(AssetBundle)

AssetBundle::AssetBundle(MemoryLabel label) : NamedObject(label)
{
    SetHideFlags(DontSave);
}

AssetBundle::~AssetBundle()
{
    if (m_SourceWebStream != nullptr)
        m_SourceWebStream->Release();
}

template<class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
}

AssetBundle::Range AssetBundle::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(ToLower(path));
}

Object* AssetBundle::Load(const std::string& path, const AssetSearchType& type)
{
    const Range range = GetPathRange(path);
    std::vector<Object*> objects;
    LoadRange(range.first, range.second, type, objects, true);
    return objects.empty() ? nullptr : objects.front();
}

void AssetBundle::LoadAll(const AssetSearchType& type, std::vector<Object*>& objects)
{
    LoadRange(m_Container.begin(), m_Container.end(), type, objects, false);
}

Object* AssetBundle::GetMainAsset()
{
    PreloadAssetInfo(m_MainAsset);
    return DereferenceInstanceID(m_MainAsset.asset.GetInstanceID());
}

void AssetBundle::PreloadAssetInfo(const AssetInfo& info)
{
    // The range comes from the file: clip it to the table instead of trusting it.
    const int64_t tableSize = static_cast<int64_t>(m_PreloadTable.size());
    const int64_t begin = info.preloadIndex;
    const int64_t end = begin + info.preloadSize;
    for (int64_t i = std::max<int64_t>(begin, 0); i < std::min(end, tableSize); ++i)
        DereferenceInstanceID(m_PreloadTable[static_cast<size_t>(i)].GetInstanceID());
}

void AssetBundle::LoadRange(Container::const_iterator begin, Container::const_iterator end, const AssetSearchType& type,
                            std::vector<Object*>& objects, bool stopAtFirstHit)
{
    for (auto entry = begin; entry != end; ++entry)
    {
        Object* asset = DereferenceInstanceID(entry->second.asset.GetInstanceID());
        if (asset == nullptr)
            continue;
        if (type.Matches(*asset))
        {
            PreloadAssetInfo(entry->second);
            objects.push_back(asset);
            if (stopAtFirstHit)
                return;
        }
        auto* gameObject = CastObject<Zorvo::GameObject>(asset);
        if (gameObject == nullptr)
            continue;
        if (Zorvo::Component* component = type.FindComponent(*gameObject))
        {
            PreloadAssetInfo(entry->second);
            objects.push_back(component);
            if (stopAtFirstHit)
                return;
        }
    }
}

void AssetBundle::SetSourceWebStream(ZorvoWebStream* stream)
{
    if (stream != nullptr)
        stream->Retain();
    if (m_SourceWebStream != nullptr)
        m_SourceWebStream->Release();
    m_SourceWebStream = stream;
}

std::vector<std::string> AssetBundle::GetFileNames() const
{
    std::vector<std::string> names;
    if (m_SourceWebStream != nullptr && m_SourceWebStream->GetStorage() != nullptr)
    {
        for (const FileStreamFileEntry& file : m_SourceWebStream->GetStorage()->GetFiles())
            names.push_back(file.name);
    }
    else if (m_FileDirectory != nullptr)
    {
        for (const AssetBundleFileEntry& file : *m_FileDirectory)
            names.push_back(file.name);
    }
    else if (m_CachedFiles != nullptr)
        names = m_CachedFiles->fileNames;
    return names;
}
