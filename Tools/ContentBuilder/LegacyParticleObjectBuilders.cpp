#include "Tools/ContentBuilder/LegacyParticleObjectBuilders.h"

#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
bool ReadVector(const nlohmann::json& description, const char* key, Vector3f& value, std::string& error)
{
    return ReadOptionalFloats(description, key, &value.x, 3, error);
}

// The settings every emitter kind has.
bool BuildEmitterSettings(const nlohmann::json& description, ParticleEmitter& emitter, std::string& error)
{
    bool emit = emitter.IsEmitting();
    if (!ReadOptionalBool(description, "emit", emit, error) || !ReadOptionalBool(description, "oneShot", emitter.oneShot, error) ||
        !ReadOptionalBool(description, "useWorldSpace", emitter.useWorldSpace, error) ||
        !ReadOptionalBool(description, "rndRotation", emitter.rndRotation, error) ||
        !ReadOptionalFloat(description, "minSize", emitter.minSize, error) ||
        !ReadOptionalFloat(description, "maxSize", emitter.maxSize, error) ||
        !ReadOptionalFloat(description, "minEnergy", emitter.minEnergy, error) ||
        !ReadOptionalFloat(description, "maxEnergy", emitter.maxEnergy, error) ||
        !ReadOptionalFloat(description, "minEmission", emitter.minEmission, error) ||
        !ReadOptionalFloat(description, "maxEmission", emitter.maxEmission, error) ||
        !ReadOptionalFloat(description, "emitterVelocityScale", emitter.emitterVelocityScale, error) ||
        !ReadOptionalFloat(description, "angularVelocity", emitter.angularVelocity, error) ||
        !ReadOptionalFloat(description, "rndAngularVelocity", emitter.rndAngularVelocity, error) ||
        !ReadVector(description, "worldVelocity", emitter.worldVelocity, error) ||
        !ReadVector(description, "localVelocity", emitter.localVelocity, error) ||
        !ReadVector(description, "tangentVelocity", emitter.tangentVelocity, error) ||
        !ReadVector(description, "rndVelocity", emitter.rndVelocity, error))
        return false;
    emitter.SetEmit(emit);
    return true;
}

bool BuildEllipsoidEmitter(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& emitter = static_cast<EllipsoidParticleEmitter&>(object);
    return BuildEmitterSettings(description, emitter, error) && ReadVector(description, "ellipsoid", emitter.ellipsoid, error) &&
           ReadOptionalFloat(description, "minEmitterRange", emitter.minEmitterRange, error);
}

bool BuildMeshEmitter(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& emitter = static_cast<MeshParticleEmitter&>(object);
    return BuildEmitterSettings(description, emitter, error) &&
           ReadOptionalBool(description, "interpolateTriangles", emitter.interpolateTriangles, error) &&
           ReadOptionalBool(description, "systematic", emitter.systematic, error) &&
           ReadOptionalFloat(description, "minNormalVelocity", emitter.minNormalVelocity, error) &&
           ReadOptionalFloat(description, "maxNormalVelocity", emitter.maxNormalVelocity, error);
}

bool BuildColorAnimation(const nlohmann::json& description, ParticleAnimator& animator, std::string& error)
{
    std::vector<std::vector<float>> rows;
    if (!ReadNumberRows(description, "colorAnimation", 4, rows, error))
        return false;
    if (!description.contains("colorAnimation"))
        return true;
    if (rows.size() != ParticleAnimator::kColorKeys)
    {
        error = "\"colorAnimation\" holds exactly five [r, g, b, a] rows";
        return false;
    }
    ColorRGBAf colors[ParticleAnimator::kColorKeys];
    for (int i = 0; i < ParticleAnimator::kColorKeys; ++i)
        colors[i] = ColorRGBAf(rows[i][0], rows[i][1], rows[i][2], rows[i][3]);
    animator.SetColorAnimation(colors);
    return true;
}

