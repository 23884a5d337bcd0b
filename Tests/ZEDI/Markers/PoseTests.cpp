#include "ZEDI/Markers/PoseMath.h"

#include "ZEDI/Markers/InteriorSampling.h"
#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

const float kIntrinsics[9] = {800, 0, 320, 0, 800, 240, 0, 0, 1};

void Project(const Matrix34F& pose, const Point3F model[4], Point2F out[4], const float k[9] = kIntrinsics)
{
    for (int c = 0; c < 4; ++c) {
        const Point3F& X = model[c];
        const float x = pose.m[0][0] * X.x + pose.m[0][1] * X.y + pose.m[0][2] * X.z + pose.m[0][3];
        const float y = pose.m[1][0] * X.x + pose.m[1][1] * X.y + pose.m[1][2] * X.z + pose.m[1][3];
        const float z = pose.m[2][0] * X.x + pose.m[2][1] * X.y + pose.m[2][2] * X.z + pose.m[2][3];
        out[c] = Point2F{k[2] + k[0] * x / z, k[5] + k[4] * y / z};
    }
}

TEST(PoseMath, QuaternionsAndRotationsRoundTrip)
{
    const float cases[][4] = {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},
                              {0.5f, 0.5f, 0.5f, 0.5f}, {0.1f, -0.3f, 0.2f, 0.927f}};
    for (const float* q : cases) {
        float r[9];
        QuaternionToRotation(q, r, true);
        float back[4];
        ASSERT_TRUE(RotationToQuaternion(r, back));
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // q and -q are the same rotation.
        const float sign = (back[0] * q[0] + back[1] * q[1] + back[2] * q[2] + back[3] * q[3]) < 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(sign * back[i], q[i] / length, 1e-5f) << i;
        }
    }
    // A half turn about x has trace -1 and takes the largest-diagonal branch.
    const float halfTurn[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    float q[4];
    RotationToQuaternion(halfTurn, q);
    EXPECT_FLOAT_EQ(q[0], 1);
    EXPECT_FLOAT_EQ(q[1], 0);
    EXPECT_FLOAT_EQ(q[2], 0);
    EXPECT_FLOAT_EQ(q[3], 0);
}

TEST(PoseMath, GLProjectionOfIntrinsics)
{
    const float size[2] = {640, 480};
    const float principal[2] = {320, 240};
    const float focal[2] = {800, 800};
    float m[16];
    IntrinsicsToGLProjection(size, principal, focal, 1, 101, m);
    EXPECT_FLOAT_EQ(m[0], 2.5f);
    EXPECT_FLOAT_EQ(m[5], -800.0f * 2 / 480);
    EXPECT_FLOAT_EQ(m[8], 0);
    EXPECT_FLOAT_EQ(m[9], 2 * ((480 - 1 - 240) - 240.0f) / 480);
    EXPECT_FLOAT_EQ(m[10], 102.0f / 100);
    EXPECT_FLOAT_EQ(m[11], 1);
    EXPECT_FLOAT_EQ(m[14], -(102.0f / 100 + 1));
    EXPECT_FLOAT_EQ(m[15], 0);
}

// Square pixels, and pixels a few percent taller or wider than broad.
class PoseRecoveryTest : public testing::TestWithParam<std::array<float, 9>> {};

TEST_P(PoseRecoveryTest, PoseFromHomographyThenRefinementRecoversThePose)
{
    const float* k = GetParam().data();
    const Matrix34F truth = MarkerPose(15, -10, 400, 25, 30, 10);
    Point3F model[4];
    RectangleModelCorners(80, 80, model, 0);
    Point2F image[4];
    Project(truth, model, image, k);
    const PointF corners[4] = {{image[0].x, image[0].y}, {image[1].x, image[1].y}, {image[2].x, image[2].y},
                               {image[3].x, image[3].y}};
    float h[9];
    ASSERT_TRUE(HomographyFromCorners(corners, h));
    const float kInverse[9] = {1.0f / k[0], 0, -k[2] / k[0], 0, 1.0f / k[4], -k[5] / k[4], 0, 0, 1};
    Matrix34F pose = PoseFromHomography(h, kInverse, 80, 80);
    // The homography's negation gives the same pose.
    float negated[9];
    for (int i = 0; i < 9; ++i) {
        negated[i] = -h[i];
    }
    const Matrix34F fromNegated = PoseFromHomography(negated, kInverse, 80, 80);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(fromNegated.m[i][j], pose.m[i][j], 1e-4f);
        }
    }
    ChooseInPlaneRotation(pose, model, image, 4, k);
    const float error = RefinePoseGaussNewton(pose, model, image, 4, k, 0.5f);
    EXPECT_LT(error, 1.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(pose.m[i][j], truth.m[i][j], 2e-3f) << i << j;
        }
        EXPECT_NEAR(pose.m[i][3], truth.m[i][3], 0.5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PoseMath, PoseRecoveryTest,
                         testing::Values(std::array<float, 9>{800, 0, 320, 0, 800, 240, 0, 0, 1},
                                         std::array<float, 9>{820, 0, 320, 0, 780, 240, 0, 0, 1},
                                         std::array<float, 9>{780, 0, 300, 0, 820, 250, 0, 0, 1}));

