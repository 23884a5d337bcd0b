#include "Runtime/Bindings/LegacyParticleBindings.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleValueChecks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
int ArrayLength(MonoArray* array)
{
    return array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
}

template<class T>
T* ArrayElements(MonoArray* array)
{
    return reinterpret_cast<T*>(mono_array_addr_with_size(array, sizeof(T), 0));
}

template<class T>
MonoArray* NewArray(MonoClass* klass, const T* values, int count)
{
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, count);
    if (count > 0)
        std::memcpy(ArrayElements<T>(array), values, count * sizeof(T));
    return array;
}

template<class T, class Value>
Value GetField(MonoObject* self, Value T::*field)
{
    return ReadSelf<T>(self, [field](const T& native) { return native.*field; });
}

template<class T, class Value>
void SetField(MonoObject* self, Value T::*field, Value value)
{
    WriteSelf<T>(self, [field, value](T& native) { native.*field = value; });
}

template<class T>
MonoBoolean GetFlag(MonoObject* self, bool T::*field)
{
    return ReadSelf<T>(self, [field](const T& native) { return MonoBoolean(native.*field); });
}

template<class T>
void GetVector(MonoObject* self, Vector3f T::*field, Vector3f* value)
{
    *value = GetField(self, field);
}

// Array setters refuse a null array before anything else.
bool IsArrayGiven(MonoArray* array)
{
    if (array == nullptr)
        RaiseNullExceptionWithMessage("(null)");
    return array != nullptr;
}

// The emitter's ranges hold no negative values, and only finite numbers.
void SetNonNegative(MonoObject* self, float ParticleEmitter::*field, float value, const char* name)
{
    if (IsFiniteScriptValue(value, "particle emitter", name))
        SetField(self, field, std::max(value, 0.0f));
}

// owner as the messages name it: "particle emitter", "particle animator", "particle renderer".
template<class T>
const char* OwnerName()
{
    if constexpr (std::is_same_v<T, ParticleEmitter>)
        return "particle emitter";
    else if constexpr (std::is_same_v<T, ParticleRenderer>)
        return "particle renderer";
    else
        return "particle animator";
}

// Every setting of the three takes only finite numbers, which reach every particle.
template<class T>
void SetFinite(MonoObject* self, float T::*field, float value, const char* name)
{
    if (IsFiniteScriptValue(value, OwnerName<T>(), name))
        SetField(self, field, value);
}

bool IsFiniteVector(const Vector3f& value, const char* owner, const char* name)
{
    return IsFiniteScriptValue(value.x, owner, name) && IsFiniteScriptValue(value.y, owner, name) &&
           IsFiniteScriptValue(value.z, owner, name);
}

template<class T>
void SetFiniteVector(MonoObject* self, Vector3f T::*field, const Vector3f& value, const char* name)
{
    if (IsFiniteVector(value, OwnerName<T>(), name))
        SetField(self, field, value);
}
}

MonoBoolean ParticleEmitter_Get_Emit(MonoObject* self)
{
    return ReadSelf<ParticleEmitter>(self, [](const ParticleEmitter& emitter) { return MonoBoolean(emitter.IsEmitting()); });
}

void ParticleEmitter_Set_Emit(MonoObject* self, MonoBoolean value)
{
    CallOnSelf<ParticleEmitter, bool>(self, &ParticleEmitter::SetEmit, value != 0);
}

MonoBoolean ParticleEmitter_Get_Enabled(MonoObject* self)
{
    return ReadSelf<ParticleEmitter>(self, [](const ParticleEmitter& emitter) { return MonoBoolean(emitter.GetEnabled()); });
}

void ParticleEmitter_Set_Enabled(MonoObject* self, MonoBoolean value)
{
    CallOnSelf<ParticleEmitter, bool>(self, &ParticleEmitter::SetEnabled, value != 0);
}

