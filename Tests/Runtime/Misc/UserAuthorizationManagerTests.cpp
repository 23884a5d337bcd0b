#include "Runtime/Misc/UserAuthorizationManager.h"

#include "Runtime/Misc/AuthorizationDialogHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class MonoBehaviour
{
};

namespace
{
// Stands in for the object model, which is not built yet.
class FakeDialogHost : public AuthorizationDialogHost
{
public:
    bool IsAliveGameObject(int instanceID) override { return alive.count(instanceID) != 0; }
    int CreateDialogGameObject() override
    {
        ++created;
        alive.insert(nextID);
        return nextID++;
    }
    MonoBehaviour* GetFirstMonoBehaviour(int instanceID) override
    {
        return IsAliveGameObject(instanceID) ? &behaviour : nullptr;
    }
    void DestroyGameObject(int instanceID) override
    {
        alive.erase(instanceID);
        ++destroyed;
    }

    std::set<int> alive;
    int nextID = 100;
    int created = 0;
    int destroyed = 0;
    MonoBehaviour behaviour;
};

class UserAuthorizationManagerTest : public testing::Test
{
protected:
    void SetUp() override { manager.SetDialogHost(&host); }

    LogRecorder log;
    FakeDialogHost host;
    UserAuthorizationManager manager;
};

TEST_F(UserAuthorizationManagerTest, NothingIsGrantedUnlessConfigured)
{
    EXPECT_FALSE(manager.HasUserAuthorization(kUserAuthorizationWebCam));
    EXPECT_FALSE(manager.HasUserAuthorization(kUserAuthorizationMicrophone));
    EXPECT_EQ(0, manager.GetAuthorizedModes());
}

TEST_F(UserAuthorizationManagerTest, ConfiguredModesAreGrantedAndAnsweredAtOnce)
{
    manager.SetConfiguredAuthorizedModes(3);
    manager.Reset();
    EXPECT_TRUE(manager.HasUserAuthorization(kUserAuthorizationMicrophone));

    AsyncOperation* operation = manager.RequestUserAuthorization(kUserAuthorizationMicrophone);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(0.0f, operation->GetProgress());
    EXPECT_EQ(0, manager.GetUserAuthorizationRequestMode());
    EXPECT_EQ(nullptr, manager.GetAuthorizationDialog());
    EXPECT_TRUE(operation->Release());
}

TEST_F(UserAuthorizationManagerTest, DeniedRequestFinishesAndRemovesDialog)
{
    manager.SetConfiguredAuthorizedModes(3);
    manager.Reset();

    AsyncOperation* operation = manager.RequestUserAuthorization(4);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(4, manager.GetUserAuthorizationRequestMode());

    AsyncOperation* second = manager.RequestUserAuthorization(4);
    EXPECT_TRUE(second->IsDone());
    const std::vector<std::string> errors = log.Messages(LogType_Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ("A RequestUserAuthorization is already pending.", errors[0]);
    EXPECT_FALSE(operation->IsDone());
    second->Release();

    EXPECT_EQ(&host.behaviour, manager.GetAuthorizationDialog());
    EXPECT_EQ(&host.behaviour, manager.GetAuthorizationDialog());
    EXPECT_EQ(1, host.created);

    EXPECT_FALSE(manager.ReplyToUserAuthorizationRequest(false, true));
    EXPECT_FALSE(manager.HasUserAuthorization(4));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(host.alive.empty());
    EXPECT_EQ(1, host.destroyed);
    EXPECT_EQ(nullptr, manager.GetAuthorizationDialog());
    EXPECT_TRUE(operation->Release());
}

TEST_F(UserAuthorizationManagerTest, GrantedReplyAddsRequestedModes)
{
    AsyncOperation* operation = manager.RequestUserAuthorization(kUserAuthorizationWebCam);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(operation->Release());

    // The manager held the last reference, so the reply deletes the operation.
    EXPECT_TRUE(manager.ReplyToUserAuthorizationRequest(true, false));
    EXPECT_TRUE(manager.HasUserAuthorization(kUserAuthorizationWebCam));
    EXPECT_FALSE(manager.HasUserAuthorization(kUserAuthorizationWebCam | kUserAuthorizationMicrophone));
}

TEST_F(UserAuthorizationManagerTest, TheDialogIsMadeWhenTheGUIPassFirstAsksForIt)
{
    AsyncOperation* operation = manager.RequestUserAuthorization(kUserAuthorizationMicrophone);
    EXPECT_EQ(0, host.created) << "the request alone makes no dialog";
    ASSERT_EQ(&host.behaviour, manager.GetAuthorizationDialog());
    EXPECT_EQ(1, host.created);
    EXPECT_EQ(1u, host.alive.size());
    AsyncOperation* granted = manager.RequestUserAuthorization(kUserAuthorizationMicrophone);
    EXPECT_EQ(1, host.created) << "a refused second request makes no dialog";
    granted->Release();
    manager.ReplyToUserAuthorizationRequest(false, false);
    EXPECT_TRUE(host.alive.empty());
    operation->Release();
}

TEST_F(UserAuthorizationManagerTest, DialogIsRecreatedWhenDestroyedElsewhere)
{
    AsyncOperation* operation = manager.RequestUserAuthorization(kUserAuthorizationWebCam);
    ASSERT_NE(nullptr, manager.GetAuthorizationDialog());
    host.alive.clear();
    EXPECT_EQ(&host.behaviour, manager.GetAuthorizationDialog());
    EXPECT_EQ(2, host.created);
    manager.ReplyToUserAuthorizationRequest(false, false);
    operation->Release();
}

TEST_F(UserAuthorizationManagerTest, ReplyWithoutRequestOnlyClearsRequestedModes)
{
    EXPECT_FALSE(manager.ReplyToUserAuthorizationRequest(true, true));
    EXPECT_EQ(0, manager.GetAuthorizedModes());
    EXPECT_EQ(0, manager.GetUserAuthorizationRequestMode());
    EXPECT_EQ(0, host.destroyed);
}

TEST_F(UserAuthorizationManagerTest, ResetDropsOpenRequest)
{
    manager.SetConfiguredAuthorizedModes(1);
    AsyncOperation* operation = manager.RequestUserAuthorization(kUserAuthorizationMicrophone);
    manager.Reset();
    EXPECT_EQ(0, manager.GetUserAuthorizationRequestMode());
    EXPECT_EQ(1, manager.GetAuthorizedModes());
    EXPECT_TRUE(operation->IsDone());
    // Reset released the manager's reference: the caller's is the last one.
    EXPECT_TRUE(operation->Release());
    AsyncOperation* next = manager.RequestUserAuthorization(kUserAuthorizationMicrophone);
    EXPECT_FALSE(next->IsDone());
    manager.Reset();
    next->Release();
}
}
