#pragma once
// What zedi-track prints of each tracking state the library publishes: a
// CSV row on standard output per trackable the frame found (markers, image
// targets, multi targets), and a line on standard error per virtual button
// whose state changed: "frame,button,TARGET/BUTTON,pressed|released".

#include "Tools/MarkerRender/Library/TrackCsv.h"
#include "Tools/ZediTrack/CalibratedProfile.h"
#include "Tools/ZediTrack/FrameFeed.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Include/CameraDevice.h"

#include <map>

namespace ZEDI {
class ImageTarget;
}

class TrackPrinter final : public ZEDI::StateUpdater::Callback {
public:
    // The corners are projected through the calibration of the pictures.
    TrackPrinter(const FrameFeed& feed, const PinholeCalibration& calibration);

    // On the capture thread, right after the feed's frame was tracked.
    void onUpdate(const ZEDI::State& state) override;

private:
    // Prints the row with that pose, its corners those of a size rectangle
    // centred at the origin of rectanglePose in its x-y plane.
    void PrintRow(TrackCsvRow& row, const ZEDI::Matrix34F& pose, const ZEDI::Matrix34F& rectanglePose,
                  ZEDI::Vec2F size) const;
    void PrintButtonChanges(int64_t frame, const ZEDI::ImageTarget& target);

    const FrameFeed& feed_;
    ZEDI::Vec2F focal_;
    ZEDI::Vec2F principal_;
    // By button id: whether it was last seen pressed.
    std::map<int32_t, bool> pressed_;
};
