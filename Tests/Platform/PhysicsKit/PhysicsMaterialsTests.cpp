#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/PhysicsScene.h"

using namespace PhysicsKit;

namespace
{
constexpr float kStep = 0.02f;

// A ball dropped from 2 units onto a floor, both of the given materials:
// the highest it climbs again after its first touch, and how far a box
// pushed along the floor slides.
struct Outcome
{
    float rebound = 0.0f;
    float slide = 0.0f;
};

// A floor whose top is at y = 0, 100 units across.
void AddFloor(Scene& scene, int materialIndex)
{
    ActorDesc floorDesc;
    floorDesc.position = Vec3{0, -0.5f, 0};
    ShapeDesc floorShape;
    floorShape.halfExtents = Vec3{50, 0.5f, 50};
    floorShape.materialIndex = materialIndex;
    scene.createActor(floorDesc)->createShape(floorShape);
}

// A unit box standing on that floor.
Actor* AddBox(Scene& scene, const ShapeDesc& boxShape)
{
    ActorDesc boxDesc;
    boxDesc.dynamic = true;
    boxDesc.position = Vec3{0, 0.5f, 0};
    Actor* box = scene.createActor(boxDesc);
    box->createShape(boxShape);
    return box;
}

Outcome DropAndPush(const MaterialDesc& floorMaterial, const MaterialDesc& bodyMaterial)
{
    Scene scene;
    scene.setGravity(Vec3{0, -9.81f, 0});
    const int floorIndex = scene.createMaterial(floorMaterial);
    const int bodyIndex = scene.createMaterial(bodyMaterial);
    AddFloor(scene, floorIndex);

    ActorDesc ballDesc;
    ballDesc.dynamic = true;
    ballDesc.position = Vec3{0, 2.5f, 0};
    ShapeDesc ballShape;
    ballShape.type = kShapeSphere;
    ballShape.radius = 0.5f;
    ballShape.materialIndex = bodyIndex;
    Actor* ball = scene.createActor(ballDesc);
    ball->createShape(ballShape);

    ActorDesc boxDesc = ballDesc;
    boxDesc.position = Vec3{10, 0.5f, 0};
    ShapeDesc boxShape;
    boxShape.materialIndex = bodyIndex;
    Actor* box = scene.createActor(boxDesc);
    box->createShape(boxShape);
    box->setLinearVelocity(Vec3{5, 0, 0});

    Outcome outcome;
    bool touched = false;
    for (int i = 0; i < 150; ++i)
    {
        scene.simulate(kStep);
        const float y = ball->getGlobalPosition().y;
        touched = touched || y < 0.55f;
        if (touched)
            outcome.rebound = std::max(outcome.rebound, y - 0.5f);
    }
    outcome.slide = box->getGlobalPosition().x - 10.0f;
    return outcome;
}

MaterialDesc Surface(float friction, float bounce, int frictionCombine, int bounceCombine)
{
    MaterialDesc desc;
    desc.dynamicFriction = desc.staticFriction = friction;
    desc.restitution = bounce;
    desc.frictionCombine = frictionCombine;
    desc.restitutionCombine = bounceCombine;
    return desc;
}

TEST(PhysicsMaterials, BouncinessAndFrictionCombineByTheHigherMode)
{
    const Outcome dull = DropAndPush(Surface(0.6f, 0.0f, kCombineAverage, kCombineAverage),
                             Surface(0.6f, 0.0f, kCombineAverage, kCombineAverage));
    EXPECT_LT(dull.rebound, 0.05f);
    // The average of 1 and 0 still bounces back to about a quarter of the drop.
    const Outcome halfBouncy = DropAndPush(Surface(0.6f, 0.0f, kCombineAverage, kCombineAverage),
                                   Surface(0.6f, 1.0f, kCombineAverage, kCombineAverage));
    EXPECT_GT(halfBouncy.rebound, 0.3f);
    EXPECT_LT(halfBouncy.rebound, 1.0f);
    // Maximum on either side takes the bouncy one's 1: nearly the whole height again.
    const Outcome bouncy = DropAndPush(Surface(0.6f, 0.0f, kCombineMax, kCombineMax),
                               Surface(0.6f, 1.0f, kCombineAverage, kCombineAverage));
    EXPECT_GT(bouncy.rebound, 1.6f);
    // Minimum with a frictionless floor: the box slides much farther than on the dull one.
    const Outcome ice = DropAndPush(Surface(0.0f, 0.0f, kCombineMin, kCombineAverage),
                            Surface(0.6f, 0.0f, kCombineAverage, kCombineAverage));
    EXPECT_GT(ice.slide, 2.0f * dull.slide);
    EXPECT_GT(ice.slide, 7.0f);
}

TEST(PhysicsMaterials, ReleasedSlotsAreTakenAgainAndUnknownOnesReadAsTheDefault)
{
    Scene scene;
    const int first = scene.createMaterial(Surface(0.1f, 0.2f, kCombineMin, kCombineMax));
    const int second = scene.createMaterial(Surface(0.3f, 0.4f, kCombineMin, kCombineMax));
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);
    scene.releaseMaterial(first);
    EXPECT_FLOAT_EQ(scene.getMaterial(first).dynamicFriction, 0.6f);
    EXPECT_EQ(scene.createMaterial(Surface(0.5f, 0.0f, 0, 0)), first);
    EXPECT_FLOAT_EQ(scene.getMaterial(first).dynamicFriction, 0.5f);
    EXPECT_FLOAT_EQ(scene.getMaterial(second).restitution, 0.4f);
    EXPECT_FLOAT_EQ(scene.getMaterial(99).dynamicFriction, 0.6f);
    scene.releaseMaterial(0);
    EXPECT_FLOAT_EQ(scene.getMaterial(0).staticFriction, 0.6f);
}
} // namespace

