#include "Runtime/BaseClasses/MessageHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Support/LogRecorder.h"

namespace
{

class MessageIdentifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLogStateForTests();
        m_Log.emplace();
        MessageIdentifier::AssignIDs(m_Handler);
    }
    void TearDown() override
    {
        MessageIdentifier::ResetIDsForTests();
        m_Log.reset();
        ResetLogStateForTests();
    }

    MessageHandler m_Handler;
    std::optional<LogRecorder> m_Log;
};

struct ExpectedNumber
{
    const MessageIdentifier* identifier;
    int messageID;
};

// The numbers byte-wise name order gives.
const ExpectedNumber kExpectedNumbers[] = {
    {&kForceRecreateCollider, 0},
    {&kOnApplicationFocus, 1},
    {&kOnApplicationPause, 2},
    {&kOnApplicationQuit, 3},
    {&kOnBecameInvisible, 4},
    {&kOnBecameVisible, 5},
    {&kOnCollisionEnter, 6},
    {&kOnCollisionExit, 7},
    {&kOnCollisionStay, 8},
    {&kOnConnectedToServer, 9},
    {&kOnControllerColliderHit, 10},
    {&kOnDidAddComponent, 11},
    {&kOnDidModifyMesh, 12},
    {&kOnDidModifyMeshBounds, 13},
    {&kOnDidModifyMeshDelete, 14},
    {&kOnDidModifyMeshValidity, 15},
    {&kOnDisconnectedFromMasterServer, 16},
    {&kOnDisconnectedFromServer, 17},
    {&kOnFailedToConnect, 18},
    {&kOnFailedToConnectToMasterServer, 19},
    {&kOnJointBreak, 20},
    {&kOnLayersChanged, 21},
    {&kOnLevelWasLoaded, 22},
    {&kOnMasterServerEvent, 23},
    {&kOnParticleCollision, 24},
    {&kOnPlayerConnected, 25},
    {&kOnPlayerDisconnected, 26},
    {&kOnPostRender, 27},
    {&kOnPreCull, 28},
    {&kOnPreRender, 29},
    {&kOnServerInitialized, 30},
    {&kOnTerrainChanged, 31},
    {&kOnTransformChanged, 32},
    {&kOnTriggerEnter, 33},
    {&kOnTriggerExit, 34},
    {&kOnTriggerStay, 35},
    {&kOnWillRenderObject, 36},
    {&kSetLightmapIndex, 37},
    {&kShiftLightmapIndex, 38},
};

TEST_F(MessageIdentifierTest, ComponentMessagesAreNumberedInByteWiseNameOrder)
{
    ASSERT_EQ(m_Handler.GetMessageCount(), 39);
    for (const ExpectedNumber& expected : kExpectedNumbers)
    {
        SCOPED_TRACE(expected.identifier->messageName);
        EXPECT_EQ(expected.identifier->messageID, expected.messageID);
        EXPECT_STREQ(m_Handler.MessageIDToName(expected.messageID), expected.identifier->messageName);
        EXPECT_EQ(m_Handler.MessageIDToParameter(expected.messageID), expected.identifier->parameterTypeID);
    }
    EXPECT_EQ(kOnDestroyedComponent.messageID, -1);
    EXPECT_EQ(m_Log->Logs().size(), 0u);
}

TEST_F(MessageIdentifierTest, IdentifiersAreRegisteredInConstructionOrder)
{
    const MessageIdentifier::RegisteredList& registered = MessageIdentifier::GetRegisteredMessages();
    ASSERT_EQ(registered.size(), 40u);
    EXPECT_EQ(registered.front(), &kOnTriggerEnter);
    EXPECT_EQ(registered[14], &kOnDestroyedComponent);
    EXPECT_EQ(registered.back(), &kSetLightmapIndex);
}

TEST_F(MessageIdentifierTest, NotificationsAreSortedApart)
{
    const MessageIdentifier::SortedMessages notifications = MessageIdentifier::GetSortedMessageIdentifiers(true);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications.begin()->first, "OnDestroyedComponent");
    EXPECT_EQ(MessageIdentifier::GetSortedMessageIdentifiers(false).count("OnDestroyedComponent"), 0u);
}

