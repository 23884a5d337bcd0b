#include "Tools/NavMesh/NavMeshBaker.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <exception>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

#include "External/NavMeshLib/Core/Include/NavMath.h"
#include "External/NavMeshLib/Core/Include/NavMeshFormat.h"

namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
// Vertex info: the ground height; face info: how many constraints separate the face from the outside.
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<float, Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Boundaries may touch at points but never cross: a crossing would need a constructed vertex without a height.
using Triangulation =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>;

// Polygons whose vertices stray further than this from a common plane are not merged.
constexpr float kPlanarTolerance = 0.01f;

using Ring = std::vector<std::array<float, 3>>;

struct Polygon
{
    std::vector<uint16_t> verts;
    bool alive = true;
};

bool RingIsUsable(const Ring& ring)
{
    if (ring.size() < 3)
        return false;
    for (const std::array<float, 3>& p : ring)
        for (float v : p)
            if (!std::isfinite(v))
                return false;
    return true;
}

// Levels by flood fill: crossing a constrained edge adds one; odd levels are inside.
void MarkNesting(Triangulation& cdt)
{
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face)
        face->info() = -1;
    std::list<Triangulation::Face_handle> borders{cdt.infinite_face()};
    int level = 0;
    while (!borders.empty())
    {
        std::list<Triangulation::Face_handle> next;
        for (Triangulation::Face_handle start : borders)
        {
            if (start->info() != -1)
                continue;
            std::list<Triangulation::Face_handle> queue{start};
            while (!queue.empty())
            {
                Triangulation::Face_handle face = queue.front();
                queue.pop_front();
                if (face->info() != -1)
                    continue;
                face->info() = level;
                for (int i = 0; i < 3; ++i)
                {
                    Triangulation::Face_handle neighbour = face->neighbor(i);
                    if (neighbour->info() != -1)
                        continue;
                    (cdt.is_constrained({face, i}) ? next : queue).push_back(neighbour);
                }
            }
        }
        borders.swap(next);
        level++;
    }
}

class VertexTable
{
public:
    explicit VertexTable(std::vector<float>& verts) : m_Verts(verts) {}

    bool Index(float x, float y, float z, uint16_t& index)
    {
        const auto key = std::make_tuple(x, y, z);
        const auto found = m_Index.find(key);
        if (found != m_Index.end())
        {
            index = found->second;
            return true;
        }
        const size_t count = m_Verts.size() / 3;
        if (count >= 0xFFFF)
            return false;
        index = static_cast<uint16_t>(count);
        m_Index.emplace(key, index);
        m_Verts.insert(m_Verts.end(), {x, y, z});
        return true;
    }

private:
    std::vector<float>& m_Verts;
    std::map<std::tuple<float, float, float>, uint16_t> m_Index;
};

bool Triangulate(const NavBakeArea& area, VertexTable& table, std::vector<Polygon>& triangles, std::string& error)
{
    Triangulation cdt;
    const auto insertRing = [&cdt](const Ring& ring) {
        std::vector<Triangulation::Vertex_handle> handles;
        for (const std::array<float, 3>& p : ring)
        {
            Triangulation::Vertex_handle v = cdt.insert(Kernel::Point_2(p[0], p[2]));
            v->info() = p[1];
            handles.push_back(v);
        }
        for (size_t i = 0; i < handles.size(); ++i)
            if (handles[i] != handles[(i + 1) % handles.size()])
                cdt.insert_constraint(handles[i], handles[(i + 1) % handles.size()]);
    };
    // Crossing boundaries are the one way a description can make the triangulation give up.
    try
    {
        insertRing(area.outline);
        for (const Ring& hole : area.holes)
            insertRing(hole);
    }
    catch (const std::exception&)
    {
        error = "boundaries of an area cross each other";
        return false;
    }
    MarkNesting(cdt);
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face)
    {
        if (face->info() % 2 != 1)
            continue;
        Polygon triangle;
        // The triangulation turns counter-clockwise in (x, z); the mesh wants the other way.
        for (int i = 2; i >= 0; --i)
        {
            const Triangulation::Vertex_handle v = face->vertex(i);
            uint16_t index = 0;
            if (!table.Index(static_cast<float>(v->point().x()), v->info(), static_cast<float>(v->point().y()), index))
            {
                error = "too many vertices for one tile";
                return false;
            }
            triangle.verts.push_back(index);
        }
        triangles.push_back(triangle);
    }
    return true;
}

