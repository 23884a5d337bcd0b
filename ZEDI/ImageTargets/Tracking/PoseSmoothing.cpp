#include "ZEDI/ImageTargets/Tracking/PoseSmoothing.h"

#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kGain = 6.0;
// The exponent is the single-precision 0.4 taken to double.
constexpr double kExponent = double(0.4f);

float Length(const float v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

float MotionWeight(double change)
{
    const float weight = float(kGain * std::pow(change, kExponent));
    return weight > 1.0f ? 1.0f : weight;
}

float RelativeTranslationChange(const KitPose34f& current, const KitPose34f& previous)
{
    const float difference[3] = {current.t[0] - previous.t[0], current.t[1] - previous.t[1],
                                 current.t[2] - previous.t[2]};
    float reference = Length(current.t);
    if (reference == 0.0f) {
        reference = Length(previous.t);
    }
    return reference == 0.0f ? 0.0f : Length(difference) / reference;
}

// The largest value of one column of the ring, at least 0.
float RingMaximum(const float ring[10][2], int column)
{
    float maximum = 0.0f;
    for (int i = 0; i < 10; ++i) {
        if (ring[i][column] > maximum) {
            maximum = ring[i][column];
        }
    }
    return maximum;
}

void UpdateWeights(TargetTrackingState* state, const KitPose34f& previous)
{
    const float translationChange = RelativeTranslationChange(state->currentPose, previous);
    const double angle = RotationAngleBetween(state->currentPose, previous);
    state->motionRingIndex = (state->motionRingIndex + 1) % 10;
    state->motionRing[state->motionRingIndex][0] = MotionWeight(translationChange);
    state->motionRing[state->motionRingIndex][1] = MotionWeight(angle / std::numbers::pi);
    state->translationWeight = RingMaximum(state->motionRing, 0);
    state->rotationWeight = RingMaximum(state->motionRing, 1);
}

bool IsUnset(const KitVec3f& filter)
{
    return filter.x == kUnsetFilter;
}

bool IsUnset(const KitQuatf& filter)
{
    return filter.x == kUnsetFilter;
}

bool AnyNotANumber(const TargetTrackingState& state)
{
    for (const KitVec3f& s : state.translationFilters) {
        if (std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z)) {
            return true;
        }
    }
    for (const KitQuatf& q : state.rotationFilters) {
        if (std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w)) {
            return true;
        }
    }
    return false;
}

void UpdateFilters(TargetTrackingState* state)
{
    if (AnyNotANumber(*state)) {
        state->ResetFilters();
    }
    const float* t = state->currentPose.t;
    KitVec3f& s1 = state->translationFilters[0];
    KitVec3f& s2 = state->translationFilters[1];
    if (IsUnset(s1) || IsUnset(s2)) {
        s1 = s2 = {t[0], t[1], t[2]};
    }
    const float a = state->translationWeight;
    s1 = {a * t[0] + (1 - a) * s1.x, a * t[1] + (1 - a) * s1.y, a * t[2] + (1 - a) * s1.z};
    s2 = {a * s1.x + (1 - a) * s2.x, a * s1.y + (1 - a) * s2.y, a * s1.z + (1 - a) * s2.z};

    KitMat3f rotation;
    for (int i = 0; i < 9; ++i) {
        rotation.m[i] = state->currentPose.r[i];
    }
    KitQuatf q;
    KitQuatf::FromRotationMatrix(&q, rotation);
    KitQuatf& q1 = state->rotationFilters[0];
    KitQuatf& q2 = state->rotationFilters[1];
    if (IsUnset(q1) || IsUnset(q2)) {
        q1 = q2 = q;
    }
    // q and -q are one rotation, and the conversion picks either sign; the
    // filters average components, so the measurement joins them on their side.
    if (q.x * q1.x + q.y * q1.y + q.z * q1.z + q.w * q1.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    const float b = state->rotationWeight;
    q1 = {b * q.x + (1 - b) * q1.x, b * q.y + (1 - b) * q1.y, b * q.z + (1 - b) * q1.z, b * q.w + (1 - b) * q1.w};
    q2 = {b * q1.x + (1 - b) * q2.x, b * q1.y + (1 - b) * q2.y, b * q1.z + (1 - b) * q2.z,
          b * q1.w + (1 - b) * q2.w};
}

// False when the filters are unset or predict no rotation.
bool Predict(const TargetTrackingState& state, KitPose34f* out)
{
    const KitVec3f& s1 = state.translationFilters[0];
    const KitVec3f& s2 = state.translationFilters[1];
    const KitQuatf& q1 = state.rotationFilters[0];
    const KitQuatf& q2 = state.rotationFilters[1];
    if (IsUnset(s1) || IsUnset(s2) || IsUnset(q1) || IsUnset(q2)) {
        return false;
    }
    float q[4] = {2 * q1.x - q2.x, 2 * q1.y - q2.y, 2 * q1.z - q2.z, 2 * q1.w - q2.w};
    const float norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(norm > 0.0f) || !std::isfinite(norm)) {
        return false;
    }
    for (float& component : q) {
        component /= norm;
    }
    QuaternionToRotationMatrix(q, out->r);
    OrthonormalizeRotationRows(out->r);
    out->t[0] = 2 * s1.x - s2.x;
    out->t[1] = 2 * s1.y - s2.y;
    out->t[2] = 2 * s1.z - s2.z;
    return true;
}

} // namespace

void SmoothPose(TargetTrackingState* state, bool adaptive, bool smoothing, const KitPose34f& previousPose,
                float translationWeight, float rotationWeight)
{
    if (adaptive) {
        UpdateWeights(state, previousPose);
    } else {
        state->translationWeight = translationWeight;
        state->rotationWeight = rotationWeight;
    }
    if (smoothing) {
        UpdateFilters(state);
    }
    if (!Predict(*state, &state->smoothedPose)) {
        state->smoothedPose = state->currentPose;
    }
}
