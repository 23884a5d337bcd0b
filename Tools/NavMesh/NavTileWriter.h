#pragma once

#include <cstdint>
#include <vector>

// Writes navigation tiles and sets in the byte layout the run-time mesh reads.
// Polygons are convex, at most six vertices, clockwise seen from above (+y).

struct NavTilePolygon
{
    std::vector<uint16_t> verts;
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct NavTileOffMeshLink
{
    float start[3] = {};
    float end[3] = {};
    float radius = 0.5f;
    bool bidirectional = true;
    uint8_t area = 0;
    uint32_t flags = 1;
    uint16_t linkType = 0;
    // 0xFF: the end lands in this tile; else the side of the neighbouring tile it lands in.
    uint8_t endSide = 0xFF;
};

struct NavTileInput
{
    int x = 0;
    int y = 0;
    int layer = 0;
    // The tile's cell box; edges on its x or z faces connect to neighbouring tiles.
    float bmin[3] = {};
    float bmax[3] = {};
    std::vector<float> verts;
    std::vector<NavTilePolygon> polygons;
    std::vector<NavTileOffMeshLink> offMeshLinks;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.4f;
    bool bvTree = true;
    bool heightMesh = false;
};

std::vector<unsigned char> WriteNavTile(const NavTileInput& input);

struct NavSetInput
{
    float origin[3] = {};
    float tileWidth = 0;
    float tileHeight = 0;
    std::vector<std::vector<unsigned char>> tiles;
};

// Tile i gets slot i with salt 1, the reference the mesh hands out on loading.
std::vector<unsigned char> WriteNavSet(const NavSetInput& input);
