#include "Tests/Runtime/Graphics/ParticleSystem/ParticleSystemTestFixture.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Graphics/ParticleSystem/ParticleClassSet.h"

void ParticleSystemTest::SetUp()
{
    StartParticleClassSet();
    m_Time = static_cast<TimeManager*>(CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
}

void ParticleSystemTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    Object::Delete(m_Time);
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

Transform& ParticleSystemTest::MakeTransform(const Vector3f& position)
{
    auto* gameObject = static_cast<Zorvo::GameObject*>(
        CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(gameObject);
    gameObject->Reset();
    gameObject->Activate();
    auto* transform = static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(transform);
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(position);
    return *transform;
}

void ParticleSystemTest::SetOneParticle(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity,
                                        float lifetime)
{
    ParticleRecord record{};
    record.position = position;
    record.velocity = velocity;
    record.size = 1.0f;
    record.lifetime = lifetime;
    record.startLifetime = lifetime;
    system.SetParticles(&record, 1);
}

ParticleSystem& ParticleSystemTest::MakeSystem(float rate)
{
    Zorvo::GameObject* gameObject = &MakeTransform(Vector3f::zero).GetGameObject();
    auto* system = static_cast<ParticleSystem*>(CreateObjectFromClassID(ParticleSystem::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(system);
    system->GetShapeModule().enabled = false;
    system->GetEmissionModule().rate.SetScalar(rate);
    system->GetInitialModule().startLifetime.SetScalar(5.0f);
    system->GetSettings().playOnAwake = false;
    gameObject->AddComponentInternal(system);
    return *system;
}

void ParticleSystemTest::RunFrames(int frames, float frameTime)
{
    for (int i = 0; i < frames; ++i)
        ParticleSystem::UpdateAllSystems(ParticleSystem::GetUpdateList(), frameTime, false);
}
