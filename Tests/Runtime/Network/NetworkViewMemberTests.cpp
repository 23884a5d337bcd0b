#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Runtime/Network/NetworkManagerFixture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/MemberValueWalk.h"

// A state synchronization past the enum, stored or set by a script: refused by name, the view keeping its mode.
TEST_F(NetworkManagerTest, AViewRefusesAStateSynchronizationOutsideItsEnumEitherWay)
{
    LogRecorder log;
    using V = NetworkView;
    WalkChoices<V>(log, SettingWalk<V>("NetworkView", []() -> V& {
                       return *CreateGameObjectWithComponents("Viewed", {"Transform", "NetworkView"})
                                   ->FindComponentExact<V>();
                   }),
                   {{"m_StateSynchronization", "stateSynchronization", [](V& v, int m) { v.SetStateSynchronization(m); },
                     [](const V& v) { return v.GetStateSynchronization(); }, kSyncOff, kUnreliable, {3, 77}}});
}
