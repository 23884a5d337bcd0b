#pragma once
// Correspondence records of the fitters and the accessors through which the
// fitters read them. A fitter is a template over its accessor, so the
// detector's records and the tracker's records run through the same code; an
// accessor only has to hand out the coordinates (and, for ranking, the
// weight) of correspondence i.

#include "ZEDI/Base/KitArray.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Lists of correspondence indices.
using IndexList = KitArray<uint32_t>;

// A point on the target plane and its normalised image point.
struct PlanarCorrespondence
{
    float x, y;
    float X, Y;
    int32_t weight;
};

// A target point and its normalised, undistorted image point.
struct SpatialCorrespondence
{
    float X, Y, Z;
    float u, v;
    int32_t weight;
};

struct PlanarPair
{
    float x, y; // first point set (target plane)
    float X, Y; // second point set (image)
};

struct SpatialPair
{
    float X, Y, Z; // target point
    float u, v;    // image point
};

template <typename A>
concept PlanarAccessor = requires(const A& a, uint32_t i) {
    { a.Planar(i) } -> std::convertible_to<PlanarPair>;
};

template <typename A>
concept SpatialAccessor = requires(const A& a, uint32_t i) {
    { a.Spatial(i) } -> std::convertible_to<SpatialPair>;
};

template <typename A>
concept RankedSpatialAccessor = SpatialAccessor<A> && requires(const A& a, uint32_t i) {
    { a.Weight(i) } -> std::convertible_to<int32_t>;
};

// Accessor over a plain array of planar records.
struct PlanarCorrespondences
{
    const PlanarCorrespondence* data;
    uint32_t count;

    PlanarPair Planar(uint32_t i) const { return PlanarPair{data[i].x, data[i].y, data[i].X, data[i].Y}; }
    // A plane point is the target point (x, y, 0).
    SpatialPair Spatial(uint32_t i) const { return SpatialPair{data[i].x, data[i].y, 0.0f, data[i].X, data[i].Y}; }
};

// Accessor over a plain array of spatial records.
struct SpatialCorrespondences
{
    const SpatialCorrespondence* data;
    uint32_t count;

    SpatialPair Spatial(uint32_t i) const
    {
        return SpatialPair{data[i].X, data[i].Y, data[i].Z, data[i].u, data[i].v};
    }
    int32_t Weight(uint32_t i) const { return data[i].weight; }
};

// Four spatial pairs in vector lanes, one coordinate a vector: the fitters
// reproject four correspondences at a time.
struct SpatialFour
{
    using Lanes = float __attribute__((vector_size(16)));
    Lanes X, Y, Z, u, v;
};

// The pairs of correspondences indexOf(0) .. indexOf(3), lane j from indexOf(j).
template <SpatialAccessor Points, typename IndexOf>
SpatialFour GatherSpatialFour(const Points& points, IndexOf indexOf)
{
    SpatialFour four;
    for (uint32_t j = 0; j < 4; ++j)
    {
        const SpatialPair p = points.Spatial(indexOf(j));
        four.X[j] = p.X;
        four.Y[j] = p.Y;
        four.Z[j] = p.Z;
        four.u[j] = p.u;
        four.v[j] = p.v;
    }
    return four;
}

// The plain array's records hold X, Y, Z and u side by side: four records
// are read as four rows of those and transposed, rather than entry by entry.
// Each row and v go straight into registers: lanes stored one by one and
// read back as a vector would wait for the stores to retire.
template <typename IndexOf>
SpatialFour GatherSpatialFour(const SpatialCorrespondences& points, IndexOf indexOf)
{
    static_assert(offsetof(SpatialCorrespondence, u) == 3 * sizeof(float) && sizeof(SpatialCorrespondence) >= 16);
    using Lanes = SpatialFour::Lanes;
    const SpatialCorrespondence& r0 = points.data[indexOf(0)];
    const SpatialCorrespondence& r1 = points.data[indexOf(1)];
    const SpatialCorrespondence& r2 = points.data[indexOf(2)];
    const SpatialCorrespondence& r3 = points.data[indexOf(3)];
    Lanes row0, row1, row2, row3;
    std::memcpy(&row0, &r0, sizeof(Lanes));
    std::memcpy(&row1, &r1, sizeof(Lanes));
    std::memcpy(&row2, &r2, sizeof(Lanes));
    std::memcpy(&row3, &r3, sizeof(Lanes));
    const Lanes xy01 = __builtin_shufflevector(row0, row1, 0, 4, 1, 5);
    const Lanes xy23 = __builtin_shufflevector(row2, row3, 0, 4, 1, 5);
    const Lanes zu01 = __builtin_shufflevector(row0, row1, 2, 6, 3, 7);
    const Lanes zu23 = __builtin_shufflevector(row2, row3, 2, 6, 3, 7);
    return SpatialFour{__builtin_shufflevector(xy01, xy23, 0, 1, 4, 5), __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7),
                       __builtin_shufflevector(zu01, zu23, 0, 1, 4, 5), __builtin_shufflevector(zu01, zu23, 2, 3, 6, 7),
                       Lanes{r0.v, r1.v, r2.v, r3.v}};
}
