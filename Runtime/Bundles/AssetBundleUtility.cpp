#include "Runtime/Bundles/AssetBundleUtility.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/WebStreamByteReader.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleScriptLookup.h"
#include "Runtime/Misc/PlayerLevelState.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr int kBundleHeaderPrefixSize = 43;
// The file is read in place: the bundle's file may be much larger than a cache block.
constexpr uint32_t kReadInPlaceOptions = 256;

const char* const kNotValidBundle = "The zorvo3d file is not a valid asset bundle.";

bool IsBundleFileName(const std::string& name)
{
    return StartsWith(name, "BuildPlayer-") || StartsWith(name, "CustomAssetBundle");
}

// The text is prefix, one or more digits, then suffix; letters compared without case.
bool IsNumberedName(const std::string& text, const std::string& prefix, const std::string& suffix)
{
    if (text.size() <= prefix.size() + suffix.size())
        return false;
    const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return StrICmp(text.substr(0, prefix.size()), prefix) == 0 &&
           StrICmp(text.substr(text.size() - suffix.size()), suffix) == 0 &&
           digits.find_first_not_of("0123456789") == std::string::npos;
}

// The names are those of a bundle's files: the first names a bundle file, and
// none stands in for a file of the application. Logs why they are refused.
bool CheckBundleFileNames(const std::vector<std::string>& names, const std::string& bundleName)
{
    if (names.empty() || !IsBundleFileName(names.front()))
    {
        ErrorString(kNotValidBundle);
        return false;
    }
    for (const std::string& name : names)
    {
        if (IsApplicationStreamName(name))
        {
            ErrorStringMsg("The asset bundle '%s' can't be loaded because its file '%s' has the name of a file of the application.",
                           bundleName.c_str(), name.c_str());
            return false;
        }
    }
    return true;
}

void ReportSameFilesLoaded(const std::string& name)
{
    ErrorStringMsg("The asset bundle '%s' can't be loaded because another asset bundle with the same files are already loaded",
                   name.c_str());
}

void ReportWrongVersion(const std::string& name)
{
    ErrorStringMsg("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.",
                   name.c_str());
}

AssetBundle* CreateEmptyBundle()
{
    // The factory gives the object its run-time instance ID.
    Object* object = CreateObjectFromClassID(AssetBundle::kClassID, 0, kMemBaseObject, CreateLocked);
    auto* bundle = CastObject<AssetBundle>(object);
    if (bundle == nullptr)
        return nullptr;
    bundle->Reset();
    return bundle;
}

// Logs why a found bundle is refused; false when it is.
bool AcceptFoundBundle(AssetBundle* bundle, const std::string& name)
{
    // Both checks run, so every mismatch of either kind is in the log.
    const bool classesCompatible = CheckClassCompatibility(*bundle);
    const bool scriptsCompatible = CheckScriptCompatibility(*bundle);
    if (classesCompatible && scriptsCompatible)
    {
        DontDestroyOnLoadIfPlaying(bundle);
        return true;
    }
    if (!classesCompatible)
        ErrorStringMsg(kIncompatibleClassesMessage, name.c_str());
    if (!scriptsCompatible)
        ErrorStringMsg(kIncompatibleScriptsMessage, name.c_str());
    UnloadAssetBundleFiles(bundle, true);
    return false;
}

bool AnyStreamOpen(PersistentManager& manager, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (manager.HasOpenStream(name))
            return true;
    }
    return false;
}

struct ContainerDirectoryLocation
{
    uint32_t headerSize = 0;
    uint32_t directorySize = 0;
};

// The header of a stored container, up to the directory's size; false for anything else.
bool ReadStoredContainerHeader(File& file, int64_t fileLength, ContainerDirectoryLocation& location)
{
    uint8_t prefix[kBundleHeaderPrefixSize];
    if (file.Read(0, prefix, kBundleHeaderPrefixSize) != kBundleHeaderPrefixSize)
    {
        ErrorString("Error while reading asset bundle header!");
        return false;
    }
    WebStreamByteReader prefixReader(prefix, prefix + kBundleHeaderPrefixSize);
    std::string signature;
    if (!prefixReader.ReadString(signature) || signature != "ZorvoRaw")
    {
        if (signature.empty())
            signature.assign(reinterpret_cast<const char*>(prefix), strnlen(reinterpret_cast<const char*>(prefix), 8));
        ErrorStringMsg("This asset bundle was not created with UncompressedAssetBundle flag, expected id 'ZorvoRaw', got '%s'",
                       signature.c_str());
        return false;
    }
    uint32_t formatVersion = 0, uninterpreted = 0, levelsNeeded = 0, levelCount = 0;
    std::string firstVersion, secondVersion;
    if (!prefixReader.ReadUInt32(formatVersion) || !prefixReader.ReadString(firstVersion) ||
        !prefixReader.ReadString(secondVersion) || !prefixReader.ReadUInt32(uninterpreted) ||
        !prefixReader.ReadUInt32(location.headerSize) || !prefixReader.ReadUInt32(levelsNeeded) ||
        !prefixReader.ReadUInt32(levelCount))
        return false;
    const size_t levelTablePosition = prefixReader.Position();

    // The header size comes from the file: it must lie within the file before anything is sized by it.
    if (location.headerSize < levelTablePosition || location.headerSize > static_cast<uint64_t>(fileLength))
        return false;
    std::vector<uint8_t> header(location.headerSize);
    if (file.Read(0, header.data(), static_cast<int>(header.size())) != static_cast<int>(header.size()))
        return false;
    WebStreamByteReader reader(header.data() + levelTablePosition, header.data() + header.size());
    if (levelCount > reader.Remaining() / 8)
        return false;
    uint32_t ignored = 0;
    for (uint32_t i = 0; i < levelCount * 2; ++i)
        reader.ReadUInt32(ignored);
    uint32_t fileSize = 0;
    return reader.ReadUInt32(fileSize) && reader.ReadUInt32(location.directorySize);
}

