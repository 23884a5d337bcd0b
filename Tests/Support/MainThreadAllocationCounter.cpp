// Preloaded into a program under test (LD_PRELOAD), counts the heap
// allocations its main thread makes, for tests that assert a steady frame
// allocates nothing. Those called from the program's own code are counted
// apart from those of the libraries it uses (the GL driver, the script
// runtime), which the program cannot change. Every call is passed on to the
// C library's allocator. While it is loaded the engine's allocator keeps no
// freed blocks for reuse (it looks for ZorvoMainThreadAllocations), so that
// every allocation of the program reaches the calls counted here.

#include <cstddef>
#include <cstdint>

#include <elf.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t bytes);
void* __libc_calloc(size_t count, size_t bytes);
void* __libc_realloc(void* memory, size_t bytes);
void* __libc_memalign(size_t alignment, size_t bytes);
}

namespace
{
// All, their bytes, the program's own, their bytes.
uint64_t gCounts[4] = {};
uintptr_t gProgramStart = 0;
uintptr_t gProgramEnd = 0;
// Without dynamic thread storage, whose set-up would call the allocator.
__attribute__((tls_model("initial-exec"))) thread_local int tIsMain = -1;

// The first object the loader lists is the program itself.
int FindProgram(dl_phdr_info* info, size_t, void*)
{
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        const uintptr_t start = info->dlpi_addr + header.p_vaddr;
        const uintptr_t end = start + header.p_memsz;
        if (gProgramStart == 0 || start < gProgramStart)
            gProgramStart = start;
        if (end > gProgramEnd)
            gProgramEnd = end;
    }
    return 1;
}

__attribute__((constructor)) void FindProgramOnLoad()
{
    dl_iterate_phdr(&FindProgram, nullptr);
}

void Count(size_t bytes, const void* caller)
{
    if (tIsMain < 0)
        tIsMain = syscall(SYS_gettid) == getpid() ? 1 : 0;
    if (tIsMain == 0)
        return;
    ++gCounts[0];
    gCounts[1] += bytes;
    const uintptr_t address = reinterpret_cast<uintptr_t>(caller);
    if (address >= gProgramStart && address < gProgramEnd)
    {
        ++gCounts[2];
        gCounts[3] += bytes;
    }
}
} // namespace

#define COUNTED_BY_CALLER(bytes) Count((bytes), __builtin_return_address(0))

extern "C" {
// The main thread's allocations so far and their bytes, then those of them
// the program's own code made and their bytes.
__attribute__((visibility("default"))) void ZorvoMainThreadAllocations(uint64_t counts[4])
{
    for (int i = 0; i < 4; ++i)
        counts[i] = gCounts[i];
}

__attribute__((visibility("default"))) void* malloc(size_t bytes)
{
    COUNTED_BY_CALLER(bytes);
    return __libc_malloc(bytes);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t bytes)
{
    COUNTED_BY_CALLER(count * bytes);
    return __libc_calloc(count, bytes);
}

__attribute__((visibility("default"))) void* realloc(void* memory, size_t bytes)
{
    COUNTED_BY_CALLER(bytes);
    return __libc_realloc(memory, bytes);
}

__attribute__((visibility("default"))) void* memalign(size_t alignment, size_t bytes)
{
    COUNTED_BY_CALLER(bytes);
    return __libc_memalign(alignment, bytes);
}

__attribute__((visibility("default"))) void* aligned_alloc(size_t alignment, size_t bytes)
{
    COUNTED_BY_CALLER(bytes);
    return __libc_memalign(alignment, bytes);
}

__attribute__((visibility("default"))) int posix_memalign(void** memory, size_t alignment, size_t bytes)
{
    COUNTED_BY_CALLER(bytes);
    void* block = __libc_memalign(alignment, bytes);
    if (block == nullptr)
        return 12; // ENOMEM
    *memory = block;
    return 0;
}
}
