// Where the evaluation's frame markers are lost, stage by stage: for each
// view of the evaluation (same views as zedi-marker-evaluate), whether the
// frame-wide or which local binarisation (window, beside shadows, thin
// lines) gives a fiducial on the marker's outline, how far its refined
// corners lie from the true ones, and whether the code reads right from the
// refined corners, from those fitted to the ink across the sides (with that
// outline's size against the true one), from those fitted to the ring's
// pixels and from the true ones, and which identifier the fit of the pixels
// at the true corners names best, by what margin: how far the picture still
// carries the code.
//   zedi-marker-misses [COUNT [SEED [MAX-SIDE [DUMP-VIEW]]]]
//   zedi-marker-misses buckets COUNT SEED [MAX-SIDE [DUMP-VIEW [FAMILY]]]
// (the second over COUNT views of each small side and tilt, as
// zedi-marker-evaluate's buckets, in that family's pictures when one is named).
// Prints one line per view missed by the detector with the side below MAX-SIDE
// (45 by default) and per identifier misread (every identifier is
// configured), then the losses per stage. The picture of DUMP-VIEW and its
// binarisations are written to view.pgm, global.pgm, local.pgm, shadow.pgm and
// thin.pgm.

#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"
#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/PatternImage.h"
#include "ZEDI/Markers/PgmFile.h"
#include "ZEDI/Markers/RingDarkness.h"
#include "ZEDI/Markers/RingFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace ZEDI::Kit;

constexpr float kFrameBorder = 3.0f / 46;

// The smallest mean distance of the four corners to the truth over the four
// cyclic shifts; shift receives the best one.
float CornerDistance(const PointF corners[4], const float truth[4][2], int32_t& shift)
{
    float best = 1e9f;
    for (int32_t s = 0; s < 4; ++s) {
        float sum = 0;
        for (int32_t k = 0; k < 4; ++k) {
            sum += std::hypot(corners[k].x - truth[(k + s) % 4][0], corners[k].y - truth[(k + s) % 4][1]) / 4;
        }
        if (sum < best) {
            best = sum;
            shift = s;
        }
    }
    return best;
}

float QuadArea(const PointF corners[4])
{
    float twice = 0;
    for (int32_t k = 0; k < 4; ++k) {
        twice += corners[k].x * corners[(k + 1) % 4].y - corners[(k + 1) % 4].x * corners[k].y;
    }
    return std::fabs(twice) / 2;
}

const Fiducial* MatchingFiducial(FiducialList& list, const float truth[4][2], float limit, PointF out[4])
{
    for (uint32_t i = 0; i < list.Count(); ++i) {
        KitPointInt c[4];
        list[i]->CornerPoints(c);
        PointF f[4];
        for (int32_t k = 0; k < 4; ++k) {
            f[k] = PointF{float(c[k].x), float(c[k].y)};
        }
        int32_t shift = 0;
        if (CornerDistance(f, truth, shift) < limit) {
            std::copy(f, f + 4, out);
            return list[i];
        }
    }
    return nullptr;
}

int32_t ReadId(const KitImage& image, const PointF corners[4], GreyConverter& converter, int32_t threshold)
{
    PatternImage pattern;
    pattern.Init(6, 6);
    float m[9];
    const RingGrid grid{20, 20, 2};
    if (!IsStrictlyConvex(corners) || !SampleFrameRing(image, corners, pattern, grid, kFrameBorder, m, converter)) {
        return -2;
    }
    // Every identifier configured, as in the pipeline here: some readings
    // of small rings are taken only for identifiers on the list.
    FrameIds configured;
    configured.set();
    DecodedId decoded{};
    return ReadFrameRing(image, corners, pattern, grid, converter, threshold, 0.8f, &configured, decoded) ? decoded.id
                                                                                                           : -1;
}

