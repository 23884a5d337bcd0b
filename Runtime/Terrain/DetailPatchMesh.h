#pragma once

// One detail patch's objects of one render mode merged into one mesh in the
// terrain's local space: each sample's count thinned by the density through
// an 8 x 8 ordered dither, placed on the heightmap, sized and tinted by
// noise. The generator is seeded per sample, so a rebuilt patch is identical.

#include "Runtime/Math/Vector3.h"

class DetailDatabase;
struct DetailPatch;
class Heightmap;
class Mesh;

namespace DetailPatchMesh
{
// A patch mesh never holds more vertices than this.
constexpr int kMaxVertices = 50000;

struct Counts
{
    int vertices = 0;
    int indices = 0;
};

// The dither threshold of sample (x, y), in (0, 1).
float DitherThreshold(int x, int y);
Counts CountPatch(const DetailDatabase& database, const DetailPatch& patch, int mode, float density);
// Null when the patch has no objects of the mode.
Mesh* CreatePatchMesh(DetailDatabase& database, const Heightmap& heightmap, int patchX, int patchY, int mode,
                      float density);
void GeneratePatchMesh(DetailDatabase& database, const Heightmap& heightmap, Mesh& mesh, int patchX, int patchY,
                       int mode, float density);
}
