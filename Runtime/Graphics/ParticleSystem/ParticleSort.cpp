#include "Runtime/Graphics/ParticleSystem/ParticleSort.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"

namespace
{
constexpr float kSortKeyScale = 40000.0f;

// Saturating, so that huge or NaN depths and lifetimes still give an int.
int SortKey(float value)
{
    const float scaled = value * kSortKeyScale;
    if (!(scaled > -2.0e9f))
        return scaled > 0.0f ? 2000000000 : -2000000000;
    return scaled < 2.0e9f ? static_cast<int>(scaled) : 2000000000;
}
}

void SortParticles(ParticleChannels& particles, const Matrix4x4f& modelView, int sortMode)
{
    if (sortMode < kParticleSortByDistance || sortMode > kParticleSortYoungestInFront)
        return;
    const int count = particles.GetCount();
    // The key array is kept between calls: sorting every frame allocates only while the count grows.
    thread_local std::vector<std::pair<int, int>> order;
    order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        float key;
        if (sortMode == kParticleSortByDistance)
        {
            const Vector3f& p = particles.position[i];
            key = modelView.Get(2, 0) * p.x + modelView.Get(2, 1) * p.y + modelView.Get(2, 2) * p.z;
        }
        else
            key = sortMode == kParticleSortOldestInFront ? -particles.lifetime[i] : particles.lifetime[i];
        order[static_cast<size_t>(i)] = {SortKey(key), i};
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // destination[i]: where the particle now at i belongs.
    for (int p = 0; p < count; ++p)
        order[static_cast<size_t>(order[static_cast<size_t>(p)].second)].first = p;
    for (int j = 0; j < count; ++j)
        while (order[static_cast<size_t>(j)].first != j)
        {
            const int destination = order[static_cast<size_t>(j)].first;
            particles.SwapParticles(j, destination);
            std::swap(order[static_cast<size_t>(j)].first, order[static_cast<size_t>(destination)].first);
        }
}