// A resting box pushed sideways by 4 N (its weight is 9.81 N) holds while the
// pair's static friction can bear the push; once it slides, the lower dynamic
// friction takes over and it gains speed at (4 − friction × 9.81) m/s². On a
// floor of the default surface (0.6 both ways) the box's own static friction
// alone decides, averaged with the floor's.
TEST(PhysicsMaterials, StaticFrictionHoldsAPushedBoxAtRestAndDynamicFrictionActsOnceItSlides)
{
    struct Case
    {
        bool floorShares;
        float dynamicFriction;
        float staticFriction;
        bool slides;
        // Of the pair, as it slides.
        float slidingFriction;
    };
    for (const Case& c : {Case{true, 0.2f, 0.6f, false, 0.2f}, Case{true, 0.2f, 0.3f, true, 0.2f},
                          Case{false, 0.0f, 0.6f, false, 0.3f}, Case{false, 0.0f, 0.0f, true, 0.3f}})
    {
        SCOPED_TRACE(testing::Message() << "floor shares " << c.floorShares << ", static " << c.staticFriction);
        Scene scene;
        scene.setGravity(Vec3{0, -9.81f, 0});
        MaterialDesc material;
        material.dynamicFriction = c.dynamicFriction;
        material.staticFriction = c.staticFriction;
        const int index = scene.createMaterial(material);
        AddFloor(scene, c.floorShares ? index : 0);
        ShapeDesc boxShape;
        boxShape.materialIndex = index;
        Actor* box = AddBox(scene, boxShape);
        for (int i = 0; i < 25; ++i)
            scene.simulate(kStep);
        const float settled = box->getGlobalPosition().x;
        for (int i = 0; i < 50; ++i)
        {
            box->addForce(Vec3{4.0f, 0, 0}, kForce);
            scene.simulate(kStep);
        }
        const float speed = box->getLinearVelocity().x;
        if (c.slides)
            EXPECT_NEAR(speed, (4.0f - c.slidingFriction * 9.81f) * 50 * kStep, 0.25f);
        else
        {
            EXPECT_LT(std::fabs(speed), 0.02f);
            EXPECT_NEAR(box->getGlobalPosition().x, settled, 0.01f);
        }
    }
}

// A box whose material has six times its friction along its x axis slides along x a sixth as far as along z; a
// direction along z in a box turned a quarter about y is the world's x.
TEST(PhysicsMaterials, AnisotropicFrictionActsAlongItsDirectionInTheShapesFrame)
{
    struct Case
    {
        const char* name;
        Vec3 direction;
        Quat rotation;
        Vec3 push;
        bool rough;
    };
    const float s = std::sqrt(0.5f);
    for (const Case& c : {Case{"along it", Vec3{1, 0, 0}, Quat{}, Vec3{4, 0, 0}, true},
                          Case{"across it", Vec3{1, 0, 0}, Quat{}, Vec3{0, 0, 4}, false},
                          Case{"turned with the box", Vec3{0, 0, 1}, Quat{0, s, 0, s}, Vec3{4, 0, 0}, true}})
    {
        Scene scene;
        scene.setGravity(Vec3{0, -9.81f, 0});
        MaterialDesc plain;
        plain.dynamicFriction = plain.staticFriction = 0.1f;
        const int floorIndex = scene.createMaterial(plain);
        MaterialDesc anisotropic = plain;
        anisotropic.flags = kMaterialAnisotropic;
        anisotropic.dirOfAnisotropy = c.direction;
        anisotropic.dynamicFrictionV = anisotropic.staticFrictionV = 0.6f;
        const int boxIndex = scene.createMaterial(anisotropic);
        AddFloor(scene, floorIndex);
        ShapeDesc boxShape;
        boxShape.materialIndex = boxIndex;
        boxShape.localRotation = c.rotation;
        Actor* box = AddBox(scene, boxShape);
        for (int i = 0; i < 10; ++i)
            scene.simulate(kStep);
        box->setLinearVelocity(c.push);
        for (int i = 0; i < 250; ++i)
            scene.simulate(kStep);
        const Vec3 p = box->getGlobalPosition();
        const float slide = std::sqrt(p.x * p.x + p.z * p.z);
        // v² / 2µg: 1.4 m at 0.6, 8.2 m at 0.1.
        if (c.rough)
            EXPECT_NEAR(slide, 1.4f, 0.4f) << c.name;
        else
            EXPECT_NEAR(slide, 8.2f, 1.0f) << c.name;
    }
}
