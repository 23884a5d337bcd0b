// Small frame markers read from the ink across their ring, and what is not
// a marker refused; the thin-line binarisation that outlines them under a
// shadow's edge.

#include "Tests/ZEDI/Markers/TestImages.h"
#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/FiducialDetectorRect.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/MarkerDetectorFrameSimpleId.h"
#include "ZEDI/Markers/PatternImage.h"
#include "ZEDI/Markers/RingDarkness.h"
#include "ZEDI/Markers/RingFit.h"
#include "ZEDI/Markers/ThresholderNonUniform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <string>

namespace {

using namespace ZEDI::Kit;

struct SmallView {
    float z;
    float tilt;
    float roll;
    float blur;
};

// 15 to 20 pixels across, blurred by 0.6 to 0.9 pixels: a code cell is half
// a pixel to a pixel deep.
const SmallView kSmallViews[] = {
    {5300, 0, 20, 0.8f}, {5000, 30, -35, 0.7f}, {4500, 45, 70, 0.6f}, {4200, 20, 150, 0.9f}, {4800, 10, 250, 0.8f},
};

class RingDarknessTest : public ::testing::Test {
protected:
    struct Picture {
        std::vector<uint8_t> pixels;
        PointF corners[4];
    };

    Picture Render(const RenderedMarker& marker, float blur, float noise = 2) const
    {
        Picture picture;
        picture.pixels = RenderMarkers(camera, {marker}, noise, blur);
        float truth[4][2];
        ProjectMarkerCorners(camera, marker, truth);
        for (int k = 0; k < 4; ++k) {
            picture.corners[k] = PointF{truth[k][0], truth[k][1]};
        }
        // A fiducial's corners run clockwise on screen.
        if (!IsStrictlyConvex(picture.corners)) {
            std::swap(picture.corners[1], picture.corners[3]);
        }
        return picture;
    }

    std::unique_ptr<TestImage> Image(const std::vector<uint8_t>& pixels) const
    {
        auto image = std::make_unique<TestImage>(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), image->Get().Data());
        return image;
    }

    // View index of the evaluation's count views of that seed, as zedi-track
    // hands the picture over: the luma of a grey picture.
    std::vector<uint8_t> EvaluationPicture(uint32_t seed, size_t index, EvaluationView& view,
                                           int32_t count = 240) const
    {
        view = MakeEvaluationViews(camera, count, seed)[index];
        return HandedOver(view);
    }

    // The view's picture as zedi-track hands it over: the luma of a grey picture.
    std::vector<uint8_t> HandedOver(const EvaluationView& view) const
    {
        std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &view.marker);
        for (uint8_t& grey : pixels) {
            grey = uint8_t(((220 * grey + 128) >> 8) + 16);
        }
        return pixels;
    }

    // That view tracked with the 50 identifiers configured: found under its
    // own identifier and no other.
    EvaluationView ExpectFoundAlone(uint32_t seed, size_t index, int32_t count = 240) const
    {
        EvaluationView view;
        const std::vector<uint8_t> pixels = EvaluationPicture(seed, index, view, count);
        TestPipeline pipeline(camera);
        Marker* shown = nullptr;
        for (int32_t id = 0; id < 50; ++id) {
            const float size[2] = {100, 100};
            Marker* marker = pipeline.directory.Add(MarkerFrameSimpleId::Create(id, size));
            shown = id == view.marker.id ? marker : shown;
        }
        pipeline.Track(pixels, 0);
        EXPECT_EQ(pipeline.directory.found.size(), 1u) << "seed " << seed << " view " << index;
        EXPECT_TRUE(!pipeline.directory.found.empty() && pipeline.directory.found[0] == shown)
            << "seed " << seed << " view " << index;
        return view;
    }

    // View index of the blur family's views, count of each side and tilt,
    // for that seed, as zedi-track hands the picture over.
    std::vector<uint8_t> BlurFamilyPicture(uint32_t seed, size_t index, EvaluationView& view) const
    {
        view = MakeFamilyViews(camera, {PictureFamily::Blur}, 20, {seed})[index];
        return HandedOver(view);
    }

    static FrameIds EveryId()
    {
        FrameIds all;
        all.set();
        return all;
    }

    // The view's true outline fitted to the ink of its picture.
    void InkFittedTrueOutline(const EvaluationView& view, const KitImage& image, PointF corners[4]) const
    {
        const Picture outline = Render(view.marker, view.blur);
        std::copy(outline.corners, outline.corners + 4, corners);
        RefineTinyQuad(corners, image, converter);
    }

    // A view of 12 pixels of a family's bucket: view index of ten at that tilt and seed.
    struct TinyView {
        PictureFamily family;
        float tilt;
        uint32_t seed;
        size_t index;
    };

    EvaluationView TinyFamilyView(const TinyView& tiny) const
    {
        return MakeFamilyBucketViews(camera, tiny.family, 12, tiny.tilt, 10, tiny.seed)[tiny.index];
    }

    // A view of a family's bucket: side, tilt, seed and view index of ten.
    struct BucketView {
        PictureFamily family;
        float side;
        float tilt;
        uint32_t seed;
        size_t index;
    };

    EvaluationView FamilyBucketView(const BucketView& bucket) const
    {
        return MakeFamilyBucketViews(camera, bucket.family, bucket.side, bucket.tilt, 10, bucket.seed)[bucket.index];
    }

    static std::string Which(const BucketView& bucket)
    {
        return std::string(PictureFamilyName(bucket.family)) + " side " + std::to_string(int(bucket.side)) +
               " seed " + std::to_string(bucket.seed) + " view " + std::to_string(bucket.index);
    }

    // A view tracked with every identifier configured: none but the one
    // shown is reported.
    void ExpectOnlyTheShownReported(const EvaluationView& view, const std::string& which = {}) const
    {
        for (const int32_t id : IdsFoundAmongAll(HandedOver(view))) {
            EXPECT_EQ(id, view.marker.id) << which;
        }
    }

    // The 16-pixel view (family, tilt, seed, view of ten) read as the one
    // shown, and no other, with every identifier configured.
    void ExpectReadAsShownAlone(PictureFamily family, float tilt, uint32_t seed, size_t index) const
    {
        const EvaluationView view = MakeFamilyBucketViews(camera, family, 16, tilt, 10, seed)[index];
        EXPECT_EQ(IdsFoundAmongAll(HandedOver(view)), std::vector<int32_t>{view.marker.id})
            << PictureFamilyName(family) << " seed " << seed << " view " << index;
    }

    // A 16-pixel view of the surround family: tilt, seed and view of ten.
    struct SurroundView {
        float tilt;
        uint32_t seed;
        size_t index;
    };

    // Each view read as the one shown, and no other, with every identifier configured.
    void ExpectEachReadAsShownAlone(std::initializer_list<SurroundView> views) const
    {
        for (const SurroundView& view : views) {
            ExpectReadAsShownAlone(PictureFamily::Surround, view.tilt, view.seed, view.index);
        }
    }

    // The 12-pixel view read as the one shown, and no other, with every
    // identifier configured.
    void ExpectTinyReadAsShownAlone(const TinyView& tiny) const
    {
        const EvaluationView view = TinyFamilyView(tiny);
        EXPECT_EQ(IdsFoundAmongAll(HandedOver(view)), std::vector<int32_t>{view.marker.id})
            << PictureFamilyName(tiny.family) << " seed " << tiny.seed << " view " << tiny.index;
    }

    void ExpectEachTinyReadAsShownAlone(std::span<const TinyView> cases) const
    {
        for (const TinyView& c : cases) {
            ExpectTinyReadAsShownAlone(c);
        }
    }

    void ExpectNoOtherReported(const TinyView& tiny) const
    {
        ExpectOnlyTheShownReported(TinyFamilyView(tiny),
                                   "seed " + std::to_string(tiny.seed) + " view " + std::to_string(tiny.index));
    }

    // With every identifier configured none but the one shown is reported,
    // and where read is set the one shown is.
    void ExpectReadAsShownOrNotAtAll(const TinyView& tiny, bool read) const
    {
        ExpectReadAsShownOrNotAtAll(TinyFamilyView(tiny), read,
                                    std::string(PictureFamilyName(tiny.family)) + " seed " +
                                        std::to_string(tiny.seed) + " view " + std::to_string(tiny.index));
    }

    void ExpectReadAsShownOrNotAtAll(const EvaluationView& view, bool read, const std::string& which) const
    {
        const std::vector<int32_t> found = IdsFoundAmongAll(HandedOver(view));
        if (read) {
            EXPECT_EQ(found, std::vector<int32_t>{view.marker.id}) << which;
        }
        for (const int32_t id : found) {
            EXPECT_EQ(id, view.marker.id) << which;
        }
    }

    // A bucket's view and whether the one shown is reported in it.
    struct BucketCase {
        BucketView view;
        bool read;
    };

    void ExpectEachReadAsShownOrNotAtAll(std::initializer_list<BucketCase> cases) const
    {
        for (const BucketCase& c : cases) {
            ExpectReadAsShownOrNotAtAll(FamilyBucketView(c.view), c.read, Which(c.view));
        }
    }

    // The identifiers reported in one picture with every identifier
    // configured, as in the evaluation.
    std::vector<int32_t> IdsFoundAmongAll(const std::vector<uint8_t>& pixels) const
    {
        TestPipeline pipeline(camera);
        for (int32_t id = 0; id < 512; ++id) {
            pipeline.directory.Add(MarkerFrameSimpleId::Create(id, std::array<float, 2>{100, 100}.data()));
        }
        pipeline.Track(pixels, 0);
        std::vector<int32_t> found;
        for (const Marker* marker : pipeline.directory.found) {
            found.push_back(static_cast<const MarkerFrameSimpleId*>(marker)->id);
        }
        return found;
    }

    const PinholeCamera camera{};
    TestOwner owner;
    GreyConverter& converter = *owner.GetGreyConverter();
};

