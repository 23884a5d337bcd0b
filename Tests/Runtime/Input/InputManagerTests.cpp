#include "Runtime/Input/InputManager.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Input/InputTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
constexpr int kRight = 275;
constexpr int kLeft = 276;
constexpr int kMouse0 = 323;

class InputManagerTests : public InputObjectSystemFixture
{
protected:
    void SetUp() override
    {
        InputObjectSystemFixture::SetUp();
        m_Time = static_cast<TimeManager*>(CreateManager(TimeManager::kClassID, ManagerContext::kTimeManager));
        m_Input = static_cast<InputManager*>(CreateManager(InputManager::kClassID, ManagerContext::kInputManager));
        // Frames of exactly 1/60 s: past the first two updates after a reset.
        m_Time->SetCaptureFrameRate(60);
    }

    // One frame: time, axes, then the end of the frame after the reading.
    void Frame()
    {
        m_Time->Update();
        m_Input->ProcessInput();
    }

    void EndFrame() { m_Input->EndFrame(); }

    // A frame whose per-frame key sets are cleared once the axes have been read.
    void FullFrame()
    {
        Frame();
        EndFrame();
    }

    TimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
};

TEST(KeyNamesTests, NamesAndCodesMapBothWays)
{
    const std::pair<int, const char*> cases[] = {
        {8, "backspace"},   {32, "space"},          {33, "!"},           {34, "\""},
        {36, "$"},          {38, "&"},              {48, "0"},           {64, "@"},
        {92, "\\"},         {97, "a"},              {122, "z"},          {127, "delete"},
        {160, "world 0"},   {255, "world 95"},      {256, "[0]"},        {266, "[.]"},
        {271, "enter"},     {272, "equals"},        {273, "up"},         {281, "page down"},
        {282, "f1"},        {296, "f15"},           {300, "numlock"},    {306, "left ctrl"},
        {313, "alt gr"},    {322, "undo"},          {323, "mouse 0"},    {329, "mouse 6"},
        {330, "joystick button 0"}, {349, "joystick button 19"}, {350, "joystick 1 button 0"},
        {569, "joystick 11 button 19"},
    };
    for (const auto& [code, name] : cases)
    {
        EXPECT_EQ(KeyCodeToName(code), name) << code;
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
    for (int unnamed : {0, 1, 37, 65, 90, 123, 126, 128, 159, 297, 299, 570, -1})
        EXPECT_EQ(KeyCodeToName(unnamed), "") << unnamed;
    for (const char* unknown : {"", "%", "A", "Left", "shift", "joystick 12 button 0", "f16"})
        EXPECT_EQ(KeyCodeFromName(unknown), 0) << unknown;
}

TEST_F(InputManagerTests, RegisteredAsAGlobalManagerInSlotOne)
{
    const ClassInfo* info = Object::GetClassInfo(13);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, "InputManager");
    EXPECT_EQ(Object::GetSuperClassID(13), 6);
    EXPECT_EQ(&GetInputManager(), m_Input);
    EXPECT_TRUE(m_Input->GetEatKeyPressOnTextFieldFocus());
    EXPECT_FALSE(m_Input->GetShouldQuit());
}

