#pragma once
// A file opened for reading by the storage manager.

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStream.h"

struct KitFile;

class KitFileReadStream : public KitStream {
public:
    // Takes over file; name carries the kind under which the file was found.
    KitFileReadStream(KitFile* file, const KitNamedValue& name);
    ~KitFileReadStream() override;

    int Close() override;
    uint32_t GetSize() override;
    uint64_t GetFullSize() override;
    // A position below the size seeks there; any other seeks to the end.
    int Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t Read(void* buffer, uint32_t length) override;
    void GetName(KitNamedValue& out) override;
    int IsAtEnd() override;

private:
    KitFile* file_;
    uint32_t size_ = 0;
    uint64_t fullSize_ = 0;
    KitNamedValue name_;
};
