// The families of harsher evaluation pictures: each draws its conditions in
// the range it states and changes the picture only in its own way, so that
// the evaluation measures what its table says.

#include "Tools/MarkerRender/Library/EvaluationScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const PinholeCamera kCamera;

std::vector<EvaluationView> Views(PictureFamily family, int32_t count = 30)
{
    return MakeFamilyBucketViews(kCamera, family, 20, 45, count, 7);
}

// The median grey of the picture's top and bottom rows: the surroundings.
float SurroundGrey(const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> border(pixels.begin(), pixels.begin() + kCamera.width);
    border.insert(border.end(), pixels.end() - kCamera.width, pixels.end());
    std::nth_element(border.begin(), border.begin() + border.size() / 2, border.end());
    return border[border.size() / 2];
}

// The grey at the marker's centre, its white interior.
float CentreGrey(const EvaluationView& view, const std::vector<uint8_t>& pixels)
{
    float corners[4][2];
    ProjectMarkerCorners(kCamera, view.marker, corners);
    const int32_t x = int32_t(std::lround((corners[0][0] + corners[2][0]) / 2));
    const int32_t y = int32_t(std::lround((corners[0][1] + corners[2][1]) / 2));
    return pixels[size_t(y) * size_t(kCamera.width) + size_t(x)];
}

// Over the marker's bounding box.
float MeanDifferenceOnMarker(const EvaluationView& view, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    float corners[4][2];
    ProjectMarkerCorners(kCamera, view.marker, corners);
    float low[2] = {1e9f, 1e9f};
    float high[2] = {-1e9f, -1e9f};
    for (const auto& corner : corners) {
        for (int32_t k = 0; k < 2; ++k) {
            low[k] = std::min(low[k], corner[k]);
            high[k] = std::max(high[k], corner[k]);
        }
    }
    double sum = 0;
    int32_t count = 0;
    for (int32_t y = int32_t(low[1]); y <= int32_t(high[1]); ++y) {
        for (int32_t x = int32_t(low[0]); x <= int32_t(high[0]); ++x) {
            const size_t i = size_t(y) * size_t(kCamera.width) + size_t(x);
            sum += std::abs(int32_t(a[i]) - int32_t(b[i]));
            ++count;
        }
    }
    return float(sum / std::max(count, 1));
}

TEST(EvaluationFamilies, EachFamilyDrawsItsConditionsInItsStatedRangeAndKeepsTheViewsPlace)
{
    const std::vector<EvaluationView> plain = MakeBucketViews(kCamera, 20, 45, 30, 7);
    for (const PictureFamily family : kPictureFamilies) {
        const std::vector<EvaluationView> views = Views(family);
        ASSERT_EQ(views.size(), plain.size());
        for (size_t i = 0; i < views.size(); ++i) {
            const EvaluationView& v = views[i];
            SCOPED_TRACE(std::string(PictureFamilyName(family)) + " view " + std::to_string(i));
            EXPECT_EQ(v.family, family);
            EXPECT_EQ(v.marker.id, plain[i].marker.id);
            EXPECT_EQ(v.shorterSide, plain[i].shorterSide);
            EXPECT_EQ(v.shadow, plain[i].shadow);
            const bool surround = family == PictureFamily::Surround;
            EXPECT_EQ(v.surround >= 0, surround);
            if (surround) {
                const float expected[] = {245, 125, 35};
                EXPECT_NEAR(v.surround, expected[i % 3], 5);
            }
            EXPECT_GE(v.ink, 30);
            EXPECT_LE(v.ink, 90);
            EXPECT_FLOAT_EQ(v.ink + v.paper, 250);
            EXPECT_EQ(v.ink != 30, family == PictureFamily::Contrast);
            EXPECT_GE(v.noise, 2);
            EXPECT_LE(v.noise, 8);
            EXPECT_EQ(v.noise != 2, family == PictureFamily::Noise);
            EXPECT_GE(v.blur, 0.4f);
            EXPECT_LE(v.blur, family == PictureFamily::Blur ? 1.6f : 1.0f);
            EXPECT_EQ(v.lightFalloff > 0, family == PictureFamily::Lighting);
            EXPECT_LE(v.lightFalloff, 0.7f);
            EXPECT_EQ(v.jpegQuality > 0, family == PictureFamily::Jpeg);
            EXPECT_EQ(v.motionLength > 0, family == PictureFamily::Motion);
            EXPECT_LE(v.motionLength, 3);
        }
    }
}

TEST(EvaluationFamilies, PlainPicturesAreThoseOfTheBucketViews)
{
    const EvaluationView plain = MakeBucketViews(kCamera, 20, 45, 1, 7)[0];
    const EvaluationView family = Views(PictureFamily::Plain, 1)[0];
    EXPECT_EQ(RenderEvaluationView(kCamera, family, &family.marker),
              RenderEvaluationView(kCamera, plain, &plain.marker));
}

TEST(EvaluationFamilies, SurroundAndContrastSetTheGreysAroundAndOnTheSheet)
{
    for (const EvaluationView& view : Views(PictureFamily::Surround, 3)) {
        EXPECT_NEAR(SurroundGrey(RenderEvaluationView(kCamera, view, &view.marker)), view.surround, 8);
    }
    for (const EvaluationView& view : Views(PictureFamily::Contrast, 3)) {
        const std::vector<uint8_t> pixels = RenderEvaluationView(kCamera, view, &view.marker);
        // Paper inside the marker, under the view's gradient and noise.
        EXPECT_NEAR(CentreGrey(view, pixels), view.paper, std::fabs(view.gradient) / 2 + 8);
    }
}

// JPEG, the smear and the light each change the marker's picture, and by
// less than its contrast: they degrade the view, they do not replace it.
TEST(EvaluationFamilies, JpegMotionAndLightingChangeThePictureByDegrees)
{
    for (const PictureFamily family : {PictureFamily::Jpeg, PictureFamily::Motion, PictureFamily::Lighting}) {
        const EvaluationView view = Views(family, 1)[0];
        EvaluationView plain = view;
        plain.jpegQuality = 0;
        plain.motionLength = 0;
        plain.lightFalloff = 0;
        const float difference = MeanDifferenceOnMarker(view, RenderEvaluationView(kCamera, view, &view.marker),
                                                        RenderEvaluationView(kCamera, plain, &plain.marker));
        EXPECT_GT(difference, 0.0f) << PictureFamilyName(family);
        EXPECT_LT(difference, 60.0f) << PictureFamilyName(family);
    }
}

}  // namespace
