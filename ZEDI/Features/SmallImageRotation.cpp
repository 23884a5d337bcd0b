#include "ZEDI/Features/SmallImageRotation.h"

#include "ZEDI/Kernels/CholeskySolve.h"
#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/Gradients.h"

#include <cmath>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kMaxIterations = 20;
constexpr float kConvergedStep = 1e-4f;
constexpr float kConvergedErrorRatio = 0.01f;

// Samples `sampled` at the template's pixels mapped by `transform` about the
// centre `m`; records the contiguous run of inside positions of every row.
void WarpIntoWorkspace(const KitImage8& sampled, const KitAffine2f& transform, float mx, float my,
                       SmallImageAlignWorkspace& workspace)
{
    const int32_t width = workspace.warped.width, height = workspace.warped.height;
    const float a = transform.m00, b = transform.m01, c = transform.m10, d = transform.m11;
    const int32_t columnStepX = FloatToFixed(16, a), columnStepY = FloatToFixed(16, c);
    const int32_t rowStepX = FloatToFixed(16, b), rowStepY = FloatToFixed(16, d);
    int32_t rowX = FloatToFixed(16, -a * mx - b * my + transform.tx + mx);
    int32_t rowY = FloatToFixed(16, -c * mx - d * my + transform.ty + my);
    const int32_t limitX = (sampled.width - 1) * 65536, limitY = (sampled.height - 1) * 65536;
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < limitX && y < limitY; };
    std::memset(workspace.warped.data, 0, size_t(width) * size_t(height));
    for (int32_t row = 0; row < height; ++row, rowX += rowStepX, rowY += rowStepY)
    {
        uint8_t* out = workspace.warped.data + size_t(row) * size_t(width);
        int32_t column = 0, x = rowX, y = rowY;
        while (column < width && !inside(x, y))
        {
            ++column;
            x += columnStepX;
            y += columnStepY;
        }
        const int32_t first = column;
        while (column < width && inside(x, y))
        {
            out[column++] = sampled.SampleBilinearFixed(x, y);
            x += columnStepX;
            y += columnStepY;
        }
        workspace.rows[uint32_t(row)] = first < column ? PatchRowSpan{first, column} : PatchRowSpan{0, 0};
    }
}

// The rigid motion exp(-delta): angle -dTheta, translation V (-dx, -dy).
KitAffine2f RigidUpdate(const float (&delta)[3])
{
    const float phi = -delta[2];
    const float s = std::sin(phi), c = std::cos(phi);
    float vx = -delta[0], vy = -delta[1];
    if (phi != 0.0f)
    {
        const float x = vx, y = vy;
        vx = (s * x - (1.0f - c) * y) / phi;
        vy = ((1.0f - c) * x + s * y) / phi;
    }
    return KitAffine2f{c, -s, s, c, vx, vy};
}

} // namespace

SmallImageAlignWorkspace::~SmallImageAlignWorkspace()
{
    gradientY.Release();
    gradientX.Release();
    warped.Release();
}

float AlignSmallImageSE2(const KitImage8& sampled, const KitImage8& templ, KitAffine2f& transform,
                         SmallImageAlignWorkspace& workspace, const KitAffine2f& initial)
{
    if (sampled.width != templ.width || sampled.height != templ.height)
        return kAlignmentFailed;
    const int32_t width = templ.width, height = templ.height;
    GradientCentralS16(templ, workspace.gradientX, workspace.gradientY);
    workspace.warped.Resize(width, height, 16);
    if (workspace.warped.data == nullptr || !workspace.rows.SetCount(uint32_t(height)))
        return kAlignmentFailed;
    transform = initial;
    const float mx = 0.5f * float(width), my = 0.5f * float(height);

    float result = kAlignmentFailed;
    float firstError = 0.0f;
    for (int32_t iteration = 0; iteration < kMaxIterations; ++iteration)
    {
        WarpIntoWorkspace(sampled, transform, mx, my, workspace);
        float normal[9] = {}, rhs[3] = {}, error = 0.0f;
        const int32_t used = AccumulatePatchNormalEquations(workspace.warped, workspace.rows, templ,
                                                            workspace.gradientX, workspace.gradientY, normal, rhs,
                                                            &error);
        result = used > 0 ? error / float(used) : kAlignmentFailed;
        if (firstError == 0.0f)
            firstError = error;

        float delta[3];
        if (!CholeskySolve(normal, rhs, 3, delta))
            break; // flat or degenerate: keep the current transform
        // The gradients above are four times the image gradient.
        for (float& v : delta)
            v *= 4.0f;
        KitAffine2f::Compose(transform, transform, RigidUpdate(delta));

        const float stepSquared = delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2];
        if (stepSquared <= kConvergedStep)
            break;
        if (firstError != 0.0f && std::fabs(error / firstError) <= kConvergedErrorRatio)
            break;
    }
    return result;
}

} // namespace ZEDI::Kit
