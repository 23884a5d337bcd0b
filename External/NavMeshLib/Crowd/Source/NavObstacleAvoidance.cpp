#include "External/NavMeshLib/Crowd/Include/NavObstacleAvoidance.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Core/Include/NavMath.h"

namespace
{
constexpr float kPi = 3.14159265f;

float Dist2D(const float* a, const float* b)
{
    return std::sqrt(dtSqr(a[0] - b[0]) + dtSqr(a[2] - b[2]));
}

// Travel time weighted by how far a speed is from the desired one.
float GoalTerm(float a, float b, float c)
{
    return a * (b * (1.0f / c) + 1.0f);
}
} // namespace

bool dtSegmentIntersect2D(const float* o, const float* u, const float* p, const float* q, float& t)
{
    const float v[3] = {q[0] - p[0], 0, q[2] - p[2]};
    const float w[3] = {o[0] - p[0], 0, o[2] - p[2]};
    const float d = u[2] * v[0] - u[0] * v[2];
    if (std::fabs(d) < 0.000001f)
        return false;
    t = (v[2] * w[0] - v[0] * w[2]) / d;
    if (t < 0 || t > 1)
        return false;
    const float s = (w[0] * u[2] - u[0] * w[2]) / d;
    return s >= 0 && s <= 1;
}

bool dtSweepCapsuleSegment2D(const float* o, const float* u, const float* p, const float* q, float r, float& t)
{
    float along = 0;
    if (dtDistancePtSegSqr2D(o, p, q, along) < dtSqr(r))
        return false;
    const float e[3] = {q[0] - p[0], 0, q[2] - p[2]};
    const float c = e[2] * (p[0] - o[0]) - e[0] * (p[2] - o[2]);
    const float edgeSqr = e[0] * e[0] + e[2] * e[2];
    if (dtSqr(c) > dtSqr(r) * edgeSqr)
    {
        // The side of the capsule facing the circle.
        const float scale = r / std::sqrt(edgeSqr);
        const float n[3] = {e[2] * scale, 0, -e[0] * scale};
        float a[3], b[3];
        if (c > 0)
        {
            dtVsub(a, q, n);
            dtVsub(b, p, n);
        }
        else
        {
            dtVadd(a, p, n);
            dtVadd(b, q, n);
        }
        if (dtSegmentIntersect2D(o, u, a, b, t))
            return true;
    }
    const float l = u[0] * u[0] + u[2] * u[2];
    if (l < 0.001f)
        return false;
    const bool pFirst = dtVdist2DSqr(o, p) <= dtVdist2DSqr(o, q);
    const float* ends[2] = {pFirst ? p : q, pFirst ? q : p};
    for (const float* end : ends)
    {
        const float w[3] = {o[0] - end[0], 0, o[2] - end[2]};
        const float b = w[0] * u[0] + w[2] * u[2];
        const float disc = b * b - l * (w[0] * w[0] + w[2] * w[2] - r * r);
        if (disc < 0)
            continue;
        const float hit = -(b + std::sqrt(disc));
        if (hit >= 0 && hit <= l)
        {
            t = hit / l;
            return true;
        }
    }
    return false;
}

void dtObstacleAvoidanceDebugData::addSample(const float* velocity, float sampleSize, float penalty,
                                             float desiredPenalty, float currentPenalty, float sidePenalty,
                                             float timePenalty)
{
    if (sampleCount >= sampleCapacity)
        return;
    dtVcopy(&velocities[sampleCount * 3], velocity);
    sampleSizes[sampleCount] = sampleSize;
    penalties[sampleCount] = penalty;
    desiredPenalties[sampleCount] = desiredPenalty;
    currentPenalties[sampleCount] = currentPenalty;
    sidePenalties[sampleCount] = sidePenalty;
    timePenalties[sampleCount] = timePenalty;
    ++sampleCount;
}

void dtObstacleAvoidanceDebugData::normalizeSamples()
{
    if (sampleCount == 0)
        return;
    for (float* values : {penalties, desiredPenalties, currentPenalties, sidePenalties, timePenalties})
    {
        float low = values[0], high = values[0];
        for (int i = 1; i < sampleCount; ++i)
        {
            low = dtMin(low, values[i]);
            high = dtMax(high, values[i]);
        }
        const float range = high - low;
        const float scale = range > 0.001f ? 1.0f / range : 1.0f;
        for (int i = 0; i < sampleCount; ++i)
            values[i] = dtClamp((values[i] - low) * scale, 0.0f, 1.0f);
    }
}

