#include "Tools/MarkerRender/Library/EvaluationScenes.h"

#include "Platform/Capture/CaptureImageFile.h"
#include "Tools/MarkerRender/Library/SensorNoise.h"
#include "Tools/DataSetWriter/TextureWriter.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float kMarkerSize = 100;
constexpr float kSmallestSide = 12;
constexpr float kLargestSide = 320;
constexpr float kLargestTilt = 70;
constexpr float kSheetMargin = 1.3f;
constexpr float kPaper = 220;
constexpr float kInk = 30;
constexpr float kPi = 3.14159265358979f;

float ShorterSide(const PinholeCamera& camera, const RenderedMarker& marker, float margin)
{
    RenderedMarker sheet = marker;
    sheet.size = marker.size * margin;
    float corners[4][2];
    ProjectMarkerCorners(camera, sheet, corners);
    float shortest = 1e9f;
    for (int32_t k = 0; k < 4; ++k) {
        const float dx = corners[(k + 1) % 4][0] - corners[k][0];
        const float dy = corners[(k + 1) % 4][1] - corners[k][1];
        shortest = std::min(shortest, std::sqrt(dx * dx + dy * dy));
    }
    return shortest;
}

bool SheetInView(const PinholeCamera& camera, const RenderedMarker& marker)
{
    RenderedMarker sheet = marker;
    sheet.size = marker.size * kSheetMargin;
    float corners[4][2];
    ProjectMarkerCorners(camera, sheet, corners);
    for (const auto& corner : corners) {
        if (corner[0] < 1 || corner[1] < 1 || corner[0] > float(camera.width) - 2 ||
            corner[1] > float(camera.height) - 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// A view of the marker with the wanted shorter side and tilt, the rest drawn
// from random in a fixed order.
EvaluationView PlaceView(const PinholeCamera& camera, float wanted, float tilt, int32_t id, bool shadowed,
                         bool exactSide, uint32_t viewSeed, std::mt19937& random)
{
    std::uniform_real_distribution<float> unit(0, 1);
    EvaluationView view;
    view.tilt = tilt;
    view.marker.kind = RenderedKind::FrameId;
    view.marker.id = id;
    view.marker.size = kMarkerSize;
    const float roll = 360 * unit(random);
    const float yaw = 30 * (unit(random) - 0.5f);
    // Distance for the wanted shorter side, then a place in view, nearer
    // the middle with each attempt; a sheet too large for the picture is
    // moved away until it fits.
    view.marker.pose = MarkerPose(0, 0, camera.fx * kMarkerSize / wanted, view.tilt, roll, yaw);
    const float z = view.marker.pose.m[2][3] * ShorterSide(camera, view.marker, 1) / wanted;
    constexpr int32_t kAttempts = 30;
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
        const float spread = 1.6f * float(kAttempts - attempt) / float(kAttempts);
        const float tx = (unit(random) - 0.5f) * spread * z * float(camera.width) / (2 * camera.fx);
        const float ty = (unit(random) - 0.5f) * spread * z * float(camera.height) / (2 * camera.fy);
        view.marker.pose = MarkerPose(tx, ty, z, view.tilt, roll, yaw);
        if (SheetInView(camera, view.marker)) {
            break;
        }
    }
    while (!SheetInView(camera, view.marker)) {
        view.marker.pose = MarkerPose(0, 0, view.marker.pose.m[2][3] * 1.03f, view.tilt, roll, yaw);
    }
    // Off the axis the perspective changes the shorter side: the marker
    // slides along its line of sight until it has the wanted one.
    for (int32_t pass = 0; exactSide && pass < 4; ++pass) {
        const float scale = ShorterSide(camera, view.marker, 1) / wanted;
        const RenderedMarker before = view.marker;
        view.marker.pose = MarkerPose(before.pose.m[0][3] * scale, before.pose.m[1][3] * scale,
                                      before.pose.m[2][3] * scale, view.tilt, roll, yaw);
        if (!SheetInView(camera, view.marker)) {
            view.marker = before;
            break;
        }
    }
    view.shorterSide = ShorterSide(camera, view.marker, 1);
    view.blur = 0.4f + 0.6f * unit(random);
    view.noise = 2;
    view.gradient = 60 * (unit(random) - 0.5f);
    view.blobCount = int32_t(random() % 6);
    if (shadowed) {
        const float angle = 2 * kPi * unit(random);
        float centre[4][2];
        ProjectMarkerCorners(camera, view.marker, centre);
        const float cx = (centre[0][0] + centre[2][0]) / 2;
        const float cy = (centre[0][1] + centre[2][1]) / 2;
        view.shadow = 0.35f + 0.2f * unit(random);
        view.shadowEdge[0] = std::cos(angle);
        view.shadowEdge[1] = std::sin(angle);
        view.shadowEdge[2] = view.shadowEdge[0] * cx + view.shadowEdge[1] * cy +
                             (unit(random) - 0.5f) * 0.5f * view.shorterSide;
    }
    view.seed = viewSeed;
    return view;
}

}  // namespace

std::vector<EvaluationView> MakeEvaluationViews(const PinholeCamera& camera, int32_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<EvaluationView> views;
    for (int32_t i = 0; i < count; ++i) {
        // Evenly spread, shuffled against each other by the golden ratio.
        const float sideShare = (float(i) + 0.5f) / float(count);
        const float tiltShare = std::fmod(float(i) * 0.618034f + 0.3f, 1.0f);
        const float wanted = kSmallestSide * std::pow(kLargestSide / kSmallestSide, sideShare);
        const int32_t id = int32_t(random() % kEvaluationIdCount);
        views.push_back(PlaceView(camera, wanted, kLargestTilt * tiltShare, id, i % 4 == 3, false, seed * 7919u + uint32_t(i),
                                  random));
    }
    return views;
}

std::vector<EvaluationView> MakeBucketViews(const PinholeCamera& camera, float side, float tilt, int32_t count,
                                            uint32_t seed)
{
    // Seeds of their own, apart from those of the spread views.
    const uint32_t bucketSeed = seed * 104729u + uint32_t(side) * 131u + uint32_t(tilt);
    std::mt19937 random(bucketSeed);
    std::vector<EvaluationView> views;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = int32_t(random() % kFrameIdCount);
        views.push_back(PlaceView(camera, side, tilt, id, i % 4 == 3, true, bucketSeed * 7919u + uint32_t(i), random));
        views.back().bucketSide = side;
    }
    return views;
}

