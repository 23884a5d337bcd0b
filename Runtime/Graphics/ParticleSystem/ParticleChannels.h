#pragma once

// The particles of one system as a structure of arrays, one array per
// property, all of the particle count's length. Removal moves the last
// particle into the hole; Resize grows the capacity to the exact count,
// Reserve to more, and both keep it when the count shrinks.

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// The scripts' ZorvoEngine.ParticleSystem/Particle record.
struct ParticleRecord
{
    Vector3f position;
    Vector3f velocity;
    Vector3f animatedVelocity;
    Vector3f axisOfRotation;
    float rotation;
    float angularVelocity;
    float size;
    ColorRGBA32 color;
    float randomValue;
    float lifetime;
    float startLifetime;
    float emitAccumulator;
};
static_assert(sizeof(ParticleRecord) == 80 && offsetof(ParticleRecord, color) == 60 &&
              offsetof(ParticleRecord, emitAccumulator) == 76);

class ParticleChannels
{
public:
    ParticleChannels();

    int GetCount() const { return static_cast<int>(position.size()); }
    // New elements are uninitialised.
    void Resize(int count);
    int GetCapacity() const { return static_cast<int>(position.capacity()); }
    void Reserve(int capacity);
    // Fills (0, 1, 0) for the particles that exist.
    void AddAxisOfRotation();
    void AddEmitAccumulator();
    void MoveParticle(int from, int to);
    void SwapParticles(int a, int b);
    // Copies other's particles to [at, at + count); an optional channel this
    // storage has and other lacks gets its fill value.
    void Append(const ParticleChannels& other, int at);
    // Arrays over a caller-owned buffer of BufferSize(count) bytes.
    void SetViewOverBuffer(void* buffer, int count, bool withAxis, bool withAccumulator);
    static size_t BufferSize(int count, bool withAxis, bool withAccumulator);
    void CopyFromRecords(const ParticleRecord* records, int count);
    void CopyToRecords(ParticleRecord* records, int count) const;

    bool HasAxisOfRotation() const { return hasAxisOfRotation; }
    bool HasEmitAccumulator() const { return hasEmitAccumulator; }

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<float> rotation;
    dynamic_array<float> angularVelocity;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<float> randomValue;
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> emitAccumulator;

private:
    template<class Function> void ForEachChannel(Function&& function);

    bool hasAxisOfRotation = false;
    bool hasEmitAccumulator = false;
};
