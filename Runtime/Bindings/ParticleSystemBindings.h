#pragma once

// Native bodies of the ZorvoEngine.ParticleSystem and ParticleSystemRenderer
// internal calls: playback, the main settings, the live particles as
// 80-byte records, and the renderer's fields.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/GameObjectBindings.h"

#include "Runtime/Math/Color.h"

float ParticleSystem_Get_Duration(MonoObject* self);
float ParticleSystem_Get_StartDelay(MonoObject* self);
void ParticleSystem_Set_StartDelay(MonoObject* self, float value);
float ParticleSystem_Get_PlaybackSpeed(MonoObject* self);
void ParticleSystem_Set_PlaybackSpeed(MonoObject* self, float value);
MonoBoolean ParticleSystem_Get_Loop(MonoObject* self);
void ParticleSystem_Set_Loop(MonoObject* self, MonoBoolean value);
MonoBoolean ParticleSystem_Get_PlayOnAwake(MonoObject* self);
void ParticleSystem_Set_PlayOnAwake(MonoObject* self, MonoBoolean value);
float ParticleSystem_Get_Time(MonoObject* self);
void ParticleSystem_Set_Time(MonoObject* self, float value);
MonoBoolean ParticleSystem_Get_IsPlaying(MonoObject* self);
int ParticleSystem_Get_ParticleCount(MonoObject* self);
float ParticleSystem_Get_StartLifetime(MonoObject* self);
void ParticleSystem_Set_StartLifetime(MonoObject* self, float value);
float ParticleSystem_Get_StartSpeed(MonoObject* self);
void ParticleSystem_Set_StartSpeed(MonoObject* self, float value);
float ParticleSystem_Get_StartSize(MonoObject* self);
void ParticleSystem_Set_StartSize(MonoObject* self, float value);
float ParticleSystem_Get_StartRotation(MonoObject* self);
void ParticleSystem_Set_StartRotation(MonoObject* self, float value);
void ParticleSystem_INTERNAL_Get_StartColor(MonoObject* self, ColorRGBAf* value);
void ParticleSystem_INTERNAL_Set_StartColor(MonoObject* self, const ColorRGBAf* value);
float ParticleSystem_Get_GravityModifier(MonoObject* self);
void ParticleSystem_Set_GravityModifier(MonoObject* self, float value);
float ParticleSystem_Get_EmissionRate(MonoObject* self);
void ParticleSystem_Set_EmissionRate(MonoObject* self, float value);
MonoBoolean ParticleSystem_Get_EnableEmission(MonoObject* self);
void ParticleSystem_Set_EnableEmission(MonoObject* self, MonoBoolean value);
void ParticleSystem_Internal_Play(MonoObject* self);
void ParticleSystem_Internal_Stop(MonoObject* self);
void ParticleSystem_Internal_Pause(MonoObject* self);
void ParticleSystem_Internal_Clear(MonoObject* self);
void ParticleSystem_Internal_Simulate(MonoObject* self, float time);
MonoBoolean ParticleSystem_Internal_IsAlive(MonoObject* self);
void ParticleSystem_INTERNAL_CALL_Emit(MonoObject* self, int count);
// Copies min(particle count, array length) records; returns that number.
int ParticleSystem_GetParticles(MonoObject* self, MonoArray* particles);
// A size that is negative or beyond the array means the whole array.
void ParticleSystem_SetParticles(MonoObject* self, MonoArray* particles, int size);

int ParticleSystemRenderer_Get_RenderMode(MonoObject* self);
void ParticleSystemRenderer_Set_RenderMode(MonoObject* self, int value);
float ParticleSystemRenderer_Get_LengthScale(MonoObject* self);
void ParticleSystemRenderer_Set_LengthScale(MonoObject* self, float value);
float ParticleSystemRenderer_Get_VelocityScale(MonoObject* self);
void ParticleSystemRenderer_Set_VelocityScale(MonoObject* self, float value);
float ParticleSystemRenderer_Get_CameraVelocityScale(MonoObject* self);
void ParticleSystemRenderer_Set_CameraVelocityScale(MonoObject* self, float value);
float ParticleSystemRenderer_Get_MaxParticleSize(MonoObject* self);
void ParticleSystemRenderer_Set_MaxParticleSize(MonoObject* self, float value);
MonoObject* ParticleSystemRenderer_Get_Mesh(MonoObject* self);
// Stores the handle's instance ID unresolved.
void ParticleSystemRenderer_Set_Mesh(MonoObject* self, MonoObject* mesh);

