#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

constexpr uint32_t kFrameMs = 33;

// Pictures of natural-scene clutter with every frame and simple-ID
// identifier configured, so that any outline decoded as a code is a false
// report; the scenes follow one another like frames, so the follower gets
// its chance to keep a wrong marker too.
TEST(FalseMarkers, ClutterScenesReportNoMarkerOfAnyIdentifier)
{
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    for (int32_t id = 0; id < 512; ++id) {
        pipeline.directory.Add(MarkerFrameSimpleId::Create(id, size));
        pipeline.directory.Add(MarkerSimpleId::Create(id, size));
    }
    for (uint32_t scene = 0; scene < 8; ++scene) {
        ASSERT_TRUE(pipeline.Track(RenderClutterScene(640, 480, 1000 + scene), kFrameMs * scene));
        EXPECT_TRUE(pipeline.directory.found.empty()) << "scene " << scene;
        EXPECT_TRUE(pipeline.directory.foundTargets.empty()) << "scene " << scene;
    }
    EXPECT_GT(pipeline.offeredFiducials, 40) << "the scenes should offer the detectors quadrilaterals to reject";
}

struct SmallView {
    uint32_t seed;
    float side;
    float tilt;
    size_t index;
    PictureFamily family = PictureFamily::Plain;
};

// What the detector learned on a view with none configured: the identifiers
// it made markers for and those it logged as found.
struct Learned {
    std::vector<int32_t> markers;
    std::vector<int32_t> logged;
};

// The frame identifiers reported on one view of the evaluation's buckets:
// every identifier configured, or, given learned, none and learning on.
std::vector<int32_t> IdsReportedOn(const SmallView& c, int32_t& shown, Learned* learned = nullptr)
{
    const PinholeCamera camera;
    const EvaluationView view =
        MakeFamilyBucketViews(camera, c.family, c.side, c.tilt, int32_t(c.index) + 1, c.seed)[c.index];
    shown = view.marker.id;
    std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &view.marker);
    // As a camera frame hands a grey picture over: its limited-range luma.
    for (uint8_t& grey : pixels) {
        grey = uint8_t(((220 * grey + 128) >> 8) + 16);
    }
    TestPipeline pipeline(camera);
    const float size[2] = {100, 100};
    if (learned != nullptr) {
        pipeline.frameDetector->SetAutoLearn(true, size[0]);
        pipeline.owner.logLevel = 3;
    } else {
        for (int32_t id = 0; id < 512; ++id) {
            pipeline.directory.Add(MarkerFrameSimpleId::Create(id, size));
        }
    }
    std::vector<int32_t> ids;
    if (!pipeline.Track(pixels, 0)) {
        ADD_FAILURE() << "the pipeline did not run";
        return ids;
    }
    for (const Marker* marker : pipeline.directory.found) {
        ids.push_back(static_cast<const MarkerFrameSimpleId*>(marker)->id);
    }
    if (learned != nullptr) {
        for (const Marker* marker : pipeline.directory.owned) {
            learned->markers.push_back(static_cast<const MarkerFrameSimpleId*>(marker)->id);
        }
        for (const std::string& message : pipeline.owner.messages) {
            int32_t id = -1;
            if (std::sscanf(message.c_str(), "3:MarkerTracker: Found frame marker with id %d", &id) == 1) {
                learned->logged.push_back(id);
            }
        }
    }
    return ids;
}

std::string Named(const SmallView& c)
{
    return std::string(PictureFamilyName(c.family)) + " seed " + std::to_string(c.seed) + " side " +
           std::to_string(int32_t(c.side)) + " tilt " + std::to_string(int32_t(c.tilt)) + " view " +
           std::to_string(c.index);
}

// The shown identifier, and no other, is reported on each view.
void ExpectShownAloneReported(std::span<const SmallView> cases)
{
    for (const SmallView& c : cases) {
        int32_t shown = -1;
        const std::vector<int32_t> ids = IdsReportedOn(c, shown);
        EXPECT_EQ(ids, std::vector<int32_t>{shown}) << Named(c);
    }
}

