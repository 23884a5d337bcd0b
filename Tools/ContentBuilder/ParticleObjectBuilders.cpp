#include "Tools/ContentBuilder/ParticleObjectBuilders.h"

#include "Runtime/Filters/Particles/ParticleSystemRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool ReadScalar(const nlohmann::json& description, const char* key, MinMaxCurve& curve, std::string& error)
{
    float value = curve.scalar;
    if (!ReadOptionalFloat(description, key, value, error))
        return false;
    curve.SetScalar(value);
    return true;
}

// A linear ramp from start to end over the particle's life.
void SetRamp(MinMaxCurve& curve, float start, float end)
{
    const float slope = end - start;
    const Keyframe<float> keys[2] = {Keyframe<float>(0.0f, start, slope, slope), Keyframe<float>(1.0f, end, slope, slope)};
    curve.maxCurve.AssignKeys(keys, keys + 2);
    curve.minMaxState = kMinMaxCurve;
    curve.SetScalar(1.0f);
}

GradientNEW TwoKeyGradient(const float rgba[8])
{
    GradientNEW gradient;
    gradient.SetNumColorKeys(2);
    gradient.SetNumAlphaKeys(2);
    for (int k = 0; k < 2; ++k)
    {
        gradient.GetKey(k) = ColorRGBA32(ColorRGBAf(rgba[4 * k], rgba[4 * k + 1], rgba[4 * k + 2], rgba[4 * k + 3]));
        gradient.GetColorTime(k) = gradient.GetAlphaTime(k) = k == 0 ? 0 : 65535;
    }
    return gradient;
}

bool BuildBursts(const nlohmann::json& description, EmissionModule& emission, std::string& error)
{
    std::vector<std::vector<float>> bursts;
    if (!ReadNumberRows(description, "bursts", 2, bursts, error))
        return false;
    if (bursts.size() > kMaxParticleBursts)
    {
        error = "\"bursts\" holds at most four [time, count] pairs";
        return false;
    }
    if (!description.contains("bursts"))
        return true;
    emission.burstCount = static_cast<uint8_t>(bursts.size());
    for (size_t i = 0; i < bursts.size(); ++i)
    {
        emission.burstTimes[i] = bursts[i][0];
        emission.burstCounts[i] = static_cast<uint16_t>(bursts[i][1]);
    }
    return true;
}

bool BuildShape(const nlohmann::json& description, ShapeModule& shape, ContentBuildContext& context, std::string& error)
{
    if (!description.contains("shape"))
        return true;
    const nlohmann::json& settings = description["shape"];
    int64_t type = shape.type, placement = shape.placementMode;
    float box[3] = {shape.boxX, shape.boxY, shape.boxZ};
    if (!ReadOptionalBool(settings, "enabled", shape.enabled, error) || !ReadOptionalInt(settings, "type", type, error) ||
        !ReadOptionalFloat(settings, "radius", shape.radius, error) ||
        !ReadOptionalFloat(settings, "angle", shape.angle, error) || !ReadOptionalFloats(settings, "box", box, 3, error) ||
        !ReadOptionalBool(settings, "randomDirection", shape.randomDirection, error) ||
        !ReadOptionalInt(settings, "placementMode", placement, error) || !ReadReference(settings, "mesh", context, shape.mesh, error))
        return false;
    if (type < kParticleShapeSphere || type > kParticleShapeMesh)
    {
        error = "\"shape\" \"type\" must be 0 to 6";
        return false;
    }
    if (placement < kParticleMeshVertex || placement > kParticleMeshTriangle)
    {
        error = "\"shape\" \"placementMode\" must be 0 to 2";
        return false;
    }
    shape.type = static_cast<int>(type);
    shape.placementMode = static_cast<int>(placement);
    shape.boxX = box[0];
    shape.boxY = box[1];
    shape.boxZ = box[2];
    return true;
}

