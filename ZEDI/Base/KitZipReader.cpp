#include "ZEDI/Base/KitZipReader.h"

#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"

#include <minizip/unzip.h>

namespace {

KitStream* StreamOf(voidpf stream)
{
    return static_cast<KitStream*>(stream);
}

voidpf ZCALLBACK OpenStream(voidpf opaque, const char*, int)
{
    return opaque;
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    return StreamOf(stream)->Read(buffer, uint32_t(size));
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

long ZCALLBACK TellStream(voidpf, voidpf stream)
{
    return long(StreamOf(stream)->Tell());
}

// Only positions inside the stream are reachable; the end is reached by a
// seek relative to the end.
long ZCALLBACK SeekStream(voidpf, voidpf stream, uLong offset, int origin)
{
    KitStream* source = StreamOf(stream);
    const uint64_t size = source->GetSize();
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        return offset < size && source->Seek(uint32_t(offset)) == 1 ? 0 : -1;
    case ZLIB_FILEFUNC_SEEK_CUR: {
        const uint64_t target = uint64_t(source->Tell()) + offset;
        return target < size && source->Seek(uint32_t(target)) == 1 ? 0 : -1;
    }
    case ZLIB_FILEFUNC_SEEK_END:
        return source->Seek(uint32_t(size)) == 1 ? 0 : -1;
    default:
        return -1;
    }
}

int ZCALLBACK CloseStream(voidpf, voidpf stream)
{
    KitRelease(StreamOf(stream));
    return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf)
{
    return 0;
}

}  // namespace

KitStream* KitZipOpenSource(const KitNamedValue& archiveName, KitMemoryStream* memory)
{
    if (memory != nullptr) {
        return new KitMemoryMappedStream(memory);
    }
    return GetKitStorageManager()->Open(archiveName, 0);
}

void* KitZipOpenReader(KitStream* stream)
{
    if (stream == nullptr) {
        return nullptr;
    }
    zlib_filefunc_def access{OpenStream, ReadStream, WriteStream, TellStream, SeekStream, CloseStream, StreamError, stream};
    // minizip closes the stream itself when the archive cannot be read.
    return unzOpen2("", &access);
}
