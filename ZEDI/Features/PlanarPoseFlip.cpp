#include "ZEDI/Features/PlanarPoseFlip.h"

#include <algorithm>
#include <cmath>

bool PlanarPoseFlipAbout(KitPose34f* out, const KitPose34f& in, const float c[3])
{
    const float nx = in.r[2], ny = in.r[5], nz = in.r[8];
    const float axisLength = std::sqrt(nx * nx + ny * ny);
    if (!(axisLength > 0.0f))
        return false;
    // Turning by twice the angle between n and (0, 0, -1) about n x (0, 0, -1)
    // carries n to its mirror image about the optical axis.
    const float theta = std::acos(std::clamp(-nz, -1.0f, 1.0f));
    const float axisAngle[4] = {-ny / axisLength, nx / axisLength, 0.0f, 2.0f * theta};
    KitMat3f turn;
    AxisAngleToRotationMatrix(axisAngle, &turn);
    OrthonormalizeRotationRows(turn.m);
    OrthonormalizeRotationRows(turn.m);
    KitPose34f about;
    for (int i = 0; i < 9; ++i)
        about.r[i] = turn.m[i];
    for (int i = 0; i < 3; ++i)
        about.t[i] = c[i] - (turn.m[3 * i] * c[0] + turn.m[3 * i + 1] * c[1] + turn.m[3 * i + 2] * c[2]);
    KitPose34f::Compose(out, about, in);
    return true;
}
