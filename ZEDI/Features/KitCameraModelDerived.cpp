#include "ZEDI/Features/KitCameraModelDerived.h"

void KitCameraModelUpdateDerived(KitCameraModel* model)
{
    model->inverseFx = model->fx != 0.0f ? 1.0f / model->fx : 0.0f;
    model->inverseFy = model->fy != 0.0f ? 1.0f / model->fy : 0.0f;
}

KitCameraModel KitPinholeCameraModel(float width, float height, float fx, float fy, float cx, float cy)
{
    KitCameraModel model;
    model.kind = 2;
    model.valid = 1;
    model.imageWidth = width;
    model.imageHeight = height;
    model.fx = fx;
    model.fy = fy;
    model.cx = cx;
    model.cy = cy;
    KitCameraModelUpdateDerived(&model);
    return model;
}

bool KitCameraModelFitToCaptureSize(KitCameraModel* model, int32_t width, int32_t height)
{
    if (int64_t(width) * height == 0) {
        return true;
    }
    const float widthRatio = model->imageWidth / float(width);
    const float heightRatio = model->imageHeight / float(height);
    if ((widthRatio != 1.0f && widthRatio != 2.0f) || (heightRatio != 1.0f && heightRatio != 2.0f)) {
        return false;
    }
    if (width > 0 && height > 0) {
        // A size halved in one axis only changes that axis's focal length.
        model->fx /= widthRatio;
        model->cx /= widthRatio;
        model->fy /= heightRatio;
        model->cy /= heightRatio;
        model->imageWidth = float(width);
        model->imageHeight = float(height);
        KitCameraModelUpdateDerived(model);
    }
    return true;
}
