#pragma once
// A read-only stream over one entry of a mounted ZIP archive. Every Read
// opens the archive again and inflates the entry from its start, so readers
// read whole entries. The stream keeps its own copy of what it needs, so it
// stays safe after its archive is unmounted.

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitZipStorage.h"

#include <cstdint>

class KitMemoryStream;

class KitZipEntryStream : public KitStream {
public:
    explicit KitZipEntryStream(const KitZipEntry& entry);
    ~KitZipEntryStream() override;

    // 1 the first time; reads answer 0 afterwards.
    int Close() override;
    uint32_t GetSize() override;
    // Only positions below the entry size.
    int Seek(uint32_t position) override;
    uint32_t Tell() override;
    // 0 and the position kept when the archive reports an error, including a
    // checksum mismatch once the whole entry has been inflated.
    uint32_t Read(void* buffer, uint32_t length) override;
    // The entry name, kind 1.
    void GetName(KitNamedValue& out) override;
    // Always 0: readers stop on a short read.
    int IsAtEnd() override;

private:
    KitString name_;
    KitNamedValue archiveName_;
    KitMemoryStream* memory_;
    uint32_t size_;
    KitZipEntryPosition entryPosition_;
    uint32_t position_ = 0;
    bool open_ = true;
};