TEST_F(MessageIdentifierTest, ScriptParameterTypesAndOptionsAreKept)
{
    const MessageIdentifier found = m_Handler.MessageIDToMessageIdentifier(kOnMasterServerEvent.messageID);
    EXPECT_STREQ(found.scriptParameterTypeName, "MasterServerEvent");
    EXPECT_EQ(found.options, MessageIdentifier::kSendToScripts);
    EXPECT_EQ(m_Handler.MessageIDToMessageIdentifier(kOnPreCull.messageID).options, 5);
    EXPECT_EQ(m_Handler.MessageIDToMessageIdentifier(200).messageID, -1);
    EXPECT_STREQ(m_Handler.MessageIDToName(-1), "");
}

TEST_F(MessageIdentifierTest, ConflictingDuplicateDefinitionsAreReportedAndTheFirstIsKept)
{
    struct Case
    {
        int options;
        int parameterType;
        const char* scriptType;
        size_t definitionErrors;
        size_t optionErrors;
    };
    const Case cases[] = {
        {MessageIdentifier::kSendToScripts, 56, nullptr, 0, 0},
        {MessageIdentifier::kSendToScripts, kMessageParameterInt, nullptr, 1, 0},
        {MessageIdentifier::kSendToScripts, 56, "Collider", 1, 0},
        {MessageIdentifier::kNoOptions, 56, nullptr, 0, 1},
    };
    for (const Case& c : cases)
    {
        LogRecorder log;
        MessageIdentifier duplicate("OnTriggerEnter", c.options, c.parameterType, c.scriptType);
        const MessageIdentifier::SortedMessages sorted = MessageIdentifier::GetSortedMessageIdentifiers(false);
        EXPECT_EQ(sorted.at("OnTriggerEnter").parameterTypeID, 56);
        EXPECT_EQ(sorted.at("OnTriggerEnter").options, MessageIdentifier::kSendToScripts);
        EXPECT_EQ(log.Containing("There are conflicting definitions of the message: OnTriggerEnter. The parameter of "
                                 "one message has to be the same across all definitions of that message.").size(),
                  c.definitionErrors);
        EXPECT_EQ(log.Containing("There are conflicting options of the message: OnTriggerEnter").size(),
                  c.optionErrors);
    }
    // A destroyed identifier leaves the registered list.
    EXPECT_EQ(MessageIdentifier::GetRegisteredMessages().size(), 40u);
}

void HandlerA(Zorvo::Component*, int, MessageData&) {}
void HandlerB(Zorvo::Component*, int, MessageData&) {}
void GenericHandler(Zorvo::Component*, int, MessageData&) {}
bool AcceptsNothing(Zorvo::Component*, int, MessageData&) { return false; }
bool AcceptsEverything(Zorvo::Component*, int, MessageData&) { return true; }

TEST_F(MessageIdentifierTest, ForwarderWithOnlyAGenericHandlerTakesTheScriptMessages)
{
    MessageForwarder forwarder;
    forwarder.SetGenericHandler(&GenericHandler, &AcceptsNothing);
    EXPECT_TRUE(forwarder.HasHandler(kOnBecameVisible));
    EXPECT_FALSE(forwarder.HasHandler(kOnTransformChanged));
    // The static answer is yes; the component itself says no.
    EXPECT_FALSE(forwarder.WillHandle(nullptr, kOnBecameVisible));

    MessageForwarder accepting;
    accepting.SetGenericHandler(&GenericHandler, &AcceptsEverything);
    EXPECT_TRUE(accepting.WillHandle(nullptr, kOnBecameVisible));
    EXPECT_FALSE(accepting.WillHandle(nullptr, kOnTransformChanged));
}

TEST_F(MessageIdentifierTest, ForwarderListsGrowToTheMessageID)
{
    MessageForwarder forwarder;
    forwarder.AddHandler(kOnLayersChanged.messageID, &HandlerA, kMessageParameterNone);
    forwarder.AddHandler(kOnJointBreak.messageID, &HandlerA, kMessageParameterFloat);
    EXPECT_EQ(forwarder.GetParameterType(kOnJointBreak.messageID), kMessageParameterFloat);
    EXPECT_EQ(forwarder.GetParameterType(kOnTransformChanged.messageID), 0);
    EXPECT_EQ(forwarder.GetParameterType(1000), 0);
    EXPECT_TRUE(forwarder.HasHandler(kOnLayersChanged));
    EXPECT_FALSE(forwarder.HasHandler(kOnDidAddComponent));
    EXPECT_FALSE(forwarder.HasHandler(kOnTransformChanged));
}