// Only Component has the particleSystem shortcut.
inline constexpr int kParticleSystemShortcutClassID = 198;

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PARTICLE_SYSTEM_CALLS(X) \
    X("ZorvoEngine.Component::get_particleSystem", Component_Get_Shortcut<kParticleSystemShortcutClassID>) \
    X("ZorvoEngine.ParticleSystem::get_duration", ParticleSystem_Get_Duration) \
    X("ZorvoEngine.ParticleSystem::get_startDelay", ParticleSystem_Get_StartDelay) \
    X("ZorvoEngine.ParticleSystem::set_startDelay", ParticleSystem_Set_StartDelay) \
    X("ZorvoEngine.ParticleSystem::get_playbackSpeed", ParticleSystem_Get_PlaybackSpeed) \
    X("ZorvoEngine.ParticleSystem::set_playbackSpeed", ParticleSystem_Set_PlaybackSpeed) \
    X("ZorvoEngine.ParticleSystem::get_loop", ParticleSystem_Get_Loop) \
    X("ZorvoEngine.ParticleSystem::set_loop", ParticleSystem_Set_Loop) \
    X("ZorvoEngine.ParticleSystem::get_playOnAwake", ParticleSystem_Get_PlayOnAwake) \
    X("ZorvoEngine.ParticleSystem::set_playOnAwake", ParticleSystem_Set_PlayOnAwake) \
    X("ZorvoEngine.ParticleSystem::get_time", ParticleSystem_Get_Time) \
    X("ZorvoEngine.ParticleSystem::set_time", ParticleSystem_Set_Time) \
    X("ZorvoEngine.ParticleSystem::get_isPlaying", ParticleSystem_Get_IsPlaying) \
    X("ZorvoEngine.ParticleSystem::get_particleCount", ParticleSystem_Get_ParticleCount) \
    X("ZorvoEngine.ParticleSystem::get_startLifetime", ParticleSystem_Get_StartLifetime) \
    X("ZorvoEngine.ParticleSystem::set_startLifetime", ParticleSystem_Set_StartLifetime) \
    X("ZorvoEngine.ParticleSystem::get_startSpeed", ParticleSystem_Get_StartSpeed) \
    X("ZorvoEngine.ParticleSystem::set_startSpeed", ParticleSystem_Set_StartSpeed) \
    X("ZorvoEngine.ParticleSystem::get_startSize", ParticleSystem_Get_StartSize) \
    X("ZorvoEngine.ParticleSystem::set_startSize", ParticleSystem_Set_StartSize) \
    X("ZorvoEngine.ParticleSystem::get_startRotation", ParticleSystem_Get_StartRotation) \
    X("ZorvoEngine.ParticleSystem::set_startRotation", ParticleSystem_Set_StartRotation) \
    X("ZorvoEngine.ParticleSystem::INTERNAL_get_startColor", ParticleSystem_INTERNAL_Get_StartColor) \
    X("ZorvoEngine.ParticleSystem::INTERNAL_set_startColor", ParticleSystem_INTERNAL_Set_StartColor) \
    X("ZorvoEngine.ParticleSystem::get_gravityModifier", ParticleSystem_Get_GravityModifier) \
    X("ZorvoEngine.ParticleSystem::set_gravityModifier", ParticleSystem_Set_GravityModifier) \
    X("ZorvoEngine.ParticleSystem::get_emissionRate", ParticleSystem_Get_EmissionRate) \
    X("ZorvoEngine.ParticleSystem::set_emissionRate", ParticleSystem_Set_EmissionRate) \
    X("ZorvoEngine.ParticleSystem::get_enableEmission", ParticleSystem_Get_EnableEmission) \
    X("ZorvoEngine.ParticleSystem::set_enableEmission", ParticleSystem_Set_EnableEmission) \
    X("ZorvoEngine.ParticleSystem::Internal_Play", ParticleSystem_Internal_Play) \
    X("ZorvoEngine.ParticleSystem::Internal_Stop", ParticleSystem_Internal_Stop) \
    X("ZorvoEngine.ParticleSystem::Internal_Pause", ParticleSystem_Internal_Pause) \
    X("ZorvoEngine.ParticleSystem::Internal_Clear", ParticleSystem_Internal_Clear) \
    X("ZorvoEngine.ParticleSystem::Internal_Simulate", ParticleSystem_Internal_Simulate) \
    X("ZorvoEngine.ParticleSystem::Internal_IsAlive", ParticleSystem_Internal_IsAlive) \
    X("ZorvoEngine.ParticleSystem::INTERNAL_CALL_Emit", ParticleSystem_INTERNAL_CALL_Emit) \
    X("ZorvoEngine.ParticleSystem::GetParticles", ParticleSystem_GetParticles) \
    X("ZorvoEngine.ParticleSystem::SetParticles", ParticleSystem_SetParticles) \
    X("ZorvoEngine.ParticleSystemRenderer::get_renderMode", ParticleSystemRenderer_Get_RenderMode) \
    X("ZorvoEngine.ParticleSystemRenderer::set_renderMode", ParticleSystemRenderer_Set_RenderMode) \
    X("ZorvoEngine.ParticleSystemRenderer::get_lengthScale", ParticleSystemRenderer_Get_LengthScale) \
    X("ZorvoEngine.ParticleSystemRenderer::set_lengthScale", ParticleSystemRenderer_Set_LengthScale) \
    X("ZorvoEngine.ParticleSystemRenderer::get_velocityScale", ParticleSystemRenderer_Get_VelocityScale) \
    X("ZorvoEngine.ParticleSystemRenderer::set_velocityScale", ParticleSystemRenderer_Set_VelocityScale) \
    X("ZorvoEngine.ParticleSystemRenderer::get_cameraVelocityScale", ParticleSystemRenderer_Get_CameraVelocityScale) \
    X("ZorvoEngine.ParticleSystemRenderer::set_cameraVelocityScale", ParticleSystemRenderer_Set_CameraVelocityScale) \
    X("ZorvoEngine.ParticleSystemRenderer::get_maxParticleSize", ParticleSystemRenderer_Get_MaxParticleSize) \
    X("ZorvoEngine.ParticleSystemRenderer::set_maxParticleSize", ParticleSystemRenderer_Set_MaxParticleSize) \
    X("ZorvoEngine.ParticleSystemRenderer::get_mesh", ParticleSystemRenderer_Get_Mesh) \
    X("ZorvoEngine.ParticleSystemRenderer::set_mesh", ParticleSystemRenderer_Set_Mesh)
