// The rigid small-image alignment (rotation about the patch centre and a
// translation, second-order gradients, fixed-point sampling) beside
// cv::findTransformECC(MOTION_EUCLIDEAN), which fits the same three
// parameters, on the same pair of patches: the sampled patch is the
// template moved by a known turn and shift. Both start from the identity and
// stop after at most 20 iterations. Counters: "ratio" our time over OpenCV's,
// and the mean error of the four patch corners under each result, in pixels.

#include "ZEDI/Features/SmallImageRotation.h"

#include "../PairedTiming.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/video/tracking.hpp>

#include <cmath>

namespace
{

// A smooth texture with detail at several scales, defined everywhere.
double Texture(double x, double y)
{
    return 128.0 + 45.0 * std::sin(0.21 * x + 0.4) * std::cos(0.17 * y) + 30.0 * std::sin(0.07 * x - 0.11 * y) +
           20.0 * std::cos(0.35 * y + 0.13 * x);
}

// The true motion: template pixel p goes to A (p - m) + t + m.
struct Motion
{
    double angle;
    double tx, ty;
};

cv::Mat Render(int width, int height, const Motion* motion)
{
    cv::Mat image(height, width, CV_8UC1);
    const double mx = 0.5 * width, my = 0.5 * height;
    const double c = std::cos(motion ? motion->angle : 0.0), s = std::sin(motion ? motion->angle : 0.0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            double px = x, py = y;
            if (motion)
            {
                // The template point that lands here: A^T (q - m - t) + m.
                const double qx = x - mx - motion->tx, qy = y - my - motion->ty;
                px = c * qx + s * qy + mx;
                py = -s * qx + c * qy + my;
            }
            image.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(Texture(px, py));
        }
    }
    return image;
}

// Mean distance of the patch corners under two maps x' = M [x y 1]^T.
double CornerError(const double estimated[6], const double truth[6], int width, int height)
{
    const double corners[4][2] = {{0, 0}, {double(width - 1), 0}, {0, double(height - 1)},
                                  {double(width - 1), double(height - 1)}};
    double sum = 0.0;
    for (const auto& p : corners)
    {
        const double ex = estimated[0] * p[0] + estimated[1] * p[1] + estimated[2];
        const double ey = estimated[3] * p[0] + estimated[4] * p[1] + estimated[5];
        const double gx = truth[0] * p[0] + truth[1] * p[1] + truth[2];
        const double gy = truth[3] * p[0] + truth[4] * p[1] + truth[5];
        sum += std::hypot(ex - gx, ey - gy);
    }
    return sum / 4.0;
}

KitImage8 View(cv::Mat& image)
{
    KitImage8 view;
    view.data = image.data;
    view.width = image.cols;
    view.height = image.rows;
    return view;
}

void PatchAlignmentVsEcc(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    const Motion motion{2.0 * M_PI / 180.0, 1.5, -1.0};
    cv::Mat templ = Render(width, height, nullptr);
    cv::Mat sampled = Render(width, height, &motion);
    const double mx = 0.5 * width, my = 0.5 * height;
    const double c = std::cos(motion.angle), s = std::sin(motion.angle);
    const double truth[6] = {c, -s, -c * mx + s * my + motion.tx + mx, s, c, -s * mx - c * my + motion.ty + my};

    const KitImage8 templView = View(templ);
    const KitImage8 sampledView = View(sampled);
    ZEDI::Kit::SmallImageAlignWorkspace workspace;
    const KitAffine2f identity{};
    KitAffine2f ours;
    cv::Mat warp;
    const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 1e-4);
    TimePair(
        state,
        [&] { benchmark::DoNotOptimize(ZEDI::Kit::AlignSmallImageSE2(sampledView, templView, ours, workspace, identity)); },
        [&] {
            warp = cv::Mat::eye(2, 3, CV_32F);
            benchmark::DoNotOptimize(cv::findTransformECC(templ, sampled, warp, cv::MOTION_EUCLIDEAN, criteria));
        });
    // Ours is about the centre: q = A (p - m) + t + m.
    const double oursMap[6] = {ours.m00, ours.m01, -ours.m00 * mx - ours.m01 * my + ours.tx + mx,
                               ours.m10, ours.m11, -ours.m10 * mx - ours.m11 * my + ours.ty + my};
    const double theirsMap[6] = {warp.at<float>(0, 0), warp.at<float>(0, 1), warp.at<float>(0, 2),
                                 warp.at<float>(1, 0), warp.at<float>(1, 1), warp.at<float>(1, 2)};
    state.counters["ours_corner_px"] = CornerError(oursMap, truth, width, height);
    state.counters["opencv_corner_px"] = CornerError(theirsMap, truth, width, height);
}

} // namespace

BENCHMARK(PatchAlignmentVsEcc)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);