// No identifier but the shown one is reported on each view.
void ExpectNoOtherReported(std::span<const SmallView> cases)
{
    for (const SmallView& c : cases) {
        int32_t shown = -1;
        for (const int32_t id : IdsReportedOn(c, shown)) {
            EXPECT_EQ(id, shown) << Named(c);
        }
    }
}

// Small blurred frame markers with every identifier configured, in views
// where one of a marker's outlines read by its ink alone (or, on a sharp
// ring, read plainly, or by the fit of every pixel) named an identifier a bit
// away from the shown one, or the only outline did: nothing but the shown
// identifier may be reported.
constexpr SmallView kSmallMarkersReadAsANeighbourOnAnOutline[] = {
    {1, 16, 0, 14},   {3, 12, 60, 1},   {2, 12, 60, 12},  {3, 12, 45, 2},   {5, 12, 0, 13},   {1, 12, 0, 60},
    {4, 12, 0, 78},   {19, 12, 60, 1},  {2, 12, 0, 60},   {3, 12, 0, 50},   {2, 12, 0, 90},   {1, 20, 0, 83},
    {2, 20, 0, 58},   {1, 12, 60, 157}, {3, 12, 45, 178}, {7, 20, 0, 146},  {15, 16, 0, 75},  {8, 20, 45, 11},
    {9, 12, 60, 20},  {25, 12, 45, 56}, {17, 12, 60, 69}, {18, 20, 60, 67}, {25, 16, 45, 35}, {25, 16, 60, 31},
    {26, 12, 0, 62},  {30, 12, 0, 76},  {30, 30, 0, 86},  {32, 12, 60, 17}, {33, 12, 60, 2},  {40, 12, 0, 38},
    {45, 12, 0, 86},  {41, 16, 45, 75}};

TEST(FalseMarkers, SmallMarkersWithEveryIdentifierConfiguredAreNotTakenForANeighbour)
{
    ExpectNoOtherReported(kSmallMarkersReadAsANeighbourOnAnOutline);
}

// With learning on and nothing configured, a marker is learned, and logged
// as found, only for a reading the frame takes: a neighbour's reading held to
// the frame's end and dropped there learns and logs nothing.
TEST(FalseMarkers, OnlyReadingsTakenAreLearnedAndLogged)
{
    for (const SmallView& c : kSmallMarkersReadAsANeighbourOnAnOutline) {
        int32_t shown = -1;
        Learned learned;
        std::vector<int32_t> reported = IdsReportedOn(c, shown, &learned);
        std::ranges::sort(reported);
        std::ranges::sort(learned.markers);
        EXPECT_EQ(learned.markers, reported) << Named(c);
        for (const int32_t id : learned.logged) {
            EXPECT_TRUE(std::ranges::binary_search(reported, id)) << Named(c) << ": logged " << id;
        }
    }
}

// Small markers blurred by a σ of 1.2 to 1.5 pixels and seen tilted, every
// identifier configured: the blur spreads each cell's ink over its
// neighbours, and nothing but the shown identifier may be reported.
TEST(FalseMarkers, SmallBlurredTiltedMarkersAreNotTakenForANeighbour)
{
    constexpr PictureFamily blur = PictureFamily::Blur;
    const SmallView cases[] = {
        {13, 16, 45, 8, blur}, {19, 16, 45, 2, blur}, {26, 16, 45, 4, blur}, {27, 16, 60, 5, blur}};
    ExpectNoOtherReported(cases);
}

// Markers of 16 and 20 pixels blurred by a σ of 1.44 to 1.51 pixels, wider
// than any blur the fit of every pixel took as fixed, and seen at 45 to 60
// degrees, every identifier configured: the lines across the ring named a
// neighbour of the shown identifier while the fit named the shown one, and
// nothing but the shown identifier may be reported.
TEST(FalseMarkers, SteepMarkersBlurredBeyondTheFitsFixedBlursAreNotTakenForANeighbour)
{
    constexpr PictureFamily blur = PictureFamily::Blur;
    const SmallView cases[] = {{9641, 16, 60, 4, blur}, {9646, 20, 60, 5, blur}, {9648, 20, 45, 6, blur}};
    ExpectNoOtherReported(cases);
}