// The identifier read from the ink across the ring, -1 when none.
int32_t ReadIdByInk(const KitImage& image, const PointF corners[4], GreyConverter& converter)
{
    DecodedId decoded{};
    return ReadRingByDarkness(image, corners, converter, nullptr, decoded) ? decoded.id : -1;
}

// The identifier the fit of the ring's pixels names best, whether taken or
// not, and its margin over every other in noise units: -1 when none fits.
int32_t FitBestId(const KitImage& image, const PointF corners[4], GreyConverter& converter, float& margin)
{
    RingDarknessReading none;
    none.id = -1;
    DecodedId decoded{};
    int32_t best = -1;
    margin = 0;
    ReadRingByFit(image, corners, converter, nullptr, none, decoded, &best, &margin);
    return best;
}

const ToolUsage kUsage = {
    "zedi-marker-misses",
    "[COUNT [SEED [MAX-SIDE [DUMP-VIEW]]]] | buckets COUNT SEED [MAX-SIDE [DUMP-VIEW [FAMILY]]]",
    "Where the evaluation's frame markers are lost, stage by stage, for each view\n"
    "missed with its side below MAX-SIDE (45) and each identifier misread: over\n"
    "COUNT views (240) of the whole range from SEED (1), or with buckets over\n"
    "COUNT views of each small side and tilt, in FAMILY's pictures when one is\n"
    "named (plain, surround, contrast, noise, blur, lighting, jpeg, motion).\n"
    "DUMP-VIEW's picture and binarisations go to view.pgm, global.pgm,\n"
    "local.pgm, shadow.pgm and thin.pgm.",
    nullptr,
    "zedi-marker-misses buckets 10 3 17 -1 surround",
};

}  // namespace

