#include "Tools/ZediTrack/TrackedFrames.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Markers/PoseMath.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <cstdio>
#include <cstring>

bool Fail(const std::string& message)
{
    std::fprintf(stderr, "zedi-track: %s\n", message.c_str());
    return false;
}

bool PublishPicture(ZEDI::Kit::GraphCore* graph, int64_t frame, const GreyPicture& picture,
                    const KitCameraModel& calibration, double time)
{
    if (picture.width != int32_t(calibration.imageWidth) || picture.height != int32_t(calibration.imageHeight)) {
        return Fail("frame " + std::to_string(frame) + " is " + std::to_string(picture.width) + " x " +
                    std::to_string(picture.height) + ", the first was " +
                    std::to_string(int32_t(calibration.imageWidth)) + " x " +
                    std::to_string(int32_t(calibration.imageHeight)));
    }
    KitImage* image = graph->GetImagePool()->AcquireOwned({picture.width, picture.height}, kKitPixelGrey8, 16);
    if (image == nullptr) {
        return Fail("no image for frame " + std::to_string(frame));
    }
    image->AddRef();
    for (int32_t row = 0; row < picture.height; ++row) {
        std::memcpy(image->Data() + size_t(row) * size_t(image->Stride()),
                    picture.pixels.data() + size_t(row) * size_t(picture.width), size_t(picture.width));
    }
    KitReleaseObject(ZEDI::Kit::PublishCameraImage(graph, image, KitString(kTrackedCameraName), time, time, nullptr));
    return true;
}

void PrintRectangleRow(TrackCsvRow& row, float width, float height, const KitCameraModel& calibration)
{
    ZEDI::Kit::Point3F model[4];
    ZEDI::Kit::RectangleModelCorners(width, height, model, 0);
    const ZEDI::Kit::Matrix34F& p = row.pose;
    for (int32_t k = 0; k < 4; ++k) {
        const float x = p.m[0][0] * model[k].x + p.m[0][1] * model[k].y + p.m[0][3];
        const float y = p.m[1][0] * model[k].x + p.m[1][1] * model[k].y + p.m[1][3];
        const float z = p.m[2][0] * model[k].x + p.m[2][1] * model[k].y + p.m[2][3];
        row.corners[k][0] = calibration.cx + calibration.fx * x / z;
        row.corners[k][1] = calibration.cy + calibration.fy * y / z;
    }
    std::printf("%s\n", FormatTrackCsvRow(row).c_str());
}
