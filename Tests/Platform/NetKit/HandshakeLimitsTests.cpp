#include "Platform/NetKit/HandshakeLimits.h"

#include <gtest/gtest.h>

using namespace NetKit;

namespace
{
constexpr uint32_t kHost = 0x0100007F;
constexpr uint32_t kOtherHost = 0x0200007F;
constexpr uint64_t kStart = 1000000;
constexpr uint64_t kWindow = HandshakeLimits::kWindowMs;
constexpr int kAllowed = HandshakeLimits::kFailedProofs;
} // namespace

TEST(HandshakeLimits, TheLastAllowedWrongProofOfAWindowTurnsTheHostAwayOnceAndAloneForAWindow)
{
    HandshakeLimits limits;
    for (int i = 1; i < kAllowed; ++i)
    {
        EXPECT_FALSE(limits.CountFailedProof(kHost, kStart + i)) << i;
        EXPECT_FALSE(limits.IsTurnedAway(kHost, kStart + i)) << i;
    }
    const uint64_t turnedAwayAt = kStart + kAllowed;
    EXPECT_TRUE(limits.CountFailedProof(kHost, turnedAwayAt));
    EXPECT_TRUE(limits.IsTurnedAway(kHost, turnedAwayAt));
    EXPECT_FALSE(limits.IsTurnedAway(kOtherHost, turnedAwayAt));
    // More wrong proofs meanwhile neither report again nor stretch the time.
    EXPECT_FALSE(limits.CountFailedProof(kHost, turnedAwayAt + kWindow - 1));
    EXPECT_TRUE(limits.IsTurnedAway(kHost, turnedAwayAt + kWindow - 1));
    EXPECT_FALSE(limits.IsTurnedAway(kHost, turnedAwayAt + kWindow));
    // Afterwards the host starts from nothing.
    for (int i = 1; i < kAllowed; ++i)
        EXPECT_FALSE(limits.CountFailedProof(kHost, turnedAwayAt + kWindow + i)) << i;
    EXPECT_FALSE(limits.IsTurnedAway(kHost, turnedAwayAt + kWindow + kAllowed));
}

TEST(HandshakeLimits, WrongProofsSpreadOverMoreThanAWindowAreNotAddedUp)
{
    HandshakeLimits limits;
    for (int i = 1; i < kAllowed; ++i)
        EXPECT_FALSE(limits.CountFailedProof(kHost, kStart + i));
    EXPECT_FALSE(limits.CountFailedProof(kHost, kStart + 1 + kWindow));
    EXPECT_FALSE(limits.IsTurnedAway(kHost, kStart + 1 + kWindow));
}

TEST(HandshakeLimits, HostsThatStoppedFailingAreForgotten)
{
    HandshakeLimits limits;
    for (uint32_t host = 1; host <= 1000; ++host)
        limits.CountFailedProof(host, kStart);
    EXPECT_EQ(limits.TrackedHosts(), 1000u);
    limits.CountFailedProof(kHost, kStart + kWindow);
    EXPECT_EQ(limits.TrackedHosts(), 1u);
}

TEST(HandshakeLimits, ATurnedAwayHostIsKeptUntilItsTimeIsOver)
{
    HandshakeLimits limits(2, kWindow, 1);
    limits.CountFailedProof(kHost, kStart);
    ASSERT_TRUE(limits.CountFailedProof(kHost, kStart + kWindow - 1));
    // A sweep after the window of the first wrong proof must not let it go early.
    limits.CountFailedProof(kOtherHost, kStart + kWindow + 1);
    EXPECT_TRUE(limits.IsTurnedAway(kHost, kStart + kWindow + 1));
}
