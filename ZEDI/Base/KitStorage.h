#pragma once
// Opening resources by name. A name is a KitNamedValue whose tag is a
// location kind; the storage manager tries the name as a file first and then
// asks each registered storage (the "ZIP" storage mounts data-set archives).

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Platform/KitFile.h"

#include <cstdint>

class KitStream;

enum KitStorageKind : int32_t {
    kKitStorageSearch = 0,     // try kinds 2, 3, 4 and 0, then the plain path
    kKitStoragePlainPath = 1,  // used unchanged; for trusted callers only
    kKitStorageBundle = 2,
    kKitStorageCaches = 3,
    kKitStorageUnmatched = 4,  // a location the platform does not know
    kKitStorageInvalid = 5,    // 5 and above: every file operation fails
};

// Read mode bit of KitStorageManager::Open.
constexpr uint32_t kKitOpenText = 4;

// The file path record of a resolved name, owning its text.
class KitResolvedName {
public:
    KitFilePath Record() const { return KitFilePath{text.CStr(), location}; }

    KitString text;
    const KitFileLocation* location = nullptr;
};

class KitStorage {
public:
    KitStorage() = default;
    KitStorage(const KitStorage&) = delete;
    KitStorage& operator=(const KitStorage&) = delete;
    virtual ~KitStorage() = default;

    virtual void GetName(KitString& out) = 0;
    virtual KitStream* Open(const KitNamedValue& name, uint32_t mode) = 0;

    // 1 on success; 0 for an invalid kind, a name that would leave its folder
    // or a search that finds nothing. kind receives the kind found.
    static int ResolveName(const KitNamedValue& name, KitResolvedName& path, int32_t* kind);
    // Archive entries are not considered.
    static int Exists(const KitNamedValue& name);
    static int Remove(const KitNamedValue& name);
    static int GetFullPath(KitString& out, int32_t kind, const KitNamedValue& name);
};

class KitStorageManager {
public:
    KitStorageManager() = default;
    KitStorageManager(const KitStorageManager&) = delete;
    KitStorageManager& operator=(const KitStorageManager&) = delete;

    // The file directly, else the first registered storage that opens it.
    KitStream* Open(const KitNamedValue& name, uint32_t mode);
    // Case-sensitive; null when none.
    KitStorage* FindStorage(const char* typeName);
    // Answers the new count.
    uint32_t AddStorage(KitStorage* storage);
    void RemoveStorage(KitStorage* storage);

private:
    KitArray<KitStorage*> storages_;
};

// Created on first use, never destroyed. Used from the public interface's
// thread only.
KitStorageManager* GetKitStorageManager();
