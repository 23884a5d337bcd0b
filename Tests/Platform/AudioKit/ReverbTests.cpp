// Reverbs placed in the world: a tail after a short sound, as loud as the
// listener's place between the reverb's minimum and maximum distance says.

#include "Tests/Platform/AudioKit/KitFixture.h"

namespace AudioKitTest
{
using namespace AudioKit;

namespace
{
// A large hall: a long, loud tail.
ReverbProperties Hall()
{
    ReverbProperties hall;
    hall.environment = 7;
    hall.room = -1000;
    hall.roomHF = -500;
    hall.decayTime = 3.92f;
    hall.decayHFRatio = 0.7f;
    hall.reflections = -1230;
    hall.reflectionsDelay = 0.02f;
    hall.reverb = -2;
    hall.reverbDelay = 0.029f;
    hall.diffusion = 100.0f;
    hall.density = 100.0f;
    hall.flags = 0x3F;
    return hall;
}
} // namespace

class ReverbTest : public KitFixture
{
protected:
    // The level of what follows a twentieth of a second of tone, from first to first + count frames.
    double tailAfterBurst(size_t first, size_t count)
    {
        rendered.clear();
        Sound* burst = load(toneFile("burst.wav", 1000.0f, 0.05f));
        Channel channel;
        EXPECT_EQ(system->playSound(kChannelFree, burst, false, &channel), kOk);
        render(uint32_t((first + count) / kBlock + 1));
        burst->release();
        // The unit's tail of one burst must not reach into the next one's.
        render(uint32_t(4 * kRate / kBlock));
        return Rms(side(0), first, count);
    }

    void listenAt(float x)
    {
        const Vector at{x, 0.0f, 0.0f};
        ASSERT_EQ(system->set3DListenerAttributes(0, &at, nullptr, nullptr, nullptr), kOk);
    }
};

TEST_F(ReverbTest, TailDecaysAndFollowsTheListenersDistance)
{
    const size_t early = size_t(0.15 * kRate);
    const size_t late = size_t(0.6 * kRate);
    const size_t span = size_t(0.2 * kRate);
    // Without a reverb nothing follows the burst.
    EXPECT_LT(tailAfterBurst(early, span), 1e-6);

    Reverb* zone = nullptr;
    ASSERT_EQ(system->createReverb(&zone), kOk);
    const ReverbProperties hall = Hall();
    ASSERT_EQ(zone->setProperties(&hall), kOk);
    const Vector centre{0.0f, 0.0f, 0.0f};
    ASSERT_EQ(zone->set3DAttributes(&centre, 2.0f, 10.0f), kOk);

    listenAt(1.0f);
    const double inside = tailAfterBurst(early, span);
    const double insideLater = tailAfterBurst(late, span);
    EXPECT_GT(inside, 0.005);
    EXPECT_LT(insideLater, 0.8 * inside);
    EXPECT_GT(insideLater, 0.0);
    // Half-way between the minimum and the maximum distance: half the tail.
    listenAt(6.0f);
    EXPECT_NEAR(tailAfterBurst(early, span) / inside, 0.5, 0.05);
    listenAt(12.0f);
    EXPECT_LT(tailAfterBurst(early, span), 1e-6);

    // An inactive reverb is not heard; active again, it is.
    listenAt(0.0f);
    ASSERT_EQ(zone->setActive(false), kOk);
    EXPECT_LT(tailAfterBurst(early, span), 1e-6);
    ASSERT_EQ(zone->setActive(true), kOk);
    EXPECT_NEAR(tailAfterBurst(early, span) / inside, 1.0, 0.05);

    // A second reverb overlapping the first blends its weight in, never past a whole reverb.
    Reverb* other = nullptr;
    ASSERT_EQ(system->createReverb(&other), kOk);
    ASSERT_EQ(other->setProperties(&hall), kOk);
    const Vector aside{6.0f, 0.0f, 0.0f};
    ASSERT_EQ(other->set3DAttributes(&aside, 2.0f, 10.0f), kOk);
    ASSERT_EQ(zone->set3DAttributes(&centre, 0.0f, 12.0f), kOk);
    EXPECT_NEAR(tailAfterBurst(early, span) / inside, 1.0, 0.05);
    ASSERT_EQ(zone->release(), kOk);
    ASSERT_EQ(other->release(), kOk);
    EXPECT_LT(tailAfterBurst(early, span), 1e-6);
}
} // namespace AudioKitTest