void dtFreeObstacleAvoidanceDebugData(dtObstacleAvoidanceDebugData* data)
{
    if (data == nullptr)
        return;
    for (float* values : {data->velocities, data->sampleSizes, data->penalties, data->desiredPenalties,
                          data->currentPenalties, data->sidePenalties, data->timePenalties})
        dtFree(values);
    dtDelete(data);
}

dtObstacleAvoidanceQuery* dtAllocObstacleAvoidanceQuery()
{
    return dtNew<dtObstacleAvoidanceQuery>();
}

void dtFreeObstacleAvoidanceQuery(dtObstacleAvoidanceQuery* query)
{
    dtDelete(query);
}

dtObstacleAvoidanceQuery::~dtObstacleAvoidanceQuery()
{
    dtFree(m_Circles);
    dtFree(m_Segments);
}

bool dtObstacleAvoidanceQuery::init(int maxCircles, int maxSegments)
{
    dtFree(m_Circles);
    dtFree(m_Segments);
    m_MaxCircles = maxCircles;
    m_MaxSegments = maxSegments;
    m_Circles = static_cast<dtObstacleCircle*>(dtAlloc(sizeof(dtObstacleCircle) * static_cast<size_t>(maxCircles)));
    m_Segments =
        static_cast<dtObstacleSegment*>(dtAlloc(sizeof(dtObstacleSegment) * static_cast<size_t>(maxSegments)));
    reset();
    if (m_Circles == nullptr || m_Segments == nullptr)
    {
        m_MaxCircles = 0;
        m_MaxSegments = 0;
        return false;
    }
    std::memset(m_Circles, 0, sizeof(dtObstacleCircle) * static_cast<size_t>(maxCircles));
    std::memset(m_Segments, 0, sizeof(dtObstacleSegment) * static_cast<size_t>(maxSegments));
    return true;
}

void dtObstacleAvoidanceQuery::reset()
{
    m_CircleCount = 0;
    m_SegmentCount = 0;
}

void dtObstacleAvoidanceQuery::addCircle(const float* position, float radius, const float* velocity,
                                         const float* desiredVelocity)
{
    if (m_CircleCount >= m_MaxCircles)
        return;
    dtObstacleCircle& circle = m_Circles[m_CircleCount++];
    dtVcopy(circle.position, position);
    circle.radius = radius;
    dtVcopy(circle.velocity, velocity);
    dtVcopy(circle.desiredVelocity, desiredVelocity);
}

void dtObstacleAvoidanceQuery::addSegment(const float* start, const float* end, uint8_t border)
{
    if (m_SegmentCount >= m_MaxSegments)
        return;
    dtObstacleSegment& segment = m_Segments[m_SegmentCount++];
    dtVcopy(segment.start, start);
    dtVcopy(segment.end, end);
    segment.border = border;
    segment.touch = 0;
}

void dtObstacleAvoidanceQuery::prepare(const float* position, const float* desiredVelocity, float wallRadius)
{
    for (int i = 0; i < m_CircleCount; ++i)
    {
        dtObstacleCircle& circle = m_Circles[i];
        float* dp = circle.dp;
        dtVsub(dp, circle.position, position);
        if (dtSqr(dp[0]) + dtSqr(dp[2]) < 0.00001f)
            dp[0] = 1;
        const float length = std::sqrt(dtVlenSqr(dp));
        if (length > 0)
            dtVscale(dp, dp, 1.0f / length);
        float dv[3];
        dtVsub(dv, circle.desiredVelocity, desiredVelocity);
        // Pass on the side the two are already drifting apart on.
        const float a = dv[0] * dp[2] - dp[0] * dv[2];
        if (a < 0.01f)
        {
            circle.np[0] = -dp[2];
            circle.np[2] = dp[0];
        }
        else
        {
            circle.np[0] = dp[2];
            circle.np[2] = -dp[0];
        }
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        dtObstacleSegment& segment = m_Segments[i];
        float t = 0;
        segment.touch = dtDistancePtSegSqr2D(position, segment.start, segment.end, t) < dtSqr(wallRadius + 0.01f);
    }
}

