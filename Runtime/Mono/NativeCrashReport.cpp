#include "Runtime/Mono/NativeCrashReport.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>
#include <unistd.h>

#include <mono/metadata/appdomain.h>

namespace
{
struct FatalSignal
{
    int number;
    const char* name;
};
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}};
constexpr int kFatalSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
constexpr int kMaxReportedFrames = 64;
// A fault this close below the stack pointer is the stack's guard page.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;

struct sigaction g_RuntimeActions[kFatalSignalCount];
// For the thread that installs the report when the runtime gave it none: a
// stack overflow can only be reported from a stack of its own.
alignas(16) char g_AlternateStack[64 * 1024];

void Write(const char* text)
{
    size_t length = std::strlen(text);
    while (length > 0)
    {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteHex(uintptr_t value)
{
    char digits[2 + 2 * sizeof(value) + 1];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* start = end;
    do
    {
        *--start = "0123456789abcdef"[value & 0xf];
        value >>= 4;
    } while (value != 0);
    *--start = 'x';
    *--start = '0';
    Write(start);
}

int SignalIndex(int number)
{
    for (int index = 0; index < kFatalSignalCount; ++index)
        if (kFatalSignals[index].number == number)
            return index;
    return -1;
}

// Code the runtime made: a compiled method, or one of its trampolines, which
// lie in no loaded library and which the runtime's table does not list.
bool IsManagedCode(void* context)
{
    MonoDomain* domain = mono_domain_get();
    if (domain == nullptr || context == nullptr)
        return false;
    void* instruction = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
    if (mono_jit_info_table_find(domain, instruction) != nullptr)
        return true;
    Dl_info library = {};
    return dladdr(instruction, &library) == 0;
}

void PassToRuntime(const struct sigaction& action, int number, siginfo_t* info, void* context)
{
    if ((action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction != nullptr)
        action.sa_sigaction(number, info, context);
    else if (action.sa_handler == SIG_DFL)
    {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    else if (action.sa_handler != SIG_IGN)
        action.sa_handler(number);
}

// Only calls that neither allocate nor take a lock: write, and the frames of
// an unwinder loaded when the report was installed.
void ReportNativeCrash(const char* name, siginfo_t* info, void* context)
{
    Write("Got a ");
    Write(name);
    Write(" while executing native code");
    // Only a fault the kernel found has an address; a raised signal has none.
    if (info != nullptr && info->si_code > 0 && (info->si_signo == SIGSEGV || info->si_signo == SIGBUS))
    {
        const auto fault = reinterpret_cast<uintptr_t>(info->si_addr);
        Write(", fault address ");
        WriteHex(fault);
        if (context != nullptr)
        {
            const auto stack = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RSP]);
            if (fault < stack + kStackOverflowReach && stack < fault + kStackOverflowReach)
                Write(": the stack overflowed");
        }
    }
    Write(".\nNative stack trace:\n");
    void* frames[kMaxReportedFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kMaxReportedFrames), STDERR_FILENO);
}

void OnFatalSignal(int number, siginfo_t* info, void* context)
{
    const int index = SignalIndex(number);
    if (index < 0)
        return;
    if (IsManagedCode(context))
    {
        PassToRuntime(g_RuntimeActions[index], number, info, context);
        return;
    }
    ReportNativeCrash(kFatalSignals[index].name, info, context);
    // Delivered with the default action once the handler returns; a fault
    // itself is taken again by the instruction that made it.
    std::signal(number, SIG_DFL);
    std::raise(number);
}
} // namespace

void InstallNativeCrashReport()
{
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0)
    {
        stack_t own = {};
        own.ss_sp = g_AlternateStack;
        own.ss_size = sizeof(g_AlternateStack);
        sigaltstack(&own, nullptr);
    }
    // The unwinder is loaded by its first use, which allocates: not in a report.
    void* frames[1];
    backtrace(frames, 1);

    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int index = 0; index < kFatalSignalCount; ++index)
        sigaction(kFatalSignals[index].number, &action, &g_RuntimeActions[index]);
}