// The identifier and the orientation come out as the plain reading gives
// them for the same marker seen large and sharp.
TEST_F(RingDarknessTest, SmallBlurredMarkersAreReadWithTheirOrientation)
{
    const int32_t ids[] = {9, 23, 41, 0, 300};
    for (size_t v = 0; v < std::size(kSmallViews); ++v) {
        const SmallView& view = kSmallViews[v];
        RenderedMarker marker;
        marker.id = ids[v];
        marker.size = 100;
        marker.pose = MarkerPose(-200, 150, view.z, view.tilt, view.roll);
        const Picture small = Render(marker, view.blur);
        ASSERT_LT(ShorterSide(small.corners), 21.0f);
        const auto image = Image(small.pixels);
        DecodedId decoded{};
        ASSERT_TRUE(ReadRingByDarkness(image->Get(), small.corners, converter, nullptr, decoded)) << "view " << v;
        EXPECT_EQ(decoded.id, marker.id) << "view " << v;

        marker.pose = MarkerPose(0, 0, 1000, view.tilt, view.roll);
        const Picture large = Render(marker, 0.5f);
        const auto largeImage = Image(large.pixels);
        PatternImage pattern;
        pattern.Init(6, 6);
        float m[9];
        ASSERT_TRUE(SampleFrameRing(largeImage->Get(), large.corners, pattern, RingGrid{20, 20, 2}, 3.0f / 46, m,
                                    converter));
        DecodedId plain{};
        ASSERT_TRUE(DecodeFrameId(pattern, plain, 127));
        ASSERT_EQ(plain.id, marker.id);
        EXPECT_EQ(decoded.orientation, plain.orientation) << "view " << v;
    }
}

// Markers about 12 pixels across on a sheet cut a pixel or two beyond the
// frame, on a dark table or a mid-grey wall, read at their true corners:
// the lines across the ring reach past the narrow margin onto the
// surround, which taken as paper left the ring's ink unread or misread. On
// a surround as bright as the paper the same rings are read as before.
TEST_F(RingDarknessTest, SmallRingsOnASheetCutCloseAreReadFromItsMargin)
{
    struct Case {
        float surround;
        float tilt;
        float roll;
        float blur;
        int32_t id;
    };
    const Case cases[] = {{35, 0, 10, 0.6f, 367},   {35, 0, 40, 0.8f, 123},  {35, 30, -20, 0.6f, 416},
                          {35, 20, 100, 0.7f, 27},  {125, 0, 25, 0.6f, 221}, {220, 0, 10, 0.6f, 367},
                          {220, 30, 70, 0.7f, 30}};
    for (const Case& c : cases) {
        EvaluationView view;
        view.marker.id = c.id;
        view.marker.size = 100;
        // About 12 pixels along the foreshortened side.
        view.marker.pose = MarkerPose(-150, 100, 6400 * std::cos(c.tilt * 3.14159265f / 180), c.tilt, c.roll);
        view.blur = c.blur;
        view.surround = c.surround;
        view.seed = uint32_t(c.id);
        const auto image = Image(HandedOver(view));
        float truth[4][2];
        ProjectMarkerCorners(camera, view.marker, truth);
        PointF corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = PointF{truth[k][0], truth[k][1]};
        }
        if (!IsStrictlyConvex(corners)) {
            std::swap(corners[1], corners[3]);
        }
        ASSERT_LT(ShorterSide(corners), 13.0f);
        ASSERT_GT(ShorterSide(corners), 11.0f);
        DecodedId decoded{};
        const std::string name = "surround " + std::to_string(int32_t(c.surround)) + " id " + std::to_string(c.id);
        EXPECT_TRUE(ReadRingByDarkness(image->Get(), corners, converter, nullptr, decoded)) << name;
        EXPECT_EQ(decoded.id, c.id) << name;
    }
}

// Outlines of the same size over what a frame marker is not.
TEST_F(RingDarknessTest, RingsThatAreNoMarkersAreRefused)
{
    RenderedMarker marker;
    marker.id = 9;
    marker.size = 100;
    marker.pose = MarkerPose(0, 0, 5000, 20, 30);
    const Picture reference = Render(marker, 0.7f);
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> grey(20, 230);
    const auto fill = [&](auto inkAt) {
        RenderedMarker picture = marker;
        picture.kind = RenderedKind::Picture;
        picture.pictureSide = 46;
        picture.picture.resize(46 * 46);
        for (int32_t v = 0; v < 46; ++v) {
            for (int32_t u = 0; u < 46; ++u) {
                picture.picture[size_t(v * 46 + u)] = uint8_t(inkAt(u, v));
            }
        }
        return Render(picture, 0.7f).pixels;
    };
    const auto inset = [](int32_t u, int32_t v) { return std::min(std::min(u, v), std::min(45 - u, 45 - v)); };
    const std::vector<uint8_t> pictures[] = {
        // A frame without code: every cell bright.
        fill([&](int32_t u, int32_t v) { return inset(u, v) < 3 ? 0 : 220; }),
        // A frame as wide as frame and code: every cell dark.
        fill([&](int32_t u, int32_t v) { return inset(u, v) < 5 ? 0 : 220; }),
        // A dark square.
        fill([](int32_t, int32_t) { return 20; }),
        // Speckle in a frame.
        fill([&](int32_t u, int32_t v) { return inset(u, v) < 3 ? 0 : grey(random); }),
        // Blocks of random greys as large as code cells.
        fill([&](int32_t u, int32_t v) { return ((u / 4) * 7 + (v / 2) * 13) % 5 < 2 ? 30 : 210; }),
    };
    for (size_t p = 0; p < std::size(pictures); ++p) {
        const auto image = Image(pictures[p]);
        DecodedId decoded{};
        bool inked = false;
        RingDarknessReading nearest;
        EXPECT_FALSE(ReadRingByDarkness(image->Get(), reference.corners, converter, nullptr, decoded, &inked, &nearest))
            << "picture " << p << " read as " << decoded.id;
        // Nor does the fit of the pixels confirm what the ink named faintest.
        EXPECT_FALSE(ReadRingByFit(image->Get(), reference.corners, converter, nullptr, nearest, decoded))
            << "picture " << p << " fitted as " << decoded.id;
    }
}

// Markers of 12 to 15 pixels whose ink a neighbour of the true identifier by
// one bit explains about as well among all 512, as the evaluation renders
// them (seed, view): read when matched among the 50 identifiers configured,
// and never named outside those given.
TEST_F(RingDarknessTest, SmallRingsAreMatchedAmongTheConfiguredIdentifiers)
{
    FrameIds configured;
    for (size_t id = 0; id < 50; ++id) {
        configured.set(id);
    }
    const std::pair<uint32_t, size_t> views[] = {{1, 5}, {1, 6}, {2, 2}, {5, 2}};
    for (const auto& [seed, index] : views) {
        EvaluationView view;
        const auto image = Image(EvaluationPicture(seed, index, view));
        ASSERT_LT(view.shorterSide, 15.0f);
        RenderedMarker truth = view.marker;
        const Picture outline = Render(truth, view.blur);
        DecodedId decoded{};
        EXPECT_FALSE(ReadRingByDarkness(image->Get(), outline.corners, converter, nullptr, decoded))
            << "seed " << seed << " view " << index << " read as " << decoded.id << " among all";
        ASSERT_TRUE(ReadRingByDarkness(image->Get(), outline.corners, converter, &configured, decoded))
            << "seed " << seed << " view " << index;
        EXPECT_EQ(decoded.id, view.marker.id) << "seed " << seed << " view " << index;
        FrameIds others = configured;
        others.reset(size_t(view.marker.id));
        if (ReadRingByDarkness(image->Get(), outline.corners, converter, &others, decoded)) {
            EXPECT_TRUE(others.test(size_t(decoded.id))) << "seed " << seed << " view " << index;
        }
    }
}

// Through the stages of the pipeline: the plain readings of the ring fail
// at this size, and the marker is still found under its own identifier.
TEST_F(RingDarknessTest, TheDetectorFindsSmallBlurredMarkers)
{
    for (size_t v = 0; v < std::size(kSmallViews); ++v) {
        const SmallView& view = kSmallViews[v];
        RenderedMarker marker;
        marker.id = 17;
        marker.size = 100;
        marker.pose = MarkerPose(100, -80, view.z, view.tilt, view.roll);
        TestPipeline pipeline(camera);
        Marker* shown = pipeline.directory.Add(MarkerFrameSimpleId::Create(17, std::array<float, 2>{100, 100}.data()));
        pipeline.directory.Add(MarkerFrameSimpleId::Create(18, std::array<float, 2>{100, 100}.data()));
        pipeline.Track(RenderMarkers(camera, {marker}, 2, view.blur), 0);
        ASSERT_EQ(pipeline.directory.found.size(), 1u) << "view " << v;
        EXPECT_EQ(pipeline.directory.found[0], shown) << "view " << v;
    }
}

// Views of 13 to 16 pixels whose outline as refined runs outside the frame
// far enough to spoil the reading of the ink (seed, view, as the evaluation
// renders them): with the 50 identifiers configured the detector reads them
// within the outline shrunk, under their own identifier and no other.
TEST_F(RingDarknessTest, TheDetectorReadsSmallRingsWithinTheOutlineShrunk)
{
    const std::pair<uint32_t, size_t> views[] = {{5, 8}, {5, 23}, {2, 2}};
    for (const auto& [seed, index] : views) {
        const EvaluationView view = ExpectFoundAlone(seed, index);
        EXPECT_LT(view.shorterSide, 16.0f);
    }
}