float ParticleEmitter_Get_MinSize(MonoObject* self) { return GetField(self, &ParticleEmitter::minSize); }
void ParticleEmitter_Set_MinSize(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::minSize, value, "minSize"); }
float ParticleEmitter_Get_MaxSize(MonoObject* self) { return GetField(self, &ParticleEmitter::maxSize); }
void ParticleEmitter_Set_MaxSize(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::maxSize, value, "maxSize"); }
float ParticleEmitter_Get_MinEnergy(MonoObject* self) { return GetField(self, &ParticleEmitter::minEnergy); }
void ParticleEmitter_Set_MinEnergy(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::minEnergy, value, "minEnergy"); }
float ParticleEmitter_Get_MaxEnergy(MonoObject* self) { return GetField(self, &ParticleEmitter::maxEnergy); }
void ParticleEmitter_Set_MaxEnergy(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::maxEnergy, value, "maxEnergy"); }
float ParticleEmitter_Get_MinEmission(MonoObject* self) { return GetField(self, &ParticleEmitter::minEmission); }
void ParticleEmitter_Set_MinEmission(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::minEmission, value, "minEmission"); }
float ParticleEmitter_Get_MaxEmission(MonoObject* self) { return GetField(self, &ParticleEmitter::maxEmission); }
void ParticleEmitter_Set_MaxEmission(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::maxEmission, value, "maxEmission"); }
float ParticleEmitter_Get_EmitterVelocityScale(MonoObject* self) { return GetField(self, &ParticleEmitter::emitterVelocityScale); }
void ParticleEmitter_Set_EmitterVelocityScale(MonoObject* self, float value) { SetFinite(self, &ParticleEmitter::emitterVelocityScale, value, "emitterVelocityScale"); }
void ParticleEmitter_INTERNAL_Get_WorldVelocity(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleEmitter::worldVelocity, value); }
void ParticleEmitter_INTERNAL_Set_WorldVelocity(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleEmitter::worldVelocity, *value, "worldVelocity"); }
void ParticleEmitter_INTERNAL_Get_LocalVelocity(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleEmitter::localVelocity, value); }
void ParticleEmitter_INTERNAL_Set_LocalVelocity(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleEmitter::localVelocity, *value, "localVelocity"); }
void ParticleEmitter_INTERNAL_Get_RndVelocity(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleEmitter::rndVelocity, value); }
void ParticleEmitter_INTERNAL_Set_RndVelocity(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleEmitter::rndVelocity, *value, "rndVelocity"); }
MonoBoolean ParticleEmitter_Get_UseWorldSpace(MonoObject* self) { return GetFlag(self, &ParticleEmitter::useWorldSpace); }
void ParticleEmitter_Set_UseWorldSpace(MonoObject* self, MonoBoolean value) { SetField(self, &ParticleEmitter::useWorldSpace, value != 0); }
MonoBoolean ParticleEmitter_Get_RndRotation(MonoObject* self) { return GetFlag(self, &ParticleEmitter::rndRotation); }
void ParticleEmitter_Set_RndRotation(MonoObject* self, MonoBoolean value) { SetField(self, &ParticleEmitter::rndRotation, value != 0); }
float ParticleEmitter_Get_AngularVelocity(MonoObject* self) { return GetField(self, &ParticleEmitter::angularVelocity); }
void ParticleEmitter_Set_AngularVelocity(MonoObject* self, float value) { SetFinite(self, &ParticleEmitter::angularVelocity, value, "angularVelocity"); }
float ParticleEmitter_Get_RndAngularVelocity(MonoObject* self) { return GetField(self, &ParticleEmitter::rndAngularVelocity); }
void ParticleEmitter_Set_RndAngularVelocity(MonoObject* self, float value) { SetNonNegative(self, &ParticleEmitter::rndAngularVelocity, value, "rndAngularVelocity"); }

MonoArray* ParticleEmitter_Get_Particles(MonoObject* self)
{
    const ParticleEmitter* emitter = ResolveSelf<ParticleEmitter>(self);
    if (emitter == nullptr)
        return nullptr;
    std::vector<ScriptingParticle> records(emitter->GetParticleCount());
    emitter->GetParticles(records.data(), 0, static_cast<int>(records.size()));
    return NewArray(GetMonoManager().GetScriptingClass("Particle"), records.data(), static_cast<int>(records.size()));
}

void ParticleEmitter_Set_Particles(MonoObject* self, MonoArray* particles)
{
    ParticleEmitter* emitter = ResolveSelf<ParticleEmitter>(self);
    if (emitter == nullptr)
        return;
    if (particles == nullptr)
        WarningStringObject("ParticleEmitter.particles was given no array; the emitter is left with no particles.",
                            emitter->GetInstanceID());
    const int count = ArrayLength(particles);
    emitter->SetParticles(count > 0 ? ArrayElements<ScriptingParticle>(particles) : nullptr, count);
}

int ParticleEmitter_Get_ParticleCount(MonoObject* self)
{
    return ReadSelf<ParticleEmitter>(self, [](const ParticleEmitter& emitter) { return emitter.GetParticleCount(); });
}

void ParticleEmitter_INTERNAL_CALL_ClearParticles(MonoObject* self)
{
    WriteSelf<ParticleEmitter>(self, [](ParticleEmitter& emitter) { emitter.ClearParticles(); });
}

