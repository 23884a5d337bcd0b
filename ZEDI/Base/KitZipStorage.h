#pragma once
// The "ZIP" storage: entries of mounted ZIP archives opened by name as if
// they were files. An archive is mounted either by name (read again from its
// file on every entry read) or from a block of memory already checked by the
// caller, so that the bytes checked are the bytes read.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitString.h"

#include <cstdint>

class KitMemoryStream;
class KitZipArchive;

// Where an entry sits in its archive's directory (a reader state snapshot).
struct KitZipEntryPosition {
    unsigned long directoryOffset;
    unsigned long fileNumber;
};

struct KitZipEntry {
    KitString name;
    KitZipArchive* archive;
    uint32_t size;
    KitZipEntryPosition position;
};

class KitZipArchive {
public:
    // memory may be null (the archive is then opened by name).
    KitZipArchive(const KitNamedValue& name, KitMemoryStream* memory);
    ~KitZipArchive();
    KitZipArchive(const KitZipArchive&) = delete;
    KitZipArchive& operator=(const KitZipArchive&) = delete;

    // Lists the directory; 0 when the archive cannot be opened or read.
    int ReadDirectory();
    const KitZipEntry* Find(const KitString& name) const;

    const KitNamedValue& Name() const { return name_; }
    KitMemoryStream* Memory() const { return memory_; }
    uint32_t EntryCount() const { return entries_.Count(); }

private:
    KitNamedValue name_;
    KitMemoryStream* memory_;
    KitArray<KitZipEntry*> entries_;
};

class KitZipStorage : public KitStorage {
public:
    KitZipStorage() = default;
    ~KitZipStorage() override;

    void GetName(KitString& out) override;
    // The first entry of the first archive (mount order) whose name equals
    // the name's text exactly; the kind and the mode are ignored.
    KitStream* Open(const KitNamedValue& name, uint32_t mode) override;

    // A non-zero flag fails. 1 when the archive was opened and listed.
    int Mount(const KitNamedValue& archiveName, int flag);
    // The archive is read from memory (one reference is held) and never from
    // a file.
    int MountMemory(const KitNamedValue& archiveName, KitMemoryStream* memory);
    // Removes the first archive of that name; 1 when one was removed.
    int Unmount(const KitNamedValue& archiveName);

private:
    int Append(KitZipArchive* archive);

    KitArray<KitZipArchive*> archives_;
};
