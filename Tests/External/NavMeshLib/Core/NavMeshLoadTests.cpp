#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

dtMeshHeader HeaderOf(const std::vector<unsigned char>& tile)
{
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof(header));
    return header;
}

template <typename Record> Record* RecordAt(std::vector<unsigned char>& tile, size_t offset)
{
    return reinterpret_cast<Record*>(tile.data() + offset);
}

size_t PolygonsOffset(const dtMeshHeader& h) { return sizeof(dtMeshHeader) + static_cast<size_t>(h.vertCount) * 12; }
size_t DetailOffset(const dtMeshHeader& h)
{
    return PolygonsOffset(h) + static_cast<size_t>(h.polyCount) * sizeof(dtPoly) +
           static_cast<size_t>(h.maxLinkCount) * sizeof(dtLink);
}
size_t DetailTrisOffset(const dtMeshHeader& h)
{
    return DetailOffset(h) + static_cast<size_t>(h.detailMeshCount) * sizeof(dtPolyDetail) +
           static_cast<size_t>(h.detailVertCount) * 12;
}
size_t BvOffset(const dtMeshHeader& h) { return DetailTrisOffset(h) + static_cast<size_t>(h.detailTriCount) * 8; }
size_t OffMeshOffset(const dtMeshHeader& h) { return BvOffset(h) + static_cast<size_t>(h.bvNodeCount) * sizeof(dtBVNode); }

TEST(NavMeshLoad, LoadsASetAndLinksPolygonsInsideTheTile)
{
    MeshPtr mesh = LoadMesh(SetOf({WallTile()}));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getLoadedTileCount(), 1);
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->header->polyCount, 5);
    // The passage (polygon 1) links to both upper blocks; the upper left block to the passage and the triangle below.
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    std::vector<dtPolyRef> linked;
    for (uint32_t i = tile->polys[1].firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        linked.push_back(tile->links[i].ref);
    EXPECT_EQ(linked, (std::vector<dtPolyRef>{base | 0, base | 2}));
    int blockLinks = 0;
    for (uint32_t i = tile->polys[0].firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        blockLinks++;
    EXPECT_EQ(blockLinks, 2);
}

TEST(NavMeshLoad, AnEmptySetLoadsWithoutTiles)
{
    NavSetInput input;
    input.tileWidth = input.tileHeight = 10;
    const std::vector<unsigned char> set = WriteNavSet(input);
    MeshPtr mesh = LoadMesh(set);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getLoadedTileCount(), 0);
    EXPECT_EQ(mesh->getMaxTiles(), 0);
}

TEST(NavMeshLoad, ATileTakesBackTheSlotAndSaltItWasBakedWith)
{
    MeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 10;
    params.maxTiles = 4;
    params.maxPolys = 8;
    ASSERT_EQ(mesh->init(params, 4), DT_SUCCESS);
    std::vector<unsigned char> tile = WriteNavTile(WallTile());
    const dtTileRef baked = mesh->encodePolyId(5, 2, 0);
    dtTileRef given = 0;
    ASSERT_EQ(mesh->addTile(tile.data(), static_cast<int>(tile.size()), 0, baked, &given), DT_SUCCESS);
    EXPECT_EQ(given, baked);
    EXPECT_TRUE(mesh->isValidPolyRef(baked | 4));
    EXPECT_FALSE(mesh->isValidPolyRef(mesh->encodePolyId(4, 2, 2)));
    EXPECT_FALSE(mesh->isValidPolyRef(baked | 5));
    EXPECT_FALSE(mesh->isValidPolyRef(0));

    // The same cell and layer again fails without detail.
    std::vector<unsigned char> again = WriteNavTile(WallTile());
    EXPECT_EQ(mesh->addTile(again.data(), static_cast<int>(again.size()), 0, 0, nullptr), DT_FAILURE);
    // A baked slot that is already taken is refused.
    NavTileInput other = WallTile();
    other.x = 3;
    std::vector<unsigned char> third = WriteNavTile(other);
    EXPECT_EQ(mesh->addTile(third.data(), static_cast<int>(third.size()), 0, baked, nullptr),
              DT_FAILURE | DT_OUT_OF_MEMORY);
}

