#pragma once
// Camera models of the marker pipeline: intrinsics and lens distortion, with
// 16.16 forms of the operations for the detectors that work in fixed point.

#include "ZEDI/Kernels/PointF.h"
#include "ZEDI/Markers/Feature.h"

#include <cstdint>

namespace ZEDI::Kit {

struct PointQ16 {
    int32_t x;
    int32_t y;
};

// Width, height, fx, fy, cx, cy, k1, k2, p1, p2, k3, d6.
struct CameraCalibration {
    float values[12];
};

class Camera : public Feature {
    KIT_DECLARE_TYPE();

public:
    virtual PointF UndistortPoint(PointF point) const = 0;
    virtual PointF DistortPoint(PointF point) const = 0;
    virtual bool SetSize(float width, float height) = 0;
    virtual void GetIntrinsics(float out[9]) const = 0;
    virtual void GetInverseIntrinsics(float out[9]) const = 0;
    // OpenGL column-major projection.
    virtual void GetProjectionMatrix(float nearPlane, float farPlane, float out[16]) const = 0;
    virtual void GetCalibration(CameraCalibration& out) const = 0;
};

class CameraX : public Camera {
    KIT_DECLARE_TYPE();

public:
    virtual PointQ16 UndistortPointFixed(PointQ16 point) const = 0;
    virtual void GetIntrinsicsFixed(int32_t out[9]) const = 0;
    virtual void GetInverseIntrinsicsFixed(int32_t out[9]) const = 0;
};

// A pinhole camera with radial and tangential distortion in the order k1, k2,
// p1, p2, k3, removed iteratively.
class CameraMatlab : public CameraX {
    KIT_DECLARE_TYPE();

public:
    static constexpr int32_t kMaxIterations = 10;

    static CameraMatlab* Create(const float imageSize[2], const float focalLength[2], const float principalPoint[2],
                                const float distortion[6], int32_t iterations);

    bool Init() override { return true; }
    PointF UndistortPoint(PointF point) const override;
    PointF DistortPoint(PointF point) const override;
    bool SetSize(float width, float height) override;
    void GetIntrinsics(float out[9]) const override;
    void GetInverseIntrinsics(float out[9]) const override;
    void GetProjectionMatrix(float nearPlane, float farPlane, float out[16]) const override;
    void GetCalibration(CameraCalibration& out) const override;
    PointQ16 UndistortPointFixed(PointQ16 point) const override;
    void GetIntrinsicsFixed(int32_t out[9]) const override;
    void GetInverseIntrinsicsFixed(int32_t out[9]) const override;
    void UpdateDerived();

    int32_t GetUndistortIterations() const { return undistortIterations_; }

private:
    float principalPoint_[2] = {};
    float focalLength_[2] = {};
    float distortion_[6] = {};
    int64_t parametersFixed_[10] = {};  // 32.32: cx, cy, fx, fy, k1, k2, p1, p2, k3, d6
    int32_t undistortIterations_ = 0;
    float imageSize_[2] = {};
    float k_[9] = {};
    float kInverse_[9] = {};
    int32_t kFixed_[9] = {};
    int32_t kInverseFixed_[9] = {};
};

}  // namespace ZEDI::Kit