// The mesh's triangles whose slope is walkable, clockwise seen from above as the tile wants them.
bool WalkableTriangles(const NavBakeMesh& mesh, float slopeDegrees, VertexTable& table, std::vector<Polygon>& triangles,
                       std::string& error)
{
    if (mesh.triangles.size() % 3 != 0 || mesh.vertices.size() % 3 != 0)
    {
        error = "vertices come in threes of coordinates and triangles in threes of indices";
        return false;
    }
    const size_t vertexCount = mesh.vertices.size() / 3;
    for (float coordinate : mesh.vertices)
        if (!std::isfinite(coordinate))
        {
            error = "a vertex is not finite";
            return false;
        }
    const float minUp = std::cos(slopeDegrees * std::numbers::pi_v<float> / 180.0f);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3)
    {
        const float* p[3];
        for (int k = 0; k < 3; ++k)
        {
            if (mesh.triangles[t + k] >= vertexCount)
            {
                error = "triangle " + std::to_string(t / 3) + " names a vertex the mesh does not have";
                return false;
            }
            p[k] = &mesh.vertices[static_cast<size_t>(mesh.triangles[t + k]) * 3];
        }
        float e0[3], e1[3];
        dtVsub(e0, p[1], p[0]);
        dtVsub(e1, p[2], p[0]);
        const float normal[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                                 e0[0] * e1[1] - e0[1] * e1[0]};
        const float length = dtVlen(normal);
        // Slivers and walls are no ground; either winding faces up.
        if (!(length > 0) || std::fabs(normal[1]) < minUp * length)
            continue;
        // Seen from above with y up, clockwise in (x, z) is a positive normal y.
        const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
        const int* corners = order[normal[1] > 0 ? 0 : 1];
        Polygon triangle;
        for (int k = 0; k < 3; ++k)
        {
            uint16_t index = 0;
            const float* v = p[corners[k]];
            if (!table.Index(v[0], v[1], v[2], index))
            {
                error = "too many vertices for one tile";
                return false;
            }
            triangle.verts.push_back(index);
        }
        triangles.push_back(triangle);
    }
    return true;
}

const float* At(const std::vector<float>& verts, uint16_t index)
{
    return &verts[static_cast<size_t>(index) * 3];
}

// Strictly: the local queries clip against each edge's line, so three corners in a row would make two edges one.
bool IsConvex(const std::vector<uint16_t>& poly, const std::vector<float>& verts)
{
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (dtTriArea2D(At(verts, poly[(i + n - 1) % n]), At(verts, poly[i]), At(verts, poly[(i + 1) % n])) <= 0.0f)
            return false;
    return true;
}

bool IsPlanar(const std::vector<uint16_t>& poly, const std::vector<float>& verts)
{
    // Newell's normal, then every vertex against the plane through the centroid.
    float normal[3] = {0, 0, 0}, centroid[3] = {0, 0, 0};
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
    {
        const float* a = At(verts, poly[i]);
        const float* b = At(verts, poly[(i + 1) % n]);
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
        dtVadd(centroid, centroid, a);
    }
    const float length = dtVlen(normal);
    if (length <= 0)
        return true;
    dtVscale(normal, normal, 1.0f / length);
    dtVscale(centroid, centroid, 1.0f / static_cast<float>(n));
    for (uint16_t v : poly)
    {
        float d[3];
        dtVsub(d, At(verts, v), centroid);
        if (std::fabs(dtVdot(d, normal)) > kPlanarTolerance)
            return false;
    }
    return true;
}

// The polygon made of a and b joined along a's edge e (b has it reversed), or empty.
std::vector<uint16_t> Merge(const std::vector<uint16_t>& a, size_t e, const std::vector<uint16_t>& b,
                            const std::vector<float>& verts)
{
    const size_t na = a.size(), nb = b.size();
    if (na + nb - 2 > DT_VERTS_PER_POLYGON)
        return {};
    const uint16_t from = a[e], to = a[(e + 1) % na];
    size_t j = 0;
    while (j < nb && !(b[j] == to && b[(j + 1) % nb] == from))
        j++;
    if (j == nb)
        return {};
    std::vector<uint16_t> merged;
    for (size_t k = 0; k < na; ++k)
        merged.push_back(a[(e + 1 + k) % na]);
    for (size_t k = 2; k < nb; ++k)
        merged.push_back(b[(j + k) % nb]);
    if (!IsConvex(merged, verts) || !IsPlanar(merged, verts))
        return {};
    return merged;
}

