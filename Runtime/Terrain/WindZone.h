#pragma once

// WindZone: a behaviour that blows wind on trees, along its forward axis or
// outwards from its position, pulsing over time. Enabled zones on active
// objects sit in one list that the tree drawing asks for the wind on a box.

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/LinkedList.h"

class WindZone : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(WindZone, Behaviour, 182, false)
    ZORVO_DECLARE_SERIALIZE(WindZone)
public:
    enum Mode
    {
        kDirectional = 0,
        kSpherical = 1,
    };

    explicit WindZone(MemoryLabel label);
    ~WindZone() override;

    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Direction scaled by strength in x, y, z and turbulence in w, for a box at time t.
    Vector4f ComputeWindForce(const AABB& bounds, float time) const;

    int GetMode() const { return m_Mode; }
    void SetMode(int mode) { m_Mode = mode; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float value) { m_WindMain = value; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float value) { m_WindTurbulence = value; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float value) { m_WindPulseMagnitude = value; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float value) { m_WindPulseFrequency = value; }

private:
    int m_Mode;
    float m_Radius;
    float m_WindMain;
    float m_WindTurbulence;
    float m_WindPulseMagnitude;
    float m_WindPulseFrequency;
    ListNode<WindZone> m_Node;
};

template<class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

// The registered zones, in the order they were switched on.
class WindManager
{
public:
    static WindManager& Get();
    List<WindZone>& GetZones() { return m_Zones; }
    // The sum of every registered zone's wind on the box at the time since the level was loaded.
    Vector4f ComputeWind(const AABB& bounds);

private:
    List<WindZone> m_Zones;
};

ZORVO_DECLARE_CLASS_REGISTRATION(WindZone);