std::vector<EvaluationView> MakeSmallMarkerViews(const PinholeCamera& camera, int32_t count,
                                                 const std::vector<uint32_t>& seeds)
{
    std::vector<EvaluationView> views;
    for (const uint32_t seed : seeds) {
        for (const float side : kBucketSides) {
            for (const float tilt : kBucketTilts) {
                const std::vector<EvaluationView> bucket = MakeBucketViews(camera, side, tilt, count, seed);
                views.insert(views.end(), bucket.begin(), bucket.end());
            }
        }
    }
    return views;
}

const char* PictureFamilyName(PictureFamily family)
{
    switch (family) {
    case PictureFamily::Plain:
        return "plain";
    case PictureFamily::Surround:
        return "surround";
    case PictureFamily::Contrast:
        return "contrast";
    case PictureFamily::Noise:
        return "noise";
    case PictureFamily::Blur:
        return "blur";
    case PictureFamily::Lighting:
        return "lighting";
    case PictureFamily::Jpeg:
        return "jpeg";
    case PictureFamily::Motion:
        return "motion";
    }
    return "?";
}

namespace {

// The family's harsher picture, drawn from a generator of its own so that the
// views keep the poses, identifiers and shadows of MakeBucketViews.
void MakeHarsher(EvaluationView& view, PictureFamily family, int32_t index)
{
    std::mt19937 random(view.seed * 2654435761u + uint32_t(family));
    std::uniform_real_distribution<float> unit(0, 1);
    view.family = family;
    switch (family) {
    case PictureFamily::Plain:
        break;
    case PictureFamily::Surround: {
        // Bright, mid grey and dark in turn, the dark one a dark table.
        constexpr float kSurrounds[] = {245, 125, 35};
        view.surround = kSurrounds[index % 3] + 10 * (unit(random) - 0.5f);
        break;
    }
    case PictureFamily::Contrast: {
        const float dim = unit(random);
        view.ink = 30 + 60 * dim;
        view.paper = 220 - 60 * dim;
        break;
    }
    case PictureFamily::Noise:
        view.noise = 2 + 6 * unit(random);
        break;
    case PictureFamily::Blur:
        view.blur = 0.4f + 1.2f * unit(random);
        break;
    case PictureFamily::Lighting:
        view.lightFalloff = 0.3f + 0.4f * unit(random);
        view.lightAngle = 2 * kPi * unit(random);
        break;
    case PictureFamily::Jpeg:
        view.jpegQuality = 30 + int32_t(50 * unit(random));
        break;
    case PictureFamily::Motion:
        view.motionLength = 1 + 2 * unit(random);
        view.motionAngle = kPi * unit(random);
        break;
    }
}

// The picture smeared along a straight line of length pixels, centred on
// each pixel, as a camera moving during the exposure draws it.
void Smear(std::vector<float>& image, int32_t width, int32_t height, float length, float angle)
{
    const int32_t steps = std::max(2, int32_t(std::ceil(4 * length)));
    const float dx = std::cos(angle) * length;
    const float dy = std::sin(angle) * length;
    const std::vector<float> source = image;
    const auto at = [&](float x, float y) {
        x = std::clamp(x, 0.0f, float(width - 1));
        y = std::clamp(y, 0.0f, float(height - 1));
        const int32_t x0 = std::min(int32_t(x), width - 2);
        const int32_t y0 = std::min(int32_t(y), height - 2);
        const float fx = x - float(x0);
        const float fy = y - float(y0);
        const float* row = &source[size_t(y0) * size_t(width) + size_t(x0)];
        return (1 - fy) * ((1 - fx) * row[0] + fx * row[1]) + fy * ((1 - fx) * row[width] + fx * row[width + 1]);
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            float sum = 0;
            for (int32_t s = 0; s < steps; ++s) {
                const float t = (float(s) + 0.5f) / float(steps) - 0.5f;
                sum += at(float(x) + t * dx, float(y) + t * dy);
            }
            image[size_t(y) * size_t(width) + size_t(x)] = sum / float(steps);
        }
    }
}