int main(int argc, char** argv)
{
    const bool buckets = argc > 1 && std::string(argv[1]) == "buckets";
    AnswerHelp(kUsage, argc, argv);
    // DUMP-VIEW -1 stands for none, so a negative number is an operand.
    for (int a = 1; a < argc; ++a) {
        char* end = nullptr;
        std::strtol(argv[a], &end, 10);
        if (IsOption(argv[a]) && *end != '\0') {
            RefuseCommandLine(kUsage, std::string("unknown option ") + argv[a]);
        }
    }
    if (argc - 1 < (buckets ? 3 : 0)) {
        RefuseCommandLine(kUsage, "too few arguments");
    }
    if (argc - 1 > (buckets ? 6 : 4)) {
        RefuseCommandLine(kUsage, "too many arguments");
    }
    if (buckets) {
        --argc;
        ++argv;
    }
    const int32_t count = argc > 1 ? std::atoi(argv[1]) : 240;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    const float maxSide = argc > 3 ? float(std::atof(argv[3])) : 45;
    const int32_t dumpView = argc > 4 ? std::atoi(argv[4]) : -1;
    const auto family = std::find_if(std::begin(kPictureFamilies), std::end(kPictureFamilies), [&](PictureFamily f) {
        return argc > 5 && std::strcmp(PictureFamilyName(f), argv[5]) == 0;
    });
    if (argc > 5 && family == std::end(kPictureFamilies)) {
        RefuseCommandLine(kUsage, std::string("unknown family ") + argv[5]);
    }
    const PinholeCamera camera;
    const std::vector<EvaluationView> views =
        !buckets                                 ? MakeEvaluationViews(camera, count, seed)
        : family != std::end(kPictureFamilies) ? MakeFamilyViews(camera, {*family}, count, {seed})
                                                 : MakeSmallMarkerViews(camera, count, {seed});
    std::map<std::string, int32_t> losses;
    int32_t examined = 0;
    int32_t wrongIds = 0;
    for (size_t v = 0; v < views.size(); ++v) {
        const EvaluationView& view = views[v];
        if (view.shorterSide >= maxSide) {
            continue;
        }
        ++examined;
        // Every identifier is configured, so that a misread one is seen.
        TestPipeline pipeline(camera);
        for (int32_t id = 0; id < 512; ++id) {
            pipeline.directory.Add(MarkerFrameSimpleId::Create(id, std::array<float, 2>{100, 100}.data()));
        }
        std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &view.marker);
        // As zedi-track hands a grey picture to the library: the BT.601 luma
        // of a grey pixel, (66 + 129 + 25) / 256 of it above 16.
        for (uint8_t& grey : pixels) {
            grey = uint8_t(((220 * grey + 128) >> 8) + 16);
        }
        pipeline.Track(pixels, 0);
        bool found = false;
        for (const Marker* marker : pipeline.directory.found) {
            const int32_t id = static_cast<const MarkerFrameSimpleId*>(marker)->id;
            if (id == view.marker.id && pipeline.directory.foundTargets.empty()) {
                float t[4][2];
                ProjectMarkerCorners(camera, view.marker, t);
                PointF c[4];
                for (int32_t k = 0; k < 4; ++k) {
                    c[k] = PointF{marker->data->corners[k].x, marker->data->corners[k].y};
                }
                int32_t shift = 0;
                std::printf("view %3zu side %5.1f: read but not posed, corners %.2f px off, orientation %d\n", v,
                            view.shorterSide, CornerDistance(c, t, shift), marker->orientation);
            }
            found = found || id == view.marker.id;
            if (id != view.marker.id) {
                ++wrongIds;
                std::printf("view %3zu side %5.1f: identifier %d reported (true %d)\n", v, view.shorterSide, id,
                            view.marker.id);
            }
        }
        float truth[4][2];
        ProjectMarkerCorners(camera, view.marker, truth);
        if (found) {
            continue;
        }
        TestImage image(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        GreyConverter& converter = *pipeline.owner.GetGreyConverter();
        // The readings below measure the ink above the picture's black, as the detector does.
        converter.MeasurePictureBlack(image.Get());
        pipeline.thresholder->Threshold(&image.Get(), false);
        if (int32_t(v) == dumpView) {
            WritePgmImage("view.pgm", image.Get());
            WritePgmImage("global.pgm", *pipeline.thresholder->GetThresholdedImage());
            using Pass = Thresholder::LocalPass;
            WritePgmImage("local.pgm", *pipeline.thresholder->ThresholdLocally(&image.Get(), Pass::kWindowMean));
            WritePgmImage("shadow.pgm", *pipeline.thresholder->ThresholdLocally(&image.Get(), Pass::kBesideShadows));
            WritePgmImage("thin.pgm", *pipeline.thresholder->ThresholdLocally(&image.Get(), Pass::kThinLines));
            pipeline.thresholder->Threshold(&image.Get(), false);
            std::printf("view %d corners (%.1f,%.1f) (%.1f,%.1f) (%.1f,%.1f) (%.1f,%.1f)\n", dumpView, truth[0][0],
                        truth[0][1], truth[1][0], truth[1][1], truth[2][0], truth[2][1], truth[3][0], truth[3][1]);
        }
        const int32_t threshold = pipeline.thresholder->GetThresholdValue();
        const float limit = std::max(2.0f, 0.15f * view.shorterSide);
        PointF fiducialCorners[4];
        pipeline.fiducials->Detect(pipeline.thresholder->GetThresholdedImage(), false, nullptr);
        const Fiducial* fiducial = MatchingFiducial(pipeline.fiducials->GetFiducials(), truth, limit, fiducialCorners);
        const char* source = "global";
        for (const Thresholder::LocalPass pass : Thresholder::kLocalPasses) {
            if (fiducial == nullptr) {
                pipeline.fiducials->Detect(pipeline.thresholder->ThresholdLocally(&image.Get(), pass), false, nullptr);
                fiducial = MatchingFiducial(pipeline.fiducials->GetFiducials(), truth, limit, fiducialCorners);
                source = pass == Thresholder::LocalPass::kWindowMean     ? "local"
                         : pass == Thresholder::LocalPass::kBesideShadows ? "shadow"
                                                                          : "thin";
            }
        }
        // The truth in the winding of a fiducial (clockwise on screen).
        PointF truthCorners[4];
        for (int32_t k = 0; k < 4; ++k) {
            truthCorners[k] = PointF{truth[k][0], truth[k][1]};
        }
        if (!IsStrictlyConvex(truthCorners)) {
            std::swap(truthCorners[1], truthCorners[3]);
        }
        const int32_t idFromTruth = ReadId(image.Get(), truthCorners, converter, threshold);
        const int32_t inkFromTruth = ReadIdByInk(image.Get(), truthCorners, converter);
        float fitMarginAtTruth = 0;
        const int32_t fitFromTruth = FitBestId(image.Get(), truthCorners, converter, fitMarginAtTruth);
        int32_t inkFromRefined = -3;
        std::string stage;
        float refinedError = -1;
        int32_t idFromRefined = -3;
        float fittedError = -1;
        float fittedScale = 0;
        int32_t idFromFitted = -3;
        PointF pixelFitted[4];
        float pixelError = -1;
        int32_t idFromPixelFitted = -3;
        if (fiducial == nullptr) {
            stage = "no fiducial";
        } else {
            KitPointInt c[4];
            fiducial->CornerPoints(c);
            PointF refined[4];
            RefineCornersLocalThreshold(c, refined, image.Get(), converter);
            int32_t shift = 0;
            refinedError = CornerDistance(refined, truth, shift);
            idFromRefined = ReadId(image.Get(), refined, converter, threshold);
            // The detector's last outline for a tiny quadrilateral, fitted to its ink.
            PointF fitted[4];
            std::copy(refined, refined + 4, fitted);
            RefineTinyQuad(fitted, image.Get(), converter);
            fittedError = CornerDistance(fitted, truth, shift);
            fittedScale = std::sqrt(QuadArea(fitted) / QuadArea(truthCorners));
            idFromFitted = ReadId(image.Get(), fitted, converter, threshold);
            inkFromRefined = ReadIdByInk(image.Get(), refined, converter);
            // The detector's last outline for a tiny quadrilateral, fitted to
            // every pixel about its ring.
            std::copy(fitted, fitted + 4, pixelFitted);
            FitOutlineToRingPixels(image.Get(), pixelFitted, converter);
            pixelError = CornerDistance(pixelFitted, truth, shift);
            idFromPixelFitted = ReadId(image.Get(), pixelFitted, converter, threshold);
            stage = idFromRefined == view.marker.id ? "read from refined (lost later)"
                    : idFromRefined == -2            ? "refined not convex / outside"
                                                     : "not read from refined";
        }
        stage += idFromTruth == view.marker.id ? ", read from truth" : ", not read from truth";
        ++losses[stage];
        std::printf("view %3zu side %5.1f tilt %4.1f blur %.2f shadow %.2f surround %3.0f blobs %d: %-32s fiducial %-6s "
                    "refined err %5.2f id %3d ink-fitted err %5.2f size %5.3f id %3d truth id %3d ink id %3d truth ink id %3d truth fit id %3d margin %5.1f pixel-fitted err %5.2f id %3d (true %d)\n",
                    v, view.shorterSide, view.tilt, view.blur, view.shadow, view.surround, view.blobCount, stage.c_str(),
                    fiducial != nullptr ? source : "-", refinedError, idFromRefined, fittedError, fittedScale, idFromFitted, idFromTruth, inkFromRefined, inkFromTruth, fitFromTruth, fitMarginAtTruth, pixelError, idFromPixelFitted, view.marker.id);
    }
    std::printf("\n%d views below %.0f px, %d wrong identifiers\n", examined, maxSide, wrongIds);
    for (const auto& [stage, n] : losses) {
        std::printf("%4d  %s\n", n, stage.c_str());
    }
    return 0;
}
