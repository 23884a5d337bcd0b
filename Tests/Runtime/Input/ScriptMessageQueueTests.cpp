#include "Runtime/Input/ScriptMessageQueue.h"

#include <thread>

#include "Runtime/BaseClasses/GameObject.h"
#include "Tests/Runtime/Graphics/TransformTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct Delivery
{
    std::string objectName;
    std::string methodName;
    ScriptMessageArgument argument;
};

std::vector<Delivery> s_Deliveries;
// Methods the scripted game objects have.
std::vector<std::string> s_Receivers;
ScriptMessageQueue* s_QueueForReentry = nullptr;

bool RecordDelivery(Zorvo::GameObject& gameObject, const std::string& methodName, const ScriptMessageArgument& argument)
{
    s_Deliveries.push_back(Delivery{gameObject.GetName(), methodName, argument});
    if (methodName == "QueueAnother" && s_QueueForReentry != nullptr)
        s_QueueForReentry->QueueMessage("Player", "OnFollowUp", ScriptMessageArgument());
    return std::find(s_Receivers.begin(), s_Receivers.end(), methodName) != s_Receivers.end();
}

class ScriptMessageQueueTests : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        s_Deliveries.clear();
        s_Receivers = {"OnTap", "OnScore", "QueueAnother", "OnFollowUp"};
        s_QueueForReentry = &m_Queue;
        m_Queue.SetSender(&RecordDelivery);
        MakeTransform("Player");
    }

    void TearDown() override
    {
        s_QueueForReentry = nullptr;
        TransformTest::TearDown();
    }

    ScriptMessageQueue m_Queue;
    LogRecorder m_Console;
};

TEST_F(ScriptMessageQueueTests, EmptyQueueDeliversNothing)
{
    m_Queue.DeliverQueuedMessages();
    EXPECT_TRUE(s_Deliveries.empty());
    EXPECT_TRUE(m_Console.ConsoleLines().empty());
}

TEST_F(ScriptMessageQueueTests, MessagesArriveInOrderInOneFrame)
{
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnTap", ScriptMessageArgument::Integer(1)));
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnScore", ScriptMessageArgument::Float(2.5f)));
    m_Queue.DeliverQueuedMessages();
    ASSERT_EQ(s_Deliveries.size(), 2u);
    EXPECT_EQ(s_Deliveries[0].methodName, "OnTap");
    EXPECT_EQ(s_Deliveries[0].objectName, "Player");
    EXPECT_EQ(s_Deliveries[0].argument.integer, 1);
    EXPECT_EQ(s_Deliveries[1].methodName, "OnScore");
    EXPECT_EQ(s_Deliveries[1].argument.floatValue, 2.5f);
    EXPECT_TRUE(m_Console.ConsoleLines().empty());
    EXPECT_EQ(m_Queue.GetQueuedMessageCount(), 0u);
    m_Queue.DeliverQueuedMessages();
    EXPECT_EQ(s_Deliveries.size(), 2u) << "delivered messages are gone";
}

TEST_F(ScriptMessageQueueTests, ArgumentsAreCopiedWithTheirNesting)
{
    ScriptMessageArgument argument = ScriptMessageArgument::Array(
        {ScriptMessageArgument::Integer(7), ScriptMessageArgument::String("seven"),
         ScriptMessageArgument::Array({ScriptMessageArgument::Float(0.5f), ScriptMessageArgument::Float(1.5f)})});
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnTap", argument));
    argument.elements.clear();
    m_Queue.DeliverQueuedMessages();
    ASSERT_EQ(s_Deliveries.size(), 1u);
    const ScriptMessageArgument& delivered = s_Deliveries[0].argument;
    EXPECT_EQ(delivered.type, kScriptMessageArray);
    ASSERT_EQ(delivered.elements.size(), 3u);
    EXPECT_EQ(delivered.elements[0].type, kScriptMessageInteger);
    EXPECT_EQ(delivered.elements[0].integer, 7);
    EXPECT_EQ(delivered.elements[1].type, kScriptMessageString);
    EXPECT_EQ(delivered.elements[1].string, "seven");
    ASSERT_EQ(delivered.elements[2].elements.size(), 2u);
    EXPECT_EQ(delivered.elements[2].elements[1].floatValue, 1.5f);
    EXPECT_EQ(ScriptMessageArgument::String(nullptr).string, "");
}

