#pragma once
// Real photographs, the sample pictures Debian's opencv-doc installs, as the
// library's 640 x 480 camera would deliver them: scaled to fit, centred, the
// margin left grey; and what the accuracy checks on them need: corners
// through homographies, their mean distance, and a focal length read off a
// homography, Lowe's ratio test for OpenCV's own matching of them and
// OpenCV's SIFT homography of a pair. Pixel centres are at whole
// coordinates throughout.

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/core/persistence.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

inline const std::string kPhotographFolder = "/usr/share/doc/opencv-doc/examples/data";
constexpr int kPhotographFrameWidth = 640;
constexpr int kPhotographFrameHeight = 480;

using PhotoCorners = std::vector<cv::Point2d>;

// Grey; empty when the picture is missing.
inline cv::Mat ReadPhotograph(const std::string& name)
{
    return cv::imread(kPhotographFolder + "/" + name, cv::IMREAD_GRAYSCALE);
}

// Where a photograph lands in the frame.
struct PhotoFraming {
    double scale = 1;
    cv::Point2d offset;

    cv::Point2d ToFrame(cv::Point2d photo) const
    {
        return (photo + cv::Point2d(0.5, 0.5)) * scale - cv::Point2d(0.5, 0.5) + offset;
    }
    cv::Point2d ToPhoto(cv::Point2d frame) const
    {
        return (frame - offset + cv::Point2d(0.5, 0.5)) / scale - cv::Point2d(0.5, 0.5);
    }
};

// The camera's frame showing the photograph.
inline cv::Mat FramePhotograph(const cv::Mat& photo, PhotoFraming* framing)
{
    framing->scale = std::min(double(kPhotographFrameWidth) / photo.cols, double(kPhotographFrameHeight) / photo.rows);
    cv::Mat scaled;
    cv::resize(photo, scaled, cv::Size(), framing->scale, framing->scale,
               framing->scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    const cv::Rect placed((kPhotographFrameWidth - scaled.cols) / 2, (kPhotographFrameHeight - scaled.rows) / 2,
                          scaled.cols, scaled.rows);
    framing->offset = cv::Point2d(placed.x, placed.y);
    cv::Mat frame(kPhotographFrameHeight, kPhotographFrameWidth, CV_8U, cv::Scalar(128));
    scaled.copyTo(frame(placed));
    return frame;
}

// The outer edges of a picture's pixels, as a target's rectangle spans
// them: top-left, top-right, bottom-right, bottom-left.
inline PhotoCorners PictureCorners(cv::Size size)
{
    const double right = size.width - 0.5;
    const double bottom = size.height - 0.5;
    return {{-0.5, -0.5}, {right, -0.5}, {right, bottom}, {-0.5, bottom}};
}

inline PhotoCorners MapCorners(const cv::Matx33d& homography, const PhotoCorners& points)
{
    PhotoCorners mapped;
    cv::perspectiveTransform(points, mapped, cv::Mat(homography));
    return mapped;
}

inline double MeanCornerDistance(const PhotoCorners& a, const PhotoCorners& b)
{
    double sum = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        sum += cv::norm(a[k] - b[k]);
    }
    return sum / double(a.size());
}

// The homography from graf1.png to graf3.png published beside them; zero
// when it cannot be read.
inline cv::Matx33d PublishedGraffitiHomography()
{
    cv::Mat published;
    cv::FileStorage(kPhotographFolder + "/H1to3p.xml", cv::FileStorage::READ)["H13"] >> published;
    return published.size() == cv::Size(3, 3) ? cv::Matx33d(published) : cv::Matx33d::zeros();
}

// The focal length in pixels of a camera whose frontal view of a plane maps
// to another view of it by the homography, both with the principal point at
// the centre: K^-1 H K must have two orthogonal first columns of equal
// length, two equations in f^2 solved together by least squares. Not a
// number when they have no positive solution.
inline double FocalFromHomography(const cv::Matx33d& homography, cv::Point2d centre)
{
    const cv::Matx33d toCentre(1, 0, -centre.x, 0, 1, -centre.y, 0, 0, 1);
    const cv::Matx33d h = toCentre * homography * toCentre.inv();
    const double a[2] = {h(2, 0) * h(2, 1), h(2, 0) * h(2, 0) - h(2, 1) * h(2, 1)};
    const double b[2] = {-(h(0, 0) * h(0, 1) + h(1, 0) * h(1, 1)),
                         h(0, 1) * h(0, 1) + h(1, 1) * h(1, 1) - h(0, 0) * h(0, 0) - h(1, 0) * h(1, 0)};
    return std::sqrt((a[0] * b[0] + a[1] * b[1]) / (a[0] * a[0] + a[1] * a[1]));
}

// The centre of a picture's pixels.
inline cv::Point2d PictureCentre(cv::Size size)
{
    return cv::Point2d(size.width - 1, size.height - 1) / 2;
}

// The points of the pairs of knnMatch (k = 2) whose best match is clearly
// better than the second: Lowe's ratio test.
inline void RatioTestPoints(const std::vector<std::vector<cv::DMatch>>& pairs, float ratio,
                            const std::vector<cv::KeyPoint>& query, const std::vector<cv::KeyPoint>& train,
                            std::vector<cv::Point2f>* queryPoints, std::vector<cv::Point2f>* trainPoints)
{
    for (const std::vector<cv::DMatch>& pair : pairs) {
        if (pair.size() == 2 && pair[0].distance < ratio * pair[1].distance) {
            queryPoints->push_back(query[size_t(pair[0].queryIdx)].pt);
            trainPoints->push_back(train[size_t(pair[0].trainIdx)].pt);
        }
    }
}

// A target picture's homography into a photograph by OpenCV alone: SIFT
// features, Lowe's ratio test and a RANSAC fit; zero when too few match.
inline cv::Matx33d SiftHomography(const cv::Mat& picture, const cv::Mat& photograph)
{
    cv::Ptr<cv::SIFT> sift = cv::SIFT::create();
    std::vector<cv::KeyPoint> picturePoints;
    std::vector<cv::KeyPoint> photographPoints;
    cv::Mat pictureDescriptors;
    cv::Mat photographDescriptors;
    sift->detectAndCompute(picture, cv::noArray(), picturePoints, pictureDescriptors);
    sift->detectAndCompute(photograph, cv::noArray(), photographPoints, photographDescriptors);
    std::vector<std::vector<cv::DMatch>> pairs;
    cv::BFMatcher(cv::NORM_L2).knnMatch(pictureDescriptors, photographDescriptors, pairs, 2);
    std::vector<cv::Point2f> from;
    std::vector<cv::Point2f> to;
    RatioTestPoints(pairs, 0.75f, picturePoints, photographPoints, &from, &to);
    return from.size() < 4 ? cv::Matx33d::zeros() : cv::Matx33d(cv::findHomography(from, to, cv::RANSAC, 3.0));
}