void ParticleEmitter_Emit2(MonoObject* self, int count)
{
    // The emitter's own motion adds nothing to particles a script emits.
    WriteSelf<ParticleEmitter>(self, [count](ParticleEmitter& emitter) {
        const int room = ParticleEmitter::kMaxParticles - emitter.GetParticleCount();
        const int taken = std::clamp(count, 0, room);
        if (taken != count)
            WarningStringObject(FormatString("A particle emitter holds from 0 to %d particles; Emit(%d) is taken as %d.",
                                             ParticleEmitter::kMaxParticles, count, taken),
                                emitter.GetInstanceID());
        emitter.ResetEmitterPosition();
        emitter.Emit(static_cast<unsigned>(taken), 0.0f);
    });
}

void ParticleEmitter_Emit3(MonoObject* self, const InternalEmitParticleArguments* arguments)
{
    const char* owner = "particle emitter";
    if (!IsFiniteVector(arguments->position, owner, "Emit's position") ||
        !IsFiniteVector(arguments->velocity, owner, "Emit's velocity") ||
        !IsFiniteScriptValue(arguments->size, owner, "Emit's size") ||
        !IsFiniteScriptValue(arguments->energy, owner, "Emit's energy") ||
        !IsFiniteScriptValue(arguments->rotation, owner, "Emit's rotation") ||
        !IsFiniteScriptValue(arguments->angularVelocity, owner, "Emit's angularVelocity"))
        return;
    WriteSelf<ParticleEmitter>(self, [arguments](ParticleEmitter& emitter) {
        emitter.EmitParticle(arguments->position, arguments->velocity, arguments->size, arguments->energy,
                             ColorRGBA32(arguments->color), arguments->rotation, arguments->angularVelocity);
    });
}

void ParticleEmitter_Simulate(MonoObject* self, float deltaTime)
{
    if (IsFiniteScriptValue(deltaTime, "particle emitter", "Simulate"))
        WriteSelf<ParticleEmitter>(self, [deltaTime](ParticleEmitter& emitter) { emitter.UpdateParticleSystem(deltaTime); });
}

MonoBoolean ParticleAnimator_Get_DoesAnimateColor(MonoObject* self) { return GetFlag(self, &ParticleAnimator::doesAnimateColor); }
void ParticleAnimator_Set_DoesAnimateColor(MonoObject* self, MonoBoolean value) { SetField(self, &ParticleAnimator::doesAnimateColor, value != 0); }
void ParticleAnimator_INTERNAL_Get_WorldRotationAxis(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleAnimator::worldRotationAxis, value); }
void ParticleAnimator_INTERNAL_Set_WorldRotationAxis(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleAnimator::worldRotationAxis, *value, "worldRotationAxis"); }
void ParticleAnimator_INTERNAL_Get_LocalRotationAxis(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleAnimator::localRotationAxis, value); }
void ParticleAnimator_INTERNAL_Set_LocalRotationAxis(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleAnimator::localRotationAxis, *value, "localRotationAxis"); }
float ParticleAnimator_Get_SizeGrow(MonoObject* self) { return GetField(self, &ParticleAnimator::sizeGrow); }
void ParticleAnimator_Set_SizeGrow(MonoObject* self, float value) { SetFinite(self, &ParticleAnimator::sizeGrow, value, "sizeGrow"); }
void ParticleAnimator_INTERNAL_Get_RndForce(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleAnimator::rndForce, value); }
void ParticleAnimator_INTERNAL_Set_RndForce(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleAnimator::rndForce, *value, "rndForce"); }
void ParticleAnimator_INTERNAL_Get_Force(MonoObject* self, Vector3f* value) { GetVector(self, &ParticleAnimator::force, value); }
void ParticleAnimator_INTERNAL_Set_Force(MonoObject* self, const Vector3f* value) { SetFiniteVector(self, &ParticleAnimator::force, *value, "force"); }
float ParticleAnimator_Get_Damping(MonoObject* self) { return GetField(self, &ParticleAnimator::damping); }
void ParticleAnimator_Set_Damping(MonoObject* self, float value) { SetFinite(self, &ParticleAnimator::damping, value, "damping"); }

MonoBoolean ParticleAnimator_Get_Autodestruct(MonoObject* self)
{
    return ReadSelf<ParticleAnimator>(self, [](const ParticleAnimator& animator) { return MonoBoolean(animator.GetAutodestruct()); });
}

void ParticleAnimator_Set_Autodestruct(MonoObject* self, MonoBoolean value)
{
    CallOnSelf<ParticleAnimator, bool>(self, &ParticleAnimator::SetAutodestruct, value != 0);
}

