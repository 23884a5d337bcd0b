#include "Runtime/Camera/ShadowCulling.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
class ShadowCullingTest : public LightingTest
{
protected:
    void SetUp() override
    {
        RegisterClass_QualitySettings();
        LightingTest::SetUp();
        m_Quality = static_cast<QualitySettings*>(
            CreateObjectFromClassID(QualitySettings::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kQualitySettings, m_Quality);
        m_Quality->Reset();
        m_Quality->SetShadowDistance(40.0f);
        m_Quality->SetShadowProjection(1);
    }

    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
        DestroySingleObject(m_Quality);
        LightingTest::TearDown();
    }

    // A camera at position looking down -z (its default), perspective 90 degrees, near 1, far 100.
    static ShadowCullCamera Camera(const Vector3f& position)
    {
        ShadowCullCamera camera;
        camera.cameraToWorld.SetTranslate(position);
        camera.worldToCamera.SetTranslate(-position);
        camera.nearClip = camera.projectionNear = 1.0f;
        camera.farClip = camera.projectionFar = 100.0f;
        camera.fieldOfView = 90.0f;
        camera.aspect = 1.0f;
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
        camera.worldToClip = projection * camera.worldToCamera;
        camera.viewWidth = 320.0f;
        camera.viewHeight = 240.0f;
        camera.layerCullDistances[3] = 7.0f;
        return camera;
    }

    QualitySettings* m_Quality = nullptr;
};

TEST_F(ShadowCullingTest, ShadowDistanceIsCutToTheFarClip)
{
    EXPECT_FLOAT_EQ(GetShadowDistance(100.0f), 40.0f);
    EXPECT_FLOAT_EQ(GetShadowDistance(25.0f), 25.0f);
}

TEST_F(ShadowCullingTest, FadeSphereIsInvalidWithoutShadowProjection)
{
    m_Quality->SetShadowProjection(0);
    ShadowCullData data;
    ComputeShadowCullData(Camera(Vector3f::zero), Vector3f::zero, data);
    EXPECT_FALSE(data.shadowFadeValid);
    EXPECT_FLOAT_EQ(data.shadowFadeRadius, 1e15f);
}

TEST_F(ShadowCullingTest, FadeSphereLiesAheadOfTheCamera)
{
    Vector3f center;
    float radius = 0.0f;
    ASSERT_TRUE(ComputeShadowFadeSphere(Vector3f::zero, Matrix4x4f::identity, 90.0f, 100.0f, center, radius));
    // f = (1 - 90/180) * 0.4 = 0.2
    ExpectNear(Vector3f(0.0f, 0.0f, -8.0f), center);
    EXPECT_FLOAT_EQ(radius, 32.0f);

    ASSERT_TRUE(ComputeShadowFadeSphere(Vector3f(1.0f, 2.0f, 3.0f), Matrix4x4f::identity, 200.0f, 100.0f, center,
                                        radius));
    ExpectNear(Vector3f(1.0f, 2.0f, 3.0f), center);
    EXPECT_FLOAT_EQ(radius, 40.0f);
}

TEST_F(ShadowCullingTest, CullDataHoldsTheCameraAndBothFarPlanes)
{
    const Vector3f position(0.0f, 0.0f, 5.0f);
    ShadowCullData data;
    ComputeShadowCullData(Camera(position), position, data);
    ExpectNear(Vector3f(0.0f, 0.0f, -1.0f), data.viewDirection);
    EXPECT_FLOAT_EQ(data.shadowDistance, 40.0f);
    EXPECT_FLOAT_EQ(data.shadowFarRatio, 0.4f);
    EXPECT_FLOAT_EQ(data.viewWidth, 320.0f);
    EXPECT_FLOAT_EQ(data.layerCullDistances[3], 7.0f);
    EXPECT_TRUE(data.shadowFadeValid);

    // A point 30 ahead is inside both; 60 ahead only inside the camera planes.
    const Vector3f near30(0.0f, 0.0f, -25.0f), far60(0.0f, 0.0f, -55.0f), behind(0.0f, 0.0f, 5.5f);
    EXPECT_GT(data.shadowCullPlanes[kPlaneFrustumFar].GetDistanceToPoint(near30), 0.0f);
    EXPECT_LT(data.shadowCullPlanes[kPlaneFrustumFar].GetDistanceToPoint(far60), 0.0f);
    EXPECT_GT(data.cameraCullPlanes[kPlaneFrustumFar].GetDistanceToPoint(far60), 0.0f);
    EXPECT_NEAR(data.cameraCullPlanes[kPlaneFrustumFar].GetDistanceToPoint(Vector3f(0.0f, 0.0f, -95.0f)), 0.0f,
                1e-3f);
    EXPECT_LT(data.cameraCullPlanes[kPlaneFrustumNear].GetDistanceToPoint(behind), 0.0f);
    EXPECT_NEAR(data.cameraCullPlanes[kPlaneFrustumNear].GetDistanceToPoint(Vector3f(0.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
    // The side planes come from the projection: 90 degrees, so x = -z is on the edge.
    EXPECT_NEAR(data.cameraCullPlanes[kPlaneFrustumLeft].GetDistanceToPoint(Vector3f(-10.0f, 0.0f, -5.0f)), 0.0f,
                1e-3f);
}

TEST_F(ShadowCullingTest, AnOddProjectionIsReplacedByTheStandardOne)
{
    ShadowCullCamera camera = Camera(Vector3f::zero);
    Matrix4x4f sheared = camera.worldToClip;
    sheared.Get(0, 3) += 0.5f;  // shifted: the side edges no longer meet at the camera
    camera.worldToClip = sheared;
    ShadowCullData data;
    ComputeShadowCullData(camera, Vector3f::zero, data);
    Matrix4x4f standard;
    standard.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(data.worldToClip.m_Data[i], standard.m_Data[i], 1e-5f) << i;

    ShadowCullData plain;
    ComputeShadowCullData(Camera(Vector3f::zero), Vector3f::zero, plain);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(plain.worldToClip.m_Data[i], standard.m_Data[i], 1e-5f) << i;
}
} // namespace