// Markers of 20 pixels blurred by a σ of 1.4 to 1.55 pixels and seen at 45
// to 60 degrees, every identifier configured, left unread or misread while
// the fit modelled no blur wider than a pixel: fitted at the blur the ring
// shows, they are read.
TEST(FalseMarkers, SteepMarkersBlurredBeyondTheFitsFixedBlursAreReadAtTheBlurMeasured)
{
    constexpr PictureFamily blur = PictureFamily::Blur;
    const SmallView cases[] = {{9648, 20, 45, 6, blur}, {9646, 20, 60, 0, blur}, {9646, 20, 60, 1, blur},
                               {9649, 20, 60, 0, blur}, {9650, 20, 60, 0, blur}};
    ExpectShownAloneReported(cases);
}

// Markers of 16 pixels seen at 60 degrees that no outline read (seed and
// view of ten), blurred by a pixel or more, or in shadow and blurred by 0.6:
// the lines across the ring named a neighbour of the identifier shown at
// every outline, and the fit at the outlines refined along or fitted across
// the sides or to the edges, a pixel off, named another, while at the
// corners fitted to the ink the fit names the one shown far above any rival.
// With every identifier configured it is reported and no other.
TEST(FalseMarkers, SteepMarkersAreReadByTheFitAtCornersFittedToTheirInk)
{
    constexpr PictureFamily blur = PictureFamily::Blur;
    const SmallView cases[] = {{9700, 16, 60, 8, blur}, {9701, 16, 60, 2, blur}, {9708, 16, 60, 9, blur},
                               {9709, 16, 60, 8, blur}, {9708, 16, 60, 7, PictureFamily::Lighting}};
    ExpectShownAloneReported(cases);
}

// Markers seen at 60 degrees read on the fit's word alone, the ink naming
// another word, while the fit at the corners fitted to the ink names another
// identifier (seed, side, tilt and view of ten): of 20 pixels smeared along
// one direction, where the fit at the other outline before names the one
// shown too and the fit at those corners names another only by a margin
// short of the one it reads alone by; and of 16 pixels, whose frame along
// the short sides lies within the blur of their edges. With every identifier
// configured they are reported and no other.
TEST(FalseMarkers, SteepMarkersReadByTheFitAreReadWhereTheInkFittedCornersLieOff)
{
    const SmallView cases[] = {{9809, 20, 60, 1, PictureFamily::Motion},
                               {9905, 20, 60, 9, PictureFamily::Motion},
                               {9906, 16, 60, 3, PictureFamily::Blur},
                               {9906, 16, 60, 3, PictureFamily::Jpeg}};
    ExpectShownAloneReported(cases);
}

// Markers of 16 pixels seen at 45 and 60 degrees, every identifier
// configured, whose corners fitted to the ink lie off (on a dark surround, or
// blurred by 1.2 pixels): there the ink named a neighbour of the identifier
// shown, or the fit named another by the steep ring's margin while the ink
// named the shown one half as firmly as an ink reading takes one, or smeared
// along one direction, named it fainter still while the fit at the corners
// fitted to the edges named it too; and one of 20 pixels at 45 degrees
// blurred by 1.35 under a shadow's edge, where fit and ink named the same
// other word. Nothing but the shown identifier may be reported.
TEST(FalseMarkers, SteepMarkersWhoseCornersFittedToTheInkLieOffAreNotTakenForANeighbour)
{
    const SmallView cases[] = {{4, 16, 60, 6, PictureFamily::Surround},
                               {3, 16, 45, 5, PictureFamily::Blur},
                               {9802, 16, 45, 8, PictureFamily::Motion},
                               {8523, 20, 45, 3, PictureFamily::Blur}};
    ExpectNoOtherReported(cases);
}

// Markers of 12 pixels in faint print, every identifier configured, whose
// ink named a neighbour of the shown identifier faintly and whose fit of
// every pixel confirmed that neighbour by the margin at one outline, while
// outlines a fraction of a cell's depth about it fit the shown one or
// another best: nothing but the shown identifier may be reported.
TEST(FalseMarkers, TinyMarkersWhoseFitNamesANeighbourOnlyAtOneOutlineAreNotTakenForIt)
{
    constexpr PictureFamily contrast = PictureFamily::Contrast;
    const SmallView cases[] = {{3, 12, 0, 6, contrast}};
    ExpectNoOtherReported(cases);
}

