// World matrices of many transforms in chains of depth 1 to 40, after a
// change near the top of every chain: the cached top-down fill against a
// plain recursive recomputation of every matrix.

#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Graphics/Transform.h"

namespace
{
constexpr int kChainCount = 250;

class Hierarchies
{
public:
    explicit Hierarchies(int depth)
    {
        RegisterClass_Transform();
        RegisterAllClasses();
        InitializeAllClasses();
        for (int chain = 0; chain < kChainCount; ++chain)
        {
            Transform* parent = nullptr;
            for (int level = 0; level < depth; ++level)
            {
                auto* node = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
                node->Reset();
                node->SetLocalTRS(Vector3f(0.1f * level, 1.0f, 0.0f),
                                  AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 0.05f * level),
                                  Vector3f(1.0f, 1.0f + 0.01f * (level % 2), 1.0f));
                if (parent != nullptr)
                    node->SetParent(parent, 0);
                m_All.push_back(node);
                if (level == 0)
                    m_Roots.push_back(node);
                parent = node;
            }
        }
    }

    ~Hierarchies()
    {
        for (auto it = m_All.rbegin(); it != m_All.rend(); ++it)
            Object::Delete(*it);
        ResetObjectSystemForTests();
    }

    void TouchRoots()
    {
        for (Transform* root : m_Roots)
            root->SetLocalPosition(root->GetLocalPosition());
    }

    const std::vector<Transform*>& All() const { return m_All; }

private:
    std::vector<Transform*> m_All;
    std::vector<Transform*> m_Roots;
};

Matrix4x4f RecursiveWorldMatrix(const Transform& transform)
{
    Matrix4x4f local;
    local.SetTRS(transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale());
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? RecursiveWorldMatrix(*parent) * local : local;
}

void CachedWorldMatrices(benchmark::State& state)
{
    Hierarchies hierarchies(static_cast<int>(state.range(0)));
    Matrix4x4f world;
    for (auto _ : state)
    {
        hierarchies.TouchRoots();
        for (const Transform* transform : hierarchies.All())
        {
            transform->CalculateTransformMatrix(world);
            benchmark::DoNotOptimize(world);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hierarchies.All().size()));
}

void RecursiveWorldMatrices(benchmark::State& state)
{
    Hierarchies hierarchies(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        hierarchies.TouchRoots();
        for (const Transform* transform : hierarchies.All())
        {
            Matrix4x4f world = RecursiveWorldMatrix(*transform);
            benchmark::DoNotOptimize(world);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hierarchies.All().size()));
}

void ReparentKeepingWorldPose(benchmark::State& state)
{
    Hierarchies hierarchies(static_cast<int>(state.range(0)));
    const std::vector<Transform*>& all = hierarchies.All();
    Transform& leaf = *all[all.size() - 1];
    Transform& first = *all[0];
    Transform* originalParent = leaf.GetParent();
    for (auto _ : state)
    {
        leaf.SetParent(&first);
        leaf.SetParent(originalParent);
    }
}
} // namespace

BENCHMARK(CachedWorldMatrices)->Arg(1)->Arg(8)->Arg(40);
BENCHMARK(RecursiveWorldMatrices)->Arg(1)->Arg(8)->Arg(40);
BENCHMARK(ReparentKeepingWorldPose)->Arg(8)->Arg(40);