// The picture as a JPEG file of that quality gives it back.
void StoreAsJpeg(std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t quality)
{
    Capture::BgraPicture decoded;
    if (!Capture::DecodeImageFile(DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, quality), "view.jpg",
                                  decoded)) {
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = decoded.pixels[4 * i + 1];
    }
}

}  // namespace

std::vector<EvaluationView> MakeFamilyBucketViews(const PinholeCamera& camera, PictureFamily family, float side,
                                                  float tilt, int32_t count, uint32_t seed)
{
    std::vector<EvaluationView> views = MakeBucketViews(camera, side, tilt, count, seed);
    for (size_t i = 0; i < views.size(); ++i) {
        MakeHarsher(views[i], family, int32_t(i));
    }
    return views;
}

std::vector<EvaluationView> MakeFamilyViews(const PinholeCamera& camera, const std::vector<PictureFamily>& families,
                                            int32_t count, const std::vector<uint32_t>& seeds)
{
    std::vector<EvaluationView> views;
    for (const PictureFamily family : families) {
        for (const uint32_t seed : seeds) {
            for (const float side : kBucketSides) {
                for (const float tilt : kBucketTilts) {
                    const std::vector<EvaluationView> bucket =
                        MakeFamilyBucketViews(camera, family, side, tilt, count, seed);
                    views.insert(views.end(), bucket.begin(), bucket.end());
                }
            }
        }
    }
    return views;
}