TEST_F(InputManagerTests, DefaultAxesInOrder)
{
    struct Expected
    {
        const char* name;
        int type;
        int positive;
        int negative;
        int altPositive;
        int altNegative;
    };
    const Expected expected[] = {
        {"Horizontal", 0, kRight, kLeft, 'd', 'a'}, {"Vertical", 0, 273, 274, 'w', 's'},
        {"Fire1", 0, 306, 0, 323, 0},               {"Fire2", 0, 308, 0, 324, 0},
        {"Fire3", 0, 310, 0, 325, 0},               {"Jump", 0, 32, 0, 0, 0},
        {"Mouse X", 1, 0, 0, 0, 0},                 {"Mouse Y", 1, 0, 0, 0, 0},
        {"Mouse ScrollWheel", 1, 0, 0, 0, 0},       {"Window Shake X", 3, 0, 0, 0, 0},
        {"Window Shake Y", 3, 0, 0, 0, 0},          {"Horizontal", 2, 0, 0, 0, 0},
        {"Vertical", 2, 0, 0, 0, 0},                {"Fire1", 0, 330, 0, 0, 0},
        {"Fire2", 0, 331, 0, 0, 0},                 {"Fire3", 0, 332, 0, 0, 0},
        {"Jump", 0, 333, 0, 0, 0},
    };
    const std::vector<InputAxis>& axes = m_Input->GetAxes();
    ASSERT_EQ(axes.size(), std::size(expected));
    for (size_t index = 0; index < axes.size(); ++index)
    {
        EXPECT_EQ(axes[index].GetName(), expected[index].name) << index;
        EXPECT_EQ(axes[index].GetType(), expected[index].type) << index;
        EXPECT_EQ(axes[index].GetPositiveKey(), expected[index].positive) << index;
        EXPECT_EQ(axes[index].GetNegativeKey(), expected[index].negative) << index;
        EXPECT_EQ(axes[index].GetAltPositiveKey(), expected[index].altPositive) << index;
        EXPECT_EQ(axes[index].GetAltNegativeKey(), expected[index].altNegative) << index;
    }
}

TEST_F(InputManagerTests, ResetRestoresTheDefaultAxes)
{
    m_Input->GetAxes().resize(1);
    m_Input->Reset();
    EXPECT_EQ(m_Input->GetAxes().size(), 17u);
    EXPECT_EQ(m_Input->GetAxes().front().GetName(), "Horizontal");
}

// One axis with every field set apart from the defaults.
const Bytes kFire1Axis = {
    0x01, 0x00, 0x00, 0x00,                                    // m_Axes: 1 entry
    0x05, 0x00, 0x00, 0x00, 'F', 'i', 'r', 'e', '1', 0, 0, 0, // m_Name "Fire1", padded
    0x05, 0x00, 0x00, 0x00, 'S', 'h', 'o', 'o', 't', 0, 0, 0, // descriptiveName "Shoot", padded
    0x00, 0x00, 0x00, 0x00,                                    // descriptiveNegativeName ""
    0x00, 0x00, 0x00, 0x00,                                    // negativeButton ""
    0x09, 0x00, 0x00, 0x00, 'l', 'e', 'f', 't', ' ', 'c', 't', 'r', 'l', 0, 0, 0, // positiveButton, padded
    0x00, 0x00, 0x00, 0x00,                                    // altNegativeButton ""
    0x07, 0x00, 0x00, 0x00, 'm', 'o', 'u', 's', 'e', ' ', '0', 0, // altPositiveButton "mouse 0", padded
    0x00, 0x00, 0x7A, 0x44,                                    // gravity 1000
    0x6F, 0x12, 0x83, 0x3A,                                    // dead 0.001
    0x00, 0x00, 0x7A, 0x44,                                    // sensitivity 1000
    0x00,                                                      // snap false
    0x01,                                                      // invert true
    0x00, 0x00,                                                // alignment to 4 bytes
    0x00, 0x00, 0x00, 0x00,                                    // type 0
    0x01, 0x00, 0x00, 0x00,                                    // axis 1
    0x02, 0x00, 0x00, 0x00,                                    // joyNum 2
};

InputAxis MakeFire1Axis()
{
    InputAxis axis("Fire1");
    axis.SetDescriptiveName("Shoot");
    axis.SetKeys(306, 0, kMouse0, 0);
    axis.SetGravity(1000.0f);
    axis.SetDeadZone(0.001f);
    axis.SetSensitivity(1000.0f);
    axis.SetInvert(true);
    axis.SetAxis(1);
    axis.SetJoystickNumber(2);
    return axis;
}

TEST_F(InputManagerTests, AxesWriteKeyNames)
{
    m_Input->GetAxes() = {MakeFire1Axis()};
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Input, bytes, 0));
    EXPECT_EQ(ToBytes(bytes), kFire1Axis);
}

