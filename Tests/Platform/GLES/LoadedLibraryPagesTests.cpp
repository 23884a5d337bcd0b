#include "Platform/GLES/LoadedLibraryPages.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Pages of [begin, begin + bytes) this process has mapped, by /proc/self/pagemap's present bit.
size_t ResidentPages(const void* begin, size_t bytes)
{
    const uintptr_t pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(begin) / pageSize;
    const uintptr_t last = (reinterpret_cast<uintptr_t>(begin) + bytes - 1) / pageSize;
    const int file = open("/proc/self/pagemap", O_RDONLY);
    size_t resident = 0;
    for (uintptr_t page = first; page <= last; ++page)
    {
        uint64_t entry = 0;
        if (pread(file, &entry, sizeof(entry), off_t(page * sizeof(entry))) == sizeof(entry) && (entry >> 63) != 0)
            ++resident;
    }
    close(file);
    return resident;
}

template <typename Function> Function Symbol(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}
}

TEST(LoadedLibraryPages, PagesOfALibraryLoadedSinceTheSnapshotAreDroppedAndComeBackUnchanged)
{
    const std::vector<uintptr_t> before = GLES::LoadedLibraries();
    void* library = dlopen(ZORVO_PAGED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_GT(GLES::LoadedLibraries().size(), before.size());
    const auto table = Symbol<const void* (*)()>(library, "PagedTable")();
    const uint32_t bytes = Symbol<uint32_t (*)()>(library, "PagedTableBytes")();
    const auto checksum = Symbol<uint32_t (*)()>(library, "PagedTableChecksum");
    const auto count = Symbol<uint32_t (*)()>(library, "CountPaged");

    const uint32_t sum = checksum();
    ASSERT_EQ(count(), 1u);
    ASSERT_EQ(count(), 2u);
    const size_t tablePages = ResidentPages(table, bytes);
    ASSERT_GE(tablePages, bytes / uint32_t(sysconf(_SC_PAGESIZE)) - 1);

    EXPECT_GE(GLES::ReleaseReadOnlyPagesOfLibrariesLoadedSince(before), size_t(bytes) - 2 * sysconf(_SC_PAGESIZE));
    EXPECT_LE(ResidentPages(table, bytes), 2u);
    // The library reads its table back unchanged, and its writable data kept what was written.
    EXPECT_EQ(checksum(), sum);
    EXPECT_EQ(count(), 3u);
    dlclose(library);
}

TEST(LoadedLibraryPages, NothingIsReleasedWhenNoLibraryWasLoaded)
{
    EXPECT_EQ(GLES::ReleaseReadOnlyPagesOfLibrariesLoadedSince(GLES::LoadedLibraries()), 0u);
}