std::vector<uint8_t> RenderEvaluationView(const PinholeCamera& camera, const EvaluationView& view,
                                          const RenderedMarker* shown)
{
    std::mt19937 random(view.seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<float> background(size_t(camera.width) * size_t(camera.height),
                                  view.surround >= 0 ? view.surround : kPaper);
    // Dark blobs, kept off the sheet.
    float sheet[4][2];
    RenderedMarker paper = view.marker;
    paper.size = view.marker.size * kSheetMargin;
    ProjectMarkerCorners(camera, paper, sheet);
    const float sheetX = (sheet[0][0] + sheet[2][0]) / 2;
    const float sheetY = (sheet[0][1] + sheet[2][1]) / 2;
    float sheetRadius = 0;
    for (const auto& corner : sheet) {
        sheetRadius = std::max(sheetRadius, std::hypot(corner[0] - sheetX, corner[1] - sheetY));
    }
    for (int32_t b = 0; b < view.blobCount; ++b) {
        const float radius = 6 + 40 * unit(random);
        const float bx = unit(random) * float(camera.width);
        const float by = unit(random) * float(camera.height);
        const float grey = 30 + 90 * unit(random);
        const float stretch = 0.5f + unit(random);
        if (std::hypot(bx - sheetX, by - sheetY) < sheetRadius + radius * std::max(1.0f, stretch) + 2) {
            continue;
        }
        for (int32_t y = std::max(0, int32_t(by - 2 * radius)); y < std::min(camera.height, int32_t(by + 2 * radius));
             ++y) {
            for (int32_t x = std::max(0, int32_t(bx - 2 * radius));
                 x < std::min(camera.width, int32_t(bx + 2 * radius)); ++x) {
                const float dx = (float(x) - bx) / (radius * stretch);
                const float dy = (float(y) - by) / radius;
                if (dx * dx + dy * dy <= 1) {
                    background[size_t(y) * size_t(camera.width) + size_t(x)] = grey;
                }
            }
        }
    }
    RenderedMarker white;
    white.kind = RenderedKind::Picture;
    white.size = paper.size;
    white.pose = view.marker.pose;
    white.picture = {uint8_t(kPaper)};
    white.pictureSide = 1;
    std::vector<RenderedMarker> markers = {white};
    if (shown != nullptr) {
        markers.push_back(*shown);
    }
    std::vector<uint8_t> pixels =
        RenderMarkersOnto(camera, std::move(background), markers, 0, view.blur, 0, view.seed);
    std::vector<float> smeared;
    if (view.motionLength > 0) {
        smeared.assign(pixels.begin(), pixels.end());
        Smear(smeared, camera.width, camera.height, view.motionLength, view.motionAngle);
    }
    // Ink and paper printed at other greys: the blur and the smear before are
    // linear, so the levels may be mapped after them.
    const float printScale = (view.paper - view.ink) / (kPaper - kInk);
    const float lightX = std::cos(view.lightAngle);
    const float lightY = std::sin(view.lightAngle);
    // Shadow, light, gradient and noise after the blur, as light falls and a sensor reads.
    SensorNoise noise(view.seed ^ 0x9e3779b9u, view.noise > 0 ? view.noise : 1);
    for (int32_t y = 0; y < camera.height; ++y) {
        for (int32_t x = 0; x < camera.width; ++x) {
            const size_t at = size_t(y) * size_t(camera.width) + size_t(x);
            float grey = smeared.empty() ? float(pixels[at]) : smeared[at];
            grey = (grey - kInk) * printScale + view.ink;
            if (view.lightFalloff > 0) {
                // From full light on one side of the sheet to 1 - falloff on the other.
                const float across = (lightX * (float(x) - sheetX) + lightY * (float(y) - sheetY)) / sheetRadius;
                grey *= 1 - view.lightFalloff * std::clamp(across / 2 + 0.5f, 0.0f, 1.0f);
            }
            if (view.shadow > 0) {
                const float depth = view.shadowEdge[0] * float(x) + view.shadowEdge[1] * float(y) - view.shadowEdge[2];
                // A soft edge two pixels wide.
                const float inside = std::clamp(depth / 2 + 0.5f, 0.0f, 1.0f);
                grey *= 1 - view.shadow * inside;
            }
            grey += view.gradient * (float(x) / float(camera.width - 1) - 0.5f);
            if (view.noise > 0) {
                grey += noise();
            }
            pixels[at] = uint8_t(std::clamp(grey + 0.5f, 0.0f, 255.0f));
        }
    }
    if (view.jpegQuality > 0) {
        StoreAsJpeg(pixels, camera.width, camera.height, view.jpegQuality);
    }
    return pixels;
}
