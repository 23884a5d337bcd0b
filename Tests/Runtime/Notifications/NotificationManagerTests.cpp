#include "Runtime/Notifications/NotificationManager.h"

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct Call
{
    int callback;
    Object* target;
    Object* receiver;
    Object* entryReceiver;
};
std::vector<Call> s_Calls;

template<int Number>
void Record(Object* target, Object* receiver, const NotificationManager::Entry& entry)
{
    s_Calls.push_back({Number, target, receiver, entry.receiver});
}

class NotificationManagerTests : public ObjectSystemFixture
{
protected:
    void SetUp() override
    {
        ResetAll();
        RegisterClass_NotificationManager();
        RegisterGameObjectClasses();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        s_Calls.clear();
        m_Manager = static_cast<NotificationManager*>(
            CreateObjectFromClassID(NotificationManager::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kNotificationManager, m_Manager);
    }

    void TearDown() override
    {
        for (Object* component : m_Components)
            DestroySingleObject(component);
        DestroySingleObject(m_Manager);
        MessageIdentifier::ResetIDsForTests();
        ObjectSystemFixture::TearDown();
    }

    Object* MakeComponent()
    {
        Object* component = CreateObjectFromClassID(Zorvo::Component::kClassID, 0, kMemBaseObject, CreateLocked);
        EXPECT_NE(component, nullptr);
        m_Components.push_back(component);
        return component;
    }

    void Destroy(Object* component)
    {
        std::erase(m_Components, component);
        DestroySingleObject(component);
    }

    NotificationManager* m_Manager = nullptr;
    std::vector<Object*> m_Components;
};

TEST_F(NotificationManagerTests, RegisteredAsAGlobalManagerInSlotTwelve)
{
    const ClassInfo* info = Object::GetClassInfo(52);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, "NotificationManager");
    EXPECT_EQ(Object::GetSuperClassID(52), 6);
    EXPECT_FALSE(info->isAbstract);
    EXPECT_EQ(GetNotificationManagerPtr(), m_Manager);
}

TEST_F(NotificationManagerTests, ConstructionNumbersTheOnlyNotification)
{
    EXPECT_EQ(kOnDestroyedComponent.options, 2);
    EXPECT_EQ(kOnDestroyedComponent.messageID, 0);
}

TEST_F(NotificationManagerTests, DestroyingATargetCallsOnlyTheFirstReceiver)
{
    Object* target = MakeComponent();
    Object* first = MakeComponent();
    Object* second = MakeComponent();
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, first, target);
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<2>, second, target);
    Destroy(target);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].callback, 1);
    EXPECT_EQ(s_Calls[0].target, target);
    EXPECT_EQ(s_Calls[0].receiver, first);
    EXPECT_EQ(s_Calls[0].entryReceiver, first);
}

TEST_F(NotificationManagerTests, UnregisterRemovesEveryEntryOfTheReceiver)
{
    Object* one = MakeComponent();
    Object* two = MakeComponent();
    Object* receiver = MakeComponent();
    Object* other = MakeComponent();
    EXPECT_FALSE(m_Manager->UnregisterReceiver(kOnDestroyedComponent, receiver));
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, receiver, one);
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, receiver, two);
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<2>, other, two);
    EXPECT_TRUE(m_Manager->UnregisterReceiver(kOnDestroyedComponent, receiver));
    EXPECT_FALSE(m_Manager->UnregisterReceiver(kOnDestroyedComponent, receiver));
    Destroy(one);
    Destroy(two);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].callback, 2);
    EXPECT_EQ(s_Calls[0].receiver, other);
}

TEST_F(NotificationManagerTests, ReceiverWithoutTargetAnswersOnlyANullTarget)
{
    Object* receiver = MakeComponent();
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, receiver, nullptr);
    Destroy(MakeComponent());
    EXPECT_TRUE(s_Calls.empty());
    m_Manager->Notify(kOnDestroyedComponent, nullptr);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_EQ(s_Calls[0].target, nullptr);
    EXPECT_EQ(s_Calls[0].receiver, receiver);
}

TEST_F(NotificationManagerTests, UnobservedComponentCallsNothing)
{
    Object* observed = MakeComponent();
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, MakeComponent(), observed);
    Destroy(MakeComponent());
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(NotificationManagerTests, ComponentsDestroyedWithoutAManagerInItsSlotPostNothing)
{
    Object* target = MakeComponent();
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, MakeComponent(), target);
    SetManagerInContext(ManagerContext::kNotificationManager, nullptr);
    Destroy(target);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(NotificationManagerTests, ComponentsOutliveTheManager)
{
    Object* target = MakeComponent();
    m_Manager->RegisterReceiver(kOnDestroyedComponent, &Record<1>, MakeComponent(), target);
    DestroySingleObject(m_Manager);
    m_Manager = nullptr;
    Destroy(target);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(NotificationManagerTests, OrdinaryMessagesAreNotNotifications)
{
    LogRecorder logs;
    Object* target = MakeComponent();
    m_Manager->RegisterReceiver(kOnTransformChanged, &Record<1>, MakeComponent(), target);
    m_Manager->Notify(kOnTransformChanged, target);
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_FALSE(m_Manager->UnregisterReceiver(kOnTransformChanged, target));
    EXPECT_EQ(logs.WithMessage("'OnTransformChanged' is not a notification").size(), 3u);
}
}