TEST(PoseMath, ExactCornersStopAfterOneUpdateAndErrorsAreSummedSquares)
{
    const Matrix34F truth = MarkerPose(0, 0, 300, 0, 0);
    Point3F model[4];
    RectangleModelCorners(80, 80, model, 0);
    Point2F image[4];
    Project(truth, model, image);
    Matrix34F pose = truth;
    EXPECT_NEAR(RefinePoseGaussNewton(pose, model, image, 4, kIntrinsics, 0.5f), 0.0f, 1e-3f);
    float projection[12];
    MakeProjection34(truth, kIntrinsics, projection);
    image[1].x += 3;
    image[2].y -= 4;
    EXPECT_NEAR(ReprojectionErrorSum(model, image, 4, projection), 25.0f, 1e-2f);
    EXPECT_FLOAT_EQ(ReprojectionErrorSum(model, image, 0, projection), 0.0f);
}

// A far marker of about 25 pixels whose first pose is well off: three steps
// do not reach its corners, and the refinement goes on while it gains.
TEST(PoseMath, RefinementFromAFarOffStartGoesOnWhileItGains)
{
    const Matrix34F truth = MarkerPose(300, -200, 3200, 30, 20);
    Point3F model[4];
    RectangleModelCorners(100, 100, model, 0);
    Point2F image[4];
    Project(truth, model, image);
    Matrix34F pose = MarkerPose(150, -100, 1600, 0, 60);
    const float error = RefinePoseGaussNewton(pose, model, image, 4, kIntrinsics, 0.5f);
    EXPECT_LT(error, 1.0f);
    EXPECT_NEAR(pose.m[2][3], 3200, 32);
}

TEST(PoseMath, SingularSystemGivesTheInvalidPose)
{
    Point3F model[4] = {};
    const Point2F image[4] = {{300, 200}, {340, 200}, {340, 240}, {300, 240}};
    Matrix34F pose = InitialPose();
    EXPECT_EQ(RefinePoseGaussNewton(pose, model, image, 4, kIntrinsics, 0.5f), 1e10f);
    const Matrix34F invalid = InvalidPose();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(pose.m[i][j], invalid.m[i][j]);
        }
    }
}

TEST(PoseMath, BoundsAndLocalTranslation)
{
    const Point2F points[2] = {{-640, 0}, {1280, 960}};
    EXPECT_TRUE(CornersWithinBounds(points, 2, {-640, -480}, {1280, 960}));
    const Point2F beyond[1] = {{1280.01f, 0}};
    EXPECT_FALSE(CornersWithinBounds(beyond, 1, {-640, -480}, {1280, 960}));
    EXPECT_TRUE(CornersWithinBounds(beyond, 0, {0, 0}, {0, 0}));
    Matrix34F pose = MarkerPose(1, 2, 3, 0, 90);
    const float offset[3] = {0, 1, 0};
    const Matrix34F before = pose;
    TranslatePoseLocal(pose, offset);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pose.m[i][3], before.m[i][3] + before.m[i][1]);
    }
}

class PoseStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        const float size[2] = {80, 80};
        marker = pipeline.directory.Add(MarkerSimpleId::Create(3, size));
    }

    // A detected marker with float corners of the given pose.
    void Detected(const Matrix34F& pose, int32_t orientation)
    {
        Point2F image[4];
        Project(pose, marker->data->modelCorners, image);
        PointF corners[4];
        for (int k = 0; k < 4; ++k) {
            const Point2F& p = image[(k + orientation) & 3];
            marker->data->corners[k] = p;
            corners[k] = PointF{p.x, p.y};
        }
        HomographyFromCorners(corners, marker->data->homography);
        marker->orientation = orientation;
        marker->flags = Marker::kFloatCornersCurrent | Marker::kDetected;
        pipeline.directory.found.push_back(marker);
    }

    TestPipeline pipeline;
    Marker* marker = nullptr;
};

