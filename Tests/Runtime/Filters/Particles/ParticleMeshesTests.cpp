// Mesh particles: each particle's copy of the mesh is scaled by its size,
// turned about its axis, placed at its position and then by the system's
// matrix; normals and tangents turn without the scale, colours multiply, and
// each copy's indices are offset by the vertices before it.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Particles/ParticleMeshes.h"
#include "Runtime/Graphics/ParticleSystem/ParticleChannels.h"

namespace
{
constexpr float kQuarterTurn = 1.57079633f;

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A triangle on the three axes with a normal, colour, coordinate and tangent per corner.
struct Triangle
{
    Vector3f positions[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    Vector3f normals[3] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    ColorRGBA32 colors[3] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(128, 128, 128, 0)};
    Vector2f uvs[3] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    Vector4f tangents[3] = {Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, 1)};
    uint16_t indices[3] = {0, 1, 2};

    ParticleMeshSource Source(bool withOptional) const
    {
        ParticleMeshSource source;
        source.positions = StrideIterator<Vector3f>(const_cast<Vector3f*>(positions), sizeof(Vector3f));
        source.vertexCount = 3;
        source.indices = indices;
        source.indexCount = 3;
        if (!withOptional)
            return source;
        source.normals = StrideIterator<Vector3f>(const_cast<Vector3f*>(normals), sizeof(Vector3f));
        source.colors = StrideIterator<ColorRGBA32>(const_cast<ColorRGBA32*>(colors), sizeof(ColorRGBA32));
        source.uvs = StrideIterator<Vector2f>(const_cast<Vector2f*>(uvs), sizeof(Vector2f));
        source.tangents = StrideIterator<Vector4f>(const_cast<Vector4f*>(tangents), sizeof(Vector4f));
        source.hasNormals = source.hasColors = source.hasUVs = source.hasTangents = true;
        return source;
    }
};

// Particle 0 at (10, 0, 0) of size 2 a quarter turn about z; particle 1 at (0, 5, 0) of size 1, unturned.
struct TwoParticles
{
    TwoParticles()
    {
        particles.Resize(2);
        particles.AddAxisOfRotation();
        particles.position[0] = Vector3f(10, 0, 0);
        particles.position[1] = Vector3f(0, 5, 0);
        particles.axisOfRotation[0] = Vector3f::zAxis;
        particles.rotation[0] = kQuarterTurn;
        particles.rotation[1] = 0.0f;
    }
    ParticleChannels particles;
    ColorRGBA32 colors[2] = {ColorRGBA32(200, 100, 50, 255), ColorRGBA32(255, 255, 255, 255)};
    float sizes[2] = {2.0f, 1.0f};
};
} // namespace

TEST(ParticleMeshes, EachCopyIsScaledTurnedPlacedAndMovedBySystemMatrix)
{
    const Triangle mesh;
    const TwoParticles p;
    ParticleRenderData data;
    data.renderMode = kParticleRenderMesh;
    data.localToWorld.SetTranslate(Vector3f(0, 0, 100));
    std::vector<ParticleVertex> vertices(6);
    std::vector<uint16_t> indices(6);
    GenerateMeshParticles(data, p.particles, {p.colors, p.sizes, nullptr}, mesh.Source(true), 0, 2, vertices.data(),
                          indices.data());

    // Twice as large and turned: x to y, y to -x.
    ExpectNear(vertices[0].position, Vector3f(10, 2, 100), "corner on x");
    ExpectNear(vertices[1].position, Vector3f(8, 0, 100), "corner on y");
    ExpectNear(vertices[2].position, Vector3f(10, 0, 102), "corner on z");
    ExpectNear(vertices[3].position, Vector3f(1, 5, 100), "unturned corner");
    // Normals and tangents turn but do not grow; the tangent's sign stays.
    ExpectNear(vertices[0].normal, Vector3f(0, 1, 0), "turned normal");
    ExpectNear(Vector3f(vertices[0].tangent.x, vertices[0].tangent.y, vertices[0].tangent.z), Vector3f(-1, 0, 0), "turned tangent");
    EXPECT_EQ(vertices[0].tangent.w, -1.0f);
    EXPECT_EQ(vertices[5].tangent.w, 1.0f);
    // The particle's colour times the mesh's, channel by channel.
    EXPECT_EQ(vertices[0].color, ColorRGBA32(200, 100, 50, 255));
    EXPECT_EQ(vertices[1].color, ColorRGBA32(200, 0, 0, 255));
    EXPECT_EQ(vertices[5].color, ColorRGBA32(128, 128, 128, 0));
    EXPECT_EQ(vertices[4].uv.x, 1.0f);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
}

TEST(ParticleMeshes, AMeshWithPositionsOnlyDrawsWhiteWithoutNormalsOrCoordinates)
{
    const Triangle mesh;
    const TwoParticles p;
    ParticleRenderData data;
    std::vector<ParticleVertex> vertices(3);
    std::vector<uint16_t> indices(3);
    // The second particle alone: its copy's indices start at 0.
    GenerateMeshParticles(data, p.particles, {p.colors, p.sizes, nullptr}, mesh.Source(false), 1, 1, vertices.data(),
                          indices.data());
    ExpectNear(vertices[1].position, Vector3f(0, 6, 0), "placed");
    ExpectNear(vertices[1].normal, Vector3f::zero, "no normal");
    EXPECT_EQ(vertices[1].color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(vertices[1].uv.x, 0.0f);
    EXPECT_EQ(vertices[1].tangent.w, 0.0f);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2}));
}

TEST(ParticleMeshes, ChunksStayBelowTheBufferLimits)
{
    struct Case
    {
        int vertices, indices, perChunk;
    };
    for (const Case& c : {Case{24, 36, 887}, Case{3, 3, 10665}, Case{65535, 3, 0}, Case{40000, 6, 0}, Case{0, 3, 0}, Case{3, 0, 0}})
    {
        EXPECT_EQ(MeshParticlesPerChunk(c.vertices, c.indices), c.perChunk) << c.vertices << " " << c.indices;
        if (c.perChunk > 0)
        {
            EXPECT_LT(c.perChunk * c.vertices, 65536);
            EXPECT_LT(c.perChunk * c.indices, 32000);
        }
    }
}
