#include "Tools/ZediTrack/TrackPrinter.h"

#include "ZEDI/Include/MarkerTracker.h"
#include "ZEDI/Include/MultiTarget.h"
#include "ZEDI/Include/State.h"
#include "ZEDI/Kernels/PoseRefinement.h"
#include "ZEDI/Markers/PoseMath.h"

#include <chrono>
#include <cstdio>

TrackPrinter::TrackPrinter(const FrameFeed& feed, const PinholeCalibration& calibration)
    : feed_(feed),
      focal_{{calibration.focal[0], calibration.focal[1]}},
      principal_{{calibration.principal[0], calibration.principal[1]}}
{
}

void TrackPrinter::onUpdate(const ZEDI::State& state)
{
    const int64_t frame = feed_.GetFrame();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - feed_.GetDeliveryTime()).count();
    for (int32_t i = 0; i < state.getNumActiveTrackables(); ++i) {
        const ZEDI::Trackable& trackable = *state.getActiveTrackable(i);
        TrackCsvRow row;
        row.frame = frame;
        row.name = trackable.getName();
        row.id = trackable.getId();
        row.milliseconds = milliseconds;
        switch (trackable.getType()) {
        case ZEDI::kTrackableMarker: {
            const auto& marker = static_cast<const ZEDI::Marker&>(trackable);
            row.id = marker.getMarkerId();
            PrintRow(row, marker.getPose(), marker.getPose(), marker.getSize());
            break;
        }
        case ZEDI::kTrackableImageTarget: {
            const auto& target = static_cast<const ZEDI::ImageTarget&>(trackable);
            row.kind = "image";
            PrintRow(row, target.getPose(), target.getPose(), target.getSize());
            PrintButtonChanges(frame, target);
            break;
        }
        case ZEDI::kTrackableMultiTarget: {
            // The corners are those of the first part, where its offset puts it.
            const auto& multi = static_cast<const ZEDI::MultiTarget&>(trackable);
            const auto* first = static_cast<const ZEDI::ImageTarget*>(multi.getPart(0));
            ZEDI::Matrix34F offset;
            row.kind = "multi";
            if (first != nullptr && multi.getPartOffset(0, offset)) {
                ZEDI::Matrix34F placed;
                ZEDI::Kit::ComposePose(multi.getPose().data, offset.data, placed.data);
                PrintRow(row, multi.getPose(), placed, first->getSize());
            }
            for (int32_t k = 0; k < multi.getNumParts(); ++k) {
                const auto& part = static_cast<const ZEDI::ImageTarget&>(*multi.getPart(k));
                if (part.getStatus() == ZEDI::kStatusTracked) {
                    PrintButtonChanges(frame, part);
                }
            }
            break;
        }
        default:
            break;
        }
    }
    std::fflush(stdout);
}

void TrackPrinter::PrintRow(TrackCsvRow& row, const ZEDI::Matrix34F& pose, const ZEDI::Matrix34F& rectanglePose,
                            ZEDI::Vec2F size) const
{
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            row.pose.m[r][c] = pose.data[4 * r + c];
        }
    }
    ZEDI::Kit::Point3F model[4];
    ZEDI::Kit::RectangleModelCorners(size.data[0], size.data[1], model, 0);
    const float* p = rectanglePose.data;
    for (int32_t k = 0; k < 4; ++k) {
        const float x = p[0] * model[k].x + p[1] * model[k].y + p[3];
        const float y = p[4] * model[k].x + p[5] * model[k].y + p[7];
        const float z = p[8] * model[k].x + p[9] * model[k].y + p[11];
        row.corners[k][0] = principal_.data[0] + focal_.data[0] * x / z;
        row.corners[k][1] = principal_.data[1] + focal_.data[1] * y / z;
    }
    std::printf("%s\n", FormatTrackCsvRow(row).c_str());
}

void TrackPrinter::PrintButtonChanges(int64_t frame, const ZEDI::ImageTarget& target)
{
    for (int32_t i = 0; i < target.getNumVirtualButtons(); ++i) {
        const ZEDI::VirtualButton& button = *target.getVirtualButton(i);
        bool& was = pressed_[button.getId()];
        if (button.isPressed() != was) {
            was = button.isPressed();
            std::fprintf(stderr, "%lld,button,%s/%s,%s\n", static_cast<long long>(frame), target.getName(),
                         button.getName(), was ? "pressed" : "released");
        }
    }
}
