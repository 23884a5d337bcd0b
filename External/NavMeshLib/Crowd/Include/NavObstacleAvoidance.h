#pragma once

#include <cstdint>

// How finely and by what the velocity planner chooses among candidates.
struct dtObstacleAvoidanceParams
{
    float velBias = 0.7f;
    float weightDesVel = 1.0f;
    float weightCurVel = 0.0f;
    float weightSide = 0.8f;
    float weightToi = 1.0f;
    float weightGoal = 0.0f;
    float horizTime = 2.0f;
    // 0 picks the adaptive sampler.
    uint8_t gridSize = 0;
    uint8_t adaptiveDivs = 7;
    uint8_t adaptiveRings = 3;
    uint8_t adaptiveDepth = 3;
};

struct dtObstacleCircle
{
    float position[3];
    float velocity[3];
    float desiredVelocity[3];
    float radius;
    // Direction to the circle and the normal of the side to pass it on, set by prepare.
    float dp[3];
    float np[3];
};

struct dtObstacleSegment
{
    float start[3];
    float end[3];
    uint8_t border;
    // The agent already touches it.
    uint8_t touch;
};

// The candidates one sampling scored, for drawing them: each velocity with its
// sample size and its penalty in total and by term. The arrays hold
// sampleCapacity entries and are dtAlloc memory, as is the record itself.
struct dtObstacleAvoidanceDebugData
{
    int sampleCount = 0;
    int sampleCapacity = 0;
    float* velocities = nullptr;
    float* sampleSizes = nullptr;
    float* penalties = nullptr;
    float* desiredPenalties = nullptr;
    float* currentPenalties = nullptr;
    float* sidePenalties = nullptr;
    float* timePenalties = nullptr;

    // Ignored when full.
    void addSample(const float* velocity, float sampleSize, float penalty, float desiredPenalty,
                   float currentPenalty, float sidePenalty, float timePenalty);
    // Rescales each penalty array to 0..1 over its samples.
    void normalizeSamples();
};

// Frees the arrays and the record; null is ignored.
void dtFreeObstacleAvoidanceDebugData(dtObstacleAvoidanceDebugData* data);

// Chooses one agent's velocity for this update: candidates around the desired
// velocity are scored by how far they stray from it, which side they pass the
// neighbours on and how soon they would hit a neighbour or a wall; the lowest
// score wins.
class dtObstacleAvoidanceQuery
{
public:
    dtObstacleAvoidanceQuery() = default;
    ~dtObstacleAvoidanceQuery();
    dtObstacleAvoidanceQuery(const dtObstacleAvoidanceQuery&) = delete;
    dtObstacleAvoidanceQuery& operator=(const dtObstacleAvoidanceQuery&) = delete;

    bool init(int maxCircles, int maxSegments);
    void reset();
    void addCircle(const float* position, float radius, const float* velocity, const float* desiredVelocity);
    void addSegment(const float* start, const float* end, uint8_t border);

    // Each returns the number of candidates scored; the result is zero when none was. With debug data
    // every scored candidate is recorded there.
    int sampleVelocityAdaptive(const float* position, float radius, float wallRadius, float maxSpeed,
                               const float* velocity, const float* desiredVelocity, const float* target,
                               float* outVelocity, const dtObstacleAvoidanceParams& params,
                               dtObstacleAvoidanceDebugData* debug = nullptr);
    int sampleVelocityGrid(const float* position, float radius, float wallRadius, float maxSpeed,
                           const float* velocity, const float* desiredVelocity, const float* target,
                           float* outVelocity, const dtObstacleAvoidanceParams& params,
                           dtObstacleAvoidanceDebugData* debug = nullptr);

    int getCircleCount() const { return m_CircleCount; }
    int getSegmentCount() const { return m_SegmentCount; }

private:
    void prepare(const float* position, const float* desiredVelocity, float wallRadius);
    void beginSampling(const dtObstacleAvoidanceParams& params, float maxSpeed, float* outVelocity,
                       dtObstacleAvoidanceDebugData* debug);
    struct SampledAgent
    {
        const float* position;
        float radius;
        float wallRadius;
        const float* velocity;
        const float* desiredVelocity;
        const float* target;
        dtObstacleAvoidanceDebugData* debug;
    };
    // Scores a candidate within the speed limit and keeps it when it beats the best so far.
    void scoreCandidate(const float* candidate, float sampleSize, float limitSqr, const SampledAgent& agent,
                        float& best, float* bestVelocity, int& count) const;
    float processSample(const float* candidate, float sampleSize, const SampledAgent& agent) const;

    dtObstacleAvoidanceParams m_Params;
    float m_InvHorizTime = 0;
    float m_MaxSpeed = 0;
    float m_InvMaxSpeed = 0;
    int m_MaxCircles = 0;
    dtObstacleCircle* m_Circles = nullptr;
    int m_CircleCount = 0;
    int m_MaxSegments = 0;
    dtObstacleSegment* m_Segments = nullptr;
    int m_SegmentCount = 0;
};

dtObstacleAvoidanceQuery* dtAllocObstacleAvoidanceQuery();
// Null is ignored.
void dtFreeObstacleAvoidanceQuery(dtObstacleAvoidanceQuery* query);

// Where a ray from o along u meets segment p-q, as the ray parameter t; false when it does not.
bool dtSegmentIntersect2D(const float* o, const float* u, const float* p, const float* q, float& t);
// Where a circle of radius r moving from o along u first touches segment p-q; false when it does not
// or already touches it.
bool dtSweepCapsuleSegment2D(const float* o, const float* u, const float* p, const float* q, float r, float& t);