TEST_F(PoseStage, EveryOrientationPairsTheRightCorners)
{
    for (int32_t orientation = 0; orientation < 4; ++orientation) {
        pipeline.directory.BeginFrame();
        pipeline.directory.found.clear();
        const Matrix34F truth = MarkerPose(10, 0, 350, 20, 15);
        Detected(truth, orientation);
        pipeline.pose->Estimate(pipeline.directory, *pipeline.camera);
        ASSERT_TRUE(pipeline.directory.TargetFound(marker)) << orientation;
        const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(pose.m[i][j], truth.m[i][j], 2e-3f) << orientation;
            }
        }
    }
}

// 100 mm markers of 12 to 20 pixels, with the corners the detector placed:
// one face on, whose steps' equations are singular in single precision;
// three tilted, whose homographies give rotations far from orthonormal (the
// last was posed at half its distance); one whose first steps overshoot; one
// at 50 degrees outlined as a parallelogram, whose first plain step went
// behind the camera.
TEST_F(PoseStage, SmallFarMarkersGetTheirPose)
{
    struct SmallCase {
        Point2F corners[4];
        int32_t orientation;
        float z;
    };
    const SmallCase cases[] = {
        {{{93.36f, 150.54f}, {86.63f, 162.06f}, {74.57f, 155.20f}, {81.34f, 143.62f}}, 1, 6008},
        {{{393.84f, 83.44f}, {382.14f, 88.57f}, {370.25f, 69.16f}, {382.80f, 64.47f}}, 3, 3483},
        {{{133.89f, 61.52f}, {144.31f, 80.63f}, {127.03f, 89.77f}, {115.80f, 70.90f}}, 2, 3849},
        {{{122.61f, 361.98f}, {130.87f, 384.29f}, {119.11f, 388.08f}, {110.02f, 366.73f}}, 0, 3337},
        {{{536.03f, 41.76f}, {547.97f, 41.51f}, {547.02f, 54.15f}, {534.86f, 54.64f}}, 0, 6400},
        {{{311, 261}, {325, 263}, {321, 284}, {307, 282}}, 3, 3600},
    };
    marker->SetSize(100, 100);
    for (const SmallCase& c : cases) {
        pipeline.directory.BeginFrame();
        pipeline.directory.found.clear();
        PointF corners[4];
        for (int k = 0; k < 4; ++k) {
            marker->data->corners[k] = c.corners[k];
            corners[k] = PointF{c.corners[k].x, c.corners[k].y};
        }
        HomographyFromCorners(corners, marker->data->homography);
        marker->orientation = c.orientation;
        marker->flags = Marker::kFloatCornersCurrent | Marker::kDetected;
        pipeline.directory.found.push_back(marker);
        pipeline.pose->Estimate(pipeline.directory, *pipeline.camera);
        ASSERT_TRUE(pipeline.directory.TargetFound(marker)) << "z " << c.z;
        EXPECT_NEAR(static_cast<TestTarget*>(marker->target)->pose.m[2][3], c.z, 0.05f * c.z);
    }
}

TEST_F(PoseStage, OffsetMovesOnlyTheTargetPose)
{
    marker->offsetU = 0;
    marker->offsetV = 10;
    const Matrix34F truth = MarkerPose(0, 0, 350, 0, 0);
    Detected(truth, 0);
    pipeline.pose->Estimate(pipeline.directory, *pipeline.camera);
    ASSERT_TRUE(pipeline.directory.TargetFound(marker));
    const Matrix34F& target = static_cast<TestTarget*>(marker->target)->pose;
    EXPECT_NEAR(target.m[1][3] - marker->data->pose.m[1][3], 10 * marker->data->pose.m[1][1], 1e-3f);
}

TEST_F(PoseStage, CornersOutsideTheWindowGetNoPose)
{
    Detected(MarkerPose(0, 0, 350, 0, 0), 0);
    marker->data->corners[2].x = 2 * 640 + 0.5f;
    pipeline.pose->Estimate(pipeline.directory, *pipeline.camera);
    EXPECT_FALSE(pipeline.directory.TargetFound(marker));
    EXPECT_EQ(marker->flags & (Marker::kPoseValid | Marker::kPoseWritten), 0u);
}

