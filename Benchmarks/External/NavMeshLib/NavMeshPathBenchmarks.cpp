// Path queries on a 100 m x 100 m perfect maze of 71 x 71 square cells (5,041
// polygons): our sliced A* plus the funnel against Boost Graph's astar_search
// over the mesh's own link graph plus the same funnel. The reference does the
// same work as ours: nodes placed on the portal point nearest the vertex they
// are first reached from, 3D step costs between those points, the 3D distance
// from the polygon's nearest point to the end as heuristic, and only the
// vertices the last search touched reset; its corners must equal ours.
// Before the timings, each straight path is compared with the exact shortest
// path, found by Dijkstra over a visibility graph of the maze's wall corners
// inside the corridor's cells (in a perfect maze the corridor is unique, and
// the shortest path never leaves it).

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Benchmarks/PairRatioReporter.h"
#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"
#include "Tools/NavMesh/NavTileWriter.h"

namespace
{
constexpr int kCells = 71;
constexpr double kSize = 100.0;
constexpr double kCell = kSize / kCells;
constexpr int kQueries = 64;
// Every cell fits, so no query ends early for want of nodes.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPath = 4096;

int CellIndex(int x, int z) { return x * kCells + z; }

// Passages of a perfect maze: east[x][z] joins (x, z) and (x + 1, z), north[x][z] joins (x, z) and (x, z + 1).
struct Maze
{
    std::vector<char> east = std::vector<char>(kCells * kCells, 0);
    std::vector<char> north = std::vector<char>(kCells * kCells, 0);

