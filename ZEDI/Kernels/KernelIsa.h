#pragma once

namespace ZEDI::Kit
{

// Instruction-set level of the kernel bodies. The best level the processor
// supports is chosen at start; tests force a lower one to compare the forms.
enum class KernelIsa
{
    Scalar = 0,
    Sse2 = 1,
    Avx2 = 2,
    // AVX-512 foundation with the byte/word and 128/256-bit-length extensions.
    Avx512 = 3,
};

KernelIsa ActiveKernelIsa();
KernelIsa BestSupportedKernelIsa();

// Clamps the request to what the processor supports and returns the level now active.
KernelIsa ForceKernelIsa(KernelIsa isa);

} // namespace ZEDI::Kit