TEST_F(MessageIdentifierTest, DerivedHandlersWinOverTheBaseAndMissingOnesAreInherited)
{
    MessageForwarder base;
    base.AddHandler(kOnLayersChanged.messageID, &HandlerA, 0);
    base.AddHandler(kOnTransformChanged.messageID, &HandlerA, kMessageParameterInt);
    base.SetGenericHandler(&GenericHandler, &AcceptsEverything);

    MessageForwarder derived;
    derived.AddHandler(kOnLayersChanged.messageID, &HandlerB, 0);
    derived.AddBaseMessages(base);

    EXPECT_TRUE(derived.HasHandler(kOnTransformChanged));
    EXPECT_EQ(derived.GetParameterType(kOnTransformChanged.messageID), kMessageParameterInt);
    EXPECT_TRUE(derived.WillHandle(nullptr, kOnBecameVisible));

    // Which handler runs is visible through the dispatch.
    static int calls[2];
    calls[0] = calls[1] = 0;
    MessageForwarder probeBase;
    probeBase.AddHandler(kOnLayersChanged.messageID, [](Zorvo::Component*, int, MessageData&) { ++calls[0]; }, 0);
    MessageForwarder probeDerived;
    probeDerived.AddHandler(kOnLayersChanged.messageID, [](Zorvo::Component*, int, MessageData&) { ++calls[1]; }, 0);
    probeDerived.AddBaseMessages(probeBase);
    MessageData data;
    probeDerived.HandleMessage(nullptr, kOnLayersChanged.messageID, data);
    EXPECT_EQ(calls[0], 0);
    EXPECT_EQ(calls[1], 1);
}

TEST_F(MessageIdentifierTest, ClassTableBitsFollowTheForwarders)
{
    std::vector<MessageForwarder> forwarders(10);
    forwarders[3].AddHandler(kOnTransformChanged.messageID, &HandlerA, kMessageParameterInt);
    forwarders[7].SetGenericHandler(&GenericHandler, &AcceptsEverything);
    m_Handler.Initialize(forwarders);

    EXPECT_EQ(m_Handler.GetClassCount(), 10);
    EXPECT_TRUE(m_Handler.HasMessageCallback(3, kOnTransformChanged.messageID));
    EXPECT_FALSE(m_Handler.HasMessageCallback(3, kOnLayersChanged.messageID));
    EXPECT_FALSE(m_Handler.HasMessageCallback(4, kOnTransformChanged.messageID));
    EXPECT_TRUE(m_Handler.HasMessageCallback(7, kOnBecameVisible.messageID));
    EXPECT_FALSE(m_Handler.HasMessageCallback(7, kOnTransformChanged.messageID));
    // Class and message IDs from outside data may name nothing.
    EXPECT_FALSE(m_Handler.HasMessageCallback(10, kOnTransformChanged.messageID));
    EXPECT_FALSE(m_Handler.HasMessageCallback(-1, 0));
    EXPECT_FALSE(m_Handler.HasMessageCallback(3, 39));
    EXPECT_FALSE(m_Handler.WillHandleMessage(nullptr, 5000, 0));
}

TEST_F(MessageIdentifierTest, HandlerWithTheWrongParameterTypeIsReportedAndLeftOut)
{
    std::vector<MessageForwarder> forwarders(6);
    forwarders[5].AddHandler(kOnTransformChanged.messageID, &HandlerA, kMessageParameterFloat);
    m_Handler.Initialize(forwarders);
    EXPECT_FALSE(m_Handler.HasMessageCallback(5, kOnTransformChanged.messageID));
    EXPECT_EQ(m_Log->Containing("The message: OnTransformChanged in the class with classID: 5 uses a parameter "
                                "type that is different from the message's parameter type: 100002 != 100000.").size(),
              1u);
}
} // namespace
