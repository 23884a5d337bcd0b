#include "ZEDI/Markers/EdgeCornerFit.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/FrameRingLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZEDI::Kit {

namespace {

using namespace FrameRingLayout;

// Samples across a side from two frame depths inside the outline, past the
// code cells, to a depth outside it, an eighth of a depth apart.
constexpr int32_t kStepsPerDepth = 8;
constexpr int32_t kInnerDepths = 2;
constexpr int32_t kSteps = (kInnerDepths + 1) * kStepsPerDepth;
constexpr int32_t kSamples = kSteps + 1;
// The rise is taken within half the frame's depth of its steepest, where
// the frame's inner edge and a dark surround beyond the sheet fall off.
constexpr int32_t kHalfWindow = kStepsPerDepth / 2;
// Profiles a pixel apart along a side, at least kMinProfiles of them no
// closer than half a pixel.
constexpr int32_t kMaxProfiles = 32;
constexpr float kProfileSpacing = 1;
constexpr float kMinProfileSpacing = 0.5f;
constexpr int32_t kMinProfiles = 6;
constexpr int32_t kPasses = 2;
// Points further off the line than this many times the median distance, and
// than this share of the frame's depth, are another edge's.
constexpr float kOutlierSpreads = 3;
constexpr float kMinOutlierCut = 0.1f;
// The code cells reach this many frame depths in from the outer edge.
constexpr float kCellsDepths = kCellsInner / kFrameDepth;
// The edge's fit stops once its steps are this share of the frame's depth,
// after at most kMaxFitSteps steps, each halved at most kMaxHalvings times.
constexpr float kFitResolution = 1.0f / 256;
constexpr int32_t kMaxFitSteps = 8;
constexpr int32_t kMaxHalvings = 3;

// The unit normal's share beyond z and its density at z, looked up between
// points a 32nd apart: the fits take them thousands of times per marker.
class NormalTable {
public:
    NormalTable()
    {
        for (int32_t i = 0; i < kPoints; ++i) {
            const float z = float(i) / kPerUnit - kRange;
            beyond_[i] = 0.5f * std::erfc(z / std::numbers::sqrt2_v<float>);
            density_[i] = std::exp(-0.5f * z * z) / std::sqrt(2 * std::numbers::pi_v<float>);
        }
    }

    void At(float z, float& beyond, float& density) const
    {
        const float at = std::clamp((z + kRange) * kPerUnit, 0.0f, float(kPoints - 1) - 0.001f);
        const int32_t below = int32_t(at);
        const float share = at - float(below);
        beyond = beyond_[below] + share * (beyond_[below + 1] - beyond_[below]);
        density = density_[below] + share * (density_[below + 1] - density_[below]);
    }

private:
    static constexpr float kRange = 8;
    static constexpr int32_t kPerUnit = 32;
    static constexpr int32_t kPoints = int32_t(2 * kRange) * kPerUnit + 1;
    float beyond_[kPoints];
    float density_[kPoints];
};

const NormalTable& Normal()
{
    static const NormalTable table;
    return table;
}

// A step blurred by sigma at x: its share beyond x, how fast that share
// grows as the step moves outwards and as the blur widens.
struct BlurredStep {
    float beyond;
    float moves;
    float spreads;

    BlurredStep(float x, float sigma)
    {
        float density = 0;
        Normal().At(x / sigma, beyond, density);
        moves = density / sigma;
        spreads = moves * x / sigma;
    }
};

// The offset outwards from the outline of sample i of a profile.
float SampleOffset(int32_t i, float depth)
{
    return depth * (-float(kInnerDepths) + float(i) / kStepsPerDepth);
}

// Least squares of greys over N functions of the offset across a side.
template <int32_t N>
struct LeastSquares {
    double m[N][N] = {};
    double v[N] = {};
    double squares = 0;

    void Add(const float (&basis)[N], float grey)
    {
        for (int32_t r = 0; r < N; ++r) {
            for (int32_t c = 0; c <= r; ++c) {
                m[r][c] += double(basis[r]) * basis[c];
            }
            v[r] += double(basis[r]) * grey;
        }
        squares += double(grey) * grey;
    }

