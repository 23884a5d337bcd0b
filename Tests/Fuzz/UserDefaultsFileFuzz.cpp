// libFuzzer target: the user defaults store opening a preferences file of
// arbitrary bytes. A file that is no property-list dictionary must leave the
// store empty; one that is must answer for each of its keys.

#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{
// One file per process in memory-backed storage when there is some.
const std::string& FilePath()
{
    static const std::string path = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                                    "/zorvo-defaults-fuzz-" + std::to_string(getpid()) + ".plist";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const UserDefaults defaults(FilePath());
    PropertyListValue expected;
    const bool readable = ParsePropertyList(std::string(reinterpret_cast<const char*>(data), size), expected) &&
                          expected.IsDictionary();
    if (!readable)
    {
        if (defaults.HasKey("") || defaults.HasKey("key") || defaults.GetInt("key", 7) != 7)
            std::abort();
        return 0;
    }
    for (const auto& [key, value] : expected.AsDictionary())
    {
        if (!defaults.HasKey(key))
            std::abort();
        // Every kind of read of every value answers without harm.
        (void)defaults.GetInt(key, 1);
        (void)defaults.GetFloat(key, 1.0f);
        (void)defaults.GetString(key, "fallback");
    }
    return 0;
}
