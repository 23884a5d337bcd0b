#pragma once

// Native bodies of the ZorvoEngine.ParticleEmitter, ParticleAnimator and
// ParticleRenderer internal calls: the legacy emitter's settings, its
// particles in degrees and float colours, and the animator's and
// renderer's settings.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/GameObjectBindings.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

// The record of ParticleEmitter.Emit3: one fully specified particle.
struct InternalEmitParticleArguments
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float energy;
    ColorRGBAf color;
    float rotation;
    float angularVelocity;
};
static_assert(sizeof(InternalEmitParticleArguments) == 56);

MonoBoolean ParticleEmitter_Get_Emit(MonoObject* self);
void ParticleEmitter_Set_Emit(MonoObject* self, MonoBoolean value);
MonoBoolean ParticleEmitter_Get_Enabled(MonoObject* self);
void ParticleEmitter_Set_Enabled(MonoObject* self, MonoBoolean value);
float ParticleEmitter_Get_MinSize(MonoObject* self);
void ParticleEmitter_Set_MinSize(MonoObject* self, float value);
float ParticleEmitter_Get_MaxSize(MonoObject* self);
void ParticleEmitter_Set_MaxSize(MonoObject* self, float value);
float ParticleEmitter_Get_MinEnergy(MonoObject* self);
void ParticleEmitter_Set_MinEnergy(MonoObject* self, float value);
float ParticleEmitter_Get_MaxEnergy(MonoObject* self);
void ParticleEmitter_Set_MaxEnergy(MonoObject* self, float value);
float ParticleEmitter_Get_MinEmission(MonoObject* self);
void ParticleEmitter_Set_MinEmission(MonoObject* self, float value);
float ParticleEmitter_Get_MaxEmission(MonoObject* self);
void ParticleEmitter_Set_MaxEmission(MonoObject* self, float value);
float ParticleEmitter_Get_EmitterVelocityScale(MonoObject* self);
void ParticleEmitter_Set_EmitterVelocityScale(MonoObject* self, float value);
void ParticleEmitter_INTERNAL_Get_WorldVelocity(MonoObject* self, Vector3f* value);
void ParticleEmitter_INTERNAL_Set_WorldVelocity(MonoObject* self, const Vector3f* value);
void ParticleEmitter_INTERNAL_Get_LocalVelocity(MonoObject* self, Vector3f* value);
void ParticleEmitter_INTERNAL_Set_LocalVelocity(MonoObject* self, const Vector3f* value);
void ParticleEmitter_INTERNAL_Get_RndVelocity(MonoObject* self, Vector3f* value);
void ParticleEmitter_INTERNAL_Set_RndVelocity(MonoObject* self, const Vector3f* value);
MonoBoolean ParticleEmitter_Get_UseWorldSpace(MonoObject* self);
void ParticleEmitter_Set_UseWorldSpace(MonoObject* self, MonoBoolean value);
MonoBoolean ParticleEmitter_Get_RndRotation(MonoObject* self);
void ParticleEmitter_Set_RndRotation(MonoObject* self, MonoBoolean value);
float ParticleEmitter_Get_AngularVelocity(MonoObject* self);
void ParticleEmitter_Set_AngularVelocity(MonoObject* self, float value);
float ParticleEmitter_Get_RndAngularVelocity(MonoObject* self);
void ParticleEmitter_Set_RndAngularVelocity(MonoObject* self, float value);
MonoArray* ParticleEmitter_Get_Particles(MonoObject* self);
void ParticleEmitter_Set_Particles(MonoObject* self, MonoArray* particles);
int ParticleEmitter_Get_ParticleCount(MonoObject* self);
void ParticleEmitter_INTERNAL_CALL_ClearParticles(MonoObject* self);
void ParticleEmitter_Emit2(MonoObject* self, int count);
void ParticleEmitter_Emit3(MonoObject* self, const InternalEmitParticleArguments* arguments);
void ParticleEmitter_Simulate(MonoObject* self, float deltaTime);