    // The coefficients by Cholesky and the sum of squares they leave; false
    // where the functions do not tell them apart.
    bool Solve(double (&x)[N], double& residual) const
    {
        double l[N][N] = {};
        double y[N];
        residual = squares;
        for (int32_t r = 0; r < N; ++r) {
            for (int32_t c = 0; c <= r; ++c) {
                double sum = m[r][c];
                for (int32_t k = 0; k < c; ++k) {
                    sum -= l[r][k] * l[c][k];
                }
                if (r == c) {
                    if (!(sum > 1e-9 * m[r][r])) {
                        return false;
                    }
                    l[r][r] = std::sqrt(sum);
                } else {
                    l[r][c] = sum / l[c][c];
                }
            }
            double sum = v[r];
            for (int32_t k = 0; k < r; ++k) {
                sum -= l[r][k] * y[k];
            }
            y[r] = sum / l[r][r];
            residual -= y[r] * y[r];
        }
        for (int32_t r = N - 1; r >= 0; --r) {
            double sum = y[r];
            for (int32_t k = r + 1; k < N; ++k) {
                sum -= l[k][r] * x[k];
            }
            x[r] = sum / l[r][r];
        }
        return true;
    }

    // The inverse of the normal equations' matrix, column by column.
    bool Invert(double (&inverse)[N][N]) const
    {
        for (int32_t c = 0; c < N; ++c) {
            LeastSquares unit = *this;
            std::fill(unit.v, unit.v + N, 0.0);
            unit.v[c] = 1;
            double column[N];
            double residual = 0;
            if (!unit.Solve(column, residual)) {
                return false;
            }
            for (int32_t r = 0; r < N; ++r) {
                inverse[r][c] = column[r];
            }
        }
        return true;
    }
};

// A profile's greys for a frame's outer edge at edge blurred by sigma are
// paper beyond the edge and inside the cells, the frame's ink for a depth
// within it and the cells' ink for the rest of their depth: the levels of
// the three in turn weigh the constant, Bar and Cells.
struct EdgeProfile {
    float bar[kSamples];
    float cells[kSamples];
    // How fast Bar and Cells move as the edge moves outwards and as the blur widens.
    float barMoves[kSamples];
    float cellsMoves[kSamples];
    float barSpreads[kSamples];
    float cellsSpreads[kSamples];

    EdgeProfile(float depth, float edge, float sigma)
    {
        for (int32_t i = 0; i < kSamples; ++i) {
            const float x = SampleOffset(i, depth) - edge;
            const BlurredStep outer(x, sigma);
            const BlurredStep inner(x + depth, sigma);
            const BlurredStep cellsInner(x + kCellsDepths * depth, sigma);
            bar[i] = outer.beyond - inner.beyond;
            cells[i] = inner.beyond - cellsInner.beyond;
            barMoves[i] = outer.moves - inner.moves;
            cellsMoves[i] = inner.moves - cellsInner.moves;
            barSpreads[i] = outer.spreads - inner.spreads;
            cellsSpreads[i] = inner.spreads - cellsInner.spreads;
        }
    }

    // The paper, frame and cell levels that explain the greys best, and the
    // sum of squares they leave; false where the profile tells them not apart.
    bool Levels(const float* grey, double (&levels)[3], double& residual) const
    {
        LeastSquares<3> fit;
        for (int32_t i = 0; i < kSamples; ++i) {
            fit.Add({1.0f, bar[i], cells[i]}, grey[i]);
        }
        return fit.Solve(levels, residual);
    }