bool BuildParticleAnimator(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& animator = static_cast<ParticleAnimator&>(object);
    bool autodestruct = animator.GetAutodestruct();
    if (!ReadOptionalBool(description, "doesAnimateColor", animator.doesAnimateColor, error) ||
        !BuildColorAnimation(description, animator, error) ||
        !ReadVector(description, "worldRotationAxis", animator.worldRotationAxis, error) ||
        !ReadVector(description, "localRotationAxis", animator.localRotationAxis, error) ||
        !ReadVector(description, "rndForce", animator.rndForce, error) || !ReadVector(description, "force", animator.force, error) ||
        !ReadOptionalFloat(description, "sizeGrow", animator.sizeGrow, error) ||
        !ReadOptionalFloat(description, "damping", animator.damping, error) ||
        !ReadOptionalBool(description, "stopSimulation", animator.stopSimulation, error) ||
        !ReadOptionalBool(description, "autodestruct", autodestruct, error))
        return false;
    animator.SetAutodestruct(autodestruct);
    return true;
}

bool BuildParticleRenderer(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& renderer = static_cast<ParticleRenderer&>(object);
    int64_t mode = renderer.renderMode;
    const UVAnimation& current = renderer.GetUVAnimation();
    float sheet[3] = {static_cast<float>(current.xTile), static_cast<float>(current.yTile), current.cycles};
    if (!ReadOptionalInt(description, "particleRenderMode", mode, error) ||
        !ReadOptionalFloat(description, "lengthScale", renderer.lengthScale, error) ||
        !ReadOptionalFloat(description, "velocityScale", renderer.velocityScale, error) ||
        !ReadOptionalFloat(description, "maxParticleSize", renderer.maxParticleSize, error) ||
        !ReadOptionalFloat(description, "cameraVelocityScale", renderer.cameraVelocityScale, error) ||
        !ReadOptionalFloats(description, "uvAnimation", sheet, 3, error))
        return false;
    if (mode < kParticleModeBillboard || mode > kParticleModeVerticalBillboard)
    {
        error = "\"particleRenderMode\" must be 0 to 5";
        return false;
    }
    renderer.renderMode = static_cast<int>(mode);
    renderer.SetUVAnimationXTile(static_cast<int>(sheet[0]));
    renderer.SetUVAnimationYTile(static_cast<int>(sheet[1]));
    renderer.SetUVAnimationCycles(sheet[2]);
    return true;
}

bool BuildWorldParticleCollider(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& collider = static_cast<WorldParticleCollider&>(object);
    int64_t collidesWith = collider.collidesWith.m_Bits;
    if (!ReadOptionalFloat(description, "bounceFactor", collider.bounceFactor, error) ||
        !ReadOptionalFloat(description, "collisionEnergyLoss", collider.collisionEnergyLoss, error) ||
        !ReadOptionalFloat(description, "minKillVelocity", collider.minKillVelocity, error) ||
        !ReadOptionalBool(description, "sendCollisionMessage", collider.sendCollisionMessage, error) ||
        !ReadOptionalInt(description, "collidesWith", collidesWith, error))
        return false;
    if (collidesWith < 0 || collidesWith > 0xFFFFFFFFll)
    {
        error = "\"collidesWith\" must be a 32-bit layer mask";
        return false;
    }
    collider.collidesWith.m_Bits = static_cast<uint32_t>(collidesWith);
    return true;
}
}

void RegisterLegacyParticleObjectBuilders()
{
    RegisterObjectBuilder(EllipsoidParticleEmitter::kClassID, &BuildEllipsoidEmitter);
    RegisterObjectBuilder(MeshParticleEmitter::kClassID, &BuildMeshEmitter);
    RegisterObjectBuilder(ParticleAnimator::kClassID, &BuildParticleAnimator);
    RegisterObjectBuilder(ParticleRenderer::kClassID, &BuildParticleRenderer);
    RegisterObjectBuilder(WorldParticleCollider::kClassID, &BuildWorldParticleCollider);
}