void dtObstacleAvoidanceQuery::beginSampling(const dtObstacleAvoidanceParams& params, float maxSpeed,
                                             float* outVelocity, dtObstacleAvoidanceDebugData* debug)
{
    if (debug != nullptr)
        debug->sampleCount = 0;
    m_Params = params;
    m_InvHorizTime = 1.0f / params.horizTime;
    m_MaxSpeed = maxSpeed;
    m_InvMaxSpeed = 1.0f / maxSpeed;
    dtVset(outVelocity, 0, 0, 0);
}

void dtObstacleAvoidanceQuery::scoreCandidate(const float* candidate, float sampleSize, float limitSqr,
                                              const SampledAgent& agent, float& best, float* bestVelocity,
                                              int& count) const
{
    if (dtSqr(candidate[0]) + dtSqr(candidate[2]) > limitSqr)
        return;
    const float penalty = processSample(candidate, sampleSize, agent);
    ++count;
    if (penalty < best)
    {
        best = penalty;
        dtVcopy(bestVelocity, candidate);
    }
}

float dtObstacleAvoidanceQuery::processSample(const float* v, float sampleSize, const SampledAgent& agent) const
{
    const float* position = agent.position;
    const float radius = agent.radius;
    const float wallRadius = agent.wallRadius;
    const float* velocity = agent.velocity;
    const float* desiredVelocity = agent.desiredVelocity;
    const float* target = agent.target;
    float tmin = m_Params.horizTime;
    float side = 0;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const dtObstacleCircle& circle = m_Circles[i];
        float vab[3];
        dtVscale(vab, v, 2);
        dtVsub(vab, vab, velocity);
        dtVsub(vab, vab, circle.velocity);
        side += dtClamp(dtMin(dtVdot2D(vab, circle.dp) * 0.5f + 0.5f, dtVdot2D(vab, circle.np) * 2), 0.0f, 1.0f);
        const float a = dtSqr(vab[0]) + dtSqr(vab[2]);
        if (a < 0.0001f)
            continue;
        float s[3];
        dtVsub(s, circle.position, position);
        const float b = dtVdot2D(vab, s);
        const float r = radius + circle.radius;
        const float d = b * b - a * (dtVdot2D(s, s) - r * r);
        if (d < 0)
            continue;
        const float root = std::sqrt(d);
        float t0 = (b - root) / a;
        const float t1 = (b + root) / a;
        // Already overlapping: leaving soon is favoured over leaving late.
        if (t0 < 0 && t1 > 0)
            t0 = -t0 * 0.5f;
        if (t0 >= 0 && t0 < tmin)
            tmin = t0;
    }
    if (m_CircleCount > 0)
        side /= static_cast<float>(m_CircleCount);

    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const dtObstacleSegment& segment = m_Segments[i];
        float hit = 0;
        if (segment.touch != 0)
        {
            const float e[3] = {segment.end[0] - segment.start[0], 0, segment.end[2] - segment.start[2]};
            if (e[0] * v[2] - e[2] * v[0] < 0)
                continue;
        }
        else if (wallRadius > 0 && segment.border != 0)
        {
            if (!dtSweepCapsuleSegment2D(position, v, segment.start, segment.end, wallRadius, hit))
                continue;
        }
        else if (!dtSegmentIntersect2D(position, v, segment.start, segment.end, hit))
            continue;
        hit *= 2;
        if (hit < tmin)
            tmin = hit;
    }

    float goal = 0;
    const float desiredSpeed = std::sqrt(dtSqr(desiredVelocity[0]) + dtSqr(desiredVelocity[2]));
    const float toTarget = Dist2D(position, target);
    if (m_Params.weightGoal > 0 && desiredSpeed > 0.001f && toTarget > desiredSpeed * m_Params.horizTime)
    {
        float ahead[3];
        dtVmad(ahead, position, v, m_Params.horizTime);
        const float left = Dist2D(ahead, target);
        const float m2 = desiredSpeed * desiredSpeed;
        goal = (GoalTerm(m_Params.horizTime, dtSqr(v[0]) + dtSqr(v[2]), m2) + GoalTerm(left / desiredSpeed, m2, m2)) *
               m_Params.weightGoal / GoalTerm(toTarget / desiredSpeed, m2, m2);
    }

    const float vpen = m_Params.weightDesVel * (Dist2D(v, desiredVelocity) * m_InvMaxSpeed);
    const float vcpen = m_Params.weightCurVel * (Dist2D(v, velocity) * m_InvMaxSpeed);
    const float spen = m_Params.weightSide * side;
    const float tpen = m_Params.weightToi * (1.0f / (0.1f + tmin * m_InvHorizTime));
    const float penalty = vpen + vcpen + spen + tpen + goal;
    if (agent.debug != nullptr)
        agent.debug->addSample(v, sampleSize, penalty, vpen, vcpen, spen, tpen);
    return penalty;
}