MonoArray* ParticleAnimator_Get_ColorAnimation(MonoObject* self)
{
    const ParticleAnimator* animator = ResolveSelf<ParticleAnimator>(self);
    if (animator == nullptr)
        return nullptr;
    ColorRGBAf colors[ParticleAnimator::kColorKeys];
    animator->GetColorAnimation(colors);
    return NewArray(GetMonoManager().GetCommonClasses().GetClass(kCommonColor), colors, ParticleAnimator::kColorKeys);
}

void ParticleAnimator_Set_ColorAnimation(MonoObject* self, MonoArray* colors)
{
    ParticleAnimator* animator = ResolveSelf<ParticleAnimator>(self);
    if (animator == nullptr)
        return;
    if (!IsArrayGiven(colors))
        return;
    if (ArrayLength(colors) != ParticleAnimator::kColorKeys)
    {
        RaiseZorvoException(" Array needs to contain exactly 5 Colors for colorAnimation.");
        return;
    }
    animator->SetColorAnimation(ArrayElements<ColorRGBAf>(colors));
}

int ParticleRenderer_Get_ParticleRenderMode(MonoObject* self) { return GetField(self, &ParticleRenderer::renderMode); }
void ParticleRenderer_Set_ParticleRenderMode(MonoObject* self, int value)
{
    WriteSelf<ParticleRenderer>(self, [value](ParticleRenderer& renderer) { renderer.SetRenderMode(value); });
}
float ParticleRenderer_Get_LengthScale(MonoObject* self) { return GetField(self, &ParticleRenderer::lengthScale); }
void ParticleRenderer_Set_LengthScale(MonoObject* self, float value) { SetFinite(self, &ParticleRenderer::lengthScale, value, "lengthScale"); }
float ParticleRenderer_Get_VelocityScale(MonoObject* self) { return GetField(self, &ParticleRenderer::velocityScale); }
void ParticleRenderer_Set_VelocityScale(MonoObject* self, float value) { SetFinite(self, &ParticleRenderer::velocityScale, value, "velocityScale"); }
float ParticleRenderer_Get_CameraVelocityScale(MonoObject* self) { return GetField(self, &ParticleRenderer::cameraVelocityScale); }
void ParticleRenderer_Set_CameraVelocityScale(MonoObject* self, float value) { SetFinite(self, &ParticleRenderer::cameraVelocityScale, value, "cameraVelocityScale"); }
float ParticleRenderer_Get_MaxParticleSize(MonoObject* self) { return GetField(self, &ParticleRenderer::maxParticleSize); }
void ParticleRenderer_Set_MaxParticleSize(MonoObject* self, float value) { SetFinite(self, &ParticleRenderer::maxParticleSize, value, "maxParticleSize"); }

int ParticleRenderer_Get_UvAnimationXTile(MonoObject* self)
{
    return ReadSelf<ParticleRenderer>(self, [](const ParticleRenderer& renderer) { return renderer.GetUVAnimation().xTile; });
}

void ParticleRenderer_Set_UvAnimationXTile(MonoObject* self, int value)
{
    CallOnSelf(self, &ParticleRenderer::SetUVAnimationXTile, value);
}

int ParticleRenderer_Get_UvAnimationYTile(MonoObject* self)
{
    return ReadSelf<ParticleRenderer>(self, [](const ParticleRenderer& renderer) { return renderer.GetUVAnimation().yTile; });
}

void ParticleRenderer_Set_UvAnimationYTile(MonoObject* self, int value)
{
    CallOnSelf(self, &ParticleRenderer::SetUVAnimationYTile, value);
}

float ParticleRenderer_Get_UvAnimationCycles(MonoObject* self)
{
    return ReadSelf<ParticleRenderer>(self, [](const ParticleRenderer& renderer) { return renderer.GetUVAnimation().cycles; });
}

void ParticleRenderer_Set_UvAnimationCycles(MonoObject* self, float value)
{
    CallOnSelf(self, &ParticleRenderer::SetUVAnimationCycles, value);
}

MonoArray* ParticleRenderer_Get_UvTiles(MonoObject* self)
{
    const ParticleRenderer* renderer = ResolveSelf<ParticleRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    const std::vector<Rectf>& frames = renderer->GetUVFrames();
    return NewArray(GetMonoManager().GetCommonClasses().GetClass(kCommonRect), frames.data(), static_cast<int>(frames.size()));
}

void ParticleRenderer_Set_UvTiles(MonoObject* self, MonoArray* tiles)
{
    ParticleRenderer* renderer = ResolveSelf<ParticleRenderer>(self);
    if (renderer == nullptr)
        return;
    if (!IsArrayGiven(tiles))
        return;
    const int count = ArrayLength(tiles);
    renderer->SetUVFrames(count > 0 ? ArrayElements<Rectf>(tiles) : nullptr, count);
}
