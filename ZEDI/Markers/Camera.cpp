#include "ZEDI/Markers/Camera.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/PoseMath.h"

#include <algorithm>
#include <cstdlib>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Camera, Feature)
KIT_DEFINE_TYPE(CameraX, Camera)
KIT_DEFINE_TYPE(CameraMatlab, CameraX)

namespace {

constexpr int32_t kFixedUndistortSteps = 3;

using Wide = __int128;

int64_t Mul32(int64_t a, int64_t b)
{
    return int64_t((Wide(a) * b) >> 32);
}

int64_t Div32(int64_t numerator, int64_t divisor)
{
    if (divisor == 0) {
        return 0;
    }
    return int64_t((Wide(numerator) << 32) / divisor);
}

// Normalised coordinate of a 32.32 pixel coordinate: the plain division while
// the shifted numerator fits 64 bits, else through the 32.32 reciprocal.
int64_t Normalise(int64_t numerator, int64_t focal)
{
    if (std::llabs(numerator) < INT32_MAX) {
        return focal != 0 ? (numerator << 32) / focal : 0;
    }
    return Mul32(numerator, FixedReciprocal64(focal));
}

struct DistortionTerms {
    float radial;
    float tangentialX;
    float tangentialY;
};

// The radial factor and the tangential offsets at normalised (x, y).
DistortionTerms Terms(const float d[6], float x, float y)
{
    const float r2 = x * x + y * y;
    return DistortionTerms{1 + d[0] * r2 + d[1] * r2 * r2 + d[4] * r2 * r2 * r2,
                           2 * d[2] * x * y + d[3] * (r2 + 2 * x * x), d[2] * (r2 + 2 * y * y) + 2 * d[3] * x * y};
}

}  // namespace

CameraMatlab* CameraMatlab::Create(const float imageSize[2], const float focalLength[2],
                                   const float principalPoint[2], const float distortion[6], int32_t iterations)
{
    auto* camera = new CameraMatlab();
    std::copy(imageSize, imageSize + 2, camera->imageSize_);
    std::copy(principalPoint, principalPoint + 2, camera->principalPoint_);
    std::copy(focalLength, focalLength + 2, camera->focalLength_);
    std::copy(distortion, distortion + 6, camera->distortion_);
    camera->undistortIterations_ = std::min(iterations, kMaxIterations);
    const float k[9] = {focalLength[0], 0, principalPoint[0], 0, focalLength[1], principalPoint[1], 0, 0, 1};
    std::copy(k, k + 9, camera->k_);
    camera->UpdateDerived();
    return camera;
}

void CameraMatlab::UpdateDerived()
{
    const float values[10] = {principalPoint_[0], principalPoint_[1], focalLength_[0], focalLength_[1],
                              distortion_[0],     distortion_[1],     distortion_[2],  distortion_[3],
                              distortion_[4],     distortion_[5]};
    for (int32_t i = 0; i < 10; ++i) {
        parametersFixed_[i] = FloatToFixed64(32, values[i]);
    }
    const float* k = k_;
    const float det = k[0] * k[4] * k[8] - k[0] * k[5] * k[7] - k[1] * k[3] * k[8] + k[1] * k[5] * k[6] +
                      k[2] * k[3] * k[7] - k[2] * k[4] * k[6];
    const float inverse = 1.0f / det;
    const float adjugate[9] = {k[4] * k[8] - k[5] * k[7], k[2] * k[7] - k[1] * k[8], k[1] * k[5] - k[2] * k[4],
                               k[5] * k[6] - k[3] * k[8], k[0] * k[8] - k[2] * k[6], k[2] * k[3] - k[0] * k[5],
                               k[3] * k[7] - k[4] * k[6], k[1] * k[6] - k[0] * k[7], k[0] * k[4] - k[1] * k[3]};
    for (int32_t i = 0; i < 9; ++i) {
        kInverse_[i] = adjugate[i] * inverse;
        kFixed_[i] = FloatToFixed(16, k_[i]);
        kInverseFixed_[i] = FloatToFixed(16, kInverse_[i]);
    }
}