int dtObstacleAvoidanceQuery::sampleVelocityGrid(const float* position, float radius, float wallRadius,
                                                 float maxSpeed, const float* velocity, const float* desiredVelocity,
                                                 const float* target, float* outVelocity,
                                                 const dtObstacleAvoidanceParams& params,
                                                 dtObstacleAvoidanceDebugData* debug)
{
    prepare(position, desiredVelocity, wallRadius);
    beginSampling(params, maxSpeed, outVelocity, debug);
    const SampledAgent agent{position, radius, wallRadius, velocity, desiredVelocity, target, debug};
    const int n = params.gridSize;
    if (n < 2)
        return 0;
    const float cs = maxSpeed * 2 * (1 - params.velBias) / static_cast<float>(n - 1);
    const float half = static_cast<float>(n - 1) * cs * 0.5f;
    const float limitSqr = dtSqr(maxSpeed + cs * 0.5f);
    float best = FLT_MAX;
    int count = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float candidate[3] = {params.velBias * desiredVelocity[0] + static_cast<float>(x) * cs - half, 0,
                                        params.velBias * desiredVelocity[2] + static_cast<float>(y) * cs - half};
            scoreCandidate(candidate, cs, limitSqr, agent, best, outVelocity, count);
        }
    return count;
}

int dtObstacleAvoidanceQuery::sampleVelocityAdaptive(const float* position, float radius, float wallRadius,
                                                     float maxSpeed, const float* velocity,
                                                     const float* desiredVelocity, const float* target,
                                                     float* outVelocity, const dtObstacleAvoidanceParams& params,
                                                     dtObstacleAvoidanceDebugData* debug)
{
    prepare(position, desiredVelocity, wallRadius);
    beginSampling(params, maxSpeed, outVelocity, debug);
    const SampledAgent agent{position, radius, wallRadius, velocity, desiredVelocity, target, debug};

    constexpr int kMaxDivs = 32;
    constexpr int kMaxRings = 4;
    const int divs = dtClamp<int>(params.adaptiveDivs, 1, kMaxDivs);
    const int rings = dtClamp<int>(params.adaptiveRings, 1, kMaxRings);
    const int depth = params.adaptiveDepth;
    const float da = 2 * kPi / static_cast<float>(divs);
    const float dang = std::atan2(desiredVelocity[2], desiredVelocity[0]);

    float pattern[(1 + kMaxDivs * kMaxRings) * 2];
    int patternCount = 1;
    pattern[0] = 0;
    pattern[1] = 0;
    for (int j = 0; j < rings; ++j)
    {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        float a = dang + ((j & 1) != 0 ? 0.5f * da : 0);
        for (int i = 0; i < divs; ++i, a += da)
        {
            pattern[patternCount * 2] = std::cos(a) * r;
            pattern[patternCount * 2 + 1] = std::sin(a) * r;
            ++patternCount;
        }
    }

    float cr = maxSpeed * (1 - params.velBias);
    float centre[3] = {desiredVelocity[0] * params.velBias, 0, desiredVelocity[2] * params.velBias};
    const float limitSqr = dtSqr(maxSpeed + 0.001f);
    int count = 0;
    for (int level = 0; level < depth; ++level)
    {
        float best = FLT_MAX;
        float bestVelocity[3] = {0, 0, 0};
        for (int i = 0; i < patternCount; ++i)
        {
            const float candidate[3] = {centre[0] + pattern[i * 2] * cr, 0, centre[2] + pattern[i * 2 + 1] * cr};
            scoreCandidate(candidate, cr / 10, limitSqr, agent, best, bestVelocity, count);
        }
        dtVcopy(centre, bestVelocity);
        cr *= 0.5f;
    }
    dtVcopy(outVelocity, centre);
    return count;
}