    // What each grey weighs in the best frame and cell levels, so that the
    // levels of many profiles on one side cost a sum each; false where the
    // profile tells them not apart.
    bool LevelWeights(float (&frame)[kSamples], float (&ink)[kSamples]) const
    {
        LeastSquares<3> fit;
        for (int32_t i = 0; i < kSamples; ++i) {
            fit.Add({1.0f, bar[i], cells[i]}, 0);
        }
        double inverse[3][3];
        if (!fit.Invert(inverse)) {
            return false;
        }
        for (int32_t i = 0; i < kSamples; ++i) {
            frame[i] = float(inverse[1][0] + inverse[1][1] * bar[i] + inverse[1][2] * cells[i]);
            ink[i] = float(inverse[2][0] + inverse[2][1] * bar[i] + inverse[2][2] * cells[i]);
        }
        return true;
    }
};

// Where the side's mean profile puts the outer edge: the edge and blur
// whose profile explains the greys best, by Gauss-Newton steps from start
// and the blur given, each step halved until it explains them better;
// sigma receives the blur and profile, made for start and sigma, the
// fitted edge's.
float FitEdge(const float* grey, float depth, float start, float& sigma, EdgeProfile& profile)
{
    float edge = start;
    double levels[3];
    double best = 0;
    if (!profile.Levels(grey, levels, best)) {
        return edge;
    }
    for (int32_t n = 0; n < kMaxFitSteps; ++n) {
        LeastSquares<5> fit;
        for (int32_t i = 0; i < kSamples; ++i) {
            const float moves = float(levels[1] * profile.barMoves[i] + levels[2] * profile.cellsMoves[i]);
            const float spreads = float(levels[1] * profile.barSpreads[i] + levels[2] * profile.cellsSpreads[i]);
            fit.Add({1.0f, profile.bar[i], profile.cells[i], moves, spreads}, grey[i]);
        }
        double step[5];
        double predicted = 0;
        if (!fit.Solve(step, predicted)) {
            break;
        }
        // A step within a quarter of the depth and the blur halved or doubled.
        float edgeStep = std::clamp(float(step[3]), -depth / 4, depth / 4);
        float sigmaStep = std::clamp(float(step[4]), -sigma / 2, sigma);
        bool better = false;
        for (int32_t halving = 0; halving < kMaxHalvings && !better; ++halving) {
            double tried[3];
            double residual = 0;
            const EdgeProfile candidate(depth, edge + edgeStep, sigma + sigmaStep);
            better = candidate.Levels(grey, tried, residual) && residual < best;
            if (better) {
                profile = candidate;
                edge += edgeStep;
                sigma += sigmaStep;
                best = residual;
                std::copy(tried, tried + 3, levels);
            } else {
                edgeStep /= 2;
                sigmaStep /= 2;
            }
        }
        if (!better || std::fabs(edgeStep) < kFitResolution * depth) {
            break;
        }
    }
    return edge;
}

// The distance of the rise between samples i and i + 1 outwards from the outline.
float Offset(int32_t i, float depth)
{
    return depth * (-float(kInnerDepths) + (float(i) + 0.5f) / kStepsPerDepth);
}

// The centre of the rise within the window about the steepest, and its sum.
float RiseCentre(const float* rises, int32_t steepest, float depth, float& sum)
{
    sum = 0;
    float moment = 0;
    for (int32_t i = steepest - kHalfWindow; i <= steepest + kHalfWindow; ++i) {
        const float rise = std::max(rises[i], 0.0f);
        sum += rise;
        moment += rise * Offset(i, depth);
    }
    return sum > 0 ? moment / sum : 0;
}

// The spread of the rise beyond its centre: the outer half of a blurred
// edge, clear of the frame's inner edge, spreads about as far as the blur.
float OuterSpread(const float* rises, float centre, float depth)
{
    float outer = 0;
    float second = 0;
    for (int32_t i = 0; i < kSteps; ++i) {
        const float s = Offset(i, depth) - centre;
        const float rise = std::max(rises[i], 0.0f);
        if (s >= 0) {
            outer += rise;
            second += rise * s * s;
        }
    }
    return outer > 0 ? std::sqrt(second / outer) : depth;
}

// The sum of a profile's samples weighted, in lanes the compiler keeps in
// one register: a single running sum waits on each addition in turn, and the
// fit takes this sum twice for every profile of every side.
float Dot(const float (&weights)[kSamples], const float* grey)
{
    constexpr int32_t kLanes = 8;
    float lanes[kLanes] = {};
    int32_t i = 0;
    for (; i + kLanes <= kSamples; i += kLanes) {
        for (int32_t j = 0; j < kLanes; ++j) {
            lanes[j] += weights[i + j] * grey[i + j];
        }
    }
    float sum = 0;
    for (; i < kSamples; ++i) {
        sum += weights[i] * grey[i];
    }
    for (int32_t j = 0; j < kLanes; ++j) {
        sum += lanes[j];
    }
    return sum;
}

// How far the blur and the frame's inner edge move the centre of a
// profile's rise off the outer edge, as they move it in the profile fitted
// to the side's mean.
class RiseShift {
public:
    void Fit(const float* meanGrey, const float* meanRise, int32_t steepest, float depth)
    {
        float sum = 0;
        const float centre = RiseCentre(meanRise, steepest, depth, sum);
        float sigma = std::max(OuterSpread(meanRise, centre, depth), depth / kStepsPerDepth);
        EdgeProfile profile(depth, centre, sigma);
        const float edge = FitEdge(meanGrey, depth, centre, sigma, profile);
        for (int32_t dark = 0; dark < 2; ++dark) {
            float rises[kSteps];
            for (int32_t i = 0; i < kSteps; ++i) {
                rises[i] = profile.bar[i] - profile.bar[i + 1] + float(dark) * (profile.cells[i] - profile.cells[i + 1]);
            }
            shifts_[dark] = RiseCentre(rises, steepest, depth, sum) - edge;
        }
        levelled_ = profile.LevelWeights(frameWeights_, inkWeights_);
    }

