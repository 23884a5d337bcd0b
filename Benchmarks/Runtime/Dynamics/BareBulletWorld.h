#pragma once

// A Bullet world as one would write it without the engine, whose bodies take
// the settings the kit gives its own (deterministic solver, damping, sleep
// speeds, friction, body flags), so that a bare scene settles as the kit's
// does and does the same work.

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

class BareBulletWorld
{
public:
    explicit BareBulletWorld(int solverIterations)
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration)
    {
        m_World.setGravity(btVector3(0, -9.81f, 0));
        m_World.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        m_World.getSolverInfo().m_numIterations = solverIterations;
    }

    ~BareBulletWorld()
    {
        for (const std::unique_ptr<btRigidBody>& body : m_Bodies)
            m_World.removeRigidBody(body.get());
    }

    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    void AddBody(btCollisionShape& shape, float mass, const btVector3& position)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        info.m_angularDamping = 0.05f;
        info.m_linearSleepingThreshold = 0.15f;
        info.m_angularSleepingThreshold = 0.14f;
        // Bullet multiplies two frictions where the kit's default surface averages 0.6 with 0.6.
        info.m_friction = std::sqrt(0.6f);
        m_Bodies.push_back(std::make_unique<btRigidBody>(info));
        // The kit's bodies keep none of Bullet's default flags, its implicit gyroscopic term among them.
        m_Bodies.back()->setFlags(0);
        m_World.addRigidBody(m_Bodies.back().get());
    }

    btDiscreteDynamicsWorld& World() { return m_World; }
    btCollisionDispatcher& Dispatcher() { return m_Dispatcher; }
    const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return m_Bodies; }

private:
    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};