// A marker of 20 pixels under a shadow's edge (seed, view): the lines across
// the ring that the edge crosses step from lit to shadowed paper, and the
// paper level drawn straight between their ends left the ring unread.
TEST_F(RingDarknessTest, TheDetectorReadsSmallRingsUnderAShadowsEdge)
{
    const EvaluationView view = ExpectFoundAlone(2, 39);
    EXPECT_GT(view.shadow, 0.3f);
    EXPECT_LT(view.shorterSide, 20.0f);
}

// A marker of 16 pixels under a shadow's edge (seed 5, view 3 of the 48 the
// evaluation test renders): the lines across the ring misjudge the paper
// where the edge crosses them, so that the ink names the identifier too
// faintly to be taken alone; the fit of every pixel around the ring, with
// the paper's grey as the picture closed over the ring, confirms it.
TEST_F(RingDarknessTest, TheDetectorReadsATinyRingUnderAShadowsEdgeByFittingItsPixels)
{
    const EvaluationView view = ExpectFoundAlone(5, 3, 48);
    EXPECT_GT(view.shadow, 0.3f);
    EXPECT_LT(view.shorterSide, 16.0f);
}

// The fit takes only the identifier and orientation that the ink named, and
// only among those given.
TEST_F(RingDarknessTest, TheFitOfATinyRingConfirmsOnlyTheInksReading)
{
    EvaluationView view;
    const auto image = Image(EvaluationPicture(5, 3, view, 48));
    const Picture outline = Render(view.marker, view.blur);
    FrameIds configured;
    for (size_t id = 0; id < 50; ++id) {
        configured.set(id);
    }
    DecodedId decoded{};
    bool inked = false;
    RingDarknessReading nearest;
    EXPECT_FALSE(
        ReadRingByDarkness(image->Get(), outline.corners, converter, &configured, decoded, &inked, &nearest));
    ASSERT_EQ(nearest.id, view.marker.id);
    ASSERT_TRUE(ReadRingByFit(image->Get(), outline.corners, converter, &configured, nearest, decoded));
    EXPECT_EQ(decoded.id, view.marker.id);
    EXPECT_EQ(decoded.orientation, nearest.orientation);
    RingDarknessReading turned = nearest;
    turned.orientation = (nearest.orientation + 1) % 4;
    EXPECT_FALSE(ReadRingByFit(image->Get(), outline.corners, converter, &configured, turned, decoded));
    FrameIds others = configured;
    others.reset(size_t(view.marker.id));
    EXPECT_FALSE(ReadRingByFit(image->Get(), outline.corners, converter, &others, nearest, decoded));
}

// The fit of every pixel measures the blur a small ring shows: rings blurred
// within its fixed blurs are not taken as blurred wider than a pixel, rings
// blurred by a σ of 1.5 to 1.6 pixels are, and the fit at that blur names
// the identifier shown.
TEST_F(RingDarknessTest, TheFitTellsARingBlurredWiderThanItsFixedBlurs)
{
    struct Case {
        float z;
        float tilt;
        float roll;
        float blur;
        bool wide;
    };
    const Case cases[] = {{4000, 0, 20, 0.5f, false}, {2600, 50, 70, 0.5f, false}, {2600, 50, -35, 0.7f, false},
                          {4000, 0, 20, 1.5f, true},  {2600, 45, -35, 1.6f, true},  {2200, 60, 150, 1.6f, true}};
    for (const Case& c : cases) {
        RenderedMarker marker;
        marker.id = 188;
        marker.size = 100;
        marker.pose = MarkerPose(-200, 150, c.z, c.tilt, c.roll);
        const Picture picture = Render(marker, c.blur);
        ASSERT_GT(ShorterSide(picture.corners), 16.0f);
        ASSERT_LT(ShorterSide(picture.corners), 30.0f);
        const auto image = Image(picture.pixels);
        DecodedId decoded{};
        int32_t id = -1;
        float margin = 0;
        bool wide = !c.wide;
        ReadRingByFit(image->Get(), picture.corners, converter, nullptr, RingDarknessReading{}, decoded, &id, &margin,
                      std::numeric_limits<float>::infinity(), &wide);
        EXPECT_EQ(wide, c.wide) << "tilt " << c.tilt << " blur " << c.blur;
        EXPECT_EQ(id, marker.id) << "tilt " << c.tilt << " blur " << c.blur;
    }
}

// Blurred markers of 16 to 20 pixels seen at 45 to 60 degrees (seed, view
// of the blur family): the lines across the ring mix each shortened cell's
// ink with its neighbours' and name another identifier, which the fit of
// every pixel was only allowed to confirm; it names the identifier shown far
// above any margin at which it names a neighbour, and is read so. Among the
// identifiers without the one shown it names none so decisively.
TEST_F(RingDarknessTest, ADecisiveFitReadsATiltedBlurredRingWhoseInkNamesAnother)
{
    const std::pair<uint32_t, size_t> views[] = {{1, 164}, {1, 176}, {2, 150}, {2, 103}};
    for (const auto& [seed, index] : views) {
        EvaluationView view;
        const auto image = Image(BlurFamilyPicture(seed, index, view));
        ASSERT_GE(view.tilt, 45.0f);
        const Picture outline = Render(view.marker, view.blur);
        FrameIds all;
        all.set();
        DecodedId decoded{};
        bool inked = false;
        RingDarknessReading nearest;
        EXPECT_FALSE(ReadRingByDarkness(image->Get(), outline.corners, converter, &all, decoded, &inked, &nearest));
        ASSERT_NE(nearest.id, view.marker.id) << "seed " << seed << " view " << index;
        EXPECT_FALSE(ReadRingByFit(image->Get(), outline.corners, converter, &all, nearest, decoded))
            << "seed " << seed << " view " << index;
        ASSERT_TRUE(ReadRingByFit(image->Get(), outline.corners, converter, &all, nearest, decoded, nullptr, nullptr,
                                  200))
            << "seed " << seed << " view " << index;
        EXPECT_EQ(decoded.id, view.marker.id) << "seed " << seed << " view " << index;
        FrameIds others = all;
        others.reset(size_t(view.marker.id));
        EXPECT_FALSE(ReadRingByFit(image->Get(), outline.corners, converter, &others, nearest, decoded, nullptr,
                                   nullptr, 200))
            << "seed " << seed << " view " << index << " fitted as " << decoded.id;
    }
}

// Blurred markers of 16 to 20 pixels seen at 45 to 60 degrees (seed, view
// of the blur family) whose outlines, refined along or fitted across the
// sides, lie a pixel or more off: with every identifier configured, as in
// the evaluation, the detector reads them at corners fitted to the frame's
// outer edge, under their own identifier and no other.
TEST_F(RingDarknessTest, TheDetectorReadsTiltedBlurredRingsAtCornersFittedToTheirEdges)
{
    const std::pair<uint32_t, size_t> views[] = {{8, 98}, {1, 164}};
    for (const auto& [seed, index] : views) {
        EvaluationView view;
        const std::vector<uint8_t> pixels = BlurFamilyPicture(seed, index, view);
        ASSERT_GE(view.tilt, 45.0f);
        ASSERT_GE(view.shorterSide, 15.0f);
        EXPECT_EQ(IdsFoundAmongAll(pixels), std::vector<int32_t>{view.marker.id})
            << "seed " << seed << " view " << index;
    }
}

// Markers of 16 and 20 pixels seen at 45 to 60 degrees that no outline
// reads (the blur family's side, seed, tilt and view of ten), each either
// blurred by a pixel and a half, where at corners fitted to the frame's
// edges the ink, the straight ink too, names a neighbour by one bit while
// the fit of every pixel names the identifier shown; or under a shadow's
// edge, where the stepped ink and a weak fit name a neighbour and the
// straight ink a third identifier; or blurred so, seen twice as long as
// wide, where the ink and the fit at the edge-fitted corners name alike an
// identifier that the fit at no other outline names. With every identifier
// configured none but the one shown is reported.
TEST_F(RingDarknessTest, AReadingAtCornersFittedToTheEdgesStandsOnlyWhereInkAndFitsNameIt)
{
    struct Case {
        float side;
        uint32_t seed;
        float tilt;
        size_t view;
        float minBlur;
        float minShadow;
    };
    const Case cases[] = {
        {20, 12, 60, 1, 1.4f, 0}, {20, 56, 45, 4, 1.4f, 0}, {20, 5, 45, 3, 0, 0.3f}, {16, 7310, 45, 6, 1.4f, 0}};
    for (const Case& c : cases) {
        const EvaluationView view =
            MakeFamilyBucketViews(camera, PictureFamily::Blur, c.side, c.tilt, 10, c.seed)[c.view];
        ASSERT_GE(view.blur, c.minBlur);
        ASSERT_GE(view.shadow, c.minShadow);
        for (const int32_t id : IdsFoundAmongAll(HandedOver(view))) {
            EXPECT_EQ(id, view.marker.id) << "side " << c.side << " seed " << c.seed << " tilt " << c.tilt
                                          << " view " << c.view;
        }
    }
}

// Markers of 16 pixels at 60 degrees blurred along one direction that no
// outline refined along or fitted across the sides reads (the motion
// family's seed and view of ten): at corners fitted to the frame's edges the
// ink and the fit name the identifier shown, and the fit at the outline
// fitted to the ink's centre across the sides names it too, where the fits
// at the outlines before, a pixel or more off, do not. With every identifier
// configured the one shown is reported and no other.
TEST_F(RingDarknessTest, AReadingAtCornersFittedToTheEdgesStandsOnTheFitAtTheOutlineFittedToTheInk)
{
    const std::pair<uint32_t, size_t> views[] = {{7304, 6}, {7306, 6}};
    for (const auto& [seed, index] : views) {
        const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Motion, 16, 60, 10, seed)[index];
        EXPECT_EQ(IdsFoundAmongAll(HandedOver(view)), std::vector<int32_t>{view.marker.id})
            << "seed " << seed << " view " << index;
    }
}