// References carry as many polygon bits as the set's maximum asks for; a tile
// with more polygons would give references whose index spills into the tile's.
TEST(NavMeshLoad, ATileWithMorePolygonsThanTheSetAllowsIsRefused)
{
    MeshPtr mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 10;
    params.maxTiles = 1;
    params.maxPolys = 4;
    ASSERT_EQ(mesh->init(params, 1), DT_SUCCESS);
    // The wall tile has five polygons.
    std::vector<unsigned char> tile = WriteNavTile(WallTile());
    EXPECT_EQ(mesh->addTile(tile.data(), static_cast<int>(tile.size()), 0, 0, nullptr), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh->getTile(0)->header, nullptr);
}

TEST(NavMeshLoad, ReferenceBitsFollowTheParams)
{
    struct Case
    {
        int maxTiles, maxPolys;
        dtStatus status;
    };
    // Fewer than 10 salt bits cannot tell tile generations apart.
    const Case cases[] = {{0, 8, DT_SUCCESS}, {1024, 4096, DT_SUCCESS}, {1 << 12, 1 << 12, DT_FAILURE | DT_INVALID_PARAM}};
    for (const Case& c : cases)
    {
        dtNavMesh mesh;
        dtNavMeshParams params{};
        params.tileWidth = params.tileHeight = 1;
        params.maxTiles = c.maxTiles;
        params.maxPolys = c.maxPolys;
        EXPECT_EQ(mesh.init(params, 1), c.status) << c.maxTiles;
    }
    dtNavMesh mesh;
    dtNavMeshParams params{};
    params.tileWidth = params.tileHeight = 1;
    params.maxPolys = 8;
    ASSERT_EQ(mesh.init(params, 1), DT_SUCCESS);
    uint32_t salt = 0, tile = 0, poly = 0;
    mesh.decodePolyId(mesh.encodePolyId(3, 0, 5), salt, tile, poly);
    EXPECT_EQ(salt, 3u);
    EXPECT_EQ(tile, 0u);
    EXPECT_EQ(poly, 5u);
}

