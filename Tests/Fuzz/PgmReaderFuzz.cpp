// libFuzzer target: the marker tracker's PGM reader over arbitrary bytes.

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Markers/PgmFile.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    KitImage* image = ZEDI::Kit::ReadPgmFile(file);
    std::fclose(file);
    if (image != nullptr) {
        // Touch every pixel the reader claims to have filled.
        volatile uint32_t sum = 0;
        const int64_t count = int64_t(image->Width()) * image->Height();
        for (int64_t i = 0; i < count; ++i) {
            sum = sum + image->Data()[i];
        }
        KitReleaseObject(image);
    }
    return 0;
}