// A marker of 20 pixels at 45 degrees blurred along one direction (the
// motion family's seed 8530, view 5 of ten): the plain reading splits cells
// smeared into their neighbours along the motion wrongly in some copies and
// names a neighbour by one bit, while the fit of the pixels within both
// outlines names the identifier shown, one of them far above any margin at
// which a fit names a neighbour. With every identifier configured none but
// the one shown is reported.
TEST_F(RingDarknessTest, APlainReadingWhoseCopiesDisagreeStandsOnlyWhereNoFitNamesAnother)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Motion, 20, 45, 10, 8530)[5];
    ExpectOnlyTheShownReported(view);
}

// A noisy marker of 16 pixels seen square on: the plain reading at the
// outline refined along the sides names a neighbour by one bit with copies
// that disagree, the ink there names it too, if barely above the others, and
// the fits of the outlines refined and fitted across the sides name nothing
// firmly, while the fits at the corners fitted to the ink and to the edges
// both name the identifier shown.
// With every identifier configured none but the one shown is reported.
TEST_F(RingDarknessTest, APlainReadingWhoseCopiesDisagreeFallsToTheFitsAtTheBestCorners)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Noise, 16, 0, 10, 9932)[2];
    ExpectOnlyTheShownReported(view);
}

// A marker of 16 pixels at 60 degrees smeared along one direction: the
// plain reading names the identifier shown with copies that disagree, and
// the fits at the corners fitted to the ink and to the edges both name
// another firmly, as the smear the fit does not model draws them, while the
// ink across the ring at both reads the one shown. It is read as shown.
TEST_F(RingDarknessTest, APlainReadingWhoseCopiesDisagreeStandsWhereTheInkAtTheBestCornersReadsIt)
{
    ExpectReadAsShownAlone(PictureFamily::Motion, 60, 9937, 0);
}

// A marker of 20 pixels at 45 degrees blurred by a pixel and a half (the
// blur family's seed 39, view 2 of ten): the ink of every outline names the
// same neighbour by one bit, if with copies that disagree, while the fit of
// the pixels within the outline fitted across the sides names the
// identifier shown. With every identifier configured none but the one
// shown is reported.
TEST_F(RingDarknessTest, AnInkReadingWhoseCopiesDisagreeStandsOnlyWhereNoFitNamesAnother)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Blur, 20, 45, 10, 39)[2];
    ASSERT_GE(view.blur, 1.4f);
    ExpectOnlyTheShownReported(view);
}

// A camera's luma in video range keeps black at 16: ink taken as a share of
// the paper's whole grey reads fainter the darker the paper is, in shade
// some tenth fainter than in light, and a faint cell then passes for a
// bright one. Taken above the picture's black it reads alike.
TEST_F(RingDarknessTest, TheInkOfARingReadsAlikeInShadeAndInLight)
{
    RenderedMarker marker;
    marker.id = 300;
    marker.size = 100;
    marker.pose = MarkerPose(-200, 150, 4200, 30, 20);
    const Picture picture = Render(marker, 0.6f, 0);
    ASSERT_GT(ShorterSide(picture.corners), 15.0f);
    float means[2] = {0, 0};
    const int32_t light[2] = {220, 110};
    for (int32_t lit = 0; lit < 2; ++lit) {
        std::vector<uint8_t> pixels = picture.pixels;
        for (uint8_t& grey : pixels) {
            grey = uint8_t(((light[lit] * grey + 128) >> 8) + 16);
        }
        const auto image = Image(pixels);
        converter.MeasurePictureBlack(image->Get());
        float darkness[36];
        ASSERT_TRUE(MeasureRingDarkness(image->Get(), picture.corners, converter, darkness)) << "light " << lit;
        for (const float cell : darkness) {
            means[lit] += cell / 36;
        }
    }
    EXPECT_NEAR(means[1], means[0], 0.02f * means[0]);
}

// The picture's black: the video range's unless some grey lies below it.
TEST_F(RingDarknessTest, ThePictureBlackIsTheVideoRangesOrTheDarkestGrey)
{
    struct Case {
        uint8_t patch;
        int32_t black;
    };
    const Case cases[] = {{120, 16}, {40, 16}, {16, 16}, {5, 5}, {0, 0}};
    for (const Case& c : cases) {
        TestImage image(64, 48, 120);
        image.FillRect(20, 20, 30, 30, c.patch);
        converter.MeasurePictureBlack(image.Get());
        EXPECT_EQ(converter.PictureBlack(), c.black) << "patch " << int32_t(c.patch);
    }
}

// Markers of 16 pixels under a shadow's edge of about half the light (the
// family's seed, tilt and view of ten), handed over in video range: the ink
// as a share of the shadowed paper's whole grey read a neighbour by a bit, by
// the fit of the pixels or by the ink across the ring; and taken above the
// picture's black, the ink of the outline refined along the sides read a
// neighbour by a bit firmly where the fits of both outlines named other
// words. With every identifier configured none but the one shown is
// reported.
TEST_F(RingDarknessTest, RingsUnderAShadowsEdgeInVideoRangeAreNotReadAsANeighbour)
{
    struct Case {
        PictureFamily family;
        uint32_t seed;
        float tilt;
        size_t view;
    };
    const Case cases[] = {{PictureFamily::Contrast, 9644, 45, 3},
                          {PictureFamily::Noise, 9645, 45, 3},
                          {PictureFamily::Motion, 9645, 45, 3},
                          {PictureFamily::Motion, 7306, 60, 7}};
    for (const Case& c : cases) {
        const EvaluationView view = MakeFamilyBucketViews(camera, c.family, 16, c.tilt, 10, c.seed)[c.view];
        ASSERT_GE(view.shadow, 0.4f) << "seed " << c.seed;
        for (const int32_t id : IdsFoundAmongAll(HandedOver(view))) {
            EXPECT_EQ(id, view.marker.id) << PictureFamilyName(c.family) << " seed " << c.seed;
        }
    }
}

// A marker of 20 pixels at 60 degrees blurred by a pixel and a half (the blur
// family's seed 9704, view 4 of ten), handed over in video range: the fit of
// the pixels with the darkness as a share of the paper's whole grey named a
// neighbour by a bit far above any other word. With every identifier
// configured none but the one shown is reported.
TEST_F(RingDarknessTest, ASteepBlurredRingInVideoRangeIsNotReadAsANeighbour)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Blur, 20, 60, 10, 9704)[4];
    ASSERT_GE(view.blur, 1.4f);
    ExpectOnlyTheShownReported(view);
}

// Markers of 16 pixels blurred by a pixel or more and seen at 60 degrees
// (the blur family's seed and view of ten): at corners fitted to the ink the
// lines across the ring name no identifier or another, while the fit of
// every pixel alone reads the one shown; among the identifiers but that one
// it reads none, as no neighbour explains the ring nearly as well.
TEST_F(RingDarknessTest, TheFitAloneReadsASteepBlurredRingAtCornersFittedToItsInk)
{
    const std::pair<uint32_t, size_t> views[] = {{9708, 9}, {9709, 8}, {9701, 2}};
    for (const auto& [seed, index] : views) {
        const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Blur, 16, 60, 10, seed)[index];
        ASSERT_GE(view.blur, 0.9f);
        const auto image = Image(HandedOver(view));
        PointF corners[4];
        InkFittedTrueOutline(view, image->Get(), corners);
        const FrameIds all = EveryId();
        DecodedId ink{};
        EXPECT_FALSE(ReadRingByDarkness(image->Get(), corners, converter, &all, ink) && ink.id == view.marker.id)
            << "seed " << seed << " view " << index;
        DecodedId decoded{};
        ASSERT_TRUE(ReadSteepRingByFit(image->Get(), corners, converter, &all, decoded))
            << "seed " << seed << " view " << index;
        EXPECT_EQ(decoded.id, view.marker.id) << "seed " << seed << " view " << index;
        FrameIds others = all;
        others.reset(size_t(view.marker.id));
        EXPECT_FALSE(ReadSteepRingByFit(image->Get(), corners, converter, &others, decoded))
            << "seed " << seed << " view " << index << " fitted as " << decoded.id;
    }
}

// Markers of 20 pixels seen at 45 or 60 degrees and blurred by a pixel and a
// half (the blur family's tilt, seed and view of ten): the frame's edges
// spread along the ring's short sides, and the outlines refined along and
// fitted across the sides, and fitted to the frame's edges, lie a pixel off,
// where neither the ink nor the fit reads the ring. At corners fitted to its
// ink the fit, which measures the ring blurred wider than its widest fixed
// blur, reads the one shown: with every identifier configured it alone is
// reported. The same ring drawn sharp is not read by the fit alone there.
TEST_F(RingDarknessTest, ASteepWidelyBlurredRingIsReadByTheFitAtCornersFittedToItsInk)
{
    struct BlurredView {
        float tilt;
        uint32_t seed;
        size_t index;
    };
    const BlurredView views[] = {{60, 9920, 6}, {60, 9920, 8}, {45, 9922, 8}};
    for (const BlurredView& blurred : views) {
        EvaluationView view =
            MakeFamilyBucketViews(camera, PictureFamily::Blur, 20, blurred.tilt, 10, blurred.seed)[blurred.index];
        const std::string which = "seed " + std::to_string(blurred.seed) + " view " + std::to_string(blurred.index);
        ASSERT_GE(view.blur, 1.4f) << which;
        EXPECT_EQ(IdsFoundAmongAll(HandedOver(view)), std::vector<int32_t>{view.marker.id}) << which;

        view.blur = 0.5f;
        const auto image = Image(HandedOver(view));
        PointF corners[4];
        InkFittedTrueOutline(view, image->Get(), corners);
        const FrameIds all = EveryId();
        DecodedId decoded{};
        EXPECT_FALSE(ReadSteepRingByFit(image->Get(), corners, converter, &all, decoded, true)) << which;
    }
}