TEST(NavMeshLoad, BordersThatOverlapInPartLinkOnlyTheSharedSpan)
{
    NavTileInput left = Cell(0, 0, 10, 10, 0, 0);
    AddPolygon(left, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    NavTileInput right = Cell(10, 0, 20, 10, 1, 0);
    AddPolygon(right, {{10, 0}, {10, 5}, {20, 5}, {20, 0}});
    AddPolygon(right, {{10, 5}, {10, 10}, {20, 10}, {20, 5}});
    MeshPtr mesh = LoadMesh(SetOf({left, right}));
    ASSERT_NE(mesh, nullptr);
    QueryPtr query = MakeQuery(mesh.get());
    const dtPolyRef big = PolyAt(*query, 5, 0, 5);
    const dtPolyRef upper = PolyAt(*query, 15, 0, 8);
    const dtPolyRef lower = PolyAt(*query, 15, 0, 2);
    ASSERT_NE(big, 0u);
    ASSERT_NE(upper, 0u);
    float l[3], r[3];
    uint8_t fromType = 9, toType = 9;
    ASSERT_EQ(query->getPortalPoints(big, upper, l, r, fromType, toType), DT_SUCCESS);
    EXPECT_EQ(fromType, DT_POLYTYPE_GROUND);
    EXPECT_NEAR(l[0], 10, 1e-4f);
    EXPECT_NEAR(r[0], 10, 1e-4f);
    EXPECT_NEAR(std::min(l[2], r[2]), 5, 0.05f);
    EXPECT_NEAR(std::max(l[2], r[2]), 10, 0.05f);
    ASSERT_EQ(query->getPortalPoints(lower, big, l, r, fromType, toType), DT_SUCCESS);
    EXPECT_NEAR(std::min(l[2], r[2]), 0, 0.05f);
    EXPECT_NEAR(std::max(l[2], r[2]), 5, 0.05f);
    // A polygon has no portal to itself.
    EXPECT_NE(query->getPortalPoints(big, big, l, r, fromType, toType), DT_SUCCESS);
}

TEST(NavMeshLoad, OffMeshLinkStateSwitchesAndVersions)
{
    MeshPtr mesh = LoadMesh(SetOf({GapTile()}));
    ASSERT_NE(mesh, nullptr);
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const dtPolyRef link = mesh->getPolyRefBase(tile) | 2;
    const dtPolyRef ground = mesh->getPolyRefBase(tile) | 0;
    const uint32_t version = mesh->getLinkStateVersion();

    EXPECT_EQ(mesh->setOffMeshConnectionActive(link, true), DT_FAILURE);
    EXPECT_EQ(mesh->getLinkStateVersion(), version);
    EXPECT_EQ(mesh->setOffMeshConnectionActive(link, false), DT_SUCCESS);
    EXPECT_EQ(mesh->getLinkStateVersion(), version + 1);
    uint16_t state = 0xFFFF;
    ASSERT_EQ(mesh->getOffMeshConnectionState(link, state), DT_SUCCESS);
    EXPECT_EQ(state & DT_OFFMESH_ACTIVATED, 0);

    EXPECT_EQ(mesh->setOffMeshConnectionOccupied(link, true), DT_SUCCESS);
    mesh->getOffMeshConnectionState(link, state);
    EXPECT_NE(state & DT_OFFMESH_OCCUPIED, 0);
    EXPECT_EQ(mesh->getLinkStateVersion(), version + 1);

    int id = 0;
    EXPECT_EQ(mesh->getOffMeshConnectionUserID(link, id), DT_FAILURE | DT_NO_USER_ID);
    EXPECT_EQ(mesh->setOffMeshConnectionUserID(link, 4242), DT_SUCCESS);
    EXPECT_EQ(mesh->getOffMeshConnectionUserID(link, id), DT_SUCCESS);
    EXPECT_EQ(id, 4242);

    EXPECT_EQ(mesh->setOffMeshConnectionCostOverride(link, 3.0f), DT_SUCCESS);
    EXPECT_EQ(mesh->setOffMeshConnectionCostOverride(link, 3.0f), DT_FAILURE);
    mesh->getOffMeshConnectionState(link, state);
    EXPECT_NE(state & DT_OFFMESH_COST_OVERRIDE, 0);
    EXPECT_EQ(mesh->setOffMeshConnectionCostOverride(link, -5.0f), DT_SUCCESS);
    mesh->getOffMeshConnectionState(link, state);
    EXPECT_EQ(state & DT_OFFMESH_COST_OVERRIDE, 0);
    EXPECT_EQ(tile->offMeshCons[0].costOverride, -1.0f);
    EXPECT_EQ(mesh->getLinkStateVersion(), version + 3);

    uint16_t linkType = 0;
    EXPECT_EQ(mesh->getOffMeshConnectionLinkType(link, linkType), DT_SUCCESS);
    EXPECT_EQ(linkType, 2);
    // Ground polygons and invalid references have no link state.
    EXPECT_EQ(mesh->setOffMeshConnectionActive(ground, true), DT_FAILURE);
    EXPECT_EQ(mesh->getOffMeshConnectionState(link + 1, state), DT_FAILURE);
}

TEST(NavMeshLoad, OffMeshLinkEndsSnapToTheMeshAndReverseByEntry)
{
    NavTileInput input = GapTile();
    input.offMeshLinks[0].end[1] = 0.3f;
    MeshPtr mesh = LoadMesh(SetOf({input}));
    ASSERT_NE(mesh, nullptr);
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    float start[3], end[3];
    ASSERT_EQ(mesh->getOffMeshConnectionPolyEndPoints(base | 0, base | 2, start, end), DT_SUCCESS);
    EXPECT_FLOAT_EQ(start[0], 3);
    EXPECT_FLOAT_EQ(end[0], 7);
    EXPECT_FLOAT_EQ(end[1], 0.0f);
    ASSERT_EQ(mesh->getOffMeshConnectionPolyEndPoints(base | 1, base | 2, start, end), DT_SUCCESS);
    EXPECT_FLOAT_EQ(start[0], 7);
    EXPECT_FLOAT_EQ(end[0], 3);
    EXPECT_EQ(mesh->getOffMeshConnectionPolyEndPoints(base | 1, base | 0, start, end), DT_FAILURE);
}

// One fault per case, each on an otherwise valid tile; every one must be refused.
TEST(NavMeshLoad, RefusesTilesWhoseCountsIndicesOrLinksDoNotFit)
{
    using Patch = std::function<void(std::vector<unsigned char>&, const dtMeshHeader&)>;
    struct Case
    {
        const char* name;
        Patch patch;
        dtStatus status;
    };
    const auto header = [](std::vector<unsigned char>& t) { return RecordAt<dtMeshHeader>(t, 0); };
    const auto poly = [](std::vector<unsigned char>& t, const dtMeshHeader& h, int i) {
        return RecordAt<dtPoly>(t, PolygonsOffset(h) + static_cast<size_t>(i) * sizeof(dtPoly));
    };
    const Case cases[] = {
        {"tile magic", [&](auto& t, auto&) { header(t)->magic ^= 1; }, DT_FAILURE | DT_WRONG_MAGIC},
        {"tile version", [&](auto& t, auto&) { header(t)->version = 12; }, DT_FAILURE | DT_WRONG_VERSION},
        {"negative count", [&](auto& t, auto&) { header(t)->detailTriCount = -1; }, DT_FAILURE | DT_INVALID_PARAM},
        {"sections beyond the data", [&](auto& t, auto&) { header(t)->maxLinkCount += 1000; }, DT_FAILURE | DT_INVALID_PARAM},
        {"huge count", [&](auto& t, auto&) { header(t)->vertCount = 0x7FFFFFFF; }, DT_FAILURE | DT_INVALID_PARAM},
        {"vertex index", [&](auto& t, auto& h) { poly(t, h, 0)->verts[1] = static_cast<uint16_t>(h.vertCount); }, DT_FAILURE | DT_INVALID_PARAM},
        {"vertex count", [&](auto& t, auto& h) { poly(t, h, 0)->vertCount = 7; }, DT_FAILURE | DT_INVALID_PARAM},
        {"neighbour index", [&](auto& t, auto& h) { poly(t, h, 0)->neis[0] = 9; }, DT_FAILURE | DT_INVALID_PARAM},
        {"neighbour is off-mesh", [&](auto& t, auto& h) { poly(t, h, 0)->neis[0] = 3; }, DT_FAILURE | DT_INVALID_PARAM},
        {"border side", [&](auto& t, auto& h) { poly(t, h, 0)->neis[0] = DT_EXT_LINK | 9; }, DT_FAILURE | DT_INVALID_PARAM},
        {"area", [&](auto& t, auto& h) { poly(t, h, 0)->setArea(40); }, DT_FAILURE | DT_INVALID_PARAM},
        {"type", [&](auto& t, auto& h) { poly(t, h, 0)->setType(DT_POLYTYPE_OFFMESH_CONNECTION); }, DT_FAILURE | DT_INVALID_PARAM},
        {"off-mesh base", [&](auto& t, auto&) { header(t)->offMeshBase = 5; }, DT_FAILURE | DT_INVALID_PARAM},
        {"off-mesh polygon", [&](auto& t, auto& h) { RecordAt<dtOffMeshConnection>(t, OffMeshOffset(h))->poly = 0; }, DT_FAILURE | DT_INVALID_PARAM},
        {"off-mesh radius", [&](auto& t, auto& h) { RecordAt<dtOffMeshConnection>(t, OffMeshOffset(h))->rad = -1; }, DT_FAILURE | DT_INVALID_PARAM},
        {"detail triangles", [&](auto& t, auto& h) { RecordAt<dtPolyDetail>(t, DetailOffset(h))->triCount = 50; }, DT_FAILURE | DT_INVALID_PARAM},
        {"detail vertex", [&](auto& t, auto& h) { RecordAt<uint16_t>(t, DetailTrisOffset(h))[1] = 30; }, DT_FAILURE | DT_INVALID_PARAM},
        {"detail vertices", [&](auto& t, auto& h) { RecordAt<dtPolyDetail>(t, DetailOffset(h))->vertCount = 30; }, DT_FAILURE | DT_INVALID_PARAM},
        {"missing detail", [&](auto& t, auto&) { header(t)->detailMeshCount = 1; }, DT_FAILURE | DT_INVALID_PARAM},
        {"bv leaf", [&](auto& t, auto& h) { RecordAt<dtBVNode>(t, BvOffset(h) + sizeof(dtBVNode))->i = 2; }, DT_FAILURE | DT_INVALID_PARAM},
        {"bv skip", [&](auto& t, auto& h) { RecordAt<dtBVNode>(t, BvOffset(h))->i = -4; }, DT_FAILURE | DT_INVALID_PARAM},
        {"bv skip minimum", [&](auto& t, auto& h) { RecordAt<dtBVNode>(t, BvOffset(h))->i = INT32_MIN; }, DT_FAILURE | DT_INVALID_PARAM},
        {"quantisation", [&](auto& t, auto&) { header(t)->bvQuantFactor = 1e6f; }, DT_FAILURE | DT_INVALID_PARAM},
        {"bounds", [&](auto& t, auto&) { header(t)->bmin[0] = 20; }, DT_FAILURE | DT_INVALID_PARAM},
        {"vertex not finite", [&](auto& t, auto&) { RecordAt<float>(t, sizeof(dtMeshHeader))[0] = NAN; }, DT_FAILURE | DT_INVALID_PARAM},
        {"cell at the int limit", [&](auto& t, auto&) { header(t)->x = INT32_MAX; }, DT_FAILURE | DT_INVALID_PARAM},
    };
    const std::vector<unsigned char> valid = WriteNavTile(GapTile());
    const dtMeshHeader h = HeaderOf(valid);
    ASSERT_EQ(h.bvNodeCount, 3);
    const auto add = [](std::vector<unsigned char>& tile, dtNavMesh& mesh) {
        dtNavMeshParams params{};
        params.tileWidth = params.tileHeight = 10;
        params.maxTiles = 1;
        params.maxPolys = 8;
        EXPECT_EQ(mesh.init(params, 1), DT_SUCCESS);
        return mesh.addTile(tile.data(), static_cast<int>(tile.size()), 0, 0, nullptr);
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> tile = valid;
        c.patch(tile, h);
        dtNavMesh mesh;
        EXPECT_EQ(add(tile, mesh), c.status) << c.name;
        EXPECT_EQ(mesh.getTileAt(0, 0, 0), nullptr) << c.name;
    }
    std::vector<unsigned char> tile = valid;
    dtNavMesh mesh;
    EXPECT_EQ(add(tile, mesh), DT_SUCCESS);
}

TEST(NavMeshLoad, EveryTruncationOfASetIsRefused)
{
    NavTileInput gap = GapTile();
    gap.x = 1;
    const std::vector<unsigned char> set = SetOf({WallTile(), gap});
    for (size_t size = 0; size < set.size(); ++size)
    {
        // A copy of exactly that size, so a read past it is a read past the block.
        std::vector<unsigned char> prefix(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(size));
        dtNavMesh mesh;
        EXPECT_TRUE(dtStatusFailed(mesh.initFromSetData(prefix.data(), prefix.size()))) << size;
    }
    dtNavMesh mesh;
    EXPECT_EQ(mesh.initFromSetData(set.data(), set.size()), DT_SUCCESS);
}

TEST(NavMeshLoad, RefusesBadSetHeaders)
{
    const std::vector<unsigned char> valid = SetOf({WallTile()});
    struct Case
    {
        const char* name;
        size_t offset;
        uint32_t value;
        dtStatus status;
    };
    const Case cases[] = {
        {"magic", 0, 0x4D534555u, DT_FAILURE | DT_WRONG_MAGIC},
        {"version", 4, 2, DT_FAILURE | DT_WRONG_VERSION},
        {"negative tile count", 8, 0xFFFFFFFFu, DT_FAILURE | DT_INVALID_PARAM},
        {"more tiles than entries fit", 8, 1000000, DT_FAILURE | DT_INVALID_PARAM},
        {"tile width zero", 24, 0, DT_FAILURE | DT_INVALID_PARAM},
        {"entry size beyond the blob", 44, 0x7FFFFFFF, DT_FAILURE | DT_INVALID_PARAM},
        {"negative entry size", 44, 0xFFFFFFF0u, DT_FAILURE | DT_INVALID_PARAM},
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> set = valid;
        std::memcpy(set.data() + c.offset, &c.value, sizeof(c.value));
        dtNavMesh mesh;
        EXPECT_EQ(mesh.initFromSetData(set.data(), set.size()), c.status) << c.name;
    }
}
} // namespace