bool ParseFileDirectory(const std::vector<uint8_t>& bytes, uint32_t headerSize, std::vector<AssetBundleFileEntry>& directory)
{
    WebStreamByteReader reader(bytes.data(), bytes.data() + bytes.size());
    uint32_t count = 0;
    if (!reader.ReadUInt32(count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        AssetBundleFileEntry entry;
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!reader.ReadString(entry.name) || !reader.ReadUInt32(offset) || !reader.ReadUInt32(size))
            return false;
        const uint64_t absoluteOffset = uint64_t(offset) + headerSize;
        if (absoluteOffset > uint64_t(INT32_MAX) || size > uint32_t(INT32_MAX))
            return false;
        entry.offset = static_cast<int32_t>(absoluteOffset);
        entry.size = static_cast<int32_t>(size);
        directory.push_back(std::move(entry));
    }
    return true;
}

std::unique_ptr<std::vector<AssetBundleFileEntry>> ReadFileDirectory(const std::string& path)
{
    File file;
    if (!file.Open(path, File::kReadPermission, File::kSilentOpen))
        return nullptr;
    ContainerDirectoryLocation location;
    std::vector<uint8_t> directoryBytes;
    const int64_t length = FileSizeAtPath(path);
    bool read = ReadStoredContainerHeader(file, length, location);
    if (read)
    {
        read = uint64_t(location.headerSize) + location.directorySize <= static_cast<uint64_t>(length);
        if (read)
        {
            directoryBytes.resize(location.directorySize);
            read = location.directorySize == 0 ||
                   file.Read(location.headerSize, directoryBytes.data(), static_cast<int>(location.directorySize)) ==
                       static_cast<int>(location.directorySize);
        }
    }
    file.Close();
    if (!read)
        return nullptr;
    auto directory = std::make_unique<std::vector<AssetBundleFileEntry>>();
    if (!ParseFileDirectory(directoryBytes, location.headerSize, *directory))
    {
        ErrorString("Failed to parsed asset bundle header");
        return nullptr;
    }
    return directory;
}
}

bool IsApplicationStreamName(const std::string& name)
{
    for (const char* fixedName : {"mainData", "resources.assets", "library/zorvo default resources",
                                  "library/zorvo editor resources"})
    {
        if (StrICmp(name, fixedName) == 0)
            return true;
    }
    return IsNumberedName(name, "level", "") || IsNumberedName(name, "sharedassets", ".assets");
}

AssetBundle* FindAssetBundleInFile(const std::string& fileName)
{
    PersistentManager& manager = GetPersistentManager();
    for (int32_t localID : {1, 2})
    {
        if (manager.GetClassIDFromPathAndFileID(fileName, localID) == AssetBundle::kClassID)
            return CastObject<AssetBundle>(DereferenceInstanceID(manager.GetInstanceIDFromPathAndFileID(fileName, localID)));
    }
    return nullptr;
}

bool CheckScriptCompatibility(const AssetBundle& bundle)
{
    AssetBundleScriptLookup* lookup = GetAssetBundleScriptLookup();
    if (lookup == nullptr)
        return true;
    bool compatible = true;
    for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility)
    {
        Object* script = lookup->FindMonoScriptByFullName(info.className, info.nameSpace, info.assemblyName);
        if (script == nullptr)
            continue;
        const uint32_t supported = lookup->GetPropertiesHash(*script);
        if (supported == info.hash)
            continue;
        WarningStringMsg("AssetBundle loading failed because the %s script serialization hash does not match. Supported: %08x, loading: %08x\n",
                         lookup->GetScriptFullClassName(*script).c_str(), supported, info.hash);
        compatible = false;
    }
    return compatible;
}

bool CheckClassCompatibility(const AssetBundle& bundle)
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    bool compatible = true;
    for (const auto& [classID, hash] : bundle.m_ClassCompatibility)
    {
        const uint32_t supported = settings != nullptr ? settings->GetClassHash(classID) : 0;
        if (supported == 0 || supported == hash)
            continue;
        WarningStringMsg("AssetBundle loading failed because the %s class serialization hash does not match. Supported: %08x, loading: %08x\n",
                         Object::ClassIDToString(classID).c_str(), supported, hash);
        compatible = false;
    }
    return compatible;
}

