#pragma once
// Frame markers over the whole range of views, found by zedi-track (the
// library's public interface, one picture at a time and the pictures as one
// sequence) and by ArUco (4 x 4 bits, its default parameters, and again with
// its sub-pixel corner refinement) on twin pictures with its own marker of
// the same side in place of ours; tallied by the shorter side in pixels and
// by tilt, and for the families of harsher pictures by family, side and
// tilt. Shared by the accuracy test and the evaluation table.

#include "Tools/MarkerRender/Library/ArucoMarker.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"
#include "Tools/MarkerRender/Library/PictureFiles.h"

#include <opencv2/aruco.hpp>
#include <opencv2/core.hpp>

#include <sched.h>

#include <algorithm>
#include <atomic>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct Sighting {
    bool found = false;
    float cornerError = 0;  // mean over the four corners, pixels
    float depthError = 0;   // share of the distance
};

struct MarkerEvaluation {
    std::vector<EvaluationView> views;
    std::vector<Sighting> ours;
    std::vector<Sighting> oursInSequence;
    bool inSequences = false;
    std::vector<Sighting> aruco;
    // ArUco with CORNER_REFINE_SUBPIX on the same twin pictures.
    std::vector<Sighting> arucoRefined;
    // Identifiers reported other than the one shown, per view and in all.
    std::vector<int32_t> oursWrong;
    std::vector<int32_t> arucoWrong;
    int32_t oursWrongIds = 0;
    int32_t arucoWrongIds = 0;
    // Reports in the pictures of the same scenes without a marker.
    int32_t oursInEmpty = 0;
    int32_t arucoInEmpty = 0;
    // Per view whether its picture carries the code (CodeCarried): 1 or 0,
    // -1 where it was not measured.
    std::vector<int8_t> codeCarried;
};

struct EvaluationBucket {
    const char* name;
    float low;
    float high;
};

inline const EvaluationBucket kSideBuckets[] = {{"side 12-20", 12, 20},   {"side 20-30", 20, 30},
                                                {"side 30-45", 30, 45},   {"side 45-60", 45, 60},
                                                {"side 60-120", 60, 120}, {"side 120-320", 120, 321}};
inline const EvaluationBucket kTiltBuckets[] = {
    {"tilt 0-20", 0, 20}, {"tilt 20-40", 20, 40}, {"tilt 40-55", 40, 55}, {"tilt 55-70", 55, 70.1f}};

namespace marker_evaluation {

constexpr float kMarkerSize = 100;

struct Row {
    int64_t frame;
    int32_t id;
    float corners[4][2];
    float depth;
};

// zedi-track's rows for the command; empty when it fails.
inline std::vector<Row> RunTrack(const std::string& command)
{
    std::vector<Row> rows;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return rows;
    }
    char line[1024];
    bool header = true;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ',')) {
            fields.push_back(field);
        }
        if (fields.size() < 19 || fields[1] != "marker") {
            continue;
        }
        Row row{};
        row.frame = std::atoll(fields[0].c_str());
        row.id = std::atoi(fields[2].c_str());
        row.depth = float(std::atof(fields[6].c_str()));
        for (int32_t k = 0; k < 8; ++k) {
            row.corners[k / 2][k % 2] = float(std::atof(fields[11 + size_t(k)].c_str()));
        }
        rows.push_back(row);
    }
    pclose(pipe);
    return rows;
}

inline Sighting Compare(const PinholeCamera& camera, const RenderedMarker& marker, const float corners[4][2], float depth)
{
    float truth[4][2];
    ProjectMarkerCorners(camera, marker, truth);
    Sighting sighting;
    sighting.found = true;
    for (int32_t k = 0; k < 4; ++k) {
        sighting.cornerError += std::hypot(corners[k][0] - truth[k][0], corners[k][1] - truth[k][1]) / 4;
    }
    sighting.depthError = std::fabs(depth - marker.pose.m[2][3]) / marker.pose.m[2][3];
    return sighting;
}