bool BuildOverLifetime(const nlohmann::json& description, ParticleSystem& system, std::string& error)
{
    float size[2] = {1.0f, 1.0f};
    float colors[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    if (!ReadOptionalFloats(description, "sizeOverLifetime", size, 2, error) ||
        !ReadOptionalFloats(description, "colorOverLifetime", colors, 8, error))
        return false;
    if (description.contains("sizeOverLifetime"))
    {
        system.GetSizeModule().enabled = true;
        SetRamp(system.GetSizeModule().curve, size[0], size[1]);
    }
    if (description.contains("colorOverLifetime"))
    {
        MinMaxGradient& gradient = system.GetColorModule().gradient;
        system.GetColorModule().enabled = true;
        gradient.minMaxState = kMinMaxGradientGradient;
        gradient.maxGradient = TwoKeyGradient(colors);
    }
    return true;
}

// A module whose settings are count numbers under the key: enabled and set when the key is there.
template<size_t count, class Module, class Apply>
bool BuildModule(const nlohmann::json& description, const char* key, Module& module, Apply apply, std::string& error)
{
    float values[count] = {};
    if (!description.contains(key))
        return true;
    if (!ReadOptionalFloats(description, key, values, count, error))
        return false;
    module.enabled = true;
    apply(module, values);
    return true;
}

void SetAxisRamps(AxisCurves& axes, const float* v)
{
    SetRamp(axes.x, v[0], v[3]);
    SetRamp(axes.y, v[1], v[4]);
    SetRamp(axes.z, v[2], v[5]);
}

// The over-lifetime and by-speed modules, each from a row of numbers.
bool BuildCurveModules(const nlohmann::json& description, ParticleSystem& system, std::string& error)
{
    return BuildModule<2>(description, "rotationOverLifetime", system.GetRotationModule(),
                          [](RotationModule& m, const float* v) { SetRamp(m.curve, v[0], v[1]); }, error) &&
           BuildModule<6>(description, "velocityOverLifetime", system.GetVelocityModule(),
                          [](VelocityModule& m, const float* v) { SetAxisRamps(m.axes, v); }, error) &&
           BuildModule<6>(description, "forceOverLifetime", system.GetForceModule(),
                          [](ForceModule& m, const float* v) { SetAxisRamps(m.axes, v); }, error) &&
           BuildModule<2>(description, "limitVelocity", system.GetClampVelocityModule(),
                          [](ClampVelocityModule& m, const float* v) {
                              m.magnitude.SetScalar(v[0]);
                              m.dampen = v[1];
                          },
                          error) &&
           BuildModule<4>(description, "sizeBySpeed", system.GetSizeBySpeedModule(),
                          [](SizeBySpeedModule& m, const float* v) {
                              m.range = Vector2f(v[0], v[1]);
                              SetRamp(m.curve, v[2], v[3]);
                          },
                          error) &&
           BuildModule<4>(description, "rotationBySpeed", system.GetRotationBySpeedModule(),
                          [](RotationBySpeedModule& m, const float* v) {
                              m.range = Vector2f(v[0], v[1]);
                              SetRamp(m.curve, v[2], v[3]);
                          },
                          error) &&
           BuildModule<10>(description, "colorBySpeed", system.GetColorBySpeedModule(),
                           [](ColorBySpeedModule& m, const float* v) {
                               m.range = Vector2f(v[0], v[1]);
                               m.gradient.minMaxState = kMinMaxGradientGradient;
                               m.gradient.maxGradient = TwoKeyGradient(v + 2);
                           },
                           error) &&
           BuildModule<3>(description, "textureSheet", system.GetUVModule(),
                          [](UVModule& m, const float* v) {
                              m.tilesX = static_cast<int>(v[0]);
                              m.tilesY = static_cast<int>(v[1]);
                              m.cycles = v[2];
                          },
                          error);
}

// "collision" {"planes" [transform references, at most six], "bounce", "dampen", "energyLoss", "minKillSpeed"}.
bool BuildCollision(const nlohmann::json& description, CollisionModule& collision, ContentBuildContext& context,
                    std::string& error)
{
    if (!description.contains("collision"))
        return true;
    const nlohmann::json& settings = description["collision"];
    std::vector<PPtr<Transform>> planes;
    if (!ReadReferences(settings, "planes", context, planes, error) ||
        !ReadOptionalFloat(settings, "bounce", collision.bounce, error) ||
        !ReadOptionalFloat(settings, "dampen", collision.dampen, error) ||
        !ReadOptionalFloat(settings, "energyLoss", collision.energyLossOnCollision, error) ||
        !ReadOptionalFloat(settings, "minKillSpeed", collision.minKillSpeed, error))
        return false;
    if (planes.size() > static_cast<size_t>(kMaxCollisionPlanes))
    {
        error = "\"collision\" has at most six \"planes\"";
        return false;
    }
    std::copy(planes.begin(), planes.end(), collision.planeTransforms);
    collision.enabled = true;
    return true;
}

// "subEmitters" {"birth", "death", "collision"}: references to systems; any of them enables the Sub module.
bool BuildSubEmitters(const nlohmann::json& description, SubModule& sub, ContentBuildContext& context, std::string& error)
{
    if (!description.contains("subEmitters"))
        return true;
    const nlohmann::json& settings = description["subEmitters"];
    if (!ReadReference(settings, "birth", context, sub.subEmitters[kSubEmitterBirth], error) ||
        !ReadReference(settings, "death", context, sub.subEmitters[kSubEmitterDeath], error) ||
        !ReadReference(settings, "collision", context, sub.subEmitters[kSubEmitterCollision], error))
        return false;
    sub.enabled = true;
    return true;
}

bool BuildParticleSystem(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    auto& system = static_cast<ParticleSystem&>(object);
    ParticleSystemSettings& settings = system.GetSettings();
    InitialModule& initial = system.GetInitialModule();
    EmissionModule& emission = system.GetEmissionModule();
    int64_t seed = settings.randomSeed, maxParticles = initial.maxNumParticles;
    bool byDistance = emission.type == kEmissionByDistance;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!ReadOptionalFloat(description, "duration", settings.lengthInSec, error) ||
        !ReadOptionalFloat(description, "startDelay", settings.startDelay, error) ||
        !ReadOptionalFloat(description, "playbackSpeed", settings.speed, error) ||
        !ReadOptionalInt(description, "randomSeed", seed, error) ||
        !ReadOptionalBool(description, "loop", settings.looping, error) ||
        !ReadOptionalBool(description, "prewarm", settings.prewarm, error) ||
        !ReadOptionalBool(description, "playOnAwake", settings.playOnAwake, error) ||
        !ReadOptionalBool(description, "moveWithTransform", settings.moveWithTransform, error) ||
        !ReadScalar(description, "startLifetime", initial.startLifetime, error) ||
        !ReadScalar(description, "startSpeed", initial.startSpeed, error) ||
        !ReadScalar(description, "startSize", initial.startSize, error) ||
        !ReadScalar(description, "startRotation", initial.startRotation, error) ||
        !ReadOptionalFloats(description, "startColor", color, 4, error) ||
        !ReadOptionalFloat(description, "gravityModifier", initial.gravityModifier, error) ||
        !ReadOptionalFloat(description, "inheritVelocity", initial.inheritVelocity, error) ||
        !ReadOptionalInt(description, "maxParticles", maxParticles, error) ||
        !ReadScalar(description, "emissionRate", emission.rate, error) ||
        !ReadOptionalBool(description, "emissionByDistance", byDistance, error) ||
        !ReadOptionalBool(description, "enableEmission", emission.enabled, error) ||
        !BuildBursts(description, emission, error) || !BuildShape(description, system.GetShapeModule(), context, error) ||
        !BuildOverLifetime(description, system, error) || !BuildCurveModules(description, system, error) ||
        !BuildCollision(description, system.GetCollisionModule(), context, error) ||
        !BuildSubEmitters(description, system.GetSubModule(), context, error))
        return false;
    settings.randomSeed = static_cast<uint32_t>(seed);
    initial.maxNumParticles = static_cast<int>(maxParticles);
    initial.startColor.maxColor = ColorRGBA32(ColorRGBAf(color[0], color[1], color[2], color[3]));
    emission.type = byDistance ? kEmissionByDistance : kEmissionByTime;
    return true;
}

