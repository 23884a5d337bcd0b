#pragma once
// zedi-track's image tracker: the library's image tracker with its detector
// and tracker nodes behind a camera source in a graph of its own, over one
// data set. Each image target it reports is printed with the corners of its
// rectangle; multi targets are not printed.

#include "Tools/MarkerRender/Library/GreyPicture.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/ImageTargets/NFT4TrackerImpl.h"

#include <cstdint>
#include <string>

namespace ZEDI::Kit {
class GraphCore;
class INode;
class NFT4DataSet;
}  // namespace ZEDI::Kit

class ImageTracking {
public:
    ImageTracking();
    ~ImageTracking();
    ImageTracking(const ImageTracking&) = delete;
    ImageTracking& operator=(const ImageTracking&) = delete;

    // Loads the data set (NAME.xml with NAME.dat beside it) and starts
    // tracking it; false, with the reason on standard error.
    bool Start(const std::string& dataSetPath, const KitCameraModel& calibration);
    // Tracks the picture and prints a line per image target reported in it.
    bool Track(int64_t frame, const GreyPicture& picture);

private:
    void PrintResults(int64_t frame, double milliseconds);

    // The data set's archives are read through the "ZIP" storage.
    KitZipStorage zip_;
    bool zipAdded_ = false;
    ZEDI::Kit::GraphCore* graph_;
    ZEDI::Kit::INode* camera_ = nullptr;
    ZEDI::Kit::NFT4TrackerImpl tracker_;
    bool attached_ = false;
    bool initialised_ = false;
    ZEDI::Kit::NFT4DataSet* dataSet_ = nullptr;
    bool started_ = false;
    ZEDI::Kit::ResultList results_;
    KitCameraModel calibration_{};
    // The store's last number before the frame before: what the next frame's
    // tracker no longer needs.
    uint64_t frameStart_ = 0;
};