    bool Open(int x0, int z0, int x1, int z1) const
    {
        if (x1 < 0 || z1 < 0 || x1 >= kCells || z1 >= kCells || x0 < 0 || z0 < 0 || x0 >= kCells || z0 >= kCells)
            return false;
        if (x1 == x0 + 1 && z1 == z0)
            return east[CellIndex(x0, z0)] != 0;
        if (x1 == x0 - 1 && z1 == z0)
            return east[CellIndex(x1, z1)] != 0;
        if (z1 == z0 + 1 && x1 == x0)
            return north[CellIndex(x0, z0)] != 0;
        if (z1 == z0 - 1 && x1 == x0)
            return north[CellIndex(x1, z1)] != 0;
        return false;
    }
};

Maze MakeMaze()
{
    Maze maze;
    std::mt19937 random(2026);
    std::vector<char> seen(kCells * kCells, 0);
    std::vector<int> stack = {0};
    seen[0] = 1;
    const int dx[4] = {1, -1, 0, 0}, dz[4] = {0, 0, 1, -1};
    while (!stack.empty())
    {
        const int cell = stack.back();
        const int x = cell / kCells, z = cell % kCells;
        int options[4], count = 0;
        for (int d = 0; d < 4; ++d)
        {
            const int nx = x + dx[d], nz = z + dz[d];
            if (nx >= 0 && nz >= 0 && nx < kCells && nz < kCells && !seen[CellIndex(nx, nz)])
                options[count++] = d;
        }
        if (count == 0)
        {
            stack.pop_back();
            continue;
        }
        const int d = options[random() % static_cast<unsigned>(count)];
        const int nx = x + dx[d], nz = z + dz[d];
        if (dx[d] != 0)
            maze.east[CellIndex(std::min(x, nx), z)] = 1;
        else
            maze.north[CellIndex(x, std::min(z, nz))] = 1;
        seen[CellIndex(nx, nz)] = 1;
        stack.push_back(CellIndex(nx, nz));
    }
    return maze;
}

int Find(std::vector<int>& parent, int i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// One polygon per cell; corners are shared only across open passages, so walls have no links.
std::vector<unsigned char> MazeSet(const Maze& maze)
{
    // Corner instance of cell c: 4c + k, k = 0 (x0, z0), 1 (x0, z1), 2 (x1, z1), 3 (x1, z0).
    std::vector<int> parent(kCells * kCells * 4);
    std::iota(parent.begin(), parent.end(), 0);
    const auto join = [&parent](int a, int b) { parent[Find(parent, a)] = Find(parent, b); };
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
        {
            const int c = CellIndex(x, z);
            if (x + 1 < kCells && maze.east[c])
            {
                const int e = CellIndex(x + 1, z);
                join(4 * c + 3, 4 * e + 0);
                join(4 * c + 2, 4 * e + 1);
            }
            if (z + 1 < kCells && maze.north[c])
            {
                const int n = CellIndex(x, z + 1);
                join(4 * c + 1, 4 * n + 0);
                join(4 * c + 2, 4 * n + 3);
            }
        }
    NavTileInput tile;
    tile.bmin[0] = tile.bmin[2] = 0;
    tile.bmax[0] = tile.bmax[2] = static_cast<float>(kSize);
    tile.bmin[1] = -1;
    tile.bmax[1] = 3;
    std::map<int, uint16_t> index;
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
        {
            NavTilePolygon poly;
            const int corners[4][2] = {{x, z}, {x, z + 1}, {x + 1, z + 1}, {x + 1, z}};
            for (int k = 0; k < 4; ++k)
            {
                const int root = Find(parent, 4 * CellIndex(x, z) + k);
                auto found = index.find(root);
                if (found == index.end())
                {
                    found = index.emplace(root, static_cast<uint16_t>(tile.verts.size() / 3)).first;
                    tile.verts.insert(tile.verts.end(), {static_cast<float>(corners[k][0] * kCell), 0.0f,
                                                         static_cast<float>(corners[k][1] * kCell)});
                }
                poly.verts.push_back(found->second);
            }
            tile.polygons.push_back(poly);
        }
    NavSetInput set;
    set.tileWidth = set.tileHeight = static_cast<float>(kSize) * 1.001f;
    set.tiles.push_back(WriteNavTile(tile));
    return WriteNavSet(set);
}

// The mesh's own link graph: one vertex per polygon, one edge per link in link order, carrying the
// portal seen from the polygon the link leaves.
struct Portal
{
    float left[3], right[3];
};
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, Portal>;
using Edge = boost::graph_traits<Graph>::edge_descriptor;

constexpr float kHeuristicScale = 0.999f;

float Distance(const float* a, const float* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// astar_search offers no way to stop at the goal but a visitor that throws: examine_vertex is the only
// hook that sees the goal leave the queue, and nothing it returns ends the loop.
struct FoundGoal
{
};

struct GoalVisitor : boost::default_astar_visitor
{
    size_t goal;
    explicit GoalVisitor(size_t target) : goal(target) {}
    template <class G> void examine_vertex(size_t u, const G&)
    {
        if (u == goal)
            throw FoundGoal();
    }
};
// What one reference search knows: the polygons' corners, and the node positions placed so far, which
// like ours sit on the portal point nearest the vertex they were first reached from.
struct Search
{
    const Graph* graph = nullptr;
    std::vector<std::vector<float>> polygons;
    std::vector<std::array<float, 3>> positions = std::vector<std::array<float, 3>>(kCells * kCells);
    std::vector<char> placed = std::vector<char>(kCells * kCells, 0);
    std::vector<size_t> touched;
    size_t goal = 0;
    float end[3] = {};

    // Closest point of a convex polygon: the point itself when inside in x-z, else the nearest edge point.
    void ClosestPoint(size_t v, const float* p, float* closest) const
    {
        const std::vector<float>& verts = polygons[v];
        const size_t n = verts.size() / 3;
        bool inside = false;
        float best = 0;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const float* a = &verts[j * 3];
            const float* b = &verts[i * 3];
            if (((b[2] > p[2]) != (a[2] > p[2])) && (p[0] < (a[0] - b[0]) * (p[2] - b[2]) / (a[2] - b[2]) + b[0]))
                inside = !inside;
            const float ex = b[0] - a[0], ez = b[2] - a[2];
            const float length = ex * ex + ez * ez;
            const float t = length > 0 ? std::clamp(((p[0] - a[0]) * ex + (p[2] - a[2]) * ez) / length, 0.0f, 1.0f) : 0;
            const float dx = a[0] + ex * t - p[0], dz = a[2] + ez * t - p[2];
            const float d = dx * dx + dz * dz;
            if (i == 0 || d < best)
            {
                best = d;
                for (int k = 0; k < 3; ++k)
                    closest[k] = a[k] + (b[k] - a[k]) * t;
            }
        }
        if (inside)
            std::copy(p, p + 3, closest);
    }

    float Heuristic(size_t v) const
    {
        if (v == goal)
            return 0;
        float closest[3];
        ClosestPoint(v, end, closest);
        return Distance(closest, end) * kHeuristicScale;
    }

    // The cost of a step as ours charges it, placing the target on first sight; reaching the goal
    // also pays the way on to the end point.
    float Step(const Edge& e)
    {
        const size_t u = boost::source(e, *graph), v = boost::target(e, *graph);
        if (!placed[v])
        {
            const Portal& portal = (*graph)[e];
            float* p = positions[v].data();
            const float dx = portal.right[0] - portal.left[0], dy = portal.right[1] - portal.left[1];
            const float dz = portal.right[2] - portal.left[2];
            if (dx * dx + dy * dy + dz * dz > 0.0001f)
            {
                const float* from = positions[u].data();
                const float length = dx * dx + dz * dz;
                const float t = std::clamp(
                    length > 0 ? ((from[0] - portal.left[0]) * dx + (from[2] - portal.left[2]) * dz) / length : 0.0f,
                    0.05f, 0.95f);
                for (int k = 0; k < 3; ++k)
                    p[k] = portal.left[k] + (portal.right[k] - portal.left[k]) * t;
            }
            else
            {
                std::copy(portal.left, portal.left + 3, p);
            }
            placed[v] = 1;
            touched.push_back(v);
        }
        float cost = Distance(positions[u].data(), positions[v].data());
        if (v == goal)
            cost += Distance(positions[v].data(), end);
        return cost;
    }
};

struct SearchHeuristic : boost::astar_heuristic<Graph, float>
{
    const Search* search;
    explicit SearchHeuristic(const Search* s) : search(s) {}
    float operator()(size_t v) const { return search->Heuristic(v); }
};

struct StepCostMap
{
    using key_type = Edge;
    using value_type = float;
    using reference = float;
    using category = boost::readable_property_map_tag;
    Search* search;
};

float get(const StepCostMap& map, const Edge& e) { return map.search->Step(e); }

struct Query
{
    int startCell, endCell;
    float start[3], end[3];
};

struct World
{
    Maze maze = MakeMaze();
    std::vector<unsigned char> set = MazeSet(maze);
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    dtPolyRef base = 0;
    Graph graph{kCells * kCells};
    Search search;
    std::vector<Query> queries;
    std::vector<size_t> predecessors = std::vector<size_t>(kCells * kCells);
    std::vector<float> distances = std::vector<float>(kCells * kCells, std::numeric_limits<float>::max());
    std::vector<float> costs = std::vector<float>(kCells * kCells, std::numeric_limits<float>::max());
    std::vector<boost::default_color_type> colors =
        std::vector<boost::default_color_type>(kCells * kCells, boost::white_color);

    World()
    {
        mesh.initFromSetData(set.data(), set.size());
        query.init(&mesh, kQueryNodes);
        base = mesh.getPolyRefBase(mesh.getTile(0));
        const dtMeshTile* tile = mesh.getTile(0);
        search.graph = &graph;
        search.polygons.resize(kCells * kCells);
        for (size_t v = 0; v < kCells * kCells; ++v)
        {
            const dtPoly& poly = tile->polys[v];
            for (int k = 0; k < poly.vertCount; ++k)
                search.polygons[v].insert(search.polygons[v].end(), &tile->verts[poly.verts[k] * 3],
                                          &tile->verts[poly.verts[k] * 3] + 3);
            for (uint32_t i = poly.firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
            {
                const dtPolyRef to = tile->links[i].ref;
                Portal portal;
                uint8_t fromType = 0, toType = 0;
                query.getPortalPoints(base | static_cast<dtPolyRef>(v), to, portal.left, portal.right, fromType, toType);
                uint32_t salt = 0, tileIndex = 0, polyIndex = 0;
                mesh.decodePolyId(to, salt, tileIndex, polyIndex);
                boost::add_edge(v, static_cast<size_t>(polyIndex), portal, graph);
            }
        }
        std::iota(predecessors.begin(), predecessors.end(), size_t{0});
        std::mt19937 random(7);
        std::uniform_int_distribution<int> cell(0, kCells * kCells - 1);
        for (int i = 0; i < kQueries; ++i)
        {
            Query q{cell(random), cell(random), {}, {}};
            for (auto [c, p] : {std::pair{q.startCell, q.start}, std::pair{q.endCell, q.end}})
            {
                p[0] = static_cast<float>((c / kCells + 0.5) * kCell);
                p[1] = 0;
                p[2] = static_cast<float>((c % kCells + 0.5) * kCell);
            }
            queries.push_back(q);
        }
    }

    int Funnel(const Query& q, const dtPolyRef* path, int count, float* corners) const
    {
        int cornerCount = 0;
        query.findStraightPath(q.start, q.end, path, count, corners, nullptr, nullptr, &cornerCount, kMaxPath);
        return cornerCount;
    }

    int Ours(const Query& q, dtPolyRef* path, float* corners)
    {
        int count = 0;
        query.initSlicedFindPath(base | static_cast<dtPolyRef>(q.startCell), base | static_cast<dtPolyRef>(q.endCell),
                                 q.start, q.end, &filter);
        query.updateSlicedFindPath(65535, nullptr);
        query.finalizeSlicedFindPath(path, &count, kMaxPath);
        return Funnel(q, path, count, corners);
    }

    int Boost(const Query& q, dtPolyRef* path, float* corners)
    {
        // Only what the last search touched goes back to its initial state, as our node pool does.
        for (size_t v : search.touched)
        {
            search.placed[v] = 0;
            predecessors[v] = v;
            distances[v] = costs[v] = std::numeric_limits<float>::max();
            colors[v] = boost::white_color;
        }
        search.touched.clear();
        const size_t start = static_cast<size_t>(q.startCell), goal = static_cast<size_t>(q.endCell);
        search.goal = goal;
        std::copy(q.end, q.end + 3, search.end);
        std::copy(q.start, q.start + 3, search.positions[start].data());
        search.placed[start] = 1;
        search.touched.push_back(start);
        distances[start] = 0;
        costs[start] = search.Heuristic(start);
        if (start != goal)
        {
            try
            {
                boost::astar_search_no_init(graph, start, SearchHeuristic(&search), GoalVisitor(goal),
                                            predecessors.data(), costs.data(), distances.data(), StepCostMap{&search},
                                            colors.data(), boost::get(boost::vertex_index, graph), std::less<float>(),
                                            std::plus<float>(), std::numeric_limits<float>::max(), 0.0f);
            }
            catch (const FoundGoal&)
            {
            }
        }
        int count = 0;
        for (size_t v = goal;; v = predecessors[v])
        {
            path[count++] = base | static_cast<dtPolyRef>(v);
            if (v == start || predecessors[v] == v || count >= kMaxPath)
                break;
        }
        std::reverse(path, path + count);
        return Funnel(q, path, count, corners);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

double Length(const float* corners, int count)
{
    double length = 0;
    for (int i = 1; i < count; ++i)
        length += std::hypot(corners[i * 3] - corners[i * 3 - 3], corners[i * 3 + 2] - corners[i * 3 - 1]);
    return length;
}

using Cells = std::vector<std::pair<int, int>>;

// Exact shortest path inside the union of the corridor's cells.
class Sleeve
{
public:
    Sleeve(const Maze& maze, const std::vector<int>& cells) : m_Maze(maze), m_In(kCells * kCells, 0)
    {
        for (int c : cells)
            m_In[static_cast<size_t>(c)] = 1;
    }

    bool In(int x, int z) const { return x >= 0 && z >= 0 && x < kCells && z < kCells && m_In[CellIndex(x, z)]; }
    bool Passage(int x0, int z0, int x1, int z1) const { return In(x0, z0) && In(x1, z1) && m_Maze.Open(x0, z0, x1, z1); }

    // Walks the segment's pieces between grid-line crossings: each piece in a sleeve cell, each step between
    // cells through a passage, or around a corner point through a sleeve cell beside it. The first piece
    // must lie in one of the start's cells and the last in one of the end's, so that no path slips past a
    // grid point from one side of a wall to the other.
    bool Visible(double ax, double az, double bx, double bz, const Cells& from, const Cells& to) const
    {
        // The sides of one grid point never see each other: that is what keeps them apart.
        if (ax == bx && az == bz)
            return false;
        const auto onLine = [](double v) { return std::fabs(v / kCell - std::round(v / kCell)) < 1e-9; };
        if (ax == bx && onLine(ax))
            return AlongLine(static_cast<int>(std::round(ax / kCell)), az, bz, true, az > bz, from, to);
        if (az == bz && onLine(az))
            return AlongLine(static_cast<int>(std::round(az / kCell)), ax, bx, false, ax > bx, from, to);
        std::vector<double> ts = {0.0, 1.0};
        const auto crossings = [&ts](double a, double b) {
            if (b == a)
                return;
            const double lo = std::min(a, b) / kCell, hi = std::max(a, b) / kCell;
            for (int i = static_cast<int>(std::ceil(lo)); i <= static_cast<int>(std::floor(hi)); ++i)
                ts.push_back((i * kCell - a) / (b - a));
        };
        crossings(ax, bx);
        crossings(az, bz);
        std::sort(ts.begin(), ts.end());
        int px = -1, pz = -1;
        for (size_t i = 1; i < ts.size(); ++i)
        {
            if (ts[i] - ts[i - 1] < 1e-9)
                continue;
            const double t = (ts[i] + ts[i - 1]) / 2;
            const int cx = static_cast<int>(std::floor((ax + (bx - ax) * t) / kCell));
            const int cz = static_cast<int>(std::floor((az + (bz - az) * t) / kCell));
            if (!In(cx, cz) || (px < 0 && !Has(from, cx, cz)))
                return false;
            if (px >= 0 && (cx != px || cz != pz))
            {
                const bool ok = (std::abs(cx - px) + std::abs(cz - pz) == 1)
                                    ? Passage(px, pz, cx, cz)
                                    : (Passage(px, pz, cx, pz) && Passage(cx, pz, cx, cz)) ||
                                          (Passage(px, pz, px, cz) && Passage(px, cz, cx, cz));
                if (!ok)
                    return false;
            }
            px = cx;
            pz = cz;
        }
        return Has(to, px, pz);
    }

    // A segment on grid line `line` (x = line when alongZ, else z = line) from a to b: it hugs the line on one
    // side, every piece beside a sleeve cell on that side and every step along it through a passage.
    bool AlongLine(int line, double a, double b, bool alongZ, bool reversed, const Cells& from, const Cells& to) const
    {
        const int k0 = static_cast<int>(std::round(std::min(a, b) / kCell));
        const int k1 = static_cast<int>(std::round(std::max(a, b) / kCell));
        const auto cell = [line, alongZ](int side, int k) {
            return alongZ ? std::pair{line - 1 + side, k} : std::pair{k, line - 1 + side};
        };
        for (int side = 0; side < 2; ++side)
        {
            bool ok = true;
            for (int k = k0; k < k1 && ok; ++k)
            {
                const auto [x, z] = cell(side, k);
                ok = In(x, z);
                if (ok && k + 1 < k1)
                {
                    const auto [nx, nz] = cell(side, k + 1);
                    ok = Passage(x, z, nx, nz);
                }
            }
            const auto [fx, fz] = cell(side, reversed ? k1 - 1 : k0);
            const auto [tx, tz] = cell(side, reversed ? k0 : k1 - 1);
            if (ok && Has(from, fx, fz) && Has(to, tx, tz))
                return true;
        }
        return false;
    }

    static bool Has(const Cells& cells, int x, int z)
    {
        return std::find(cells.begin(), cells.end(), std::pair{x, z}) != cells.end();
    }

    // The sleeve cells around a grid point, split into the groups that passages join: one graph node each.
    std::vector<Cells> Sides(int gx, int gz) const
    {
        const std::pair<int, int> around[4] = {{gx - 1, gz - 1}, {gx, gz - 1}, {gx, gz}, {gx - 1, gz}};
        int group[4] = {-1, -1, -1, -1};
        std::vector<Cells> sides;
        for (int i = 0; i < 4; ++i)
        {
            if (group[i] >= 0 || !In(around[i].first, around[i].second))
                continue;
            group[i] = static_cast<int>(sides.size());
            sides.push_back({around[i]});
            // The four cells form a ring; walk it both ways through passages.
            for (int step : {1, 3})
                for (int j = i, k = (i + step) % 4; k != i; j = k, k = (k + step) % 4)
                {
                    if (group[k] >= 0 || !Passage(around[j].first, around[j].second, around[k].first, around[k].second))
                        break;
                    group[k] = group[i];
                    sides.back().push_back(around[k]);
                }
        }
        return sides;
    }

    // Corners of sleeve cells where a wall ends or turns: the only places a shortest path bends.
    std::vector<std::pair<int, int>> Corners(const std::vector<int>& cells) const
    {
        std::vector<std::pair<int, int>> corners;
        std::vector<char> taken((kCells + 1) * (kCells + 1), 0);
        for (int c : cells)
            for (int k = 0; k < 4; ++k)
            {
                const int gx = c / kCells + (k >> 1), gz = c % kCells + (k & 1);
                if (taken[gx * (kCells + 1) + gz])
                    continue;
                taken[gx * (kCells + 1) + gz] = 1;
                // The four edges meeting at the grid point, walls where no passage crosses them.
                const bool west = !m_Maze.Open(gx - 1, gz - 1, gx - 1, gz), eastWall = !m_Maze.Open(gx, gz - 1, gx, gz);
                const bool south = !m_Maze.Open(gx - 1, gz - 1, gx, gz - 1), northWall = !m_Maze.Open(gx - 1, gz, gx, gz);
                const int walls = west + eastWall + south + northWall;
                const bool straight = walls == 2 && ((west && eastWall) || (south && northWall));
                if (walls > 0 && !straight)
                    corners.emplace_back(gx, gz);
            }
        return corners;
    }

private:
    const Maze& m_Maze;
    std::vector<char> m_In;
};

double ExactLength(const Maze& maze, const std::vector<int>& cells, const Query& q)
{
    const Sleeve sleeve(maze, cells);
    struct Node
    {
        double x, z;
        Cells cells;
    };
    const auto cellOf = [](const float* p) { return Cells{{static_cast<int>(p[0] / kCell), static_cast<int>(p[2] / kCell)}}; };
    std::vector<Node> nodes = {{q.start[0], q.start[2], cellOf(q.start)}};
    for (auto [gx, gz] : sleeve.Corners(cells))
        for (Cells& side : sleeve.Sides(gx, gz))
            nodes.push_back({gx * kCell, gz * kCell, std::move(side)});
    nodes.push_back({q.end[0], q.end[2], cellOf(q.end)});
    const size_t n = nodes.size();
    std::vector<double> dist(n, 1e300);
    std::vector<char> done(n, 0);
    dist[0] = 0;
    for (size_t round = 0; round < n; ++round)
    {
        size_t u = n;
        for (size_t i = 0; i < n; ++i)
            if (!done[i] && (u == n || dist[i] < dist[u]))
                u = i;
        if (u == n || dist[u] >= 1e300)
            break;
        done[u] = 1;
        if (u == n - 1)
            break;
        for (size_t v = 0; v < n; ++v)
        {
            if (done[v])
                continue;
            const double d = std::hypot(nodes[v].x - nodes[u].x, nodes[v].z - nodes[u].z);
            if (dist[u] + d < dist[v] &&
                sleeve.Visible(nodes[u].x, nodes[u].z, nodes[v].x, nodes[v].z, nodes[u].cells, nodes[v].cells))
                dist[v] = dist[u] + d;
        }
    }
    return dist[n - 1];
}

void ReportPathQuality()
{
    World& world = TheWorld();
    std::vector<dtPolyRef> path(kMaxPath);
    std::vector<float> corners(kMaxPath * 3);
    double worst = 0, sum = 0, longest = 0;
    int compared = 0, disagreeing = 0, differing = 0;
    for (const Query& q : world.queries)
    {
        const int cornerCount = world.Ours(q, path.data(), corners.data());
        const double ours = Length(corners.data(), cornerCount);
        std::vector<dtPolyRef> boostPath(kMaxPath);
        std::vector<float> boostCorners(kMaxPath * 3);
        const int boostCount = world.Boost(q, boostPath.data(), boostCorners.data());
        // Both searches do the same work, so they must agree to the last corner.
        differing += boostCount != cornerCount ||
                     !std::equal(corners.begin(), corners.begin() + 3 * cornerCount, boostCorners.begin());
        // The corridor Boost found: in a perfect maze the only one.
        std::vector<int> cells;
        for (int c = q.endCell;; c = static_cast<int>(world.predecessors[static_cast<size_t>(c)]))
        {
            cells.push_back(c);
            if (c == q.startCell || world.predecessors[static_cast<size_t>(c)] == static_cast<size_t>(c))
                break;
        }
        const double exact = ExactLength(world.maze, cells, q);
        if (!(exact < 1e299) || exact <= 0)
            continue;
        const double excess = ours / exact - 1.0;
        worst = std::max(worst, excess);
        sum += excess;
        longest = std::max(longest, exact);
        disagreeing += std::fabs(excess) > 1e-4;
        compared++;
    }
    std::printf("path quality over %d queries (exact paths up to %.1f m): straight path / exact shortest path - 1: "
                "mean %.4f%%, worst %.4f%% (goal: within 2%%); %d differ by more than 0.01%%; %d straight paths differ "
                "from Boost's\n",
                compared, longest, 100.0 * sum / std::max(compared, 1), 100.0 * worst, disagreeing, differing);
}

void BM_MazePathOurs(benchmark::State& state)
{
    World& world = TheWorld();
    std::vector<dtPolyRef> path(kMaxPath);
    std::vector<float> corners(kMaxPath * 3);
    for (auto _ : state)
        for (const Query& q : world.queries)
            benchmark::DoNotOptimize(world.Ours(q, path.data(), corners.data()));
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_MazePathBoost(benchmark::State& state)
{
    World& world = TheWorld();
    std::vector<dtPolyRef> path(kMaxPath);
    std::vector<float> corners(kMaxPath * 3);
    for (auto _ : state)
        for (const Query& q : world.queries)
            benchmark::DoNotOptimize(world.Boost(q, path.data(), corners.data()));
    state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_MazePathOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MazePathBoost)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ReportPathQuality();
    PairRatioReporter reporter("BM_MazePathOurs", "BM_MazePathBoost",
                               "path queries, ours / Boost astar_search (both with our funnel)", 1.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