bool BuildParticleSystemRenderer(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                                 std::string& error)
{
    auto& renderer = static_cast<ParticleSystemRenderer&>(object);
    PPtr<Mesh> mesh = renderer.GetMesh();
    if (!ReadReference(description, "mesh", context, mesh, error))
        return false;
    renderer.SetMeshReference(mesh);
    return ApplyInt(description, "renderMode", renderer, &ParticleSystemRenderer::SetRenderMode, error) &&
           ApplyInt(description, "sortMode", renderer, &ParticleSystemRenderer::SetSortMode, error) &&
           ApplyFloat(description, "maxParticleSize", renderer, &ParticleSystemRenderer::SetMaxParticleSize, error) &&
           ApplyFloat(description, "lengthScale", renderer, &ParticleSystemRenderer::SetLengthScale, error) &&
           ApplyFloat(description, "velocityScale", renderer, &ParticleSystemRenderer::SetVelocityScale, error) &&
           ApplyFloat(description, "cameraVelocityScale", renderer, &ParticleSystemRenderer::SetCameraVelocityScale, error) &&
           ApplyFloat(description, "sortingFudge", renderer, &ParticleSystemRenderer::SetSortingFudge, error);
}
}

void RegisterParticleObjectBuilders()
{
    RegisterObjectBuilder(ParticleSystem::kClassID, &BuildParticleSystem);
    RegisterObjectBuilder(ParticleSystemRenderer::kClassID, &BuildParticleSystemRenderer);
}