TEST_F(InputManagerTests, AxesReadKeyCodesAndUnknownNamesNeverFire)
{
    Bytes stored = kFire1Axis;
    // "left ctrl" becomes "left ctr!", a name not in the table.
    stored[4 + 12 + 12 + 4 + 4 + 4 + 8] = '!';
    ASSERT_TRUE(ReadObjectFromBytes(*m_Input, ToArray(stored), 0));
    ASSERT_EQ(m_Input->GetAxes().size(), 1u);
    const InputAxis& axis = m_Input->GetAxes()[0];
    EXPECT_EQ(axis.GetName(), "Fire1");
    EXPECT_EQ(axis.GetPositiveKey(), 0);
    EXPECT_EQ(axis.GetAltPositiveKey(), kMouse0);
    EXPECT_EQ(axis.GetNegativeKey(), 0);

    dynamic_array<uint8_t> rewritten(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Input, rewritten, 0));
    Bytes expected = kFire1Axis;
    // The unknown name is written back as "".
    const size_t positiveAt = 4 + 12 + 12 + 4 + 4;
    expected.erase(expected.begin() + positiveAt, expected.begin() + positiveAt + 16);
    expected.insert(expected.begin() + positiveAt, {0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(ToBytes(rewritten), expected);
}

TEST_F(InputManagerTests, TruncatedAxesFailToRead)
{
    Bytes stored = kFire1Axis;
    stored[0] = 0x02;
    LogRecorder logs;
    EXPECT_FALSE(ReadObjectFromBytes(*m_Input, ToArray(stored), 0));
}

TEST_F(InputManagerTests, TypeTreeOfTheAxes)
{
    TypeTree tree;
    GenerateTypeTree(*m_Input, tree, 0);
    EXPECT_EQ(tree.m_Type, "InputManager");
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& axes = tree.m_Children.front();
    EXPECT_EQ(axes.m_Name, "m_Axes");
    EXPECT_EQ(axes.m_MetaFlag & 0x800u, 0x800u);
    ASSERT_EQ(axes.m_Children.size(), 1u);
    const TypeTree& array = axes.m_Children.front();
    ASSERT_EQ(array.m_Children.size(), 2u);
    const TypeTree& entry = array.m_Children.back();
    EXPECT_EQ(entry.m_Name, "data");
    EXPECT_EQ(entry.m_Type, "InputAxis");
    EXPECT_EQ(entry.m_Version, 3);
    // The children inherit the array's meta flag, so only names and types tell them apart.
    const std::pair<const char*, const char*> fields[] = {
        {"m_Name", "string"},         {"descriptiveName", "string"},   {"descriptiveNegativeName", "string"},
        {"negativeButton", "string"}, {"positiveButton", "string"},    {"altNegativeButton", "string"},
        {"altPositiveButton", "string"}, {"gravity", "float"},         {"dead", "float"},
        {"sensitivity", "float"},     {"snap", "bool"},                {"invert", "bool"},
        {"type", "int"},              {"axis", "int"},                 {"joyNum", "int"},
    };
    ASSERT_EQ(entry.m_Children.size(), std::size(fields));
    auto child = entry.m_Children.begin();
    for (const auto& [name, type] : fields)
    {
        EXPECT_EQ(child->m_Name, name);
        EXPECT_EQ(child->m_Type, type) << name;
        ++child;
    }
}

TEST_F(InputManagerTests, KeyStateSetsPerFrame)
{
    m_Input->SetKeyState(kRight, true);
    m_Input->SetKeyState(kRight, false);
    EXPECT_TRUE(m_Input->GetKey(kRight)) << "a key that went down and up this frame still counts";
    EXPECT_TRUE(m_Input->GetKeyDown(kRight));
    EXPECT_TRUE(m_Input->GetKeyUp(kRight));
    EXPECT_TRUE(m_Input->GetAnyKeyDown());
    EndFrame();
    EXPECT_FALSE(m_Input->GetKey(kRight));
    EXPECT_FALSE(m_Input->GetAnyKey());

    m_Input->SetKeyState(kRight, true);
    EndFrame();
    m_Input->SetKeyState(kRight, true);
    EXPECT_TRUE(m_Input->GetKey(kRight));
    EXPECT_FALSE(m_Input->GetKeyDown(kRight)) << "an already held key is not pressed again";
    m_Input->SetKeyState(kLeft, false);
    EXPECT_FALSE(m_Input->GetKeyUp(kLeft)) << "a key that was up is not released";

    for (int outside : {-1, 570, 100000})
    {
        m_Input->SetKeyState(outside, true);
        EXPECT_FALSE(m_Input->GetKey(outside));
    }
}

TEST_F(InputManagerTests, HorizontalKeysRampSnapAndFall)
{
    m_Input->SetKeyState(kRight, true);
    FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.05f, 1e-6);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 1.0f);
    for (int frame = 1; frame < 20; ++frame)
        FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 1.0f, 1e-5);
    FullFrame();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 1.0f) << "capped at 1";

    m_Input->SetKeyState(kRight, false);
    for (int frame = 0; frame < 10; ++frame)
        FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.5f, 1e-5) << "gravity 3 per second";
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 0.0f);

    m_Input->SetKeyState(kLeft, true);
    FullFrame();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f) << "snap to 0 on the opposite key";
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), -1.0f);
    FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), -0.05f, 1e-6);

    m_Input->SetKeyState(kRight, true);
    FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), -0.05f, 1e-6) << "both keys keep the value";
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputManagerTests, GravityHelpsTheTurnWithoutSnap)
{
    InputAxis axis("Turn");
    axis.SetKeys(kRight, kLeft, 0, 0);
    axis.SetGravity(6.0f);
    axis.SetSensitivity(3.0f);
    m_Input->GetAxes() = {axis};
    m_Input->SetKeyState(kLeft, true);
    for (int frame = 0; frame < 6; ++frame)
        FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Turn"), -0.3f, 1e-5);
    m_Input->SetKeyState(kLeft, false);
    m_Input->SetKeyState(kRight, true);
    FullFrame();
    EXPECT_NEAR(m_Input->GetAxis("Turn"), -0.3f + 0.05f + 0.1f, 1e-5);
}

