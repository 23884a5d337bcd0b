#include "Platform/GLES/LoadedLibraryPages.h"

#include <EGL/egl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace GLES
{
namespace
{
// Text relocations write into segments that are read-only once loaded: their
// pages differ from the file, and dropping them would lose the patches.
bool HasTextRelocations(const dl_phdr_info& library)
{
    for (int i = 0; i < library.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& header = library.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry)
        {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0))
                return true;
        }
    }
    return false;
}

struct PageRange
{
    uintptr_t begin;
    uintptr_t end;
};

struct ReadOnlySegments
{
    const std::vector<uintptr_t>* before;
    uintptr_t pageSize;
    std::vector<PageRange> ranges;
};
}

std::vector<uintptr_t> LoadedLibraries()
{
    std::vector<uintptr_t> bases;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* out) {
            static_cast<std::vector<uintptr_t>*>(out)->push_back(library->dlpi_addr);
            return 0;
        },
        &bases);
    return bases;
}

size_t ReleaseReadOnlyPagesOfLibrariesLoadedSince(const std::vector<uintptr_t>& before)
{
    ReadOnlySegments segments{&before, uintptr_t(sysconf(_SC_PAGESIZE)), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* data) {
            auto& segments = *static_cast<ReadOnlySegments*>(data);
            const auto& before = *segments.before;
            if (std::find(before.begin(), before.end(), library->dlpi_addr) != before.end() ||
                HasTextRelocations(*library))
                return 0;
            for (int i = 0; i < library->dlpi_phnum; ++i)
            {
                const ElfW(Phdr)& header = library->dlpi_phdr[i];
                if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
                    continue;
                // Whole pages of what the file holds, rounded inward.
                const uintptr_t mask = segments.pageSize - 1;
                const uintptr_t begin = (library->dlpi_addr + header.p_vaddr + mask) & ~mask;
                const uintptr_t end = (library->dlpi_addr + header.p_vaddr + header.p_filesz) & ~mask;
                if (end > begin)
                    segments.ranges.push_back({begin, end});
            }
            return 0;
        },
        &segments);
    // Dropped once the walk is over: reading the program headers again would
    // bring back the pages around them.
    size_t bytes = 0;
    for (const PageRange& range : segments.ranges)
    {
        if (madvise(reinterpret_cast<void*>(range.begin), range.end - range.begin, MADV_DONTNEED) == 0)
            bytes += range.end - range.begin;
    }
    return bytes;
}

bool InitializeDisplay(void* display)
{
    const std::vector<uintptr_t> loaded = LoadedLibraries();
    if (eglInitialize(static_cast<EGLDisplay>(display), nullptr, nullptr) != EGL_TRUE)
        return false;
    ReleaseReadOnlyPagesOfLibrariesLoadedSince(loaded);
    return true;
}
}