// Markers of 20 pixels seen at 60 degrees and blurred by a pixel or a little
// more, within the fit's fixed blurs (family, side, tilt, seed and view of
// ten): along the short sides the lines across the ring mix each cell's ink
// with its neighbours', and the ink reads the ring at no outline, while the
// fit of every pixel at the corners fitted to the ink or to the frame's
// edges names the one shown far above any other word. With every identifier
// configured it alone is reported; among the identifiers but that one the
// decisive fit at the true outline fitted to the ink reads none. A ring
// whose fits at the outlines before name another word firmly, blurred wider,
// is not reported as that word.
TEST_F(RingDarknessTest, ASteepRingBlurredAboutAPixelIsReadByADecisiveFitAtTheBestCorners)
{
    const BucketView views[] = {{PictureFamily::Plain, 20, 60, 9901, 6},
                                {PictureFamily::Blur, 20, 60, 9903, 8},
                                {PictureFamily::Blur, 20, 60, 9915, 2},
                                {PictureFamily::Motion, 20, 60, 9911, 6}};
    for (const BucketView& bucket : views) {
        const EvaluationView view = FamilyBucketView(bucket);
        const std::vector<uint8_t> pixels = HandedOver(view);
        EXPECT_EQ(IdsFoundAmongAll(pixels), std::vector<int32_t>{view.marker.id}) << Which(bucket);
        const auto image = Image(pixels);
        PointF corners[4];
        InkFittedTrueOutline(view, image->Get(), corners);
        FrameIds others = EveryId();
        others.reset(size_t(view.marker.id));
        DecodedId decoded{};
        EXPECT_FALSE(ReadSteepRingByDecisiveFit(image->Get(), corners, converter, &others, decoded))
            << Which(bucket) << " fitted as " << decoded.id;
    }
    const BucketView rivalled{PictureFamily::Blur, 20, 60, 9930, 8};
    ExpectOnlyTheShownReported(FamilyBucketView(rivalled), Which(rivalled));
}

// Markers of 12 pixels against a dark surround (family, tilt, seed, view of
// ten): the lines across the ring read no identifier even at the true
// outline, so the ink says nothing, and the outline refined along the sides
// lies off far enough that its fit names nothing firmly, while a plain
// reading there names another identifier; the fit at the outline fitted
// across the sides names the one shown firmly. With every identifier
// configured none but the one shown is reported.
TEST_F(RingDarknessTest, ATinyPlainReadingWhoseInkSaysNothingStandsOnlyWhereNoOutlinesFitNamesAnother)
{
    const TinyView cases[] = {{PictureFamily::Surround, 60, 9706, 4}};
    for (const TinyView& c : cases) {
        const EvaluationView view = TinyFamilyView(c);
        const std::vector<uint8_t> pixels = HandedOver(view);
        const auto image = Image(pixels);
        const Picture outline = Render(view.marker, view.blur);
        DecodedId decoded{};
        ASSERT_FALSE(ReadRingByDarkness(image->Get(), outline.corners, converter, nullptr, decoded))
            << "seed " << c.seed << " read " << decoded.id;
        for (const int32_t id : IdsFoundAmongAll(pixels)) {
            EXPECT_EQ(id, view.marker.id) << "seed " << c.seed << " view " << c.index;
        }
    }
}

// A marker of 12 pixels at 45 degrees blurred along one direction (family,
// tilt, seed, view of ten), read at the outline fitted to the ink by the
// cells' shares of the way from the frame to the interior, every copy
// agreeing, where the ink names the word too faintly to take it: the fits
// at both other outlines name one other word about as firmly as the fit
// there names its own. With every identifier configured none but the one
// shown is reported.
TEST_F(RingDarknessTest, ATinyReadingStandsOnlyWhereTheFitNamesItClearly)
{
    const TinyView cases[] = {{PictureFamily::Motion, 45, 9709, 2}};
    for (const TinyView& c : cases) {
        ExpectNoOtherReported(c);
    }
}

// Markers of 12 pixels blurred along one direction whose cells barely carry
// the code (family, tilt, seed, view of ten): the ink at every outline names
// one word five bits from the one shown, faintly, and the fit at the outline
// fitted to the ink names it by about the margin a fit reads by, while the
// ink there names it less firmly than at the outlines it was fitted from and
// the fits at those name other words. With every identifier configured none
// but the one shown is reported.
TEST_F(RingDarknessTest, ATinyReadingAtCornersFittedToTheInkStandsOnlyWhereTheInkThereHoldsUp)
{
    const TinyView cases[] = {{PictureFamily::Motion, 0, 9649, 1}};
    for (const TinyView& c : cases) {
        ExpectNoOtherReported(c);
    }
}

// Markers of 12 pixels (family, tilt, seed, view of ten) where the ink
// across the ring names a word too faintly to take it, its cells split at
// their middle agreeing with their copies about as often as random ink's
// would. Seen square on, where it names the word by under half the margin an
// ink reading takes one by, the fit there names a word six bits from the one
// shown by a few times the margin a fit reads by, and no identifier but the
// one shown may be reported; where the ink names its word more firmly, or
// on a ring seen steeply, whose copies on the short sides blur together, the
// fit confirms it and the one shown is reported.
TEST_F(RingDarknessTest, TheFitOfATinyRingConfirmsOnlyInkThatCarriesACode)
{
    struct Case {
        TinyView view;
        bool read;
    };
    const Case cases[] = {
        {{PictureFamily::Plain, 0, 9902, 4}, false},    {{PictureFamily::Contrast, 0, 9902, 4}, false},
        {{PictureFamily::Lighting, 0, 9902, 4}, false}, {{PictureFamily::Motion, 0, 9902, 4}, false},
        {{PictureFamily::Blur, 0, 9700, 1}, true},      {{PictureFamily::Contrast, 0, 9908, 2}, true},
        {{PictureFamily::Plain, 45, 7, 9}, true},       {{PictureFamily::Motion, 45, 9909, 0}, true},
    };
    for (const Case& c : cases) {
        ExpectReadAsShownOrNotAtAll(c.view, c.read);
    }
}

// Markers of 16 and 20 pixels seen steeply (family, side, tilt, seed, view
// of ten). Under a shadow's edge, where the straight ink at every outline
// names the one shown firmly while the fit and the ink with a step at the
// edge name another word, no identifier but the one shown may be reported.
// Blurred, where the fit names the reading decisively against ink naming
// another faintly, or where the ink at the corners fitted to the ink names
// the other less firmly than at the outlines before and the fit there reads
// the one shown, the one shown is reported.
TEST_F(RingDarknessTest, AReadingFallsWhereTheStraightInkOfEveryOutlineNamesOneRivalFirmly)
{
    struct Case {
        EvaluationView view;
        bool read;
    };
    const Case cases[] = {
        {MakeFamilyBucketViews(camera, PictureFamily::Motion, 20, 45, 10, 9)[7], false},
        {MakeFamilyBucketViews(camera, PictureFamily::Blur, 20, 60, 10, 9901)[5], true},
        {MakeFamilyBucketViews(camera, PictureFamily::Blur, 16, 45, 10, 9916)[2], true},
    };
    for (const Case& c : cases) {
        ExpectReadAsShownOrNotAtAll(c.view, c.read,
                                    std::string(PictureFamilyName(c.view.family)) + " id " +
                                        std::to_string(c.view.marker.id));
    }
}

// Markers of 16 and 20 pixels (family, side, tilt, seed, view of ten) read
// by the fit at an outline refined along or fitted across the sides: where
// the fit at the corners fitted to the ink names another identifier and the
// straight ink at one of the outlines before names it too, no identifier but
// the one shown may be reported; where that fit names another while the ink
// names a third, or names the rival less firmly than a fit reads one or than
// the reading's own fit names the one shown, the one shown is reported.
TEST_F(RingDarknessTest, AFitReadingFallsWhereTheInkAndTheFitAtCornersFittedToTheInkNameOneRival)
{
    struct Case {
        BucketView view;
        bool read;
    };
    const Case cases[] = {
        {{PictureFamily::Lighting, 16, 45, 9938, 3}, false},
        {{PictureFamily::Jpeg, 20, 60, 9904, 3}, true},
        {{PictureFamily::Noise, 20, 60, 9913, 7}, true},
        {{PictureFamily::Jpeg, 16, 60, 3, 9}, true},
    };
    for (const Case& c : cases) {
        ExpectReadAsShownOrNotAtAll(FamilyBucketView(c.view), c.read, Which(c.view));
    }
}

// Markers of 16 pixels at 45 degrees (family, side, tilt, seed, view of ten)
// read by the ink or the fit at an outline refined along or fitted across
// the sides as a neighbour by one bit, while at the corners fitted to the
// frame's edges the fit names the one shown firmly and the ink there and at
// the corners fitted to the ink name it too: stored as JPEG, where the
// neighbour refused lets the one shown be read at another fiducial; against
// a bright surround close beyond the margin, where another fiducial's
// outlines read the neighbour again and its edge-fitted corners do not name
// the one shown. No identifier but the one shown may be reported, and where
// read is set the one shown is.
TEST_F(RingDarknessTest, AReadingFallsWhereTheFitAndTheInkAtTheBestCornersNameOneRival)
{
    struct Case {
        BucketView view;
        bool read;
    };
    const Case cases[] = {
        {{PictureFamily::Jpeg, 16, 45, 9905, 0}, true},
        {{PictureFamily::Surround, 16, 45, 9949, 6}, false},
    };
    for (const Case& c : cases) {
        ExpectReadAsShownOrNotAtAll(FamilyBucketView(c.view), c.read, Which(c.view));
    }
}