TEST_F(PoseStage, FailedRefinementLeavesNoValidPose)
{
    // A marker of size 0: its model corners coincide and no pose can be solved.
    marker->SetSize(0, 0);
    Detected(MarkerPose(0, 0, 350, 0, 0), 0);
    const Point2F square[4] = {{300, 200}, {340, 200}, {340, 240}, {300, 240}};
    std::copy(square, square + 4, marker->data->corners);
    pipeline.pose->Estimate(pipeline.directory, *pipeline.camera);
    EXPECT_FALSE(pipeline.directory.TargetFound(marker));
    EXPECT_EQ(marker->flags & Marker::kPoseValid, 0u);
    EXPECT_EQ(marker->data->pose.m[0][3], 10.0f);
    EXPECT_EQ(marker->data->pose.m[2][3], 10.0f);
}

TEST(CameraModel, UndistortionInvertsDistortion)
{
    const float size[2] = {640, 480};
    const float focal[2] = {800, 780};
    const float principal[2] = {320, 240};
    const float distortion[6] = {0.1f, -0.05f, 0.001f, -0.002f, 0.01f, 0};
    std::unique_ptr<CameraMatlab> camera(CameraMatlab::Create(size, focal, principal, distortion, 10));
    for (const PointF p : {PointF{320, 240}, PointF{100, 50}, PointF{600, 420}, PointF{330, 100}}) {
        const PointF distorted = camera->DistortPoint(p);
        const PointF back = camera->UndistortPoint(distorted);
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
        const PointQ16 fixed = camera->UndistortPointFixed(
            PointQ16{int32_t(distorted.x * 65536), int32_t(distorted.y * 65536)});
        EXPECT_NEAR(fixed.x / 65536.0, p.x, 0.3);
        EXPECT_NEAR(fixed.y / 65536.0, p.y, 0.3);
    }
    const PointF centre = camera->UndistortPoint(PointF{320, 240});
    EXPECT_EQ(centre.x, 320.0f);
    EXPECT_EQ(centre.y, 240.0f);
}

TEST(CameraModel, CreationSizeChangesAndCalibration)
{
    const float size[2] = {640, 480};
    const float focal[2] = {800, 800};
    const float principal[2] = {320, 240};
    const float distortion[6] = {0.1f, -0.2f, 0, 0, 0, 0};
    std::unique_ptr<CameraMatlab> camera(CameraMatlab::Create(size, focal, principal, distortion, 25));
    EXPECT_EQ(camera->GetUndistortIterations(), 10);
    CameraCalibration calibration;
    camera->GetCalibration(calibration);
    const float expected[12] = {640, 480, 800, 800, 320, 240, 0.1f, -0.2f, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(calibration.values[i], expected[i]) << i;
    }
    TestOwner owner;
    camera->SetOwner(&owner);
    EXPECT_FALSE(camera->SetSize(640, 0));
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], "1:CameraMatlab: Can not change size to smaller than 0");
    // Only the width ratio scales, also for a height that is not halved.
    ASSERT_TRUE(camera->SetSize(320, 300));
    float k[9];
    camera->GetIntrinsics(k);
    EXPECT_FLOAT_EQ(k[0], 400);
    EXPECT_FLOAT_EQ(k[2], 160);
    EXPECT_FLOAT_EQ(k[4], 400);
    EXPECT_FLOAT_EQ(k[5], 120);
    float inverse[9];
    camera->GetInverseIntrinsics(inverse);
    EXPECT_FLOAT_EQ(inverse[0], 1.0f / 400);
    EXPECT_FLOAT_EQ(inverse[2], -160.0f / 400);
    int32_t fixed[9];
    camera->GetIntrinsicsFixed(fixed);
    EXPECT_EQ(fixed[0], 400 << 16);
    EXPECT_TRUE(camera->IsKindOf(CameraX::GetClassType()));
    EXPECT_TRUE(camera->IsKindOf(Feature::GetClassType()));
    std::unique_ptr<CameraMatlab> plain(CameraMatlab::Create(size, focal, principal, distortion, 0));
    const PointF same = plain->UndistortPoint(PointF{12.5f, 7.25f});
    EXPECT_EQ(same.x, 12.5f);
    EXPECT_EQ(same.y, 7.25f);
}

}  // namespace
