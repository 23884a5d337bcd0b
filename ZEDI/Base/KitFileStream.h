#pragma once
// A writable file of the library (diagnostics, analytics logs, profile cache).
// Deleted with KitDestroyObject; the destructor closes the file.

#include "ZEDI/Base/KitNamedValue.h"

#include <cstdint>

struct KitFile;

enum KitFileStreamFlags : uint32_t {
    kKitFileStreamAppend = 1,  // "a"
    kKitFileStreamCreate = 2,  // "w" unless appending; neither: "r+"
    kKitFileStreamText = 4,    // otherwise binary
};

class KitFileStream {
public:
    // Null when the name cannot be resolved or opened; a search name (kind 0)
    // cannot be created.
    static KitFileStream* Open(const KitNamedValue& name, uint32_t flags);

    KitFileStream(const KitFileStream&) = delete;
    KitFileStream& operator=(const KitFileStream&) = delete;
    virtual ~KitFileStream();

    // Absolute position; 1 on success.
    virtual int Seek(uint32_t position);
    // The number of bytes written.
    virtual uint32_t Write(const void* buffer, uint32_t length);
    virtual void GetName(KitNamedValue& out);

private:
    KitFileStream(KitFile* file, const KitNamedValue& name);

    KitFile* file_;
    KitNamedValue name_;
};

// The same as KitFileStream::Open; the first argument is not used.
KitFileStream* KitOpenFileStream(void* unused, const KitNamedValue& name, uint32_t flags);
// Deletes a file stream; null is accepted.
void KitDestroyObject(KitFileStream* stream);