inline std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// The sum of squared differences between a picture and another.
inline double SquaredDistance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    return sum;
}

}  // namespace marker_evaluation

// Whether the view's picture still carries its marker's code: it lies nearer
// the picture of the marker shown, drawn without noise or compression at the
// true pose and blur, than the picture so drawn of every identifier one bit
// away (that bit's four cells flipped). A reader that knows the pose and the
// blur exactly and weighs every pixel reads every bit of such a view; where
// it does not, noise has taken a bit, and no reader could tell it.
inline bool CodeCarried(const PinholeCamera& camera, const EvaluationView& view, const std::vector<uint8_t>& picture)
{
    using namespace marker_evaluation;
    EvaluationView clean = view;
    clean.noise = 0;
    clean.jpegQuality = 0;
    const double shown = SquaredDistance(picture, RenderEvaluationView(camera, clean, &clean.marker));
    for (int32_t bit = 0; bit < 9; ++bit) {
        RenderedMarker neighbour = clean.marker;
        neighbour.id ^= 1 << bit;
        if (SquaredDistance(picture, RenderEvaluationView(camera, clean, &neighbour)) <= shown) {
            return false;
        }
    }
    return true;
}

// How many of the total views of a run are done.
using EvaluationProgress = std::function<void(size_t done, size_t total)>;

struct EvaluationRun {
    // Identifiers configured, from 0 on.
    int32_t configuredIds = kFrameIdCount;
    // Also the pictures without the marker, and the views as sequences.
    bool emptyPictures = true;
    bool sequences = true;
    // Views of a shorter side below this are measured for whether their
    // pictures carry the code (CodeCarried: ten more pictures each).
    float carriedBelowSide = 0;
    // Told how many of the total views are done: once with none before any
    // is, then from the workers as they finish (the views of a sequence count
    // again when it is tracked).
    EvaluationProgress progress;
};