// A marker of 16 pixels at 45 degrees against a surround close beyond the
// sheet's margin (family, tilt, seed, view of ten), outlined under the fit
// check's side and read last at corners fitted to every pixel about it,
// which grow it to 16 pixels: there the fit and the ink name a word that the
// ink at no outline before names, while the ink at every one of those names
// the one shown. No identifier but the one shown may be reported.
TEST_F(RingDarknessTest, AReadingAtCornersFittedToThePixelsFallsWhereTheInkOfEveryOutlineBeforeNamesOneRival)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Surround, 16, 45, 10, 9801)[5];
    ExpectReadAsShownOrNotAtAll(view, false, "surround seed 9801 view 5");
}

// Markers of 16 pixels seen at 45 to 60 degrees (family, side, tilt, seed,
// view of ten), printed faintly, blurred or plain, that no outline reads:
// along the short sides the frame lies within the blur of its edges and every
// outline before lies a fraction of a pixel off, while at the corners fitted
// to every pixel about the ring the fit names the one shown by the decisive
// margin. Each is reported, and no other. Where the fit there names another
// word as firmly as it reads a steep ring, but short of the decisive margin,
// as for rings blurred by a pixel or more, no other word is reported.
TEST_F(RingDarknessTest, AnUnreadSteepRingIsReadByADecisiveFitAtCornersFittedToItsPixels)
{
    ExpectEachReadAsShownOrNotAtAll({{{PictureFamily::Contrast, 16, 60, 9901, 5}, true},
                                     {{PictureFamily::Contrast, 16, 45, 9928, 3}, true},
                                     {{PictureFamily::Blur, 16, 60, 9809, 5}, true},
                                     {{PictureFamily::Plain, 16, 60, 9803, 1}, true},
                                     {{PictureFamily::Surround, 16, 45, 9974, 5}, false},
                                     {{PictureFamily::Blur, 16, 60, 9804, 1}, false},
                                     {{PictureFamily::Blur, 16, 60, 9954, 9}, false},
                                     {{PictureFamily::Motion, 16, 60, 9953, 1}, false}});
}

// Markers of 16 pixels blurred over a cell or more (family, side, tilt, seed,
// view of ten), square or seen steeply, that no outline reads: the fits
// before weigh each blur on the pixels it reaches itself and name the one
// shown no more firmly than its neighbours, while weighed on the pixels the
// widest blur reaches, at the blur explaining them best, the fit at the
// corners fitted to the ink names it as firmly as it reads a steep ring
// there, or a ring seen steeply by the decisive margin. Each is reported,
// and no other, also where such a reading of one outline is doubted while
// another outline of the marker reads it: the doubted one leaves its ring
// unread. Where the fit there names a neighbour, short of that margin, or
// names one that firmly while at the corners fitted to the edges it names
// the one shown as firmly, or names a neighbour of a steep ring blurred by
// over a pixel short of the decisive margin, no other word is reported.
TEST_F(RingDarknessTest, AnUnreadBlurredRingIsReadByTheFitAtTheBlurItShows)
{
    ExpectEachReadAsShownOrNotAtAll({{{PictureFamily::Blur, 16, 0, 9801, 2}, true},
                                     {{PictureFamily::Blur, 16, 45, 9942, 2}, true},
                                     {{PictureFamily::Blur, 16, 45, 9911, 0}, false},
                                     {{PictureFamily::Blur, 16, 60, 9803, 4}, true},
                                     {{PictureFamily::Blur, 16, 60, 9919, 6}, false},
                                     {{PictureFamily::Surround, 16, 60, 9903, 3}, false},
                                     {{PictureFamily::Blur, 16, 60, 9996, 6}, false},
                                     {{PictureFamily::Blur, 16, 45, 9802, 8}, false},
                                     {{PictureFamily::Jpeg, 16, 45, 9802, 8}, false}});
}

// Square markers of 16 pixels, blurred or beside a surround (family, side,
// tilt, seed, view of ten), that no outline reads and the fit at the blur
// the ring shows names by less than the margin it reads alone by: at the
// corners fitted to the ink and at those fitted to every pixel it names the
// one shown by the agreeing margin, and each is reported, and no other.
// Seen steeply beside a dark surround, where both outlines agree as firmly
// on another word, no other word is reported.
TEST_F(RingDarknessTest, AnUnreadSquareRingIsReadWhereTheFitNamesItAtTwoOutlinesFittedApart)
{
    ExpectEachReadAsShownOrNotAtAll({{{PictureFamily::Blur, 16, 0, 9911, 6}, true},
                                     {{PictureFamily::Blur, 16, 0, 9930, 0}, true},
                                     {{PictureFamily::Blur, 16, 45, 9922, 6}, true},
                                     {{PictureFamily::Surround, 16, 45, 9921, 2}, false}});
}

// Markers of 12 pixels (family, tilt, seed, view of ten) read by the fit at
// 60 degrees: where it confirms the ink read with a step at a shadow's edge
// and names a neighbour of the identifier shown by a bit, while the straight
// ink names the one shown nearly as firmly as an ink reading takes one, no
// identifier but the one shown may be reported. Where the straight ink of
// the unrefined outline names another while the ink of the refined one
// names the reading, that rival came from the outline's whole pixels, and
// the one shown is reported; so it is where the fits and the ink at the
// outlines refined and fitted across the sides name it while those at the
// corners fitted to the ink, blurred by a pixel and lying off, name a
// neighbour.
TEST_F(RingDarknessTest, ATinyReadingFallsWhereTheStraightInkOfItsOutlineNamesAnotherFirmly)
{
    struct Case {
        TinyView view;
        bool read;
    };
    const Case cases[] = {
        {{PictureFamily::Lighting, 60, 9916, 6}, false},
        {{PictureFamily::Blur, 60, 7309, 0}, true},
        {{PictureFamily::Jpeg, 60, 9705, 0}, true},
        {{PictureFamily::Plain, 45, 9641, 1}, true},
    };
    for (const Case& c : cases) {
        ExpectReadAsShownOrNotAtAll(c.view, c.read);
    }
}

// Markers of 16 pixels smeared by two and a half to three pixels along one
// direction (the motion family's tilt, seed and view of ten): at their true
// corners the fit measures the smear's direction to within a step of the
// directions it tries, and under that smear names the identifier shown.
TEST_F(RingDarknessTest, TheFitMeasuresAStraightSmearAndReadsTheRingUnderIt)
{
    struct Case {
        float tilt;
        uint32_t seed;
        size_t index;
    };
    const Case cases[] = {{0, 9700, 4}, {0, 9700, 8}, {45, 9700, 5}, {60, 9700, 5}, {45, 9705, 2}};
    for (const Case& c : cases) {
        const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Motion, 16, c.tilt, 10, c.seed)[c.index];
        ASSERT_GE(view.motionLength, 2.5f) << "seed " << c.seed << " view " << c.index;
        const auto image = Image(HandedOver(view));
        const Picture truth = Render(view.marker, view.blur);
        RingSmear smear;
        ASSERT_TRUE(MeasureRingSmear(image->Get(), truth.corners, converter, view.marker.id, smear))
            << "seed " << c.seed << " view " << c.index;
        // Directions a half turn apart are one smear.
        const float pi = std::numbers::pi_v<float>;
        const float apart = std::fabs(std::remainder(smear.angle - view.motionAngle, pi));
        EXPECT_LE(apart, pi / 8) << "seed " << c.seed << " view " << c.index << " measured " << smear.angle
                                 << " shown " << view.motionAngle;
        FrameIds all;
        all.set();
        int32_t fitted = -1;
        float margin = 0;
        ASSERT_TRUE(FitRingSmeared(image->Get(), truth.corners, converter, &all, smear, fitted, margin));
        EXPECT_EQ(fitted, view.marker.id) << "seed " << c.seed << " view " << c.index << " margin " << margin;
    }
}

// A marker of 16 pixels at 45 degrees smeared by 2.8 pixels along one
// direction over a blur of 0.84 (the motion family's seed 9705, view 2 of
// ten): the ink and the fit of a blur alike in every direction name a
// neighbour by a bit at every outline, the ink as firmly as it reads a word,
// while the fit under the smear measured from the ring names the identifier
// shown at one outline. With every identifier configured none but the one
// shown is reported.
TEST_F(RingDarknessTest, ARingSmearedAlongOneDirectionIsNotReadAsANeighbour)
{
    const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Motion, 16, 45, 10, 9705)[2];
    ASSERT_GE(view.motionLength, 2.5f);
    ExpectOnlyTheShownReported(view);
}

// Markers of 16 pixels smeared by about two pixels or more along one
// direction (the motion family's tilt, seed and view of ten), read by their
// ink, whose outline refined along the sides lies off: the fit there names
// another identifier firmly alike with the smear modelled and without, which
// tells of the outline, not of the smear. They are read.
TEST_F(RingDarknessTest, ASmearedRingWhoseOutlineLiesOffIsStillRead)
{
    struct Case {
        float tilt;
        uint32_t seed;
        size_t index;
    };
    const Case cases[] = {{45, 9702, 2}, {0, 9709, 0}};
    for (const Case& c : cases) {
        const EvaluationView view = MakeFamilyBucketViews(camera, PictureFamily::Motion, 16, c.tilt, 10, c.seed)[c.index];
        ASSERT_GE(view.motionLength, 1.9f) << "seed " << c.seed << " view " << c.index;
        EXPECT_EQ(IdsFoundAmongAll(HandedOver(view)), std::vector<int32_t>{view.marker.id})
            << "seed " << c.seed << " view " << c.index;
    }
}

// Markers of 16 pixels at 60 degrees under noise or low contrast (family,
// tilt, seed, view of ten): the ink at the refined outline names the one
// shown by a margin over 20, short of beyond doubt, its cells split at the
// middle agreeing with their copies as well as a small ring's plain reading
// must, while the fit there names a neighbour by a bit by a few noise units.
// With every identifier configured the one shown is reported, and no other.
TEST_F(RingDarknessTest, AnInkReadingStandsAgainstAFitNamingAnotherLessFirmlyThanAFitReadsOne)
{
    ExpectReadAsShownAlone(PictureFamily::Noise, 60, 9709, 0);
    ExpectReadAsShownAlone(PictureFamily::Contrast, 60, 9642, 1);
}