// Greedy merging along the longest shared edge until no pair can join.
void MergeConvex(std::vector<Polygon>& polys, const std::vector<float>& verts)
{
    std::map<std::pair<uint16_t, uint16_t>, size_t> owners;
    const auto own = [&owners, &polys](size_t i) {
        const std::vector<uint16_t>& v = polys[i].verts;
        for (size_t k = 0; k < v.size(); ++k)
            owners[{v[k], v[(k + 1) % v.size()]}] = i;
    };
    for (size_t i = 0; i < polys.size(); ++i)
        own(i);
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (size_t i = 0; i < polys.size(); ++i)
        {
            if (!polys[i].alive)
                continue;
            float bestLength = -1;
            size_t bestOther = 0;
            std::vector<uint16_t> best;
            const std::vector<uint16_t>& v = polys[i].verts;
            for (size_t e = 0; e < v.size(); ++e)
            {
                const auto other = owners.find({v[(e + 1) % v.size()], v[e]});
                if (other == owners.end() || other->second == i || !polys[other->second].alive)
                    continue;
                const float length = dtVdist2DSqr(At(verts, v[e]), At(verts, v[(e + 1) % v.size()]));
                if (length <= bestLength)
                    continue;
                std::vector<uint16_t> joined = Merge(v, e, polys[other->second].verts, verts);
                if (joined.empty())
                    continue;
                bestLength = length;
                bestOther = other->second;
                best = std::move(joined);
            }
            if (best.empty())
                continue;
            polys[bestOther].alive = false;
            polys[i].verts = std::move(best);
            own(i);
            merged = true;
        }
    }
}
} // namespace

bool BakeNavTile(const NavBakeInput& input, NavTileInput& tile, std::string& error)
{
    tile = NavTileInput{};
    if (input.areas.empty() && input.meshes.empty())
    {
        error = "no walkable area";
        return false;
    }
    VertexTable table(tile.verts);
    for (size_t a = 0; a < input.areas.size(); ++a)
    {
        const NavBakeArea& area = input.areas[a];
        bool usable = RingIsUsable(area.outline);
        for (const Ring& hole : area.holes)
            usable = usable && RingIsUsable(hole);
        if (!usable)
        {
            error = "area " + std::to_string(a) + ": a ring needs at least three finite points";
            return false;
        }
        if (area.area >= DT_MAX_AREAS)
        {
            error = "area " + std::to_string(a) + ": area type must be below 32";
            return false;
        }
        std::vector<Polygon> polys;
        if (!Triangulate(area, table, polys, error))
        {
            error = "area " + std::to_string(a) + ": " + error;
            return false;
        }
        MergeConvex(polys, tile.verts);
        for (const Polygon& poly : polys)
            if (poly.alive)
                tile.polygons.push_back({poly.verts, area.area, area.flags});
    }
    for (size_t m = 0; m < input.meshes.size(); ++m)
    {
        const NavBakeMesh& mesh = input.meshes[m];
        if (mesh.area >= DT_MAX_AREAS)
        {
            error = "mesh " + std::to_string(m) + ": area type must be below 32";
            return false;
        }
        std::vector<Polygon> polys;
        if (!WalkableTriangles(mesh, input.walkableSlope, table, polys, error))
        {
            error = "mesh " + std::to_string(m) + ": " + error;
            return false;
        }
        MergeConvex(polys, tile.verts);
        for (const Polygon& poly : polys)
            if (poly.alive)
                tile.polygons.push_back({poly.verts, mesh.area, mesh.flags});
    }
    if (tile.polygons.empty())
    {
        error = "the areas enclose no ground";
        return false;
    }
    if (tile.polygons.size() + input.offMeshLinks.size() > 0x7FFF)
    {
        error = "too many polygons for one tile";
        return false;
    }
    for (size_t k = 0; k < 3; ++k)
    {
        tile.bmin[k] = std::numeric_limits<float>::max();
        tile.bmax[k] = -std::numeric_limits<float>::max();
    }
    for (size_t i = 0; i < tile.verts.size(); i += 3)
    {
        dtVmin(tile.bmin, &tile.verts[i]);
        dtVmax(tile.bmax, &tile.verts[i]);
    }
    for (const NavTileOffMeshLink& link : input.offMeshLinks)
    {
        dtVmin(tile.bmin, link.start);
        dtVmin(tile.bmin, link.end);
        dtVmax(tile.bmax, link.start);
        dtVmax(tile.bmax, link.end);
    }
    tile.bmin[1] -= input.walkableClimb;
    tile.bmax[1] += input.walkableHeight;
    tile.offMeshLinks = input.offMeshLinks;
    tile.walkableHeight = input.walkableHeight;
    tile.walkableRadius = input.walkableRadius;
    tile.walkableClimb = input.walkableClimb;
    return true;
}

bool BakeNavMesh(const NavBakeInput& input, std::vector<unsigned char>& set, std::string& error)
{
    NavTileInput tile;
    if (!BakeNavTile(input, tile, error))
        return false;
    NavSetInput setInput;
    dtVcopy(setInput.origin, tile.bmin);
    // The cell reaches a little past the far edges so that points on them still fall in it.
    setInput.tileWidth = (tile.bmax[0] - tile.bmin[0]) * 1.001f + 0.01f;
    setInput.tileHeight = (tile.bmax[2] - tile.bmin[2]) * 1.001f + 0.01f;
    setInput.tiles.push_back(WriteNavTile(tile));
    set = WriteNavSet(setInput);
    return true;
}
