#include "ZEDI/Features/VisibilityClipping.h"

#include "Tests/ZEDI/Features/CentredCamera.h"

#include <gtest/gtest.h>

namespace {

// The camera at (1, 2, 3) of the working frame, turned half a turn about y.
KitPose34f CameraPose()
{
    KitPose34f pose;
    const float r[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    std::copy(r, r + 9, pose.r);
    pose.t[0] = 1.0f;
    pose.t[1] = 2.0f;
    pose.t[2] = 3.0f;
    return pose;
}

// A point of camera coordinates in the working frame.
KitVec3f Placed(const KitPose34f& pose, KitVec3f p)
{
    return {pose.r[0] * p.x + pose.r[1] * p.y + pose.r[2] * p.z + pose.t[0],
            pose.r[3] * p.x + pose.r[4] * p.y + pose.r[5] * p.z + pose.t[1],
            pose.r[6] * p.x + pose.r[7] * p.y + pose.r[8] * p.z + pose.t[2]};
}

// The camera point seen at pixel (u, v) at depth z.
KitVec3f Seen(float u, float v, float z)
{
    return {(u - 320.0f) / 500.0f * z, (v - 240.0f) / 500.0f * z, z};
}

TEST(VisibilityClipping, FrustumPlanesBoundWhatTheCameraSees)
{
    ViewFrustum frustum;
    const KitPose34f pose = CameraPose();
    BuildViewFrustumPlanes(&frustum, CentredCamera(), pose, 0.5f, 20.0f);
    const auto insideAll = [&](KitVec3f p) {
        for (const KitPlanef& plane : frustum.planes) {
            if (plane.Distance(p) < 0.0f) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(insideAll(Placed(pose, Seen(320, 240, 5))));
    EXPECT_TRUE(insideAll(Placed(pose, Seen(2, 478, 19))));
    EXPECT_FALSE(insideAll(Placed(pose, Seen(320, 240, 0.4f)))) << "before the near plane";
    EXPECT_FALSE(insideAll(Placed(pose, Seen(320, 240, 21)))) << "behind the far plane";
    const int outsideOnly[4][2] = {{-2, 240}, {642, 240}, {320, 482}, {320, -2}};
    for (int side = 0; side < 4; ++side) {
        const KitVec3f p = Placed(pose, Seen(float(outsideOnly[side][0]), float(outsideOnly[side][1]), 5));
        EXPECT_LT(frustum.planes[2 + side].Distance(p), 0.0f) << side;
        EXPECT_GE(frustum.planes[0].Distance(p), 0.0f);
    }
}

TEST(VisibilityClipping, SegmentsAreKeptMovedOrRejected)
{
    const KitPlanef plane{{0, 0, 1}, 1.0f};
    KitVec3f a, b;
    EXPECT_EQ(ClipSegmentToPlane(plane, {0, 0, 2}, {1, 0, 3}, &a, &b), kClipInside);
    EXPECT_EQ(a.z, 2.0f);
    EXPECT_EQ(b.x, 1.0f);
    EXPECT_EQ(ClipSegmentToPlane(plane, {0, 0, 0}, {0, 0, -1}, &a, &b), kClipRejected);
    EXPECT_EQ(ClipSegmentToPlane(plane, {0, 0, 0}, {2, 0, 2}, &a, &b), kClipMoved);
    EXPECT_FLOAT_EQ(a.x, 1.0f);
    EXPECT_FLOAT_EQ(a.z, 1.0f);
    EXPECT_EQ(b.x, 2.0f);
    EXPECT_EQ(ClipSegmentToPlane(plane, {2, 0, 2}, {0, 0, 0}, &a, &b), kClipMoved);
    EXPECT_EQ(a.x, 2.0f);
    EXPECT_FLOAT_EQ(b.z, 1.0f);
}

TEST(VisibilityClipping, OutlinesAreClippedAgainstTheNearPlane)
{
    ViewFrustum frustum;
    const KitPose34f pose = CameraPose();
    BuildViewFrustumPlanes(&frustum, CentredCamera(), pose, 1.0f, 20.0f);
    std::vector<KitVec3f> out;
    ClipPolylineToNearPlane(frustum, {Placed(pose, Seen(320, 240, 25))}, &out);
    EXPECT_TRUE(out.empty()) << "a single point behind the far plane";
    ClipPolylineToNearPlane(frustum, {Placed(pose, Seen(700, 240, 5))}, &out);
    EXPECT_TRUE(out.empty()) << "a single point outside the image";
    ClipPolylineToNearPlane(frustum, {Placed(pose, Seen(100, 240, 5))}, &out);
    EXPECT_EQ(out.size(), 1u);

    const std::vector<KitVec3f> square = {Placed(pose, {-1, -1, 4}), Placed(pose, {1, -1, 4}),
                                          Placed(pose, {1, 1, 4}), Placed(pose, {-1, 1, 4})};
    ClipPolylineToNearPlane(frustum, square, &out);
    ASSERT_EQ(out.size(), 4u) << "an outline wholly in front keeps every corner";

    // Tilted through the near plane: two corners in front, two behind. A
    // moved segment gives both its ends, so the first corner comes again
    // after the closing segment's point on the plane.
    const std::vector<KitVec3f> tilted = {Placed(pose, {-1, -1, 3}), Placed(pose, {1, -1, 3}),
                                          Placed(pose, {1, 1, -1}), Placed(pose, {-1, 1, -1})};
    ClipPolylineToNearPlane(frustum, tilted, &out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[4].x, tilted[0].x);
    EXPECT_NEAR(frustum.planes[0].Distance(out[2]), 0.0f, 1e-5f);
    EXPECT_NEAR(frustum.planes[0].Distance(out[3]), 0.0f, 1e-5f);
    for (const KitVec3f& p : out) {
        EXPECT_GE(frustum.planes[0].Distance(p), -1e-5f);
    }
}

TEST(VisibilityClipping, PolygonsAreClippedAgainstTheRectangle)
{
    const KitVec2f low{1, 1};
    const KitVec2f high{639, 479};
    Polygon2f out;
    Polygon2f left;
    left.vertices = {{-5, 10}, {1, 10}, {1, 20}};
    EXPECT_FALSE(ClipPolygonToRect(&out, left, low, high));
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_FALSE(ClipPolygonToRect(&out, Polygon2f{}, low, high));

    Polygon2f inside;
    inside.vertices = {{10, 10}, {100, 12}, {90, 200}};
    inside.tag = 77;
    ASSERT_TRUE(ClipPolygonToRect(&out, inside, low, high));
    ASSERT_EQ(out.vertices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out.vertices[i].x, inside.vertices[i].x);
        EXPECT_EQ(out.vertices[i].y, inside.vertices[i].y);
    }
    EXPECT_EQ(out.tag, 77u);

    // Across the right edge: the edge points come in as intersections.
    Polygon2f across;
    across.vertices = {{600, 100}, {700, 100}, {700, 200}, {600, 200}};
    ASSERT_TRUE(ClipPolygonToRect(&out, across, low, high));
    ASSERT_EQ(out.vertices.size(), 4u);
    float largest = 0.0f;
    for (const KitVec2f& p : out.vertices) {
        largest = std::max(largest, p.x);
    }
    EXPECT_EQ(largest, 639.0f);

    // A vertex on the edge counts as outside.
    Polygon2f touching;
    touching.vertices = {{600, 100}, {639, 150}, {600, 200}};
    ASSERT_TRUE(ClipPolygonToRect(&out, touching, low, high));
    EXPECT_EQ(out.vertices.size(), 4u);
}

} // namespace