TEST_F(InputManagerTests, JoystickAxisDeadZoneAndClamp)
{
    InputAxis& horizontal = m_Input->GetAxes()[11];
    const std::pair<float, float> cases[] = {{0.1f, 0.0f}, {0.595f, 0.5f}, {-0.595f, -0.5f}, {1.5f, 1.0f}, {-2.0f, -1.0f}};
    for (const auto& [input, expected] : cases)
    {
        m_Input->SetJoystickValue(3, 0, input);
        Frame();
        EXPECT_NEAR(horizontal.GetValue(), expected, 1e-6) << input;
        EXPECT_EQ(horizontal.GetValueRaw(), input) << "row 0 takes the value of a single joystick";
    }
}

TEST_F(InputManagerTests, CombinedJoystickRowKeepsTheLargestMagnitude)
{
    m_Input->SetJoystickValue(1, 4, 0.3f);
    m_Input->SetJoystickValue(2, 4, -0.7f);
    m_Input->SetJoystickValue(5, 4, 0.7f);
    m_Input->SetJoystickValue(0, 6, 0.9f);
    m_Input->ProcessInput();
    EXPECT_EQ(m_Input->GetJoystickValue(0, 4), -0.7f) << "ties keep the earlier row";
    EXPECT_EQ(m_Input->GetJoystickValue(0, 6), 0.0f) << "row 0 is rebuilt";
    for (const auto& [row, column] : {std::pair{12, 0}, std::pair{-1, 0}, std::pair{0, 20}, std::pair{0, -1}})
        EXPECT_EQ(m_Input->GetJoystickValue(row, column), 0.0f);
}

