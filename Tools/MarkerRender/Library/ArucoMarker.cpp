#include "Tools/MarkerRender/Library/ArucoMarker.h"

namespace {

constexpr int32_t kPictureSide = 120;

}  // namespace

const cv::Ptr<cv::aruco::Dictionary>& ArucoDictionary()
{
    static const cv::Ptr<cv::aruco::Dictionary> dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_4X4_50);
    return dictionary;
}

RenderedMarker ArucoInPlaceOf(const RenderedMarker& marker, int32_t arucoId)
{
    RenderedMarker aruco = marker;
    aruco.kind = RenderedKind::Picture;
    aruco.id = arucoId;
    aruco.flippedCells.clear();
    cv::Mat picture;
    cv::aruco::drawMarker(ArucoDictionary(), arucoId, kPictureSide, picture, 1);
    aruco.pictureSide = kPictureSide;
    aruco.picture.assign(picture.data, picture.data + kPictureSide * kPictureSide);
    // The renderer's own black and white, so both kinds have the same contrast.
    for (uint8_t& v : aruco.picture) {
        v = v > 127 ? 220 : 30;
    }
    return aruco;
}