// Small markers with every identifier configured whose ink reading on one
// outline was too contested to take while another outline of the same
// marker read the same identifier by ink beyond doubt: the doubt of the
// first is no rival to the second, and the marker is reported.
TEST(FalseMarkers, SmallMarkersContestedOnOneOutlineAreReadOnAnotherOutlineOfTheSameIdentifier)
{
    const SmallView cases[] = {{1, 12, 0, 1}, {1, 12, 45, 12}, {1, 12, 60, 10}, {2, 16, 60, 44}};
    ExpectShownAloneReported(cases);
}

// Small markers with every identifier configured whose ink named a
// neighbour faintly beside a plain reading whose copies disagree, or named
// the shown identifier far above the others while the fit of every pixel
// named another by a narrower margin: neither rivals the reading, and the
// marker is reported.
TEST(FalseMarkers, SmallMarkersWhoseReadingIsFaintlyRivalledAreRead)
{
    const SmallView cases[] = {{1, 12, 0, 110}, {1, 12, 0, 164},  {1, 12, 45, 22},  {1, 12, 60, 24},
                               {3, 12, 45, 42}, {3, 12, 45, 148}, {3, 12, 60, 109}, {3, 12, 60, 114},
                               {1, 16, 0, 92},  {2, 12, 60, 56},  {3, 16, 60, 70},  {4, 12, 45, 52},
                               {4, 20, 0, 39},  {5, 16, 45, 47}};
    ExpectShownAloneReported(cases);
}

// Small markers seen steeply, every identifier configured, whose ink reading
// was given up because the ink of another of their outlines, or of the
// outline scaled, named a rival: the fit of every pixel names the shown one
// far above every other, and the marker is reported.
TEST(FalseMarkers, SteepSmallMarkersWhoseInkNamesARivalOnAnotherOutlineAreReadWhenTheFitSettlesIt)
{
    const SmallView cases[] = {{1, 12, 60, 8}, {2, 12, 60, 18}, {3, 12, 60, 6}, {1, 16, 60, 39}, {2, 16, 60, 40}};
    ExpectShownAloneReported(cases);
}

// Markers of 12 pixels seen steeply, every identifier configured, whose ink
// across the foreshortened cells names another identifier on every outline:
// the fit of every pixel names the shown one by a margin far above any at
// which it names a neighbour, and the marker is reported.
TEST(FalseMarkers, SteepTinyMarkersWhoseInkNamesAnotherAreReadByADecisiveFit)
{
    const SmallView cases[] = {{1, 12, 60, 2}};
    ExpectShownAloneReported(cases);
}

// Markers of 12 pixels, every identifier configured, whose outline fitted
// across the sides runs a few percent too large, where the fit names a
// neighbour of the shown identifier while the outline shrunk a little fits
// the shown one leaving a fraction of the darkness unexplained: nothing but
// the shown identifier may be reported.
TEST(FalseMarkers, TinyMarkersWhoseFitNamesANeighbourAtAnOutlineTooLargeAreNotTakenForIt)
{
    const SmallView cases[] = {{42, 12, 0, 2, PictureFamily::Contrast}};
    ExpectNoOtherReported(cases);
}

// Markers of 12 pixels under uneven light, every identifier configured,
// whose ink at every outline named a neighbour of the shown identifier far
// above the others while the fits at two outlines named the shown one
// faintly: nothing but the shown identifier may be reported.
TEST(FalseMarkers, TinyMarkersWhoseInkAndFitsNameTwoWordsAreNotTakenForANeighbour)
{
    const SmallView cases[] = {{9650, 12, 0, 2, PictureFamily::Lighting}};
    ExpectNoOtherReported(cases);
}

// Markers of 12 pixels blurred along one direction, every identifier
// configured, whose ink named a neighbour of the shown identifier with its
// copies split about evenly while the fit named that neighbour faintly at one
// outline only: nothing but the shown identifier may be reported.
TEST(FalseMarkers, TinyMarkersBlurredAlongOneDirectionAreNotTakenForANeighbour)
{
    const SmallView cases[] = {{9644, 12, 0, 5, PictureFamily::Motion}};
    ExpectNoOtherReported(cases);
}