    // For the profile's greys, by the cells' ink as a share of the frame's;
    // half way where its levels do not tell the frame from the paper.
    float Of(const float* grey) const
    {
        float frame = 0;
        float ink = 0;
        if (levelled_) {
            frame = Dot(frameWeights_, grey);
            ink = Dot(inkWeights_, grey);
        }
        const float dark = frame < 0 ? std::clamp(ink / frame, 0.0f, 1.0f) : 0.5f;
        return shifts_[0] + dark * (shifts_[1] - shifts_[0]);
    }

private:
    // For cells as light as the paper and as dark as the frame.
    float shifts_[2] = {0, 0};
    bool levelled_ = false;
    float frameWeights_[kSamples] = {};
    float inkWeights_[kSamples] = {};
};

// The weighted line through the points: through their centre along the
// direction of their greatest spread.
LineF FitWeightedLine(const PointF* points, const float* weights, int32_t count)
{
    double w = 0;
    double mx = 0;
    double my = 0;
    for (int32_t k = 0; k < count; ++k) {
        w += weights[k];
        mx += weights[k] * points[k].x;
        my += weights[k] * points[k].y;
    }
    mx /= w;
    my /= w;
    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    for (int32_t k = 0; k < count; ++k) {
        const double ex = points[k].x - mx;
        const double ey = points[k].y - my;
        sxx += weights[k] * ex * ex;
        sxy += weights[k] * ex * ey;
        syy += weights[k] * ey * ey;
    }
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double nx = -std::sin(angle);
    const double ny = std::cos(angle);
    return LineF{float(nx), float(ny), float(-(nx * mx + ny * my))};
}

bool Inside(PointF p, const KitImage& image)
{
    return p.x >= 0 && p.y >= 0 && p.x < float(image.Width() - 1) && p.y < float(image.Height() - 1);
}

// The line through the points where the rise across the side from a to b is
// centred, the points weighted by their rise and moved by the RiseShift of
// the side; depth is the frame's in pixels, a margin keeps the profiles
// clear of the other sides' edges.
bool FitSideEdge(PointF a, PointF b, PointF centre, float depth, const KitImage& image, GreyConverter& converter,
                 LineF& line)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (!(length > 0) || !(depth > 0)) {
        return false;
    }
    const PointF normal = OutwardNormal(a, b, centre);
    const float step = depth / kStepsPerDepth;
    const PointQ16 stepFixed{FloatToFixed(16, step * normal.x), FloatToFixed(16, step * normal.y)};
    const float margin = depth + 1;
    const float cleared = length - 2 * margin;
    if (!(cleared >= float(kMinProfiles - 1) * kMinProfileSpacing)) {
        return false;
    }
    const int32_t profiles = std::clamp(int32_t(cleared / kProfileSpacing) + 1, kMinProfiles, kMaxProfiles);
    // The greys of each profile outwards, and the mean rise between neighbours.
    static thread_local float greys[kMaxProfiles][kSamples];
    PointF bases[kMaxProfiles];
    float meanRise[kSteps] = {};
    float meanGrey[kSamples] = {};
    int32_t used = 0;
    for (int32_t p = 0; p < profiles; ++p) {
        const float t = (margin + (length - 2 * margin) * float(p) / float(std::max(profiles - 1, 1))) / length;
        const PointF base{a.x + t * dx, a.y + t * dy};
        const float inner = float(kInnerDepths) * depth;
        const PointF first{base.x - inner * normal.x, base.y - inner * normal.y};
        const PointF last{base.x + depth * normal.x, base.y + depth * normal.y};
        if (!Inside(first, image) || !Inside(last, image)) {
            continue;
        }
        // Stepped in fixed point, as the sampling takes them.
        PointQ16 at[kSamples];
        at[0] = PointQ16{FloatToFixed(16, first.x), FloatToFixed(16, first.y)};
        for (int32_t i = 1; i < kSamples; ++i) {
            at[i] = PointQ16{at[i - 1].x + stepFixed.x, at[i - 1].y + stepFixed.y};
        }
        int32_t grey[kSamples];
        SampleGreyBilinear(image, at, kSamples, converter, grey);
        for (int32_t i = 0; i < kSamples; ++i) {
            greys[used][i] = float(grey[i]);
            meanGrey[i] += float(grey[i]);
        }
        for (int32_t i = 0; i < kSteps; ++i) {
            meanRise[i] += float(grey[i + 1] - grey[i]);
        }
        bases[used++] = base;
    }
    if (used < kMinProfiles) {
        return false;
    }
    // The side's steepest rise, within half a depth of the outline.
    const int32_t atOutline = kInnerDepths * kStepsPerDepth;
    int32_t steepest = atOutline;
    for (int32_t i = atOutline - kHalfWindow; i < atOutline + kHalfWindow; ++i) {
        steepest = meanRise[i] > meanRise[steepest] ? i : steepest;
    }
    if (!(meanRise[steepest] > 0)) {
        return false;
    }
    RiseShift shift;
    shift.Fit(meanGrey, meanRise, steepest, depth);
    PointF points[kMaxProfiles];
    float weights[kMaxProfiles];
    int32_t found = 0;
    for (int32_t p = 0; p < used; ++p) {
        float rises[kSteps];
        for (int32_t i = 0; i < kSteps; ++i) {
            rises[i] = greys[p][i + 1] - greys[p][i];
        }
        float sum = 0;
        const float centre = RiseCentre(rises, steepest, depth, sum);
        if (!(sum > 0)) {
            continue;
        }
        const float offset = centre - shift.Of(greys[p]);
        points[found] = PointF{bases[p].x + offset * normal.x, bases[p].y + offset * normal.y};
        weights[found++] = sum;
    }
    if (found < kMinProfiles) {
        return false;
    }
    // A shadow's edge or a blob across the side puts a profile's rise
    // elsewhere: points far off the line through all are left out of the
    // line through the rest.
    line = FitWeightedLine(points, weights, found);
    float residuals[kMaxProfiles];
    for (int32_t k = 0; k < found; ++k) {
        residuals[k] = std::fabs(line.a * points[k].x + line.b * points[k].y + line.c);
    }
    float sorted[kMaxProfiles];
    std::copy(residuals, residuals + found, sorted);
    std::nth_element(sorted, sorted + found / 2, sorted + found);
    const float cut = std::max(kOutlierSpreads * sorted[found / 2], kMinOutlierCut * depth);
    int32_t kept = 0;
    for (int32_t k = 0; k < found; ++k) {
        if (residuals[k] <= cut) {
            points[kept] = points[k];
            weights[kept++] = weights[k];
        }
    }
    if (kept < kMinProfiles) {
        return false;
    }
    line = FitWeightedLine(points, weights, kept);
    return true;
}

}  // namespace

