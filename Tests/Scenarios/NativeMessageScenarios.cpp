// Messages a native plug-in queues reach the script methods of the named
// game object on the next frame.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, NativeMessagesReachTheirReceiversOnTheNextFrame)
{
    MakeBundle(ScriptBundle({"NativeMessageReceiver"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long queued = run.Find("queued on frame 0");
    ASSERT_GE(queued, 0) << run.Text();
    const long received = run.Find("received \"hello from native code\" on frame 1", queued);
    EXPECT_GT(received, queued) << run.Text();
    EXPECT_EQ(run.Find("received no argument on frame 1", received), received + 1) << "in the order queued";
    EXPECT_GT(run.Find("SendMessage: object NativeMessageReceiver does not have receiver for function NoSuchMethod!",
                       received),
              received)
        << run.Text();
    EXPECT_GT(run.Find("SendMessage: object NobodyHere not found!", received), received) << run.Text();
    EXPECT_EQ(run.Count("SendMessage: object NativeMessageReceiver does not have receiver for function "
                        "OnNativeMessage!"),
              0);
}
