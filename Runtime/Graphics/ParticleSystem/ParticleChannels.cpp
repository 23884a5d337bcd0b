#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"

#include <utility>

namespace
{
const Vector3f kDefaultAxisOfRotation(0.0f, 1.0f, 0.0f);

template<class T>
void TakeView(dynamic_array<T>& channel, char*& cursor, int count)
{
    T* first = reinterpret_cast<T*>(cursor);
    channel.assign_external(first, first + count);
    cursor += sizeof(T) * count;
}
}

ParticleChannels::ParticleChannels()
{
    ForEachChannel([](auto& channel) { channel.set_memory_label(kMemParticles); });
}

template<class Function>
void ParticleChannels::ForEachChannel(Function&& function)
{
    function(position);
    function(velocity);
    function(animatedVelocity);
    function(rotation);
    function(angularVelocity);
    function(size);
    function(color);
    function(randomValue);
    function(lifetime);
    function(startLifetime);
    if (hasAxisOfRotation)
        function(axisOfRotation);
    if (hasEmitAccumulator)
        function(emitAccumulator);
}

void ParticleChannels::Resize(int count)
{
    // Growth to exactly the count, never doubling.
    ForEachChannel([count](auto& channel) { channel.resize_uninitialized(count); });
}

void ParticleChannels::Reserve(int capacity)
{
    ForEachChannel([capacity](auto& channel) { channel.reserve(capacity); });
}

void ParticleChannels::AddAxisOfRotation()
{
    if (hasAxisOfRotation)
        return;
    hasAxisOfRotation = true;
    axisOfRotation.set_memory_label(kMemParticles);
    axisOfRotation.reserve(position.capacity());
    axisOfRotation.resize_initialized(GetCount(), kDefaultAxisOfRotation);
}

void ParticleChannels::AddEmitAccumulator()
{
    if (hasEmitAccumulator)
        return;
    hasEmitAccumulator = true;
    emitAccumulator.set_memory_label(kMemParticles);
    emitAccumulator.reserve(position.capacity());
    emitAccumulator.resize_initialized(GetCount(), 0.0f);
}

void ParticleChannels::MoveParticle(int from, int to)
{
    ForEachChannel([from, to](auto& channel) { channel[to] = channel[from]; });
}

void ParticleChannels::SwapParticles(int a, int b)
{
    ForEachChannel([a, b](auto& channel) { std::swap(channel[a], channel[b]); });
}

void ParticleChannels::Append(const ParticleChannels& other, int at)
{
    const int count = other.GetCount();
    auto copy = [at, count](auto& destination, const auto& source) {
        for (int i = 0; i < count; ++i)
            destination[at + i] = source[i];
    };
    copy(position, other.position);
    copy(velocity, other.velocity);
    copy(animatedVelocity, other.animatedVelocity);
    copy(rotation, other.rotation);
    copy(angularVelocity, other.angularVelocity);
    copy(size, other.size);
    copy(color, other.color);
    copy(randomValue, other.randomValue);
    copy(lifetime, other.lifetime);
    copy(startLifetime, other.startLifetime);
    if (hasAxisOfRotation)
    {
        if (other.hasAxisOfRotation)
            copy(axisOfRotation, other.axisOfRotation);
        else
            for (int i = 0; i < count; ++i)
                axisOfRotation[at + i] = kDefaultAxisOfRotation;
    }
    if (hasEmitAccumulator)
    {
        if (other.hasEmitAccumulator)
            copy(emitAccumulator, other.emitAccumulator);
        else
            for (int i = 0; i < count; ++i)
                emitAccumulator[at + i] = 0.0f;
    }
}

size_t ParticleChannels::BufferSize(int count, bool withAxis, bool withAccumulator)
{
    size_t perParticle = 3 * sizeof(Vector3f) + 7 * sizeof(float);
    if (withAxis)
        perParticle += sizeof(Vector3f);
    if (withAccumulator)
        perParticle += sizeof(float);
    return perParticle * static_cast<size_t>(count);
}

void ParticleChannels::SetViewOverBuffer(void* buffer, int count, bool withAxis, bool withAccumulator)
{
    hasAxisOfRotation = withAxis;
    hasEmitAccumulator = withAccumulator;
    char* cursor = static_cast<char*>(buffer);
    ForEachChannel([&cursor, count](auto& channel) { TakeView(channel, cursor, count); });
}

void ParticleChannels::CopyFromRecords(const ParticleRecord* records, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const ParticleRecord& record = records[i];
        position[i] = record.position;
        velocity[i] = record.velocity;
        animatedVelocity[i] = record.animatedVelocity;
        rotation[i] = record.rotation;
        angularVelocity[i] = record.angularVelocity;
        size[i] = record.size;
        color[i] = record.color;
        randomValue[i] = record.randomValue;
        lifetime[i] = record.lifetime;
        startLifetime[i] = record.startLifetime;
        if (hasAxisOfRotation)
            axisOfRotation[i] = record.axisOfRotation;
        if (hasEmitAccumulator)
            emitAccumulator[i] = record.emitAccumulator;
    }
}

void ParticleChannels::CopyToRecords(ParticleRecord* records, int count) const
{
    for (int i = 0; i < count; ++i)
    {
        ParticleRecord& record = records[i];
        record.position = position[i];
        record.velocity = velocity[i];
        record.animatedVelocity = animatedVelocity[i];
        record.axisOfRotation = hasAxisOfRotation ? axisOfRotation[i] : kDefaultAxisOfRotation;
        record.rotation = rotation[i];
        record.angularVelocity = angularVelocity[i];
        record.size = size[i];
        record.color = color[i];
        record.randomValue = randomValue[i];
        record.lifetime = lifetime[i];
        record.startLifetime = startLifetime[i];
        record.emitAccumulator = hasEmitAccumulator ? emitAccumulator[i] : 0.0f;
    }
}