MonoBoolean ParticleAnimator_Get_DoesAnimateColor(MonoObject* self);
void ParticleAnimator_Set_DoesAnimateColor(MonoObject* self, MonoBoolean value);
void ParticleAnimator_INTERNAL_Get_WorldRotationAxis(MonoObject* self, Vector3f* value);
void ParticleAnimator_INTERNAL_Set_WorldRotationAxis(MonoObject* self, const Vector3f* value);
void ParticleAnimator_INTERNAL_Get_LocalRotationAxis(MonoObject* self, Vector3f* value);
void ParticleAnimator_INTERNAL_Set_LocalRotationAxis(MonoObject* self, const Vector3f* value);
float ParticleAnimator_Get_SizeGrow(MonoObject* self);
void ParticleAnimator_Set_SizeGrow(MonoObject* self, float value);
void ParticleAnimator_INTERNAL_Get_RndForce(MonoObject* self, Vector3f* value);
void ParticleAnimator_INTERNAL_Set_RndForce(MonoObject* self, const Vector3f* value);
void ParticleAnimator_INTERNAL_Get_Force(MonoObject* self, Vector3f* value);
void ParticleAnimator_INTERNAL_Set_Force(MonoObject* self, const Vector3f* value);
float ParticleAnimator_Get_Damping(MonoObject* self);
void ParticleAnimator_Set_Damping(MonoObject* self, float value);
MonoBoolean ParticleAnimator_Get_Autodestruct(MonoObject* self);
void ParticleAnimator_Set_Autodestruct(MonoObject* self, MonoBoolean value);
MonoArray* ParticleAnimator_Get_ColorAnimation(MonoObject* self);
// Exactly five colours, else ZorvoException and no change.
void ParticleAnimator_Set_ColorAnimation(MonoObject* self, MonoArray* colors);

int ParticleRenderer_Get_ParticleRenderMode(MonoObject* self);
void ParticleRenderer_Set_ParticleRenderMode(MonoObject* self, int value);
float ParticleRenderer_Get_LengthScale(MonoObject* self);
void ParticleRenderer_Set_LengthScale(MonoObject* self, float value);
float ParticleRenderer_Get_VelocityScale(MonoObject* self);
void ParticleRenderer_Set_VelocityScale(MonoObject* self, float value);
float ParticleRenderer_Get_CameraVelocityScale(MonoObject* self);
void ParticleRenderer_Set_CameraVelocityScale(MonoObject* self, float value);
float ParticleRenderer_Get_MaxParticleSize(MonoObject* self);
void ParticleRenderer_Set_MaxParticleSize(MonoObject* self, float value);
int ParticleRenderer_Get_UvAnimationXTile(MonoObject* self);
void ParticleRenderer_Set_UvAnimationXTile(MonoObject* self, int value);
int ParticleRenderer_Get_UvAnimationYTile(MonoObject* self);
void ParticleRenderer_Set_UvAnimationYTile(MonoObject* self, int value);
float ParticleRenderer_Get_UvAnimationCycles(MonoObject* self);
void ParticleRenderer_Set_UvAnimationCycles(MonoObject* self, float value);
MonoArray* ParticleRenderer_Get_UvTiles(MonoObject* self);
void ParticleRenderer_Set_UvTiles(MonoObject* self, MonoArray* tiles);

