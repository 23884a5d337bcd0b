#include "External/NavMeshLib/Core/Include/NavMath.h"

#include <cfloat>

uint32_t dtNextPow2(uint32_t v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}

uint32_t dtIlog2(uint32_t v)
{
    uint32_t r = (v > 0xffff) << 4;
    v >>= r;
    uint32_t shift = (v > 0xff) << 3;
    v >>= shift;
    r |= shift;
    shift = (v > 0xf) << 2;
    v >>= shift;
    r |= shift;
    shift = (v > 0x3) << 1;
    v >>= shift;
    r |= shift;
    r |= (v >> 1);
    return r;
}



bool dtPointInConvexPoly(const float* p, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* v = &verts[j * 3];
        const float* w = &verts[i * 3];
        if ((p[0] - v[0]) * (w[2] - v[2]) < (p[2] - v[2]) * (w[0] - v[0]))
            return false;
    }
    return true;
}


bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                              float& tmax, int& entryEdge, int& exitEdge)
{
    constexpr float kEpsilon = 1e-8f;
    tmin = 0.0f;
    tmax = 1.0f;
    entryEdge = -1;
    exitEdge = -1;
    float dir[3];
    dtVsub(dir, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], diff[3];
        dtVsub(edge, &verts[i * 3], &verts[j * 3]);
        dtVsub(diff, p0, &verts[j * 3]);
        const float num = edge[2] * diff[0] - edge[0] * diff[2];
        const float den = dir[2] * edge[0] - dir[0] * edge[2];
        if (std::fabs(den) < kEpsilon)
        {
            if (num < 0)
                return false;
            continue;
        }
        const float t = num / den;
        if (den < 0)
        {
            if (t > tmin)
            {
                tmin = t;
                entryEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            exitEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    dtVsub(ab, b, a);
    dtVsub(ac, c, a);
    dtVsub(ap, p, a);
    const float d1 = dtVdot(ab, ap), d2 = dtVdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        dtVcopy(closest, a);
        return;
    }
    float bp[3];
    dtVsub(bp, p, b);
    const float d3 = dtVdot(ab, bp), d4 = dtVdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        dtVcopy(closest, b);
        return;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        dtVmad(closest, a, ab, d1 / (d1 - d3));
        return;
    }
    float cp[3];
    dtVsub(cp, p, c);
    const float d5 = dtVdot(ab, cp), d6 = dtVdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        dtVcopy(closest, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        dtVmad(closest, a, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        dtVsub(bc, c, b);
        dtVmad(closest, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    closest[0] = a[0] + ab[0] * v + ac[0] * w;
    closest[1] = a[1] + ab[1] * v + ac[1] * w;
    closest[2] = a[2] + ab[2] * v + ac[2] * w;
}


namespace
{
void dtProjectPoly(const float* axis, const float* poly, int count, float& rmin, float& rmax)
{
    rmin = rmax = dtVdot2D(axis, &poly[0]);
    for (int i = 1; i < count; ++i)
    {
        const float d = dtVdot2D(axis, &poly[i * 3]);
        rmin = dtMin(rmin, d);
        rmax = dtMax(rmax, d);
    }
}

bool dtSeparatedOnEdgeAxes(const float* edgesOf, int edgeCount, const float* polyA, int countA, const float* polyB,
                           int countB)
{
    constexpr float kEpsilon = 1e-4f;
    for (int i = 0, j = edgeCount - 1; i < edgeCount; j = i++)
    {
        const float* va = &edgesOf[j * 3];
        const float* vb = &edgesOf[i * 3];
        const float n[3] = {vb[2] - va[2], 0, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        dtProjectPoly(n, polyA, countA, amin, amax);
        dtProjectPoly(n, polyB, countB, bmin, bmax);
        if (bmax < amin + kEpsilon || bmin > amax - kEpsilon)
            return true;
    }
    return false;
}
} // namespace

bool dtOverlapPolyPoly2D(const float* polyA, int countA, const float* polyB, int countB)
{
    return !dtSeparatedOnEdgeAxes(polyA, countA, polyA, countA, polyB, countB) &&
           !dtSeparatedOnEdgeAxes(polyB, countB, polyA, countA, polyB, countB);
}

bool dtOverlapQuantBounds(const uint16_t* amin, const uint16_t* amax, const uint16_t* bmin, const uint16_t* bmax)
{
    for (int i = 0; i < 3; ++i)
        if (amin[i] > bmax[i] || amax[i] < bmin[i])
            return false;
    return true;
}

bool dtOverlapBounds(const float* amin, const float* amax, const float* bmin, const float* bmax)
{
    for (int i = 0; i < 3; ++i)
        if (amin[i] > bmax[i] || amax[i] < bmin[i])
            return false;
    return true;
}

float dtGetSlabCoord(const float* v, int side)
{
    if (side == 0 || side == 4)
        return v[0];
    if (side == 2 || side == 6)
        return v[2];
    return 0;
}

void dtCalcSlabEndPoints(const float* va, const float* vb, float* bmin, float* bmax, int side)
{
    const int axis = (side == 0 || side == 4) ? 2 : ((side == 2 || side == 6) ? 0 : -1);
    if (axis < 0)
    {
        bmin[0] = bmin[1] = bmax[0] = bmax[1] = 0;
        return;
    }
    const bool aFirst = va[axis] < vb[axis];
    const float* lo = aFirst ? va : vb;
    const float* hi = aFirst ? vb : va;
    bmin[0] = lo[axis];
    bmin[1] = lo[1];
    bmax[0] = hi[axis];
    bmax[1] = hi[1];
}

bool dtOverlapSlabs(const float* amin, const float* amax, const float* bmin, const float* bmax, float px, float py)
{
    const float minx = dtMax(amin[0] + px, bmin[0] + px);
    const float maxx = dtMin(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    const float aminy = ad * minx + ak, amaxy = ad * maxx + ak;
    const float bminy = bd * minx + bk, bmaxy = bd * maxx + bk;
    const float dmin = bminy - aminy, dmax = bmaxy - amaxy;
    if (dmin * dmax < 0)
        return true;
    const float thr = dtSqr(py * 2);
    return dmin * dmin <= thr || dmax * dmax <= thr;
}

bool dtCalcLine2D(const float* a, const float* b, float* normal, float& offset)
{
    normal[0] = a[2] - b[2];
    normal[1] = 0;
    normal[2] = b[0] - a[0];
    const float len = dtSqrt(normal[0] * normal[0] + normal[2] * normal[2]);
    if (len <= 0)
        return false;
    normal[0] /= len;
    normal[2] /= len;
    offset = -(normal[0] * a[0] + normal[2] * a[2]);
    return true;
}

bool dtIntersectRayCircle2D(const float* s, const float* d, const float* c, float r, float& t)
{
    const float dlen = dtSqrt(d[0] * d[0] + d[2] * d[2]);
    if (dlen <= 0)
        return false;
    const float u[3] = {d[0] / dlen, 0, d[2] / dlen};
    const float sc[3] = {c[0] - s[0], 0, c[2] - s[2]};
    const float f = dtVdot2D(u, sc);
    const float g = dtVdot2D(sc, sc);
    const float r2 = r * r;
    if (f < 0 && g > r2)
        return false;
    const float m = g - f * f;
    if (r2 < m)
        return false;
    const float h = dtSqrt(r2 - m);
    const float distance = g > r2 ? f - h : f + h;
    t = distance / dlen;
    return true;
}

bool dtSweepCircleSegment2D(const float* va, const float* vb, const float* s, const float* e, float r, float& t)
{
    float segT = 0;
    if (dtDistancePtSegSqr2D(s, va, vb, segT) < r * r + 1e-6f)
    {
        t = 0;
        return true;
    }
    t = -1;
    float u = -1;
    float d[3];
    dtVsub(d, e, s);
    float n[3], offset = 0;
    if (d[0] * d[0] + d[2] * d[2] < 1e-6f || !dtCalcLine2D(va, vb, n, offset))
        return false;
    const float dist = n[0] * s[0] + offset + n[2] * s[2];
    float edge[3];
    dtVsub(edge, vb, va);
    const float edgeLenSqr = edge[0] * edge[0] + edge[2] * edge[2];
    if (std::fabs(dist) > r && edgeLenSqr > 1e-6f)
    {
        const float k = d[0] * n[0] + d[2] * n[2];
        if (std::fabs(k) < 1e-6f)
            return false;
        const float t1 = -(r + dist) / k;
        const float t2 = (r - dist) / k;
        if (t1 > 0 && t1 <= 1)
            t = t1;
        if (t2 > 0 && t1 > t2)
            t = t2;
        float contact[3];
        dtVmad(contact, s, d, t);
        float cv[3];
        dtVsub(cv, contact, va);
        u = dtVdot2D(cv, edge) / edgeLenSqr;
    }
    else if (dtVdist2DSqr(s, va) > dtVdist2DSqr(s, vb))
    {
        u = 2;
    }
    if (u > 1)
    {
        t = -1;
        float hit = 0;
        if (dtIntersectRayCircle2D(s, d, vb, r, hit))
            t = hit;
    }
    else if (u < 0)
    {
        t = -1;
        float hit = 0;
        if (dtIntersectRayCircle2D(s, d, va, r, hit))
            t = hit;
    }
    return t != -1;
}