// Markers of 16 pixels at 45 degrees (family, seed, view of ten): one
// binarisation's outline is read by the ink beyond doubt, while another's,
// lying off by most of a pixel, is doubted, on a bright surround by the fit
// there naming a word eight bits away from the ink's, in dim light by a
// plain reading of another word. The ink at the doubted outline names the
// same word as the reading beyond doubt. With every identifier configured
// the one shown is reported, and no other.
TEST_F(RingDarknessTest, AnInkReadingBeyondDoubtStandsAgainstADoubtWhoseOwnInkNamesIt)
{
    ExpectReadAsShownAlone(PictureFamily::Surround, 45, 9800, 0);
    ExpectReadAsShownAlone(PictureFamily::Lighting, 45, 9901, 6);
}

// Markers of 16 pixels on a dark surround up to the sheet's edge (tilt,
// seed, view of ten): the faint frame beside the narrow margin leaves the
// only outline a pixel short on a side, and the ink there names the one
// shown while at a ring scaled about that outline's centre it names another
// above the noise. At the corners fitted to the frame's edges the ink and
// the fits name the one shown. With every identifier configured it is
// reported, and no other.
TEST_F(RingDarknessTest, AnInkReadingDoubtedAtAnOutlineAPixelShortIsReadAtCornersFittedToTheEdges)
{
    ExpectEachReadAsShownAlone({{0, 9912, 5}, {0, 9908, 2}, {45, 9902, 6}, {60, 9914, 3}});
}

// A marker of 16 pixels face on beside a surround up to the sheet's edge
// (seed 9955, view 3 of ten), its frame little over a pixel deep: no outline
// reads the ring, and at the corners fitted to every pixel about it the ink
// and the fit both name a neighbour by one bit. With every identifier
// configured no other is reported.
TEST_F(RingDarknessTest, NoInkReadingAtCornersFittedToThePixelsOfARingBesideASurroundIsTaken)
{
    const BucketView view{PictureFamily::Surround, 16, 0, 9955, 3};
    ExpectReadAsShownOrNotAtAll(FamilyBucketView(view), false, Which(view));
}

// Markers of 16 pixels beside a surround whose ink, even at the corners
// fitted to every pixel about the ring, names another word or none, drawn by
// the surround across cells little over a pixel deep, while the fit there
// names the one shown firmly (tilt, seed, view of ten). With every
// identifier configured it is reported, and no other.
TEST_F(RingDarknessTest, ARingBesideASurroundWhoseInkNamesNoneIsReadByTheFitAtCornersFittedToItsPixels)
{
    ExpectEachReadAsShownAlone(
        {{0, 9909, 7}, {0, 9912, 2}, {45, 9807, 3}, {45, 9928, 7}, {60, 9912, 2}, {60, 9922, 3}});
}

// A marker of 16 pixels blurred by over a pixel (tilt 0, seed 9801, view 8
// of ten): two outlines' ink readings are doubted on their own word, and at
// the first one's edge-fitted corners the ink reads it short of beyond
// doubt; an outline read beyond doubt after them still reads it, as it does
// against the doubts alone. With every identifier configured it is
// reported, and no other.
TEST_F(RingDarknessTest, AReadingAtEdgeFittedCornersShortOfBeyondDoubtLeavesTheDoubtAsItWas)
{
    ExpectReadAsShownAlone(PictureFamily::Blur, 0, 9801, 8);
}

// Markers the fit of every pixel names firmly as another identifier, while
// the ink across the ring says otherwise (family, side, tilt, seed, view of
// ten): one of 30 pixels blurred by a pixel and a half under a shadow's edge
// across its ring, whose ink at the outline fitted across the sides names
// the one shown by over half the margin an ink reading takes, while the fit
// at every outline names a neighbour by a bit; and one of 20 pixels at 60
// degrees blurred so, read at the outline fitted across the sides on the
// fit's word alone, a neighbour of the ink's word, where the fit at the
// corners fitted to the ink names the one shown. With every identifier
// configured none but the one shown is reported.
TEST_F(RingDarknessTest, AFitNamingAnotherWordThanTheInkIsNotReported)
{
    struct Case {
        BucketView view;
        float minBlur;
        float minShadow;
    };
    const Case cases[] = {{{PictureFamily::Blur, 30, 0, 9903, 3}, 1.3f, 0.4f},
                          {{PictureFamily::Blur, 20, 60, 9802, 9}, 1.4f, 0}};
    for (const Case& c : cases) {
        const EvaluationView view = FamilyBucketView(c.view);
        const std::string which = Which(c.view);
        ASSERT_GE(view.blur, c.minBlur) << which;
        ASSERT_GE(view.shadow, c.minShadow) << which;
        ExpectOnlyTheShownReported(view, which);
    }
}

// A shadow's edge across a small marker: the shadowed paper beside the edge
// lies below every window's mean and joins the frame, while the closing
// keeps the edge, a step, out of the thin-line binarisation.
TEST_F(RingDarknessTest, ThinLinesOutlineASmallMarkerUnderAShadowsEdgeAndNotTheEdge)
{
    RenderedMarker marker;
    marker.id = 9;
    marker.size = 100;
    marker.pose = MarkerPose(0, 0, 4600, 15, 25);
    Picture picture = Render(marker, 0.6f, 0);
    const float cx = (picture.corners[0].x + picture.corners[2].x) / 2;
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0, 2);
    for (int32_t y = 0; y < camera.height; ++y) {
        for (int32_t x = 0; x < camera.width; ++x) {
            // A soft edge two pixels wide through the marker's middle.
            const float inside = std::clamp((float(x) - cx) / 2 + 0.5f, 0.0f, 1.0f);
            uint8_t& pixel = picture.pixels[size_t(y) * size_t(camera.width) + size_t(x)];
            pixel = uint8_t(std::clamp(float(pixel) * (1 - 0.5f * inside) + noise(random) + 0.5f, 0.0f, 255.0f));
        }
    }
    const auto image = Image(picture.pixels);
    std::unique_ptr<ThresholderNonUniform> thresholder(ThresholderNonUniform::Create());
    thresholder->SetOwner(&owner);
    KitImage* thin = thresholder->ThresholdLocally(&image->Get(), Thresholder::LocalPass::kThinLines);
    ASSERT_NE(thin, nullptr);
    int32_t darkOnEdge = 0;
    for (int32_t y = 0; y < 150; ++y) {
        for (int32_t x = int32_t(cx) - 4; x <= int32_t(cx) + 4; ++x) {
            darkOnEdge += thin->Data()[size_t(y) * size_t(camera.width) + size_t(x)] == 0;
        }
    }
    EXPECT_EQ(darkOnEdge, 0);
    std::unique_ptr<FiducialDetectorRect> fiducials(FiducialDetectorRect::Create());
    fiducials->SetOwner(&owner);
    fiducials->Init();
    ASSERT_TRUE(fiducials->Detect(thin, false, nullptr));
    bool outlined = false;
    for (uint32_t i = 0; i < fiducials->GetFiducials().Count(); ++i) {
        KitPointInt c[4];
        fiducials->GetFiducials()[i]->CornerPoints(c);
        float farthest = 0;
        for (int k = 0; k < 4; ++k) {
            float nearest = 1e9f;
            for (int j = 0; j < 4; ++j) {
                nearest = std::min(nearest, std::hypot(float(c[k].x) - picture.corners[j].x,
                                                       float(c[k].y) - picture.corners[j].y));
            }
            farthest = std::max(farthest, nearest);
        }
        outlined = outlined || farthest < 2;
    }
    EXPECT_TRUE(outlined);

    TestPipeline pipeline(camera);
    Marker* shown = pipeline.directory.Add(MarkerFrameSimpleId::Create(9, std::array<float, 2>{100, 100}.data()));
    pipeline.Track(picture.pixels, 0);
    ASSERT_EQ(pipeline.directory.found.size(), 1u);
    EXPECT_EQ(pipeline.directory.found[0], shown);
}


// Three cells disagreeing with their copies still leave the confidence at
// 15/18, above the usual bound; on a ring under 30 pixels a neighbouring
// identifier came through that way, so there it is refused.
TEST_F(RingDarknessTest, SmallRingsNeedCopiesThatAgreeBetter)
{
    const int32_t id = 19;
    const uint64_t carried = (uint64_t(id) | uint64_t(id) << 9 | uint64_t(id) << 18 | uint64_t(id) << 27) ^ kCodeMask;
    PatternImage pattern;
    pattern.Init(6, 6);
    for (int32_t i = 0; i < 36; ++i) {
        pattern.Pixels()[i] = ((carried >> (35 - i)) & 1) != 0 ? 200 : 40;
    }
    // One copy of three different bits flipped.
    for (const int32_t cell : {35 - 0, 35 - 10, 35 - 20}) {
        pattern.Pixels()[cell] = pattern.Pixels()[cell] == 200 ? 40 : 200;
    }
    TestImage paper(camera.width, camera.height, 200);
    for (const float side : {25.0f, 40.0f}) {
        const PointF corners[4] = {{300, 200}, {300 + side, 200}, {300 + side, 200 + side}, {300, 200 + side}};
        DecodedId decoded{};
        const bool read = ReadFrameRing(paper.Get(), corners, pattern, RingGrid{20, 20, 2}, converter, 120, 0.8f, nullptr,
                                        decoded);
        EXPECT_EQ(read, side >= 30) << "side " << side;
        if (read) {
            EXPECT_EQ(decoded.id, id);
            EXPECT_NEAR(decoded.confidence, 15.0f / 18, 1e-5f);
        }
    }
}

}  // namespace

