#pragma once

// Mesh particles: one copy of a mesh per particle, scaled by its size,
// turned about its axis of rotation by its rotation and placed at its
// position, written in world space into the dynamic buffer's layout with the
// mesh's indices offset for each copy.

#include <cstdint>

#include "Runtime/Filters/Particles/ParticleQuads.h"
#include "Runtime/Filters/Mesh/VertexData.h"

class Mesh;

// The channels of the drawn mesh, read only where the mesh has them.
struct ParticleMeshSource
{
    StrideIterator<Vector3f> positions{nullptr, 0};
    StrideIterator<Vector3f> normals{nullptr, 0};
    StrideIterator<ColorRGBA32> colors{nullptr, 0};
    StrideIterator<Vector2f> uvs{nullptr, 0};
    StrideIterator<Vector4f> tangents{nullptr, 0};
    bool hasNormals = false, hasColors = false, hasUVs = false, hasTangents = false;
    int vertexCount = 0;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
};

// How many copies of a mesh one buffer chunk takes: below 65536 vertices and
// 32000 indices. 0 for meshes too large for a single copy.
int MeshParticlesPerChunk(int vertexCount, int indexCount);

// The channels of the mesh, with the indices given; positions are required.
ParticleMeshSource GetParticleMeshSource(const Mesh& mesh, const uint16_t* indices, int indexCount);

// Copies for particles [first, first + count): vertexCount vertices and
// indexCount indices each. Needs the particles' axisOfRotation channel.
void GenerateMeshParticles(const ParticleRenderData& data, const ParticleChannels& particles, const ParticleDrawArrays& arrays,
                           const ParticleMeshSource& mesh, int first, int count, ParticleVertex* vertices, uint16_t* indices);
