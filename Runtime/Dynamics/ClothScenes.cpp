#include "Runtime/Dynamics/ClothScenes.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/PhysicsKit/ClothKit.h"
#include "Runtime/Dynamics/Cloth.h"

namespace
{
ClothSkinningPasses s_SkinningPasses;

std::vector<std::unique_ptr<PhysicsKit::Scene>>& Pool()
{
    static std::vector<std::unique_ptr<PhysicsKit::Scene>> pool;
    if (pool.empty())
    {
        const int processors = static_cast<int>(std::thread::hardware_concurrency());
        pool.resize(processors < 2 ? 1 : static_cast<size_t>(std::min(4 * processors, 32)));
    }
    return pool;
}

int Particles(const PhysicsKit::Scene& scene)
{
    int total = 0;
    for (const PhysicsKit::Cloth* cloth : scene.getCloths())
        total += cloth->getNumberOfParticles();
    return total;
}
} // namespace

PhysicsKit::Scene& GetClothScene()
{
    PhysicsKit::Scene* lightest = nullptr;
    int lightestTotal = std::numeric_limits<int>::max();
    for (std::unique_ptr<PhysicsKit::Scene>& slot : Pool())
    {
        if (slot == nullptr)
        {
            slot = std::make_unique<PhysicsKit::Scene>();
            slot->setGravity(PhysicsKit::Vec3{0.0f, -9.81f, 0.0f});
            return *slot;
        }
        const int total = Particles(*slot);
        if (total < lightestTotal)
        {
            lightest = slot.get();
            lightestTotal = total;
        }
        if (total == 0)
            break;
    }
    return *lightest;
}

void StepClothScenes(float fixedTimestep, float frameTime, const Vector3f& gravity)
{
    if (frameTime <= 0.0f)
        return;
    const float ratio = fixedTimestep / frameTime;
    for (std::unique_ptr<PhysicsKit::Scene>& slot : Pool())
    {
        if (slot == nullptr)
            continue;
        if (slot->getNbCloths() == 0)
        {
            slot.reset();
            continue;
        }
        slot->setGravity(PhysicsKit::Vec3{gravity.x * ratio, gravity.y * ratio, gravity.z * ratio});
        for (PhysicsKit::Cloth* cloth : slot->getCloths())
        {
            const PhysicsKit::Vec3 a = cloth->getExternalAcceleration();
            cloth->setExternalAcceleration(PhysicsKit::Vec3{a.x * ratio, a.y * ratio, a.z * ratio});
        }
        slot->simulate(frameTime);
        // Only skinned cloths live in these scenes.
        for (PhysicsKit::Cloth* cloth : slot->getCloths())
            static_cast<Zorvo::SkinnedCloth*>(cloth->userData())->CopySimulatedVertices();
    }
}

bool HasClothScenes()
{
    const std::vector<std::unique_ptr<PhysicsKit::Scene>>& pool = Pool();
    return std::any_of(pool.begin(), pool.end(), [](const auto& slot) { return slot != nullptr; });
}

bool ClothScenesHoldCloths()
{
    const std::vector<std::unique_ptr<PhysicsKit::Scene>>& pool = Pool();
    return std::any_of(pool.begin(), pool.end(), [](const auto& slot) { return slot != nullptr && slot->getNbCloths() > 0; });
}

void SetClothSkinningPasses(const ClothSkinningPasses& passes)
{
    s_SkinningPasses = passes;
}

const ClothSkinningPasses& GetClothSkinningPasses()
{
    return s_SkinningPasses;
}

void ReleaseClothScenes()
{
    for (std::unique_ptr<PhysicsKit::Scene>& slot : Pool())
        slot.reset();
}
