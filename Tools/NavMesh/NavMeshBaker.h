#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/NavMesh/NavTileWriter.h"

// A walkable area: an outline with holes, each a simple polygon of (x, y, z)
// points in either winding; y is the ground height at each point.
struct NavBakeArea
{
    std::vector<std::array<float, 3>> outline;
    std::vector<std::vector<std::array<float, 3>>> holes;
    uint8_t area = 0;
    uint32_t flags = 1;
};

// Triangles of a level mesh in world space, three vertex indices each, in either winding.
struct NavBakeMesh
{
    std::vector<float> vertices;
    std::vector<uint32_t> triangles;
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct NavBakeInput
{
    std::vector<NavBakeArea> areas;
    // Their triangles tilted no more than the walkable slope from level become ground too.
    std::vector<NavBakeMesh> meshes;
    float walkableSlope = 45.0f;
    std::vector<NavTileOffMeshLink> offMeshLinks;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.4f;
};

// Triangulates the areas, takes the walkable triangles of the meshes, merges
// the triangles into convex polygons of at most six vertices and writes them as
// a one-tile navigation-mesh set. Areas and meshes join where they share
// points. False with a message on bad input.
bool BakeNavMesh(const NavBakeInput& input, std::vector<unsigned char>& set, std::string& error);
// The same polygons as a tile description, before writing.
bool BakeNavTile(const NavBakeInput& input, NavTileInput& tile, std::string& error);