// The particleEmitter shortcut finds any emitter, ellipsoid or mesh.
inline constexpr int kParticleEmitterShortcutClassID = 88;

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LEGACY_PARTICLE_CALLS(X) \
    X("ZorvoEngine.Component::get_particleEmitter", Component_Get_Shortcut<kParticleEmitterShortcutClassID>) \
    X("ZorvoEngine.GameObject::get_particleEmitter", GameObject_Get_Shortcut<kParticleEmitterShortcutClassID>) \
    X("ZorvoEngine.ParticleEmitter::get_emit", ParticleEmitter_Get_Emit) \
    X("ZorvoEngine.ParticleEmitter::set_emit", ParticleEmitter_Set_Emit) \
    X("ZorvoEngine.ParticleEmitter::get_minSize", ParticleEmitter_Get_MinSize) \
    X("ZorvoEngine.ParticleEmitter::set_minSize", ParticleEmitter_Set_MinSize) \
    X("ZorvoEngine.ParticleEmitter::get_maxSize", ParticleEmitter_Get_MaxSize) \
    X("ZorvoEngine.ParticleEmitter::set_maxSize", ParticleEmitter_Set_MaxSize) \
    X("ZorvoEngine.ParticleEmitter::get_minEnergy", ParticleEmitter_Get_MinEnergy) \
    X("ZorvoEngine.ParticleEmitter::set_minEnergy", ParticleEmitter_Set_MinEnergy) \
    X("ZorvoEngine.ParticleEmitter::get_maxEnergy", ParticleEmitter_Get_MaxEnergy) \
    X("ZorvoEngine.ParticleEmitter::set_maxEnergy", ParticleEmitter_Set_MaxEnergy) \
    X("ZorvoEngine.ParticleEmitter::get_minEmission", ParticleEmitter_Get_MinEmission) \
    X("ZorvoEngine.ParticleEmitter::set_minEmission", ParticleEmitter_Set_MinEmission) \
    X("ZorvoEngine.ParticleEmitter::get_maxEmission", ParticleEmitter_Get_MaxEmission) \
    X("ZorvoEngine.ParticleEmitter::set_maxEmission", ParticleEmitter_Set_MaxEmission) \
    X("ZorvoEngine.ParticleEmitter::get_emitterVelocityScale", ParticleEmitter_Get_EmitterVelocityScale) \
    X("ZorvoEngine.ParticleEmitter::set_emitterVelocityScale", ParticleEmitter_Set_EmitterVelocityScale) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_get_worldVelocity", ParticleEmitter_INTERNAL_Get_WorldVelocity) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_set_worldVelocity", ParticleEmitter_INTERNAL_Set_WorldVelocity) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_get_localVelocity", ParticleEmitter_INTERNAL_Get_LocalVelocity) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_set_localVelocity", ParticleEmitter_INTERNAL_Set_LocalVelocity) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_get_rndVelocity", ParticleEmitter_INTERNAL_Get_RndVelocity) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_set_rndVelocity", ParticleEmitter_INTERNAL_Set_RndVelocity) \
    X("ZorvoEngine.ParticleEmitter::get_useWorldSpace", ParticleEmitter_Get_UseWorldSpace) \
    X("ZorvoEngine.ParticleEmitter::set_useWorldSpace", ParticleEmitter_Set_UseWorldSpace) \
    X("ZorvoEngine.ParticleEmitter::get_rndRotation", ParticleEmitter_Get_RndRotation) \
    X("ZorvoEngine.ParticleEmitter::set_rndRotation", ParticleEmitter_Set_RndRotation) \
    X("ZorvoEngine.ParticleEmitter::get_angularVelocity", ParticleEmitter_Get_AngularVelocity) \
    X("ZorvoEngine.ParticleEmitter::set_angularVelocity", ParticleEmitter_Set_AngularVelocity) \
    X("ZorvoEngine.ParticleEmitter::get_rndAngularVelocity", ParticleEmitter_Get_RndAngularVelocity) \
    X("ZorvoEngine.ParticleEmitter::set_rndAngularVelocity", ParticleEmitter_Set_RndAngularVelocity) \
    X("ZorvoEngine.ParticleEmitter::get_particles", ParticleEmitter_Get_Particles) \
    X("ZorvoEngine.ParticleEmitter::set_particles", ParticleEmitter_Set_Particles) \
    X("ZorvoEngine.ParticleEmitter::get_particleCount", ParticleEmitter_Get_ParticleCount) \
    X("ZorvoEngine.ParticleEmitter::INTERNAL_CALL_ClearParticles", ParticleEmitter_INTERNAL_CALL_ClearParticles) \
    X("ZorvoEngine.ParticleEmitter::Emit2", ParticleEmitter_Emit2) \
    X("ZorvoEngine.ParticleEmitter::Emit3", ParticleEmitter_Emit3) \
    X("ZorvoEngine.ParticleEmitter::Simulate", ParticleEmitter_Simulate) \
    X("ZorvoEngine.ParticleEmitter::get_enabled", ParticleEmitter_Get_Enabled) \
    X("ZorvoEngine.ParticleEmitter::set_enabled", ParticleEmitter_Set_Enabled) \
    X("ZorvoEngine.ParticleAnimator::get_doesAnimateColor", ParticleAnimator_Get_DoesAnimateColor) \
    X("ZorvoEngine.ParticleAnimator::set_doesAnimateColor", ParticleAnimator_Set_DoesAnimateColor) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_get_worldRotationAxis", ParticleAnimator_INTERNAL_Get_WorldRotationAxis) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_set_worldRotationAxis", ParticleAnimator_INTERNAL_Set_WorldRotationAxis) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_get_localRotationAxis", ParticleAnimator_INTERNAL_Get_LocalRotationAxis) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_set_localRotationAxis", ParticleAnimator_INTERNAL_Set_LocalRotationAxis) \
    X("ZorvoEngine.ParticleAnimator::get_sizeGrow", ParticleAnimator_Get_SizeGrow) \
    X("ZorvoEngine.ParticleAnimator::set_sizeGrow", ParticleAnimator_Set_SizeGrow) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_get_rndForce", ParticleAnimator_INTERNAL_Get_RndForce) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_set_rndForce", ParticleAnimator_INTERNAL_Set_RndForce) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_get_force", ParticleAnimator_INTERNAL_Get_Force) \
    X("ZorvoEngine.ParticleAnimator::INTERNAL_set_force", ParticleAnimator_INTERNAL_Set_Force) \
    X("ZorvoEngine.ParticleAnimator::get_damping", ParticleAnimator_Get_Damping) \
    X("ZorvoEngine.ParticleAnimator::set_damping", ParticleAnimator_Set_Damping) \
    X("ZorvoEngine.ParticleAnimator::get_autodestruct", ParticleAnimator_Get_Autodestruct) \
    X("ZorvoEngine.ParticleAnimator::set_autodestruct", ParticleAnimator_Set_Autodestruct) \
    X("ZorvoEngine.ParticleAnimator::get_colorAnimation", ParticleAnimator_Get_ColorAnimation) \
    X("ZorvoEngine.ParticleAnimator::set_colorAnimation", ParticleAnimator_Set_ColorAnimation) \
    X("ZorvoEngine.ParticleRenderer::get_particleRenderMode", ParticleRenderer_Get_ParticleRenderMode) \
    X("ZorvoEngine.ParticleRenderer::set_particleRenderMode", ParticleRenderer_Set_ParticleRenderMode) \
    X("ZorvoEngine.ParticleRenderer::get_lengthScale", ParticleRenderer_Get_LengthScale) \
    X("ZorvoEngine.ParticleRenderer::set_lengthScale", ParticleRenderer_Set_LengthScale) \
    X("ZorvoEngine.ParticleRenderer::get_velocityScale", ParticleRenderer_Get_VelocityScale) \
    X("ZorvoEngine.ParticleRenderer::set_velocityScale", ParticleRenderer_Set_VelocityScale) \
    X("ZorvoEngine.ParticleRenderer::get_cameraVelocityScale", ParticleRenderer_Get_CameraVelocityScale) \
    X("ZorvoEngine.ParticleRenderer::set_cameraVelocityScale", ParticleRenderer_Set_CameraVelocityScale) \
    X("ZorvoEngine.ParticleRenderer::get_maxParticleSize", ParticleRenderer_Get_MaxParticleSize) \
    X("ZorvoEngine.ParticleRenderer::set_maxParticleSize", ParticleRenderer_Set_MaxParticleSize) \
    X("ZorvoEngine.ParticleRenderer::get_uvAnimationXTile", ParticleRenderer_Get_UvAnimationXTile) \
    X("ZorvoEngine.ParticleRenderer::set_uvAnimationXTile", ParticleRenderer_Set_UvAnimationXTile) \
    X("ZorvoEngine.ParticleRenderer::get_uvAnimationYTile", ParticleRenderer_Get_UvAnimationYTile) \
    X("ZorvoEngine.ParticleRenderer::set_uvAnimationYTile", ParticleRenderer_Set_UvAnimationYTile) \
    X("ZorvoEngine.ParticleRenderer::get_uvAnimationCycles", ParticleRenderer_Get_UvAnimationCycles) \
    X("ZorvoEngine.ParticleRenderer::set_uvAnimationCycles", ParticleRenderer_Set_UvAnimationCycles) \
    X("ZorvoEngine.ParticleRenderer::get_uvTiles", ParticleRenderer_Get_UvTiles) \
    X("ZorvoEngine.ParticleRenderer::set_uvTiles", ParticleRenderer_Set_UvTiles)