// Renders the views into folder (which must exist) and runs both sides, the
// views spread over the processors.
inline MarkerEvaluation EvaluateViews(const std::string& zediTrack, const std::string& folder,
                                      std::vector<EvaluationView> views, const EvaluationRun& run)
{
    using namespace marker_evaluation;
    const PinholeCamera camera;
    MarkerEvaluation result;
    result.views = std::move(views);
    const size_t count = result.views.size();
    std::string markers;
    for (int32_t id = 0; id < run.configuredIds; ++id) {
        markers += " --marker " + std::to_string(id) + ":" + std::to_string(int32_t(kMarkerSize));
    }
    const std::string track = Quoted(zediTrack) + " --focal 800,800 --principal 320,240" + markers;
    const cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
    const cv::Ptr<cv::aruco::DetectorParameters> refining = cv::aruco::DetectorParameters::create();
    refining->cornerRefinementMethod = cv::aruco::CORNER_REFINE_SUBPIX;
    const cv::Mat k = (cv::Mat_<double>(3, 3) << camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1);
    const cv::Mat distortion = cv::Mat::zeros(1, 5, CV_64F);
    const std::string sequence = folder + "/sequence";
    std::filesystem::create_directories(sequence);
    result.ours.resize(count);
    result.aruco.resize(count);
    result.arucoRefined.resize(count);
    result.oursWrong.assign(count, 0);
    result.arucoWrong.assign(count, 0);
    result.codeCarried.assign(count, -1);
    std::vector<int32_t> oursInEmpty(count, 0);
    std::vector<int32_t> arucoInEmpty(count, 0);
    // The views are tracked a chunk at a time: one zedi-track run over the
    // chunk's pictures, each alone, and one over the same scenes without the
    // marker (a process per picture took most of the sanitizer build's time).
    const auto evaluateChunk = [&](size_t begin, size_t end) {
        const std::string chunk = folder + "/chunk-" + std::to_string(begin);
        const std::string emptyChunk = chunk + "-empty";
        std::filesystem::create_directories(chunk);
        if (run.emptyPictures) {
            std::filesystem::create_directories(emptyChunk);
        }
        for (size_t i = begin; i < end; ++i) {
            const EvaluationView& view = result.views[i];
            char name[64];
            std::snprintf(name, sizeof name, "/frame-%04zu.pgm", i);
            const std::vector<uint8_t> ours = RenderEvaluationView(camera, view, &view.marker);
            WritePicture(sequence + name, PictureFormat::Pgm, ours, camera.width, camera.height);
            if (view.shorterSide < run.carriedBelowSide) {
                result.codeCarried[i] = int8_t(CodeCarried(camera, view, ours));
            }
            char place[64];
            std::snprintf(place, sizeof place, "/frame-%04zu.pgm", i - begin);
            std::filesystem::create_symlink(sequence + name, chunk + place);

            const RenderedMarker twin = ArucoInPlaceOf(view.marker, view.marker.id % kEvaluationIdCount);
            std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &twin);
            const cv::Mat image(camera.height, camera.width, CV_8UC1, pixels.data());
            std::vector<int> ids;
            std::vector<std::vector<cv::Point2f>> found;
            // The twin's own marker as ArUco places it; with wrong set, the
            // identifiers it reports other than the one shown are counted there.
            const auto findTwin = [&](const cv::Ptr<cv::aruco::DetectorParameters>& with, Sighting& sighting,
                                      int32_t* wrong) {
                cv::aruco::detectMarkers(image, ArucoDictionary(), found, ids, with);
                std::vector<cv::Vec3d> rotations;
                std::vector<cv::Vec3d> translations;
                if (!found.empty()) {
                    cv::aruco::estimatePoseSingleMarkers(found, kMarkerSize, k, distortion, rotations, translations);
                }
                for (size_t f = 0; f < ids.size(); ++f) {
                    if (ids[f] != twin.id) {
                        if (wrong != nullptr) {
                            ++*wrong;
                        }
                        continue;
                    }
                    float corners[4][2];
                    for (int32_t c = 0; c < 4; ++c) {
                        corners[c][0] = found[f][size_t(c)].x;
                        corners[c][1] = found[f][size_t(c)].y;
                    }
                    sighting = Compare(camera, view.marker, corners, float(translations[f][2]));
                }
            };
            findTwin(parameters, result.aruco[i], &result.arucoWrong[i]);
            findTwin(refining, result.arucoRefined[i], nullptr);
            if (!run.emptyPictures) {
                continue;
            }
            std::vector<uint8_t> empty = RenderEvaluationView(camera, view, nullptr);
            WritePicture(emptyChunk + place, PictureFormat::Pgm, empty, camera.width, camera.height);
            const cv::Mat emptyImage(camera.height, camera.width, CV_8UC1, empty.data());
            cv::aruco::detectMarkers(emptyImage, ArucoDictionary(), found, ids, parameters);
            arucoInEmpty[i] = int32_t(ids.size());
        }
        const auto viewOf = [&](const Row& row) {
            return row.frame >= 0 && size_t(row.frame) < end - begin ? begin + size_t(row.frame) : count;
        };
        for (const Row& row : RunTrack(track + " --alone --images " + Quoted(chunk))) {
            const size_t i = viewOf(row);
            if (i == count) {
                continue;
            }
            if (row.id == result.views[i].marker.id) {
                result.ours[i] = Compare(camera, result.views[i].marker, row.corners, row.depth);
            } else {
                ++result.oursWrong[i];
            }
        }
        std::filesystem::remove_all(chunk);
        if (run.emptyPictures) {
            for (const Row& row : RunTrack(track + " --alone --images " + Quoted(emptyChunk))) {
                const size_t i = viewOf(row);
                if (i != count) {
                    ++oursInEmpty[i];
                }
            }
            std::filesystem::remove_all(emptyChunk);
        }
    };
    const size_t total = count * (run.sequences ? 2 : 1);
    std::atomic<size_t> done{0};
    const auto tell = [&](size_t views) {
        const size_t now = done += views;
        if (run.progress) {
            run.progress(now, total);
        }
    };
    tell(0);
    std::atomic<size_t> next{0};
    // As many as the processors the run may use (taskset narrows them), at most 8.
    cpu_set_t usable;
    const int32_t processors = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    std::vector<std::thread> workers(size_t(std::clamp(processors, 1, 8)));
    // Small enough that the workers end together and the progress moves.
    const size_t chunkViews = std::clamp<size_t>(count / (workers.size() * 4), 1, 16);
    for (std::thread& worker : workers) {
        worker = std::thread([&] {
            for (size_t begin = next.fetch_add(chunkViews); begin < count; begin = next.fetch_add(chunkViews)) {
                const size_t end = std::min(count, begin + chunkViews);
                evaluateChunk(begin, end);
                tell(end - begin);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (size_t i = 0; i < count; ++i) {
        result.oursWrongIds += result.oursWrong[i];
        result.arucoWrongIds += result.arucoWrong[i];
        result.oursInEmpty += oursInEmpty[i];
        result.arucoInEmpty += arucoInEmpty[i];
    }
    result.oursInSequence.resize(count);
    result.inSequences = run.sequences;
    if (!run.sequences) {
        return result;
    }
    // The same pictures as sequences: each view is found in its own frame,
    // on its marker. A marker stays reported at its forecast pose for its
    // keep-alive time after it was last seen, which over pictures spans many
    // frames, and seen again elsewhere within it, it is taken for the same
    // marker moving: so each sequence holds every identifier once, the views
    // in their order, each in the first sequence still without its identifier.
    std::vector<std::vector<size_t>> runs;
    std::vector<std::vector<bool>> idsInRun;
    for (size_t i = 0; i < count; ++i) {
        const size_t id = size_t(result.views[i].marker.id);
        size_t r = 0;
        while (r < runs.size() && idsInRun[r][id]) {
            ++r;
        }
        if (r == runs.size()) {
            runs.emplace_back();
            idsInRun.emplace_back(size_t(kFrameIdCount), false);
        }
        runs[r].push_back(i);
        idsInRun[r][id] = true;
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string frames = sequence + "-" + std::to_string(r);
        std::filesystem::create_directories(frames);
        for (size_t frame = 0; frame < runs[r].size(); ++frame) {
            char from[64];
            char to[64];
            std::snprintf(from, sizeof from, "/frame-%04zu.pgm", runs[r][frame]);
            std::snprintf(to, sizeof to, "/frame-%04zu.pgm", frame);
            std::filesystem::create_symlink(sequence + from, frames + to);
        }
        for (const Row& row : RunTrack(track + " --images " + Quoted(frames))) {
            if (row.frame < 0 || size_t(row.frame) >= runs[r].size()) {
                continue;
            }
            const size_t v = runs[r][size_t(row.frame)];
            if (row.id == result.views[v].marker.id) {
                result.oursInSequence[v] = Compare(camera, result.views[v].marker, row.corners, row.depth);
            }
        }
        tell(runs[r].size());
    }
    return result;
}

// count views spread over every side and tilt (MakeEvaluationViews), the
// identifiers they show configured.
inline MarkerEvaluation EvaluateMarkers(const std::string& zediTrack, const std::string& folder, int32_t count,
                                        uint32_t seed, const EvaluationProgress& progress = {})
{
    EvaluationRun run;
    run.progress = progress;
    run.configuredIds = kEvaluationIdCount;
    return EvaluateViews(zediTrack, folder, MakeEvaluationViews(PinholeCamera(), count, seed), run);
}

// count views of every bucket for every seed, in single pictures.
inline MarkerEvaluation EvaluateBuckets(const std::string& zediTrack, const std::string& folder, int32_t count,
                                        const std::vector<uint32_t>& seeds, const EvaluationProgress& progress = {})
{
    std::vector<EvaluationView> views = MakeSmallMarkerViews(PinholeCamera(), count, seeds);
    EvaluationRun run;
    run.progress = progress;
    run.emptyPictures = false;
    run.sequences = false;
    return EvaluateViews(zediTrack, folder, std::move(views), run);
}

// The families and seeds the detector's rules are tuned on, and the seeds
// kept apart to judge them. The held-out families are those no rule was
// first tuned on. The seeds from 1 to 55 judged earlier rules on the plain
// views, and those from 7301 to 7310 later ones in every family; both were
// looked at afterwards and are tuning data now. The held-out seeds were
// searched for misread views when the latest rules were made, and one rule
// mends a view of the last of them: they guard against going back, and
// rules are judged on seeds given to the table program by number.
inline const std::vector<PictureFamily> kTuningFamilies = {PictureFamily::Plain, PictureFamily::Surround,
                                                           PictureFamily::Contrast, PictureFamily::Blur};
inline const std::vector<PictureFamily> kHeldOutFamilies = {PictureFamily::Noise, PictureFamily::Lighting,
                                                            PictureFamily::Jpeg, PictureFamily::Motion};
inline const std::vector<uint32_t> kTuningSeeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline const std::vector<uint32_t> kHeldOutSeeds = {8521, 8522, 8523, 8524, 8525, 8526, 8527, 8528, 8529, 8530};

// count views of every family given, bucket from smallestSide to largestSide
// pixels and seed, in single pictures.
inline MarkerEvaluation EvaluateFamilies(const std::string& zediTrack, const std::string& folder,
                                         const std::vector<PictureFamily>& families, int32_t count,
                                         const std::vector<uint32_t>& seeds, float smallestSide = 0,
                                         const EvaluationProgress& progress = {}, float largestSide = 1000)
{
    std::vector<EvaluationView> views = MakeFamilyViews(PinholeCamera(), families, count, seeds);
    std::erase_if(views, [&](const EvaluationView& view) {
        return view.bucketSide < smallestSide || view.bucketSide > largestSide;
    });
    EvaluationRun run;
    run.progress = progress;
    run.emptyPictures = false;
    run.sequences = false;
    // Views whose shorter side is below 14 pixels, where a code cell is
    // about half a pixel deep: the 12 pixel ones and the few of the larger
    // sides that the steepest tilts foreshorten as much.
    run.carriedBelowSide = 14;
    return EvaluateViews(zediTrack, folder, std::move(views), run);
}

struct BucketTally {
    int32_t views = 0;
    int32_t ours = 0;
    int32_t oursInSequence = 0;
    int32_t aruco = 0;
    int32_t oursWrongIds = 0;
    int32_t arucoWrongIds = 0;
    // Over the views both found, so that the errors compare like with like.
    int32_t both = 0;
    double oursCorner = 0;
    double arucoCorner = 0;
    double oursDepth = 0;
    double arucoDepth = 0;
    // Against ArUco with its sub-pixel refinement, over the views both found.
    int32_t arucoRefined = 0;
    int32_t bothRefined = 0;
    double oursCornerVsRefined = 0;
    double arucoRefinedCorner = 0;
    // Of the views measured for it, those whose pictures carry the code, and
    // how many of these each side finds.
    int32_t carriedMeasured = 0;
    int32_t carried = 0;
    int32_t oursWhereCarried = 0;
    int32_t arucoWhereCarried = 0;
};

template <typename InBucket>
BucketTally TallyViews(const MarkerEvaluation& evaluation, const InBucket& inBucket)
{
    BucketTally tally;
    for (size_t i = 0; i < evaluation.views.size(); ++i) {
        if (!inBucket(evaluation.views[i])) {
            continue;
        }
        ++tally.views;
        tally.ours += evaluation.ours[i].found;
        tally.oursInSequence += evaluation.oursInSequence[i].found;
        tally.aruco += evaluation.aruco[i].found;
        tally.oursWrongIds += evaluation.oursWrong[i];
        tally.arucoWrongIds += evaluation.arucoWrong[i];
        if (evaluation.ours[i].found && evaluation.aruco[i].found) {
            ++tally.both;
            tally.oursCorner += evaluation.ours[i].cornerError;
            tally.arucoCorner += evaluation.aruco[i].cornerError;
            tally.oursDepth += evaluation.ours[i].depthError;
            tally.arucoDepth += evaluation.aruco[i].depthError;
        }
        tally.arucoRefined += evaluation.arucoRefined[i].found;
        if (evaluation.ours[i].found && evaluation.arucoRefined[i].found) {
            ++tally.bothRefined;
            tally.oursCornerVsRefined += evaluation.ours[i].cornerError;
            tally.arucoRefinedCorner += evaluation.arucoRefined[i].cornerError;
        }
        const int8_t carried = evaluation.codeCarried.empty() ? -1 : evaluation.codeCarried[i];
        tally.carriedMeasured += carried >= 0;
        if (carried > 0) {
            ++tally.carried;
            tally.oursWhereCarried += evaluation.ours[i].found;
            tally.arucoWhereCarried += evaluation.aruco[i].found;
        }
    }
    return tally;
}

inline BucketTally TallyBucket(const MarkerEvaluation& evaluation, const EvaluationBucket& bucket, bool bySide)
{
    return TallyViews(evaluation, [&](const EvaluationView& view) {
        const float value = bySide ? view.shorterSide : view.tilt;
        return value >= bucket.low && value < bucket.high;
    });
}

// The views of one side and tilt of EvaluateBuckets.
inline BucketTally TallySideAndTilt(const MarkerEvaluation& evaluation, float side, float tilt)
{
    return TallyViews(evaluation, [&](const EvaluationView& view) {
        return view.bucketSide == side && view.tilt == tilt;
    });
}

// The views of one family, side and tilt of EvaluateFamilies.
inline BucketTally TallyFamilyBucket(const MarkerEvaluation& evaluation, PictureFamily family, float side, float tilt)
{
    return TallyViews(evaluation, [&](const EvaluationView& view) {
        return view.family == family && view.bucketSide == side && view.tilt == tilt;
    });
}

inline void PrintBucketHeader(FILE* out)
{
    std::fprintf(out, "%-9s %-4s %-4s %5s %13s %13s %11s %15s %15s %7s %15s\n", "family", "side", "tilt", "views",
                 "ours", "ArUco", "wrong o/A", "corner px o/A", "o/A subpixel", "carried", "o/A if carried");
}

inline void PrintBucketRow(const char* family, float side, float tilt, const BucketTally& t, FILE* out)
{
    const double both = t.both > 0 ? t.both : 1;
    const double bothRefined = t.bothRefined > 0 ? t.bothRefined : 1;
    std::fprintf(out, "%-9s %-4.0f %-4.0f %5d %6d (%3.0f%%) %6d (%3.0f%%) %4d /%4d %7.2f /%6.2f %7.2f /%6.2f", family,
                 side, tilt, t.views, t.ours, 100.0 * t.ours / std::max(1, t.views), t.aruco,
                 100.0 * t.aruco / std::max(1, t.views), t.oursWrongIds, t.arucoWrongIds, t.oursCorner / both,
                 t.arucoCorner / both, t.oursCornerVsRefined / bothRefined, t.arucoRefinedCorner / bothRefined);
    if (t.carriedMeasured > 0) {
        std::fprintf(out, " %7d %7d /%6d\n", t.carried, t.oursWhereCarried, t.arucoWhereCarried);
    } else {
        std::fprintf(out, " %7s %15s\n", "-", "-");
    }
}

inline void PrintBucketEvaluation(const MarkerEvaluation& evaluation, FILE* out)
{
    PrintBucketHeader(out);
    for (const float side : kBucketSides) {
        for (const float tilt : kBucketTilts) {
            PrintBucketRow("plain", side, tilt, TallySideAndTilt(evaluation, side, tilt), out);
        }
    }
}

// Every family present, bucket by bucket.
inline void PrintFamilyEvaluation(const MarkerEvaluation& evaluation, FILE* out)
{
    PrintBucketHeader(out);
    for (const PictureFamily family : kPictureFamilies) {
        for (const float side : kBucketSides) {
            for (const float tilt : kBucketTilts) {
                const BucketTally tally = TallyFamilyBucket(evaluation, family, side, tilt);
                if (tally.views > 0) {
                    PrintBucketRow(PictureFamilyName(family), side, tilt, tally, out);
                }
            }
        }
    }
}

inline void PrintEvaluation(const MarkerEvaluation& evaluation, FILE* out)
{
    std::fprintf(out, "%-14s %5s %13s %13s %13s %17s %17s\n", "bucket", "views", "ours", "ours in seq.", "ArUco",
                 "corner px o/A", "depth % o/A");
    const auto print = [&](const EvaluationBucket& bucket, bool bySide) {
        const BucketTally t = TallyBucket(evaluation, bucket, bySide);
        const double both = t.both > 0 ? t.both : 1;
        std::fprintf(out, "%-14s %5d %6d (%3.0f%%) %6d (%3.0f%%) %6d (%3.0f%%) %8.2f /%6.2f %8.2f /%6.2f\n", bucket.name,
                     t.views, t.ours, 100.0 * t.ours / std::max(1, t.views), t.oursInSequence,
                     100.0 * t.oursInSequence / std::max(1, t.views), t.aruco, 100.0 * t.aruco / std::max(1, t.views),
                     t.oursCorner / both, t.arucoCorner / both, 100 * t.oursDepth / both, 100 * t.arucoDepth / both);
    };
    for (const EvaluationBucket& bucket : kSideBuckets) {
        print(bucket, true);
    }
    for (const EvaluationBucket& bucket : kTiltBuckets) {
        print(bucket, false);
    }
    print({"all", 0, 1000}, true);
    std::fprintf(out, "wrong ids: ours %d, ArUco %d; reports in pictures without a marker: ours %d, ArUco %d\n",
                 evaluation.oursWrongIds, evaluation.arucoWrongIds, evaluation.oursInEmpty, evaluation.arucoInEmpty);
}

// Every view that either side misses or in which ours lies more than a pixel off.
inline void PrintMissedViews(const MarkerEvaluation& evaluation, FILE* out)
{
    for (size_t i = 0; i < evaluation.views.size(); ++i) {
        const EvaluationView& view = evaluation.views[i];
        const Sighting& ours = evaluation.ours[i];
        const Sighting& aruco = evaluation.aruco[i];
        const bool inSequence = !evaluation.inSequences || evaluation.oursInSequence[i].found;
        if (ours.found && inSequence && aruco.found && ours.cornerError <= 1 && evaluation.oursWrong[i] == 0) {
            continue;
        }
        const auto mark = [](const Sighting& s) { return s.found ? "found" : "-"; };
        constexpr const char* carried[] = {"-", "no", "yes"};
        std::fprintf(out,
                     "view %3zu %s side %5.1f tilt %4.1f blur %.2f shadow %.2f blobs %d: ours %-5s seq. %-5s ArUco %-5s "
                     "corner px %5.2f / %5.2f wrong ids %d (id %d) code carried %s\n",
                     i, PictureFamilyName(view.family), view.shorterSide, view.tilt, view.blur, view.shadow,
                     view.blobCount, mark(ours),
                     mark(evaluation.oursInSequence[i]), mark(aruco), ours.cornerError, aruco.cornerError,
                     evaluation.oursWrong[i], view.marker.id, carried[evaluation.codeCarried[i] + 1]);
    }
}