PointF CameraMatlab::UndistortPoint(PointF point) const
{
    if (undistortIterations_ < 1) {
        return point;
    }
    const float cx = principalPoint_[0], cy = principalPoint_[1];
    const float fx = focalLength_[0], fy = focalLength_[1];
    const float xd = (point.x - cx) / fx;
    const float yd = (point.y - cy) / fy;
    float x = xd;
    float y = yd;
    for (int32_t i = 0; i < undistortIterations_; ++i) {
        const DistortionTerms terms = Terms(distortion_, x, y);
        x = (xd - terms.tangentialX) / terms.radial;
        y = (yd - terms.tangentialY) / terms.radial;
    }
    return PointF{cx + fx * x, cy + fy * y};
}

PointF CameraMatlab::DistortPoint(PointF point) const
{
    const float cx = principalPoint_[0], cy = principalPoint_[1];
    const float fx = focalLength_[0], fy = focalLength_[1];
    const float x = (point.x - cx) / fx;
    const float y = (point.y - cy) / fy;
    const DistortionTerms terms = Terms(distortion_, x, y);
    return PointF{cx + fx * (x * terms.radial + terms.tangentialX), cy + fy * (y * terms.radial + terms.tangentialY)};
}

PointQ16 CameraMatlab::UndistortPointFixed(PointQ16 point) const
{
    if (undistortIterations_ < 1) {
        return point;
    }
    const int64_t* p = parametersFixed_;
    const int64_t cx = p[0], cy = p[1], fx = p[2], fy = p[3];
    const int64_t k1 = p[4], k2 = p[5], p1 = p[6], p2 = p[7], k3 = p[8];
    const int64_t xd = Normalise((int64_t(point.x) << 16) - cx, fx);
    const int64_t yd = Normalise((int64_t(point.y) << 16) - cy, fy);
    int64_t x = xd;
    int64_t y = yd;
    for (int32_t i = 0; i < kFixedUndistortSteps; ++i) {
        const int64_t r2 = Mul32(x, x) + Mul32(y, y);
        const int64_t r4 = Mul32(r2, r2);
        const int64_t radial = (int64_t(1) << 32) + Mul32(k1, r2) + Mul32(k2, r4) + Mul32(k3, Mul32(r4, r2));
        const int64_t xy = Mul32(x, y);
        const int64_t nx = Div32(xd - (2 * Mul32(p1, xy) + Mul32(p2, r2 + 2 * Mul32(x, x))), radial);
        const int64_t ny = Div32(yd - (Mul32(p1, r2 + 2 * Mul32(y, y)) + 2 * Mul32(p2, xy)), radial);
        x = nx;
        y = ny;
    }
    return PointQ16{int32_t((cx + Mul32(fx, x)) >> 16), int32_t((cy + Mul32(fy, y)) >> 16)};
}

bool CameraMatlab::SetSize(float width, float height)
{
    if (width <= 0 || height <= 0) {
        if (owner_ != nullptr) {
            owner_->Log(1, "CameraMatlab: Can not change size to smaller than 0");
        }
        return false;
    }
    const float scale = width / imageSize_[0];
    imageSize_[0] = width;
    imageSize_[1] = height;
    principalPoint_[0] *= scale;
    principalPoint_[1] *= scale;
    focalLength_[0] *= scale;
    focalLength_[1] *= scale;
    for (int32_t i = 0; i < 6; ++i) {
        k_[i] *= scale;
    }
    UpdateDerived();
    return true;
}

void CameraMatlab::GetIntrinsics(float out[9]) const
{
    std::copy(k_, k_ + 9, out);
}

void CameraMatlab::GetInverseIntrinsics(float out[9]) const
{
    std::copy(kInverse_, kInverse_ + 9, out);
}

void CameraMatlab::GetIntrinsicsFixed(int32_t out[9]) const
{
    std::copy(kFixed_, kFixed_ + 9, out);
}

void CameraMatlab::GetInverseIntrinsicsFixed(int32_t out[9]) const
{
    std::copy(kInverseFixed_, kInverseFixed_ + 9, out);
}

void CameraMatlab::GetProjectionMatrix(float nearPlane, float farPlane, float out[16]) const
{
    IntrinsicsToGLProjection(imageSize_, principalPoint_, focalLength_, nearPlane, farPlane, out);
}

void CameraMatlab::GetCalibration(CameraCalibration& out) const
{
    const float values[12] = {imageSize_[0],  imageSize_[1],  focalLength_[0], focalLength_[1],
                              principalPoint_[0], principalPoint_[1], distortion_[0], distortion_[1],
                              distortion_[2], distortion_[3], distortion_[4], distortion_[5]};
    std::copy(values, values + 12, out.values);
}

}  // namespace ZEDI::Kit
