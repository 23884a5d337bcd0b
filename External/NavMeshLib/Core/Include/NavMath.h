#pragma once

#include <cmath>
#include <cstdint>

// Vector and horizontal-plane geometry shared by the mesh, its queries and the
// crowd. Points are float triples (x, y, z) with y up; every "2D" routine works
// on (x, z) and ignores y.

inline float dtSqrt(float x) { return std::sqrt(x); }
template <typename T> inline T dtMin(T a, T b) { return a < b ? a : b; }
template <typename T> inline T dtMax(T a, T b) { return a > b ? a : b; }
template <typename T> inline T dtClamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }
template <typename T> inline T dtSqr(T a) { return a * a; }

inline void dtVcopy(float* d, const float* a) { d[0] = a[0]; d[1] = a[1]; d[2] = a[2]; }
inline void dtVset(float* d, float x, float y, float z) { d[0] = x; d[1] = y; d[2] = z; }
inline void dtVadd(float* d, const float* a, const float* b) { d[0] = a[0] + b[0]; d[1] = a[1] + b[1]; d[2] = a[2] + b[2]; }
inline void dtVsub(float* d, const float* a, const float* b) { d[0] = a[0] - b[0]; d[1] = a[1] - b[1]; d[2] = a[2] - b[2]; }
inline void dtVscale(float* d, const float* v, float s) { d[0] = v[0] * s; d[1] = v[1] * s; d[2] = v[2] * s; }
inline void dtVmad(float* d, const float* a, const float* b, float s)
{
    d[0] = a[0] + b[0] * s; d[1] = a[1] + b[1] * s; d[2] = a[2] + b[2] * s;
}
inline void dtVlerp(float* d, const float* a, const float* b, float t)
{
    d[0] = a[0] + (b[0] - a[0]) * t; d[1] = a[1] + (b[1] - a[1]) * t; d[2] = a[2] + (b[2] - a[2]) * t;
}
inline void dtVmin(float* mn, const float* v) { mn[0] = dtMin(mn[0], v[0]); mn[1] = dtMin(mn[1], v[1]); mn[2] = dtMin(mn[2], v[2]); }
inline void dtVmax(float* mx, const float* v) { mx[0] = dtMax(mx[0], v[0]); mx[1] = dtMax(mx[1], v[1]); mx[2] = dtMax(mx[2], v[2]); }
inline float dtVdot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float dtVdot2D(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
inline float dtVlenSqr(const float* v) { return dtVdot(v, v); }
inline float dtVlen(const float* v) { return dtSqrt(dtVlenSqr(v)); }
inline float dtVdistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float dtVdist(const float* a, const float* b) { return dtSqrt(dtVdistSqr(a, b)); }
inline float dtVdist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float dtVdist2D(const float* a, const float* b) { return dtSqrt(dtVdist2DSqr(a, b)); }
// No check for zero length.
inline void dtVnormalize(float* v) { dtVscale(v, v, 1.0f / dtVlen(v)); }
// Points closer than 1/16384.
inline bool dtVequal(const float* a, const float* b) { return dtVdistSqr(a, b) < dtSqr(1.0f / 16384.0f); }
inline float dtTriArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Smallest power of two not below v (0 gives 0).
uint32_t dtNextPow2(uint32_t v);
// Floor of log2.
uint32_t dtIlog2(uint32_t v);

inline float dtDistancePtSegSqr2D(const float* p, const float* a, const float* b, float& t)
{
    const float pqx = b[0] - a[0], pqz = b[2] - a[2];
    float dx = p[0] - a[0], dz = p[2] - a[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    if (d > 0)
        t /= d;
    t = dtClamp(t, 0.0f, 1.0f);
    dx = a[0] + t * pqx - p[0];
    dz = a[2] + t * pqz - p[2];
    return dx * dx + dz * dz;
}
inline float dtProjectPointOnSegment2D(const float* p, const float* a, const float* b)
{
    float t = 0.0f;
    dtDistancePtSegSqr2D(p, a, b, t);
    return t;
}
// Points on an edge count as inside.
bool dtPointInConvexPoly(const float* p, const float* verts, int count);
// Crossing-number inside test plus the squared distance and parameter of every edge.
inline bool dtDistancePtPolyEdgesSqr(const float* p, const float* verts, int count, float* edgeDist, float* edgeT)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > p[2]) != (vj[2] > p[2])) && (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        edgeDist[j] = dtDistancePtSegSqr2D(p, vj, vi, edgeT[j]);
    }
    return inside;
}
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                              float& tmax, int& entryEdge, int& exitEdge);
void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c);
inline bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& h)
{
    float v0[3], v1[3], v2[3];
    dtVsub(v0, c, a);
    dtVsub(v1, b, a);
    dtVsub(v2, p, a);
    const float dot00 = dtVdot2D(v0, v0), dot01 = dtVdot2D(v0, v1), dot02 = dtVdot2D(v0, v2);
    const float dot11 = dtVdot2D(v1, v1), dot12 = dtVdot2D(v1, v2);
    const float den = dot00 * dot11 - dot01 * dot01;
    const float u = (dot11 * dot02 - dot01 * dot12) / den;
    const float v = (dot00 * dot12 - dot01 * dot02) / den;
    constexpr float kEpsilon = 1e-4f;
    if (u >= -kEpsilon && v >= -kEpsilon && (u + v) <= 1 + kEpsilon)
    {
        h = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}
bool dtOverlapPolyPoly2D(const float* polyA, int countA, const float* polyB, int countB);
bool dtOverlapQuantBounds(const uint16_t* amin, const uint16_t* amax, const uint16_t* bmin, const uint16_t* bmax);
bool dtOverlapBounds(const float* amin, const float* amax, const float* bmin, const float* bmax);
float dtGetSlabCoord(const float* v, int side);
void dtCalcSlabEndPoints(const float* va, const float* vb, float* bmin, float* bmax, int side);
bool dtOverlapSlabs(const float* amin, const float* amax, const float* bmin, const float* bmax, float px, float py);
// Line through a and b as a unit normal (x, z) and offset; false for a zero-length segment.
bool dtCalcLine2D(const float* a, const float* b, float* normal, float& offset);
bool dtIntersectRayCircle2D(const float* s, const float* d, const float* c, float r, float& t);
// First parameter in 0..1 at which a circle of radius r moving from s to e touches va-vb.
bool dtSweepCircleSegment2D(const float* va, const float* vb, const float* s, const float* e, float r, float& t);