TEST_F(ScriptMessageQueueTests, MissingObjectsAndReceiversArePrinted)
{
    Transform& hidden = MakeTransform("Hidden");
    hidden.GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    ASSERT_TRUE(m_Queue.QueueMessage("Enemy", "OnTap", ScriptMessageArgument()));
    ASSERT_TRUE(m_Queue.QueueMessage("Hidden", "OnTap", ScriptMessageArgument()));
    ASSERT_TRUE(m_Queue.QueueMessage(nullptr, "OnTap", ScriptMessageArgument()));
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnNothing", ScriptMessageArgument()));
    m_Queue.DeliverQueuedMessages();
    const std::vector<std::string> expected = {
        "SendMessage: object Enemy not found!\n",
        "SendMessage: object Hidden not found!\n",
        "SendMessage: object  not found!\n",
        "SendMessage: object Player does not have receiver for function OnNothing!\n",
    };
    EXPECT_EQ(m_Console.ConsoleLines(), expected);
    ASSERT_EQ(s_Deliveries.size(), 1u) << "only the found object is asked";
}

TEST_F(ScriptMessageQueueTests, WithoutASenderNothingReceives)
{
    m_Queue.SetSender(nullptr);
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnTap", ScriptMessageArgument()));
    m_Queue.DeliverQueuedMessages();
    EXPECT_EQ(m_Console.ConsoleLines(),
              std::vector<std::string>{"SendMessage: object Player does not have receiver for function OnTap!\n"});
}

TEST_F(ScriptMessageQueueTests, MessageQueuedDuringDeliveryArrivesInTheSamePass)
{
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "QueueAnother", ScriptMessageArgument()));
    ASSERT_TRUE(m_Queue.QueueMessage("Player", "OnTap", ScriptMessageArgument()));
    m_Queue.DeliverQueuedMessages();
    ASSERT_EQ(s_Deliveries.size(), 3u);
    EXPECT_EQ(s_Deliveries[1].methodName, "OnTap");
    EXPECT_EQ(s_Deliveries[2].methodName, "OnFollowUp");
    EXPECT_EQ(m_Queue.GetQueuedMessageCount(), 0u);
}

TEST_F(ScriptMessageQueueTests, OtherThreadsQueueForTheNextDelivery)
{
    std::vector<std::thread> producers;
    for (int producer = 0; producer < 4; ++producer)
    {
        producers.emplace_back([this, producer] {
            for (int message = 0; message < 50; ++message)
                m_Queue.QueueMessage("Player", "OnScore", ScriptMessageArgument::Integer(producer * 100 + message));
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    m_Queue.DeliverQueuedMessages();
    ASSERT_EQ(s_Deliveries.size(), 200u);
    std::vector<int> lastOfProducer(4, -1);
    for (const Delivery& delivery : s_Deliveries)
    {
        const int producer = delivery.argument.integer / 100;
        EXPECT_GT(delivery.argument.integer % 100, lastOfProducer[producer]) << "each producer's order is kept";
        lastOfProducer[producer] = delivery.argument.integer % 100;
    }
}

TEST_F(ScriptMessageQueueTests, NamesAreCheckedBeforeQueueing)
{
    struct Case
    {
        const char* objectName;
        const char* methodName;
        bool accepted;
    };
    const std::string longName(ScriptMessageQueue::kMaximumNameLength + 1, 'a');
    const Case cases[] = {
        {"Player", "OnTap", true},
        {"/World/Player", "_private2", true},
        {nullptr, "OnTap", true},
        {"Player", nullptr, false},
        {"Player", "", false},
        {"Player", "On Tap", false},
        {"Player", "2Tap", false},
        {"Player", "OnTap()", false},
        {"Player", "OnTap;Quit", false},
        {"Play\ner", "OnTap", false},
        {longName.c_str(), "OnTap", false},
        {"Player", longName.c_str(), false},
    };
    for (const Case& c : cases)
    {
        LogRecorder logs;
        EXPECT_EQ(m_Queue.QueueMessage(c.objectName, c.methodName, ScriptMessageArgument()), c.accepted)
            << (c.methodName != nullptr ? c.methodName : "(null)");
        EXPECT_EQ(logs.Logs().size(), c.accepted ? 0u : 1u);
    }
    EXPECT_EQ(m_Queue.GetQueuedMessageCount(), 3u);
}

TEST_F(ScriptMessageQueueTests, AllowedMethodListLimitsWhatCanBeQueued)
{
    m_Queue.SetAllowedMethods({"OnTap"});
    LogRecorder logs;
    EXPECT_TRUE(m_Queue.QueueMessage("Player", "OnTap", ScriptMessageArgument()));
    EXPECT_FALSE(m_Queue.QueueMessage("Player", "OnScore", ScriptMessageArgument()));
    ASSERT_EQ(logs.Logs().size(), 1u);
    EXPECT_EQ(logs.Logs()[0].file, "Runtime/Input/ScriptMessageQueue");
    m_Queue.SetAllowedMethods({});
    EXPECT_TRUE(m_Queue.QueueMessage("Player", "OnScore", ScriptMessageArgument()));
}

TEST(ScriptMessageQueueInstanceTests, OneProcessWideQueue)
{
    EXPECT_EQ(&GetScriptMessageQueue(), &GetScriptMessageQueue());
    EXPECT_EQ(GetScriptMessageQueue().GetQueuedMessageCount(), 0u);
}
}
