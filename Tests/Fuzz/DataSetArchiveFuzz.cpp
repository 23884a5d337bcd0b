// libFuzzer target: the zip container of a data-set archive, mounted from
// memory as the checked bytes are, with every entry it lists opened and read
// through the storage, whole and after seeks.

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitZipReader.h"
#include "ZEDI/Base/KitZipStorage.h"

#include <minizip/unzip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> EntryNames(KitMemoryStream* memory, const KitNamedValue& archive)
{
    std::vector<std::string> names;
    unzFile reader = KitZipOpenReader(KitZipOpenSource(archive, memory));
    if (reader == nullptr) {
        return names;
    }
    for (int status = unzGoToFirstFile(reader); status == UNZ_OK && names.size() < 64;
         status = unzGoToNextFile(reader)) {
        unz_file_info info{};
        char name[256];
        if (unzGetCurrentFileInfo(reader, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            break;
        }
        names.emplace_back(name);
    }
    unzClose(reader);
    return names;
}

void ReadEntry(KitStream* stream)
{
    std::vector<uint8_t> bytes(stream->GetSize() < (1u << 22) ? stream->GetSize() : (1u << 22));
    stream->Read(bytes.data(), uint32_t(bytes.size()));
    stream->Seek(stream->GetSize() / 2);
    stream->Read(bytes.data(), uint32_t(bytes.size() / 2));
    stream->Seek(0);
    stream->Read(bytes.data(), uint32_t(bytes.size()));
    stream->IsAtEnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(size), 16);
    if (memory == nullptr) {
        return 0;
    }
    if (size != 0) {
        std::memcpy(memory->Data(), data, size);
    }
    memory->AddRef();
    const KitNamedValue archive(KitString("set.dat"), 1);
    {
        KitZipStorage storage;
        if (storage.MountMemory(archive, memory) == 1) {
            for (const std::string& name : EntryNames(memory, archive)) {
                KitStream* stream = storage.Open(KitNamedValue(KitString(name.c_str()), 0), 0);
                if (stream != nullptr) {
                    ReadEntry(stream);
                    KitRelease(stream);
                }
            }
        }
    }
    KitReleaseSlot(memory);
    return 0;
}
