#include "ZEDI/Features/KitProjection.h"

void KitProjectionFromCalibration(float out[16], const KitCameraModel* model, float nearPlane, float farPlane,
                                  int32_t rotationDegrees)
{
    const float width = model->imageWidth;
    const float height = model->imageHeight;
    const float cx = model->cx;
    const float cy = model->cy;
    const float a = 2.0f * model->fx / width;
    const float b = 2.0f * model->fy / height;
    const float p = (nearPlane + farPlane) / (farPlane - nearPlane);

    for (int i = 0; i < 16; ++i) {
        out[i] = 0.0f;
    }
    float* row0 = out;
    float* row1 = out + 4;
    switch (rotationDegrees) {
    case 90:
        row0[1] = -b;
        row0[2] = 2.0f * (height / 2.0f - cy) / height;
        row1[0] = -a;
        row1[2] = -2.0f * (cx - width / 2.0f + 1.0f) / width;
        break;
    case 180:
        row0[0] = -a;
        row0[2] = 2.0f * (width / 2.0f - cx) / width;
        row1[1] = b;
        row1[2] = -2.0f * (height / 2.0f - cy + 1.0f) / height;
        break;
    case 270:
        row0[1] = b;
        row0[2] = 2.0f * (cy - height / 2.0f) / height;
        row1[0] = a;
        row1[2] = -2.0f * (width / 2.0f - cx + 1.0f) / width;
        break;
    default:
        row0[0] = a;
        row0[2] = 2.0f * cx / width - 1.0f;
        row1[1] = -b;
        row1[2] = -2.0f * (cy - height / 2.0f + 1.0f) / height;
        break;
    }
    out[10] = p;
    out[11] = -nearPlane - nearPlane * p;  // -2 n f / (f - n)
    out[14] = 1.0f;
}