TEST_F(InputManagerTests, InvertedJoystickVerticalAndSharedNames)
{
    m_Input->SetJoystickValue(1, 1, 0.595f);
    m_Input->SetKeyState('w', true);
    Frame();
    EXPECT_NEAR(m_Input->GetAxes()[12].GetValue(), -0.5f, 1e-6);
    EXPECT_NEAR(m_Input->GetAxes()[12].GetValueRaw(), -0.595f, 1e-6);
    // Keys give 0.05, the joystick -0.5: the larger magnitude wins.
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), -0.5f, 1e-6);
    EXPECT_EQ(m_Input->GetAxisRaw("Vertical"), 1.0f) << "raw of the key axis, value of the joystick axis";
    Frame();
    EXPECT_NEAR(m_Input->GetAxes()[12].GetValue(), -0.5f, 1e-6) << "the stored inversion is undone first";
}

TEST_F(InputManagerTests, EqualMagnitudesKeepTheFirstAxis)
{
    InputAxis first("Pair");
    first.SetType(kAxisMouseMovement);
    first.SetSensitivity(1.0f);
    InputAxis second = first;
    second.SetInvert(true);
    m_Input->GetAxes() = {first, second};
    m_Input->SetMouseDelta(Vector3f(0.25f, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(m_Input->GetAxis("Pair"), 0.25f);
    EXPECT_EQ(m_Input->GetAxis("pair"), 0.0f) << "names compare case-sensitively";
}

TEST_F(InputManagerTests, MouseAndWindowAxes)
{
    m_Input->SetMouseDelta(Vector3f(10.0f, -20.0f, 3.0f));
    m_Input->SetWindowMovement(Vector2f(4.0f, 8.0f));
    Frame();
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse Y"), -2.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_FLOAT_EQ(m_Input->GetAxisRaw("Mouse Y"), -2.0f) << "raw queries give the value for non-key axes";
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Window Shake X"), 0.4f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Window Shake Y"), 0.8f);
    EndFrame();
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_Input->GetWindowMovement(), Vector2f(0.0f, 0.0f));
    Frame();
    EXPECT_EQ(m_Input->GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputManagerTests, ButtonsByAxisName)
{
    m_Input->SetKeyState(kMouse0, true);
    Frame();
    EXPECT_TRUE(m_Input->GetButtonDown("Fire1"));
    EXPECT_TRUE(m_Input->GetButton("Fire1"));
    EXPECT_FALSE(m_Input->GetButtonUp("Fire1"));
    EndFrame();
    Frame();
    EXPECT_FALSE(m_Input->GetButtonDown("Fire1"));
    EXPECT_TRUE(m_Input->GetButton("Fire1"));
    m_Input->SetKeyState(kMouse0, false);
    EXPECT_TRUE(m_Input->GetButtonUp("Fire1"));
    EXPECT_FALSE(m_Input->GetButton("Fire1"));
    EXPECT_FALSE(m_Input->GetButton("No Such Axis"));

    // Down and up only look at key axes; held keys count for every type.
    InputAxis mouse("Look");
    mouse.SetType(kAxisMouseMovement);
    mouse.SetKeys(kRight, 0, 0, 0);
    m_Input->GetAxes() = {mouse};
    m_Input->SetKeyState(kRight, true);
    EXPECT_TRUE(m_Input->GetButton("Look"));
    EXPECT_FALSE(m_Input->GetButtonDown("Look"));
}

TEST_F(InputManagerTests, ConsistencyCheckClearsTheInputState)
{
    m_Input->SetKeyState(kRight, true);
    m_Input->SetJoystickValue(2, 2, 0.5f);
    m_Input->SetMouseDelta(Vector3f(1.0f, 2.0f, 3.0f));
    Frame();
    ASSERT_NE(m_Input->GetAxis("Horizontal"), 0.0f);
    m_Input->CheckConsistency();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(m_Input->GetAnyKey());
    EXPECT_EQ(m_Input->GetJoystickValue(2, 2), 0.0f);
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector3f(0.0f, 0.0f, 0.0f));
}
}
