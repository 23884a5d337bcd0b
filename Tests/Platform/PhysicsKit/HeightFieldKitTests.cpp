#include "Platform/PhysicsKit/HeightFieldKit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"

using namespace PhysicsKit;

namespace
{
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;

// Rows x, columns z, row-major as the engine hands samples over.
std::vector<HeightFieldSample> Samples(uint32_t rows, uint32_t columns, int16_t (*height)(uint32_t, uint32_t))
{
    std::vector<HeightFieldSample> samples(rows * columns);
    for (uint32_t x = 0; x < rows; ++x)
        for (uint32_t z = 0; z < columns; ++z)
            samples[x * columns + z] = {height(x, z), 128, 0};
    return samples;
}

HeightFieldDesc Description(uint32_t rows, uint32_t columns, const std::vector<HeightFieldSample>& samples)
{
    HeightFieldDesc desc;
    desc.nbRows = rows;
    desc.nbColumns = columns;
    desc.samples = samples.data();
    return desc;
}

// A terrain of the field with 2 units between samples and 10 units for the full sample range (unless given
// others), corner at (5, 0, 7).
class HeightFieldShapeTest : public ::testing::Test
{
protected:
    void Place(HeightField& field, float fullHeight = 10.0f, float spacing = 2.0f)
    {
        m_Spacing = spacing;
        ShapeDesc shape;
        shape.type = kShapeHeightField;
        shape.heightField = &field;
        shape.heightScale = fullHeight / HeightField::kMaxHeight;
        shape.rowScale = spacing;
        shape.columnScale = spacing;
        ActorDesc actor;
        actor.position = Vec3{5, 0, 7};
        m_Shape = m_Scene.createActor(actor)->createShape(shape);
        ASSERT_NE(m_Shape, nullptr);
    }

    // The height under a point of the grid, in sample steps from the corner.
    float HeightAt(float x, float z)
    {
        RaycastHit hit;
        const Vec3 origin{5 + m_Spacing * x, 50, 7 + m_Spacing * z};
        EXPECT_TRUE(m_Scene.raycastClosestShape(origin, Vec3{0, -1, 0}, 100.0f, kAllGroups, hit)) << x << ", " << z;
        return hit.point.y;
    }

    // Where a ball of radius 0.5 dropped at the position comes to rest, four seconds on.
    float RestingHeightOfABallDroppedAt(const Vec3& position)
    {
        ActorDesc ball;
        ball.dynamic = true;
        ball.position = position;
        Actor* body = m_Scene.createActor(ball);
        ShapeDesc sphere;
        sphere.type = kShapeSphere;
        sphere.radius = 0.5f;
        body->createShape(sphere);
        for (int step = 0; step < 200; ++step)
            m_Scene.simulate(0.02f);
        const float height = body->getGlobalPosition().y;
        m_Scene.releaseActor(*body);
        return height;
    }

    Scene m_Scene;
    Shape* m_Shape = nullptr;
    float m_Spacing = 2.0f;
};
}

TEST(HeightFieldKit, LoadsBlocksAndRefusesWhatDoesNotFit)
{
    const std::vector<HeightFieldSample> samples = Samples(3, 4, [](uint32_t x, uint32_t z) { return int16_t(x * 10 + z); });
    HeightField* field = createHeightField(Description(3, 4, samples));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getNbRows(), 3u);
    EXPECT_EQ(field->getNbColumns(), 4u);
    EXPECT_EQ(field->getHeight(2, 3), 23);
    // Two rows from (1, 2), rows 2 columns apart in the block.
    const HeightFieldSample block[4] = {{-5, 0, 0}, {99, 0, 0}, {32767, 0, 0}, {7, 0, 0}};
    EXPECT_TRUE(field->modifySamples(1, 2, 2, 2, 2 * sizeof(HeightFieldSample), block));
    // Heights outside the sample range are clamped to it.
    EXPECT_EQ(field->getHeight(1, 2), 0);
    EXPECT_EQ(field->getHeight(1, 3), 99);
    EXPECT_EQ(field->getHeight(2, 2), HeightField::kMaxHeight);
    EXPECT_EQ(field->getHeight(2, 3), 7);
    EXPECT_FALSE(field->modifySamples(2, 2, 2, 2, 2 * sizeof(HeightFieldSample), block));
    EXPECT_FALSE(field->modifySamples(0, 3, 1, 2, 2 * sizeof(HeightFieldSample), block));
    EXPECT_EQ(field->getHeight(2, 3), 7);
    EXPECT_EQ(createHeightField(Description(1, 4, samples)), nullptr);
    EXPECT_EQ(createHeightField(Description(3, 4, {})), nullptr);
    releaseHeightField(*field);
}

