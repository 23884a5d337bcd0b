// libFuzzer target: the library's PGM reader (image sequences, marker patterns
// and decoded image files) over a file of arbitrary bytes, opened by path as
// the image-sequence source opens it.

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Graph/KitReadPgm.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the host has a memory file system: a file per input.
    static const std::string path = std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                                    "/kit-pgm-fuzz-" + std::to_string(getpid()) + ".pgm";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    KitImage8 image = {};
    if (KitReadPgm(KitNamedValue(KitString(path.c_str()), kKitStoragePlainPath), &image) == 1) {
        // Touch every pixel the reader claims to have filled.
        volatile uint32_t sum = 0;
        const size_t count = size_t(image.width) * size_t(image.height);
        for (size_t i = 0; i < count; ++i) {
            sum = sum + image.data[i];
        }
        if (image.ownsData != 1 || count > size) {
            std::abort();
        }
        KitBufferFree(image.data);
    }
    return 0;
}
