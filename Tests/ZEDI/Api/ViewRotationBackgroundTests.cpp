// The library's view rotation reaches the video background renderer, which
// refuses to draw until one is set.

#include "Tests/ZEDI/Camera/VideoBackgroundRendererFixture.h"
#include "ZEDI/Include/ZEDI.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit {
namespace {

using ViewRotationBackgroundTest = VideoBackgroundRendererTest;

TEST_F(ViewRotationBackgroundTest, TheRotationFlagsTurnTheDrawnPicture)
{
    PublishFrame();
    renderer->setViewOrientation(kKitVideoBgOrientationNone);
    ClearDrawable();
    ASSERT_NE(BeginFrame(), nullptr) << "the state is handed out all the same";
    ExpectColour(At(ReadBack(), 16, 16), kClear, 2, "refused without a rotation");

    // The picture has red, green on top and blue, white below.
    const struct {
        int32_t flags;
        Rgb topLeft;
        Rgb topRight;
    } cases[] = {
        {0, kRed, kGreen},
        {kInitFlagRotatePortrait, kBlue, kRed},
        {kInitFlagRotateLandscapeLeft, kWhite, kBlue},
        {kInitFlagRotatePortraitUpsideDown, kGreen, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        setRotationFlags(c.flags);
        ClearDrawable();
        ASSERT_NE(BeginFrame(), nullptr);
        const std::vector<uint8_t> drawn = ReadBack();
        ExpectColour(At(drawn, 16, 16), c.topLeft, 8, "top left");
        ExpectColour(At(drawn, 48, 16), c.topRight, 8, "top right");
    }
}

}  // namespace
}  // namespace ZEDI::Kit
