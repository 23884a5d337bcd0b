#include "Tools/DemoAssets/DemoPictures.h"
#include "Tools/DemoAssets/DemoSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Null when there is no sound of that name.
const DemoSound* SoundNamed(const std::vector<DemoSound>& sounds, const std::string& name)
{
    const auto found =
        std::find_if(sounds.begin(), sounds.end(), [&name](const DemoSound& sound) { return sound.name == name; });
    return found == sounds.end() ? nullptr : &*found;
}

// The scenes loop these: the step from the last sample to the first must be
// no larger than the loop's steps elsewhere, or each turn clicks.
TEST(DemoAssets, LoopsMeetThemselvesWithoutAClick)
{
    const std::vector<DemoSound> sounds = MakeDemoSounds();
    for (const char* name : {"hum-loop", "twinkle-loop"}) {
        const DemoSound* sound = SoundNamed(sounds, name);
        ASSERT_NE(sound, nullptr) << name;
        const std::vector<int16_t>& samples = sound->samples;
        ASSERT_GT(samples.size(), size_t(kDemoSoundRate)) << name;
        int largestStep = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << name;
        EXPECT_GT(largestStep, 100) << name;
    }
}

// Every sound is heard, never clipped, and starts and ends quietly.
TEST(DemoAssets, SoundsAreAudibleUnclippedAndStartSoftly)
{
    for (const DemoSound& sound : MakeDemoSounds()) {
        ASSERT_FALSE(sound.samples.empty()) << sound.name;
        int peak = 0;
        for (int16_t sample : sound.samples) {
            peak = std::max(peak, std::abs(int(sample)));
        }
        EXPECT_GT(peak, 3000) << sound.name;
        EXPECT_LT(peak, 32767) << sound.name;
        EXPECT_LT(std::abs(int(sound.samples.front())), 1000) << sound.name;
    }
}

// The overlay draws its centre 1.2687 times as wide as high and its corner
// square; the button faces are square, their corners transparent, their
// middles opaque.
TEST(DemoAssets, PicturesHaveTheShapesTheOverlayAndButtonDrawThem)
{
    const std::vector<DemoPicture> pictures = MakeDemoPictures();
    for (const DemoPicture& picture : pictures) {
        ASSERT_EQ(picture.rgba.size(), size_t(picture.width) * size_t(picture.height) * 4) << picture.name;
        if (picture.name == "overlay-centre") {
            EXPECT_NEAR(double(picture.width) / picture.height, 1.2687366, 0.005);
        }
        if (picture.name == "overlay-corner" || picture.name.rfind("button-", 0) == 0) {
            EXPECT_EQ(picture.width, picture.height) << picture.name;
        }
        if (picture.name.rfind("button-", 0) == 0) {
            const auto alphaAt = [&picture](int x, int y) {
                return picture.rgba[(size_t(y) * size_t(picture.width) + size_t(x)) * 4 + 3];
            };
            EXPECT_EQ(alphaAt(0, 0), 0) << picture.name;
            EXPECT_EQ(alphaAt(picture.width / 2, picture.height / 2), 255) << picture.name;
        }
    }
    // The names the demo bundle loads.
    for (const char* name : {"overlay-background", "overlay-corner", "overlay-centre", "button-first", "button-second"}) {
        EXPECT_NE(std::find_if(pictures.begin(), pictures.end(),
                               [name](const DemoPicture& picture) { return picture.name == name; }),
                  pictures.end())
            << name;
    }
}

}  // namespace
