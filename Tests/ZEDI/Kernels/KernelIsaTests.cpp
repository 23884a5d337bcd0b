#include "ZEDI/Kernels/KernelIsa.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit
{
namespace
{

TEST(KernelIsa, ForcingIsClampedToWhatTheProcessorHas)
{
    const KernelIsa best = BestSupportedKernelIsa();
    EXPECT_EQ(ForceKernelIsa(KernelIsa::Scalar), KernelIsa::Scalar);
    EXPECT_EQ(ActiveKernelIsa(), KernelIsa::Scalar);
    EXPECT_EQ(ForceKernelIsa(KernelIsa::Avx2), best >= KernelIsa::Avx2 ? KernelIsa::Avx2 : best);
    EXPECT_EQ(ForceKernelIsa(KernelIsa::Avx512), best);
    EXPECT_EQ(ActiveKernelIsa(), best);
}

} // namespace
} // namespace ZEDI::Kit