bool FitCornersToEdges(PointF corners[4], const KitImage& image, GreyConverter& converter)
{
    float lengths[4];
    for (int32_t k = 0; k < 4; ++k) {
        lengths[k] = std::hypot(corners[(k + 1) & 3].x - corners[k].x, corners[(k + 1) & 3].y - corners[k].y);
    }
    PointF fitted[4];
    std::copy(corners, corners + 4, fitted);
    // The second pass samples across the sides as the first fitted them.
    for (int32_t pass = 0; pass < kPasses; ++pass) {
        const PointF centre{(fitted[0].x + fitted[1].x + fitted[2].x + fitted[3].x) / 4,
                            (fitted[0].y + fitted[1].y + fitted[2].y + fitted[3].y) / 4};
        LineF lines[4];
        for (int32_t k = 0; k < 4; ++k) {
            // Across a side the frame's depth is that along the sides beside it.
            const float depth = kFrameDepth * (lengths[(k + 3) & 3] + lengths[(k + 1) & 3]) / (2 * kUnits);
            if (!FitSideEdge(fitted[k], fitted[(k + 1) & 3], centre, depth, image, converter, lines[k])) {
                return false;
            }
        }
        // Corner k lies on the sides k - 1 and k.
        for (int32_t k = 0; k < 4; ++k) {
            const LineF& l1 = lines[(k + 3) & 3];
            const LineF& l2 = lines[k];
            const float det = CrossingDeterminant(l1, l2);
            if (!(std::fabs(det) > 1e-3f)) {
                return false;
            }
            fitted[k] = Crossing(l1, l2, det);
        }
    }
    std::copy(fitted, fitted + 4, corners);
    return true;
}

}  // namespace ZEDI::Kit
