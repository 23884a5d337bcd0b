#include "ZEDI/Base/KitStorage.h"

#include "ZEDI/Base/KitFileReadStream.h"
#include "ZEDI/Base/KitStream.h"

#include <initializer_list>

namespace {

// Location descriptor of each kind 0..4; kind 1 passes none.
constexpr KitFileLocation kSearchLocation{0, -1};
constexpr KitFileLocation kBundleLocation{kKitLocationBundleResources, -1};
constexpr KitFileLocation kCachesLocation{kKitLocationCaches, -1};
constexpr KitFileLocation kUnmatchedLocation{0x400000C8, -1};

const KitFileLocation* LocationOfKind(int32_t kind)
{
    switch (kind) {
    case kKitStorageSearch:
        return &kSearchLocation;
    case kKitStorageBundle:
        return &kBundleLocation;
    case kKitStorageCaches:
        return &kCachesLocation;
    case kKitStorageUnmatched:
        return &kUnmatchedLocation;
    default:
        return nullptr;
    }
}

bool ExistsAt(const KitResolvedName& path)
{
    const KitFilePath record = path.Record();
    return KitFileExists(&record) == 1;
}

}  // namespace

int KitStorage::ResolveName(const KitNamedValue& name, KitResolvedName& path, int32_t* kind)
{
    const int32_t requested = name.Tag();
    if (requested < kKitStorageSearch || requested >= kKitStorageInvalid) {
        return 0;
    }
    path.text = name.Text();
    path.location = nullptr;
    // Names from data sets and archives must not step out of their folder,
    // not even through the plain-path end of a search.
    if (requested != kKitStoragePlainPath && !KitPathStaysInside(path.text.CStr())) {
        return 0;
    }
    if (requested == kKitStoragePlainPath) {
        *kind = kKitStoragePlainPath;
        return 1;
    }
    if (requested != kKitStorageSearch) {
        path.location = LocationOfKind(requested);
        *kind = requested;
        return 1;
    }
    for (int32_t candidate : {kKitStorageBundle, kKitStorageCaches, kKitStorageUnmatched, kKitStorageSearch}) {
        path.location = LocationOfKind(candidate);
        if (ExistsAt(path)) {
            *kind = candidate;
            return 1;
        }
    }
    path.location = nullptr;
    if (ExistsAt(path)) {
        *kind = kKitStoragePlainPath;
        return 1;
    }
    return 0;
}

int KitStorage::Exists(const KitNamedValue& name)
{
    KitResolvedName path;
    int32_t kind = 0;
    return ResolveName(name, path, &kind) == 1 && ExistsAt(path) ? 1 : 0;
}

int KitStorage::Remove(const KitNamedValue& name)
{
    KitResolvedName path;
    int32_t kind = 0;
    if (ResolveName(name, path, &kind) != 1) {
        return 0;
    }
    const KitFilePath record = path.Record();
    return KitFileRemove(&record) == 0 ? 1 : 0;
}

int KitStorage::GetFullPath(KitString& out, int32_t kind, const KitNamedValue& name)
{
    const KitNamedValue withKind(name.Text(), kind);
    KitResolvedName path;
    int32_t found = 0;
    if (ResolveName(withKind, path, &found) != 1) {
        return 0;
    }
    const KitFilePath record = path.Record();
    char full[kKitMaxPathSize];
    if (KitFileGetPath(&record, full, sizeof full, nullptr) != 0) {
        return 0;
    }
    out = KitString(full);
    return 1;
}

KitStream* KitStorageManager::Open(const KitNamedValue& name, uint32_t mode)
{
    KitResolvedName path;
    int32_t kind = 0;
    if (KitStorage::ResolveName(name, path, &kind) == 1) {
        const KitFilePath record = path.Record();
        const uint32_t flags = (mode & kKitOpenText) != 0 ? kKitFileRead : (kKitFileRead | kKitFileBinary);
        if (KitFile* file = KitFileOpen(&record, flags)) {
            return new KitFileReadStream(file, KitNamedValue(name.Text(), kind));
        }
    }
    for (KitStorage* storage : storages_) {
        if (KitStream* stream = storage->Open(name, mode)) {
            return stream;
        }
    }
    return nullptr;
}

KitStorage* KitStorageManager::FindStorage(const char* typeName)
{
    for (KitStorage* storage : storages_) {
        KitString name;
        storage->GetName(name);
        if (KitStringEquals(name.CStr(), typeName) == 1) {
            return storage;
        }
    }
    return nullptr;
}

uint32_t KitStorageManager::AddStorage(KitStorage* storage)
{
    storages_.Append(storage);
    return storages_.Count();
}

void KitStorageManager::RemoveStorage(KitStorage* storage)
{
    storages_.Remove(storage);
}

KitStorageManager* GetKitStorageManager()
{
    static KitStorageManager* manager = new KitStorageManager();
    return manager;
}