// Markers of 12 pixels against a mid-grey or dark surround close beyond the
// sheet's margin (family, tilt, seed, view of ten), whose outline starts a
// third of a pixel off, grown and moved as the surround's darkness beside
// the margin draws the outlines fitted along the sides and to the ink:
// fitted to the ring's pixels, each cell's ink free, its corners come back
// to within a fifth of a pixel of the truth, and at least halfway there.
TEST_F(RingDarknessTest, AnOutlineFittedToATinyRingsPixelsComesBackToTheTruth)
{
    const TinyView cases[] = {{PictureFamily::Surround, 45, 9900, 1},
                              {PictureFamily::Surround, 0, 9908, 8},
                              {PictureFamily::Surround, 0, 9914, 2},
                              {PictureFamily::Surround, 45, 9906, 8}};
    for (const TinyView& c : cases) {
        const EvaluationView view = TinyFamilyView(c);
        const auto image = Image(HandedOver(view));
        const Picture truth = Render(view.marker, view.blur);
        PointF start[4];
        ScaleAboutCentre(truth.corners, 1.03f, start);
        for (PointF& corner : start) {
            corner = PointF{corner.x + 0.25f, corner.y - 0.15f};
        }
        const auto distance = [&](const PointF at[4]) {
            float sum = 0;
            for (int32_t k = 0; k < 4; ++k) {
                sum += std::hypot(at[k].x - truth.corners[k].x, at[k].y - truth.corners[k].y) / 4;
            }
            return sum;
        };
        PointF fitted[4];
        std::copy(start, start + 4, fitted);
        ASSERT_TRUE(FitOutlineToRingPixels(image->Get(), fitted, converter)) << "seed " << c.seed;
        const std::string which = "seed " + std::to_string(c.seed) + " view " + std::to_string(c.index);
        EXPECT_LT(distance(fitted), 0.2f) << which;
        EXPECT_LT(distance(fitted), distance(start) / 2) << which;
    }
}

// The same kind of markers, which no outline before the one fitted to the
// ring's pixels reads: there they are read, with every identifier configured
// as the one shown and no other.
TEST_F(RingDarknessTest, TheDetectorReadsATinyRingOnASurroundAtCornersFittedToItsPixels)
{
    const TinyView cases[] = {{PictureFamily::Surround, 45, 9900, 1},
                              {PictureFamily::Surround, 0, 9914, 2},
                              {PictureFamily::Surround, 45, 9906, 8},
                              {PictureFamily::Surround, 0, 9916, 5}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// The same on a surround brighter than the paper: no outline before the one
// fitted to the ring's pixels reads these, and there they are read, with
// every identifier configured as the one shown and no other.
TEST_F(RingDarknessTest, TheDetectorReadsATinyRingOnABrightSurroundAtCornersFittedToItsPixels)
{
    const TinyView cases[] = {{PictureFamily::Surround, 45, 9904, 3}, {PictureFamily::Surround, 60, 9911, 0},
                              {PictureFamily::Surround, 60, 9913, 9}, {PictureFamily::Surround, 45, 9929, 0},
                              {PictureFamily::Surround, 60, 9936, 0}};
    for (const TinyView& c : cases) {
        const EvaluationView view = TinyFamilyView(c);
        ASSERT_GT(view.surround, 230.0f) << "seed " << c.seed << " view " << c.index;
        ExpectTinyReadAsShownAlone(c);
    }
}

// A sharp marker of 12 pixels on a dark surround (family, tilt, seed, view
// of ten) whose picture barely carries the code: the fit at the true corners
// names the word shown by under half the margin a fit reads by, while at the
// corners fitted to the pixels, a seventh of a pixel off, the plain reading,
// the ink and the fit all name a neighbour by one bit, which a shift of the
// outline by a fraction of a cell gives up. No identifier but the one shown
// may be reported.
TEST_F(RingDarknessTest, AReadingAtCornersFittedToATinyRingsPixelsHoldsAtEveryShiftedOutline)
{
    const TinyView cases[] = {{PictureFamily::Surround, 0, 9909, 2}};
    for (const TinyView& c : cases) {
        ExpectNoOtherReported(c);
    }
}

// A noisy marker of 12 pixels (family, tilt, seed, view of ten) that one of
// its fiducials reads by its ink, while another is read only at the corners
// fitted to its pixels, where the checks doubt the reading: that doubt
// leaves the other fiducial's reading standing, and with every identifier
// configured the one shown is reported and no other.
TEST_F(RingDarknessTest, ADoubtedReadingAtCornersFittedToATinyRingsPixelsLeavesAnotherReadingStanding)
{
    const TinyView cases[] = {{PictureFamily::Noise, 45, 9912, 5}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// Markers of 12 pixels (family, tilt, seed, view of ten), on a bright
// surround and on plain paper, whose reading at one of their outlines is
// doubted: an ink reading on its own word, where at outlines up to a pixel
// off the scaled rings or the ink of the other outlines name a neighbour; a
// plain reading against every identifier, where the ink of its outline
// names another; and an ink reading at an outline a pixel off that names a
// neighbour of the one the marker's other fiducials read. At the corners
// fitted to the ring's pixels the one shown is read and the fit names it at
// every shifted outline: with every identifier configured it is reported,
// and no other.
TEST_F(RingDarknessTest, ADoubtedTinyReadingIsReadAgainAtCornersFittedToTheRingsPixels)
{
    const TinyView cases[] = {{PictureFamily::Surround, 0, 9920, 0},  {PictureFamily::Surround, 60, 9920, 6},
                              {PictureFamily::Contrast, 45, 9920, 0}, {PictureFamily::Noise, 0, 9920, 2},
                              {PictureFamily::Jpeg, 0, 9920, 5},      {PictureFamily::Surround, 60, 9909, 0},
                              {PictureFamily::Surround, 45, 9911, 6}, {PictureFamily::Surround, 45, 9911, 0}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// A marker of 12 pixels blurred by a pixel and a half (family, tilt, seed,
// view of ten) whose reading at one outline is doubted: at the corners fitted
// to its pixels the fit, measuring the ring blurred wider than its widest
// fixed blur, names a neighbouring word at every shifted outline. No
// identifier but the one shown may be reported.
TEST_F(RingDarknessTest, NoWidelyBlurredTinyRingIsReadAtCornersFittedToItsPixels)
{
    const TinyView cases[] = {{PictureFamily::Blur, 0, 9963, 6}};
    for (const TinyView& c : cases) {
        ExpectNoOtherReported(c);
    }
}

// Markers of 12 pixels at 60 degrees beside a surround close beyond the
// sheet's margin, or under a lighting gradient that darkens the paper there
// (family, tilt, seed, view of ten): no outline reads the ring, and at the
// corners fitted to every pixel about it no plain or ink reading stands,
// while the fit names the one shown as firmly as it reads a steep ring. With
// every identifier configured it is reported, and no other.
TEST_F(RingDarknessTest, ATinyRingBesideASurroundIsReadByTheFitAloneAtCornersFittedToItsPixels)
{
    const TinyView cases[] = {{PictureFamily::Surround, 60, 9960, 8},
                              {PictureFamily::Surround, 60, 9962, 0},
                              {PictureFamily::Lighting, 60, 9961, 0}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// Markers of 12 pixels seen steeply beside a mid-grey surround (family,
// tilt, seed, view of ten) whose corners fitted to the ink the surround draws
// so far off that the fit of every pixel about the ring, started there, would
// move a corner too far: started from the outline refined along the sides it
// settles, and the ring is read there as the one shown and no other, with
// every identifier configured.
TEST_F(RingDarknessTest, ATinyRingWhosePixelFitFailsFromItsInkFittedCornersIsFittedFromItsRefinedOutline)
{
    const TinyView cases[] = {{PictureFamily::Surround, 60, 9907, 4},
                              {PictureFamily::Surround, 45, 9912, 7},
                              {PictureFamily::Surround, 60, 9932, 7},
                              {PictureFamily::Surround, 60, 9945, 4}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// Markers of 12 pixels beside a surround close beyond the sheet's margin
// (family, tilt, seed, view of ten): the outlines refined along and fitted
// across the sides lie off enough that the lines across the ring hold no
// frame marker's ink, while at corners fitted to the ink they do. With every
// identifier configured the one shown is reported, and no other.
TEST_F(RingDarknessTest, ATinyRingBesideASurroundWhoseOutlinesHoldNoInkIsReadAtCornersFittedToItsInk)
{
    const TinyView cases[] = {{PictureFamily::Surround, 0, 9910, 5},
                              {PictureFamily::Surround, 0, 9915, 2},
                              {PictureFamily::Surround, 45, 9903, 7}};
    ExpectEachTinyReadAsShownAlone(cases);
}

// Markers of 12 pixels at 45 and 60 degrees beside a surround close beyond
// the sheet's margin (family, tilt, seed, view of ten): at corners fitted to
// every pixel about the ring the fit names the one shown by half the margin
// it reads a steep ring by, and the ink there, weighed between that word and
// the fit's runner-up, names it too. With every identifier configured the one
// shown is reported, and no other. Where the fit names another word as
// firmly and the ink names its runner-up in that orientation no other is
// reported.
TEST_F(RingDarknessTest, ATinyRingBesideASurroundIsReadByAFitTheInkBacksAtCornersFittedToItsPixels)
{
    const TinyView read[] = {{PictureFamily::Surround, 60, 9900, 3},
                             {PictureFamily::Surround, 60, 9904, 1},
                             {PictureFamily::Surround, 60, 9913, 4},
                             {PictureFamily::Surround, 45, 9915, 3},
                             {PictureFamily::Surround, 45, 9915, 9}};
    ExpectEachTinyReadAsShownAlone(read);
    ExpectNoOtherReported({PictureFamily::Surround, 60, 9933, 6});
}