TEST_F(HeightFieldShapeTest, RaysMeetTheCellsSplitAlongTheirRisingDiagonal)
{
    // A saddle cell: high at (1, 0) and (0, 1), low at (0, 0) and (1, 1).
    const std::vector<HeightFieldSample> samples =
        Samples(2, 2, [](uint32_t x, uint32_t z) { return int16_t((x + z) == 1 ? HeightField::kMaxHeight : 0); });
    HeightField* field = createHeightField(Description(2, 2, samples));
    Place(*field);
    // On the diagonal from (0, 0) to (1, 1) the surface stays low; off it, both halves reach 5 at their middle.
    EXPECT_NEAR(HeightAt(0.5f, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(HeightAt(0.75f, 0.25f), 5.0f, 1e-3f);
    EXPECT_NEAR(HeightAt(0.25f, 0.75f), 5.0f, 1e-3f);
    EXPECT_NEAR(HeightAt(0.9f, 0.1f), 8.0f, 1e-3f);
    EXPECT_NEAR(HeightAt(0.0f, 0.999f), 10.0f, 0.02f);
    m_Scene.releaseActor(m_Shape->getActor());
    releaseHeightField(*field);
}

TEST_F(HeightFieldShapeTest, BlockUpdatesMoveTheSurfaceAndABallRestsOnIt)
{
    const std::vector<HeightFieldSample> samples = Samples(5, 5, [](uint32_t, uint32_t) { return int16_t(0); });
    HeightField* field = createHeightField(Description(5, 5, samples));
    Place(*field);
    EXPECT_NEAR(HeightAt(2, 2), 0.0f, 1e-3f);
    const std::vector<HeightFieldSample> raised = Samples(5, 5, [](uint32_t, uint32_t) { return int16_t(16383); });
    ASSERT_TRUE(field->modifySamples(0, 0, 5, 5, 5 * sizeof(HeightFieldSample), raised.data()));
    EXPECT_NEAR(HeightAt(2, 2), 5.0f, 1e-3f);

    EXPECT_NEAR(RestingHeightOfABallDroppedAt(Vec3{9, 8, 11}), 5.5f, 0.05f);
    m_Scene.releaseActor(m_Shape->getActor());
    releaseHeightField(*field);
}

TEST_F(HeightFieldShapeTest, AFieldOfNoHeightIsAPlaneThatRaysMeetAndABallRestsOn)
{
    // Samples of every height, scaled to none: a terrain 32 units square made 0 units high.
    const std::vector<HeightFieldSample> samples =
        Samples(33, 33, [](uint32_t x, uint32_t z) { return int16_t((x * 33 + z) * 30); });
    HeightField* field = createHeightField(Description(33, 33, samples));
    Place(*field, 0.0f, 1.0f);
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {12.5f, 7.25f}, {31.9f, 31.9f}})
        EXPECT_NEAR(HeightAt(x, z), 0.0f, 1e-5f) << x << ", " << z;
    // A camera's ray through a screen corner from 20 units above the middle.
    const Vec3 direction{-0.316228509f, -0.821583867f, -0.474341184f};
    RaycastHit hit;
    EXPECT_TRUE(m_Scene.raycastClosestShape(Vec3{21, 20, 23}, direction, 1000.0f, kAllGroups, hit));
    const float along = 20.0f / 0.821583867f;
    EXPECT_NEAR(hit.point.x, 21 + direction.x * along, 1e-3f);
    EXPECT_NEAR(hit.point.z, 23 + direction.z * along, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);

    EXPECT_NEAR(RestingHeightOfABallDroppedAt(Vec3{21, 3, 23}), 0.5f, 0.05f);
    m_Scene.releaseActor(m_Shape->getActor());
    releaseHeightField(*field);
}
