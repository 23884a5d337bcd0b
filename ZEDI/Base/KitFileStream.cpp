#include "ZEDI/Base/KitFileStream.h"

#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Platform/KitFile.h"

namespace {

uint32_t PlatformFlags(uint32_t flags)
{
    const uint32_t form = (flags & kKitFileStreamText) != 0 ? kKitFileText : kKitFileBinary;
    if ((flags & kKitFileStreamAppend) != 0) {
        return kKitFileAppend | form;
    }
    if ((flags & kKitFileStreamCreate) != 0) {
        return kKitFileCreate | form;
    }
    return kKitFileUpdate | form;
}

}  // namespace

KitFileStream* KitFileStream::Open(const KitNamedValue& name, uint32_t flags)
{
    const bool creates = (flags & kKitFileStreamAppend) == 0 && (flags & kKitFileStreamCreate) != 0;
    if (creates && name.Tag() == kKitStorageSearch) {
        return nullptr;
    }
    KitResolvedName resolved;
    int32_t kind = 0;
    if (KitStorage::ResolveName(name, resolved, &kind) != 1) {
        return nullptr;
    }
    const KitFilePath record = resolved.Record();
    KitFile* file = KitFileOpen(&record, PlatformFlags(flags));
    return file == nullptr ? nullptr : new KitFileStream(file, name);
}

KitFileStream::KitFileStream(KitFile* file, const KitNamedValue& name) : file_(file)
{
    name_.Assign(name);
}

KitFileStream::~KitFileStream()
{
    KitFileClose(file_);
}

int KitFileStream::Seek(uint32_t position)
{
    return KitFileSeek(file_, position, kKitSeekStart) == 0 ? 1 : 0;
}

uint32_t KitFileStream::Write(const void* buffer, uint32_t length)
{
    if (length == 0) {
        return 0;
    }
    return static_cast<uint32_t>(KitFileWrite(file_, buffer, 1, length));
}

void KitFileStream::GetName(KitNamedValue& out)
{
    out.Assign(name_);
}

KitFileStream* KitOpenFileStream(void*, const KitNamedValue& name, uint32_t flags)
{
    return KitFileStream::Open(name, flags);
}

void KitDestroyObject(KitFileStream* stream)
{
    delete stream;
}
