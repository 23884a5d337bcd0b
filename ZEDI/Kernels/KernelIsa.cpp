#include "ZEDI/Kernels/KernelIsa.h"

#include <atomic>

namespace ZEDI::Kit
{

namespace
{

KernelIsa DetectBestIsa()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return KernelIsa::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return KernelIsa::Avx2;
    if (__builtin_cpu_supports("sse2"))
        return KernelIsa::Sse2;
    return KernelIsa::Scalar;
}

std::atomic<KernelIsa>& ActiveIsaSlot()
{
    static std::atomic<KernelIsa> active{DetectBestIsa()};
    return active;
}

} // namespace

KernelIsa BestSupportedKernelIsa()
{
    static const KernelIsa best = DetectBestIsa();
    return best;
}

KernelIsa ActiveKernelIsa()
{
    return ActiveIsaSlot().load(std::memory_order_relaxed);
}

KernelIsa ForceKernelIsa(KernelIsa isa)
{
    const KernelIsa best = BestSupportedKernelIsa();
    const KernelIsa chosen = static_cast<int>(isa) > static_cast<int>(best) ? best : isa;
    ActiveIsaSlot().store(chosen, std::memory_order_relaxed);
    return chosen;
}

} // namespace ZEDI::Kit