// Markers of 12 pixels against a dark surround, every identifier configured,
// read plainly with copies that disagree where the lines across the ring
// show no frame darker than the paper beside it, while the fit of every
// pixel named another identifier firmly: nothing but the shown identifier
// may be reported.
TEST(FalseMarkers, TinyMarkersWhoseInkCannotBeMeasuredAreNotTakenForANeighbourAgainstAFirmFit)
{
    const SmallView cases[] = {{39, 12, 45, 5, PictureFamily::Surround}};
    ExpectNoOtherReported(cases);
}

// Markers of 12 pixels under compression, every identifier configured, read
// plainly with copies that disagree at the outline fitted across the sides,
// whose fit there named a neighbour of the reading, as did the ink of the
// outline refined along the sides, faintly: nothing but the shown identifier
// may be reported.
TEST(FalseMarkers, TinyPlainReadingsRivalledByTheFitAndTheInkOfTwoOutlinesAreNotTakenForANeighbour)
{
    const SmallView cases[] = {{9940, 12, 45, 6, PictureFamily::Jpeg}};
    ExpectNoOtherReported(cases);
}

// Markers of 16 pixels seen at 45 degrees under a shadow's edge across the
// ring (seed, side, tilt and view of ten), every identifier configured, whose
// fit of every pixel named a neighbour of the shown identifier firmly at
// every outline, confirmed by the faint ink with a step at the edge, while
// the fit of the pixels off the edge names the shown one decisively: nothing
// but the shown identifier may be reported. Under a shadow's edge where the
// fit off the edge names the word the whole fit reads, and under uneven light
// where it names another only short of decisively, the marker is reported.
TEST(FalseMarkers, MarkersUnderAShadowsEdgeAreNotTakenForTheNeighbourTheWholeFitNames)
{
    const SmallView misread[] = {{9964, 16, 45, 7, PictureFamily::Plain},
                                 {9964, 16, 45, 7, PictureFamily::Contrast}};
    ExpectNoOtherReported(misread);
    const SmallView read[] = {{9930, 16, 45, 7, PictureFamily::Noise}, {9930, 16, 45, 7, PictureFamily::Jpeg},
                              {9902, 16, 60, 7, PictureFamily::Lighting}, {3, 16, 0, 1, PictureFamily::Lighting},
                              {9936, 16, 60, 2, PictureFamily::Lighting}};
    ExpectShownAloneReported(read);
}

// Markers of 20 pixels under a shadow's edge, seen square on (seed, side,
// tilt and view of ten), every identifier configured: the faint ink, its
// paper stepped at the edge, and the fit agreed on a neighbour of the shown
// identifier, while the straight ink and the fit off the paper's step both
// named the shown one. Nothing but the shown identifier may be reported.
TEST(FalseMarkers, FaintInkSteppedAtAShadowsEdgeConfirmsNoWordTheMeasuresOffTheStepDispute)
{
    const SmallView cases[] = {{9929, 20, 0, 7, PictureFamily::Motion},
                               {9997, 20, 0, 7, PictureFamily::Lighting},
                               {9997, 20, 0, 7, PictureFamily::Surround}};
    ExpectNoOtherReported(cases);
}

// Markers of 16 and 20 pixels seen at 45 to 60 degrees, blurred by a pixel
// or more or beside a surround, every identifier configured: at the outlines
// before the one fitted to the ink the faint ink and the fit agreed on
// another identifier than the shown one, while at the corners fitted to the
// ink the fit named the shown one far above the margin it reads by alone
// there, and so did the fit at the corners fitted to the ring's pixels or to
// the frame's edges. The shown identifier is reported, and no other. So it
// is under uneven light where the fit at the corners fitted to the ink alone
// names a word far from the shown one.
TEST(FalseMarkers, SteepMarkersFaintInkConfirmsNoWordTheFitsAtBetterCornersReject)
{
    const SmallView cases[] = {{10001, 20, 45, 5, PictureFamily::Blur},
                               {9991, 16, 60, 4, PictureFamily::Blur},
                               {9981, 16, 45, 9, PictureFamily::Surround},
                               {9802, 16, 45, 8, PictureFamily::Lighting}};
    ExpectShownAloneReported(cases);
}

}  // namespace