AssetBundle* ExtractAssetBundleFromStream(ZorvoWebStream* stream, const std::string& name)
{
    FileStream* storage = stream != nullptr ? stream->GetStorage() : nullptr;
    if (storage == nullptr)
    {
        ErrorString("Failed to load asset bundle");
        return nullptr;
    }
    const std::vector<FileStreamFileEntry>& files = storage->GetFiles();
    if (!files.empty())
    {
        if (auto* extracted = CastObject<AssetBundle>(Object::IDToPointer(stream->GetExtractedBundle())))
            return extracted;
    }
    std::vector<std::string> names;
    for (const FileStreamFileEntry& file : files)
        names.push_back(file.name);
    if (!CheckBundleFileNames(names, name))
        return nullptr;

    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    if (AnyStreamOpen(manager, names))
    {
        manager.Unlock();
        ReportSameFilesLoaded(name);
        return nullptr;
    }
    for (const FileStreamFileEntry& file : files)
    {
        if (!manager.LoadStreamFromMemory(file.name, file.data, static_cast<size_t>(file.start),
                                          static_cast<size_t>(file.end)))
        {
            for (const std::string& loaded : names)
                manager.UnloadStream(loaded);
            manager.Unlock();
            ReportWrongVersion(name);
            return nullptr;
        }
    }
    manager.Unlock();

    AssetBundle* bundle = FindAssetBundleInFile(files.front().name);
    if (bundle != nullptr)
    {
        bundle->SetSourceWebStream(stream);
        stream->SetExtractedBundle(bundle->GetInstanceID());
        return AcceptFoundBundle(bundle, name) ? bundle : nullptr;
    }
    bundle = CreateEmptyBundle();
    if (bundle == nullptr)
        return nullptr;
    bundle->SetSourceWebStream(stream);
    stream->SetExtractedBundle(bundle->GetInstanceID());
    bundle->AfterLoad(4);
    DontDestroyOnLoadIfPlaying(bundle);
    return bundle;
}

AssetBundle* CreateAssetBundleFromFile(const std::string& path)
{
    std::unique_ptr<std::vector<AssetBundleFileEntry>> directory = ReadFileDirectory(path);
    if (directory == nullptr)
        return nullptr;
    std::vector<std::string> names;
    for (const AssetBundleFileEntry& entry : *directory)
        names.push_back(entry.name);
    if (!CheckBundleFileNames(names, path))
        return nullptr;

    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    if (AnyStreamOpen(manager, names))
    {
        manager.Unlock();
        ReportSameFilesLoaded(path);
        return nullptr;
    }
    for (const AssetBundleFileEntry& entry : *directory)
    {
        if (!manager.LoadFileStream(entry.name, path, kReadInPlaceOptions, static_cast<size_t>(entry.offset)))
        {
            for (const std::string& loaded : names)
                manager.UnloadStream(loaded);
            manager.Unlock();
            ReportWrongVersion(path);
            return nullptr;
        }
    }
    manager.Unlock();

    const std::string firstName = directory->front().name;
    AssetBundle* bundle = FindAssetBundleInFile(firstName);
    if (bundle != nullptr)
    {
        bundle->SetFileDirectory(std::move(directory));
        return AcceptFoundBundle(bundle, path) ? bundle : nullptr;
    }
    bundle = CreateEmptyBundle();
    if (bundle == nullptr)
        return nullptr;
    bundle->SetFileDirectory(std::move(directory));
    bundle->AfterLoad(4);
    DontDestroyOnLoadIfPlaying(bundle);
    return bundle;
}

void UnloadAssetBundleFile(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<int> instanceIDs;
    manager.GetInstanceIDsAtPath(path, instanceIDs);
    LockObjectCreation();
    // Destroying a game object takes its components along: each ID is looked up again.
    for (int instanceID : instanceIDs)
    {
        if (Object* object = Object::IDToPointerNoLock(instanceID))
            Object::DeleteNoLock(object);
    }
    UnlockObjectCreation();
    instanceIDs.clear();
    manager.GetInstanceIDsAtPath(path, instanceIDs);
    if (!instanceIDs.empty())
        ErrorString("UnloadAssetBundle failed");
    manager.RemoveRemappingOfFile(path);
}

void UnloadAssetBundleFiles(AssetBundle* bundle, bool unloadAllLoadedObjects)
{
    if (bundle == nullptr)
        return;
    PreloadManager& preloading = GetPreloadManager();
    preloading.LockPreloading();
    const std::vector<std::string> names = bundle->GetFileNames();
    if (names.empty())
    {
        ErrorString("Resource file has already been unloaded.");
        preloading.UnlockPreloading();
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    const int bundleID = bundle->GetInstanceID();
    for (const std::string& name : names)
    {
        if (unloadAllLoadedObjects)
            UnloadAssetBundleFile(name);
        else
            // The loaded objects stay, as objects of no file.
            manager.RemoveRemappingOfFile(name);
    }
    DestroyObjectFromInstanceID(bundleID);
    for (const std::string& name : names)
        manager.UnloadStream(name);
    preloading.UnlockPreloading();
}
