// The race build's waits inside Mono (linked only with ZORVO_TSAN).
//
// The Boehm collector stops the world by signalling every managed thread and
// waiting for each to answer, while it holds its allocation lock and whatever
// lock of Mono's its caller holds. The sanitizer delivers an asynchronous
// signal at once only to a thread waiting in a call it counts as blocking,
// which pthread_mutex_lock is not; otherwise it holds the signal back until
// the thread leaves an interceptor. A managed thread (the finalizer thread,
// say) waiting for one of those locks would never answer, and the collection
// would wait for ever. So Mono's own waits go through ppoll, which the
// sanitizer counts as blocking, as a signal reaches any wait without it.

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <ctime>

#include <dlfcn.h>
#include <link.h>
#include <poll.h>
#include <pthread.h>

extern "C" int GC_get_suspend_signal();

namespace
{
using MutexLock = int (*)(pthread_mutex_t*);
using Suspend = int (*)(const sigset_t*);

struct Mono
{
    // The sanitizer's own functions, which the rest of the program keeps.
    MutexLock sanitizerLock;
    Suspend sanitizerSuspend;
    uintptr_t collectorLock;
    uintptr_t codeStart = 0;
    uintptr_t codeEnd = 0;
};

bool Holds(const dl_phdr_info& info, uintptr_t address)
{
    for (int i = 0; i < info.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        const uintptr_t start = info.dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz)
            return true;
    }
    return false;
}

// Notes the code of the library that holds the collector's lock.
int FindCode(dl_phdr_info* info, size_t, void* data)
{
    auto& mono = *static_cast<Mono*>(data);
    if (!Holds(*info, mono.collectorLock))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0)
        {
            mono.codeStart = info->dlpi_addr + segment.p_vaddr;
            mono.codeEnd = mono.codeStart + segment.p_memsz;
        }
    }
    return 1;
}

// Both looked up past the executable: naming the collector's lock here would
// give the executable a copy of it.
const Mono& FindMono()
{
    static const Mono mono = [] {
        Mono found{reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock")),
                   reinterpret_cast<Suspend>(dlsym(RTLD_NEXT, "sigsuspend")),
                   reinterpret_cast<uintptr_t>(dlsym(RTLD_NEXT, "GC_allocate_ml"))};
        dl_iterate_phdr(FindCode, &found);
        return found;
    }();
    return mono;
}

bool CalledFromMono(const void* returnAddress)
{
    const Mono& mono = FindMono();
    const auto caller = reinterpret_cast<uintptr_t>(returnAddress);
    return caller >= mono.codeStart && caller < mono.codeEnd;
}
} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    if (!CalledFromMono(__builtin_return_address(0)))
        return FindMono().sanitizerLock(mutex);
    // The stop signal only in ppoll: the sanitizer would hold it back anywhere else.
    sigset_t stop;
    sigset_t own;
    sigemptyset(&stop);
    sigaddset(&stop, GC_get_suspend_signal());
    pthread_sigmask(SIG_BLOCK, &stop, &own);
    const timespec nap = {0, 20000};
    int result;
    while ((result = pthread_mutex_trylock(mutex)) == EBUSY)
        ppoll(nullptr, 0, &nap, &own);
    pthread_sigmask(SIG_SETMASK, &own, nullptr);
    return result;
}

// The collector's stop handler waits here for the signal to go on. The
// sanitizer's sigsuspend holds that one back too, and on handling it on the
// way out saves the handler's mask (everything blocked) over the thread's,
// which the thread then keeps, so that it misses every later stop.
extern "C" int sigsuspend(const sigset_t* mask)
{
    if (!CalledFromMono(__builtin_return_address(0)))
        return FindMono().sanitizerSuspend(mask);
    return ppoll(nullptr, 0, nullptr, mask);
}
