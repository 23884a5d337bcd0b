// OnGUI scripts of ZorvoTests.dll on real game objects, reached through the
// GUI event manager the way the player loop reaches them.

#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/UserAuthorizationDialogHost.h"
#include "Runtime/Player/GarbageCollectSharedAssets.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
class GUIScripting : public ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        InitGUIEventManager();
        InitGUIClipState();
        InstallGUIScriptingHost();
        // Automatic layout fits the scripts' controls to the screen.
        CreateScreenManager();
        GetScreenManager().SetWidthAndHeight(640, 960);
    }

    void TearDown() override
    {
        ScriptComponentFixture::TearDown();
        ReleaseScreenManager();
        CleanupGUIClipState();
        CleanupGUIEventManager();
    }

    MonoBehaviour& AddGUIScript(const char* className, const std::string& name)
    {
        return AddScript(MakeGameObject(name), className);
    }

    static void SetIntField(MonoBehaviour& script, const char* field, int value)
    {
        MonoClassField* classField = mono_class_get_field_from_name(mono_object_get_class(script.GetInstance()), field);
        ASSERT_NE(classField, nullptr) << field;
        mono_field_set_value(script.GetInstance(), classField, &value);
    }

    static InputEventRecord Event(int type, float x = 0.0f, float y = 0.0f)
    {
        InputEventRecord event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        return event;
    }

    // The trace of dispatching one event, then of a repaint when asked.
    static std::string Dispatch(const InputEventRecord& event)
    {
        TakeTrace();
        GetGUIEventManager().QueueEvent(event);
        GetGUIEventManager().DoGUIEvents();
        return TakeTrace();
    }

    // How many layouts the layout utility keeps in its static table of that name.
    static int StoredLayouts(const char* table)
    {
        MonoClass* klass = GetMonoManager().GetScriptingClass("GUILayoutUtility");
        MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, table) : nullptr;
        if (field == nullptr)
            return -1;
        MonoObject* stored = nullptr;
        mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), field, &stored);
        MonoMethod* count = mono_class_get_method_from_name(mono_object_get_class(stored), "get_Count", 0);
        return *static_cast<int*>(mono_object_unbox(mono_runtime_invoke(count, stored, nullptr, nullptr)));
    }

    static std::string Repaint()
    {
        TakeTrace();
        GetGUIEventManager().Repaint();
        return TakeTrace();
    }
};
}

TEST_F(GUIScripting, EventsReachTheScriptsByDepthWithTheSameControlIDsInEveryPass)
{
    MonoBehaviour& below = AddGUIScript("GUIRecorder", "below");
    SetStringField(below.GetInstance(), "label", "below");
    SetIntField(below, "depthInLayout", 2);
    MonoBehaviour& above = AddGUIScript("GUIRecorder", "above");
    SetStringField(above.GetInstance(), "label", "above");
    SetIntField(above, "depthInLayout", 0);

    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 5, 6)),
              "below:Layout:5,6:0,1,2,above:Layout:5,6:0,1,2,above:MouseDown:5,6:0,1,2,below:MouseDown:5,6:0,1,2");
    EXPECT_FALSE(GetGUIEventManager().GetMouseUsed());
    EXPECT_EQ(Repaint(),
              "below:Layout:5,6:0,1,2,above:Layout:5,6:0,1,2,below:Repaint:5,6:0,1,2,above:Repaint:5,6:0,1,2");

    SetIntField(above, "usesType", kEventMouseUp);
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 7, 8)),
              "below:Layout:7,8:0,1,2,above:Layout:7,8:0,1,2,above:MouseUp:7,8:0,1,2");
    EXPECT_TRUE(GetGUIEventManager().GetMouseUsed());
}

TEST_F(GUIScripting, ExitGUIEndsThePassQuietlyAndOtherExceptionsAreLogged)
{
    struct Case
    {
        int mode;
        bool used;
        size_t errors;
    };
    for (const Case& c : {Case{0, true, 0}, Case{1, true, 0}, Case{2, false, 1}})
    {
        LogRecorder log;
        InitGUIEventManager();
        InstallGUIScriptingHost();
        MonoBehaviour& exiter = AddGUIScript("GUIExiter", "exiter");
        SetIntField(exiter, "mode", c.mode);
        Dispatch(Event(kEventMouseDown));
        EXPECT_EQ(GetGUIEventManager().GetMouseUsed(), c.used) << c.mode;
        EXPECT_EQ(log.Containing("GUIExiter failed").size(), c.errors) << c.mode;
        // The next pass begins and ends as usual.
        AddGUIScript("GUIRecorder", "after");
        EXPECT_NE(Repaint().find("g:Repaint"), std::string::npos) << c.mode;
        EXPECT_TRUE(log.Containing("GUI Error").empty()) << c.mode;
        EXPECT_TRUE(log.Containing("only call GUI functions").empty()) << c.mode;
    }
}

namespace
{
// Sets a static field of the test class GUIFocusRing.
template <class T>
void SetRingStatic(const char* name, T value)
{
    MonoClass* ring = TestClass("GUIFocusRing");
    ASSERT_NE(ring, nullptr);
    MonoClassField* field = mono_class_get_field_from_name(ring, name);
    ASSERT_NE(field, nullptr) << name;
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), ring), field, value);
}

InputEventRecord Tab(uint32_t modifiers, bool withCharacter)
{
    InputEventRecord tab;
    tab.type = kEventKeyDown;
    tab.character = withCharacter ? 9 : 0;
    tab.keyCode = 9;
    tab.modifiers = modifiers;
    return tab;
}
}

TEST_F(GUIScripting, TabMovesTheKeyboardControlAlongTheFocusableControls)
{
    AddGUIScript("GUIFocusRing", "ring");
    int second = 2;
    SetRingStatic("focusIndex", &second);
    EXPECT_EQ(Repaint(), "focus:2:middle");

    struct Step
    {
        uint32_t modifiers;
        const char* focus;
    };
    for (const Step& step : {Step{0, "focus:3:"}, Step{0, "focus:1:"}, Step{kEventModifierShift, "focus:3:"},
                             Step{kEventModifierShift, "focus:2:middle"}})
    {
        Dispatch(Tab(step.modifiers, true));
        EXPECT_EQ(Repaint(), step.focus) << step.modifiers;
    }
}

TEST_F(GUIScripting, ControlsAreFocusedByNameAndMovedWithinTheScript)
{
    AddGUIScript("GUIFocusRing", "ring");
    int third = 3;
    SetRingStatic("focusIndex", &third);
    EXPECT_EQ(Repaint(), "focus:3:");
    SetRingStatic("focusByName", CppStringToScripting("middle"));
    EXPECT_EQ(Repaint(), "focus:2:middle");

    // A tab key without the tab character moves only through the script's own handling.
    MonoBoolean yes = 1;
    SetRingStatic("handleTabKey", &yes);
    Dispatch(Tab(kEventModifierShift, false));
    EXPECT_EQ(Repaint(), "focus:1:");
    SetRingStatic("handleTabKey", &yes);
    Dispatch(Tab(kEventModifierShift, false));
    EXPECT_EQ(Repaint(), "focus:3:");

    // Past the last control with cross scripts the next script is asked for instead.
    SetRingStatic("leaveForwardFromLast", &yes);
    Dispatch(Tab(0, false));
    EXPECT_EQ(GetGUIEventManager().GetKeyboardDirection(), 1);
    EXPECT_EQ(Repaint(), "focus:3:");
}

TEST_F(GUIScripting, TheGUIMatrixScalesTheMouseAndTurnsPoints)
{
    AddGUIScript("GUIMatrixUser", "matrix");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 40, 60)), "scaled:20,30,turned:100,200");
}

TEST_F(GUIScripting, AnAssignedTooltipLastsForThePassThatAssignedIt)
{
    AddGUIScript("GUITooltipUser", "tooltips");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)), "tooltip:,tooltip:set");
    // Assigning sets the last hovered tooltip too, but every script pass starts with both cleared.
    EXPECT_EQ(Repaint(), "tooltip:");
}

TEST_F(GUIScripting, TintsAndTheEnabledFlagReachTheNativeSideAndEveryPassStartsUntinted)
{
    AddGUIScript("GUITintUser", "tints");
    GUI::SetColor1(ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f));
    GUI::SetColor3(ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f));
    GUI::SetEnabled(false);
    EXPECT_EQ(Dispatch(Event(kEventMouseDown)), "fresh");
    EXPECT_EQ(GUI::GetColor1(), ColorRGBAf(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(GUI::GetColor2(), ColorRGBAf(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(GUI::GetColor3(), ColorRGBAf(0.75f, 0.0f, 1.0f, 0.25f));
    EXPECT_FALSE(GUI::GetEnabled());

    EXPECT_EQ(Repaint(), "fresh");
    const ColorRGBAf white(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(GUI::GetColor1(), white);
    EXPECT_EQ(GUI::GetColor2(), white);
    EXPECT_EQ(GUI::GetColor3(), white);
    EXPECT_TRUE(GUI::GetEnabled());
}

TEST_F(GUIScripting, AnOnGUIWithParametersIsNeverCalled)
{
    MonoBehaviour& script = AddGUIScript("GUIWithParameters", "parameters");
    TakeTrace();
    EXPECT_FALSE(script.CallOnGUI(Event(kEventRepaint), true, 1, false, 0));
    GetGUIEventManager().Repaint();
    EXPECT_EQ(TakeTrace(), "");
}

// The managed event outside any pass, over a fresh clip stack (its mouse
// lies outside) and event manager.
class GUIEventCase : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        InitGUIEventManager();
        InitGUIClipState();
    }
    void TearDown() override
    {
        CleanupGUIClipState();
        CleanupGUIEventManager();
    }
};

TEST_P(GUIEventCase, Holds)
{
    CallStatic("GUIEventTests", GetParam(), nullptr);
}

TEST_F(GUIEventCase, AnUnknownKeyNameIsReported)
{
    LogRecorder log;
    CallStatic("GUIEventTests", "AnUnknownKeyNameGivesNoKeyCode", nullptr);
    EXPECT_EQ(log.Containing("'nosuchkey'").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Events, GUIEventCase,
                         testing::Values("KeyStringsGiveTheirKeyEvents", "NumericLeavesShiftAlone",
                                         "OutsideTheClipOnlyTheHotOrKeyboardControlSeesItsEvents",
                                         "TheCurrentEventHidesClicksWhileTheGUIIsDisabled",
                                         "CopiesOwnTheirCommandNames", "EqualKeyEventsHashAlike",
                                         "GUIFunctionsOutsideAPassRaise"));

class GUIStyleCase : public testing::TestWithParam<const char*>
{
};

TEST_P(GUIStyleCase, Holds)
{
    CallStatic("GUIStyleTests", GetParam(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Styles, GUIStyleCase,
                         testing::Values("NewStylesStretchWideAndClip", "ScreenSizesAddPaddingAndRoundUp",
                                         "OnlyWrappedTextThatIsShownMakesHeightDependOnWidth",
                                         "EdgesGrowAndShrinkRects", "ScratchContentIsSharedAndEmptyTextsHashToZero",
                                         "NegativeFlashSpeedsMeanThePlatformsOwn"));

// Skins are scriptable objects: they need the script asset of their class.
TEST_F(GUIScripting, SkinsFindStylesByNameInAnyCase)
{
    MonoClass* skin = Manager().FindScriptingClass("GUISkin", "ZorvoEngine");
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(CreateMonoScriptForScriptingClass(skin), nullptr);
    LogRecorder log;
    CallStatic("GUIStyleTests", "SkinsFindStylesByNameInAnyCase", nullptr);
    EXPECT_EQ(log.Containing("Unable to find style 'nothing'").size(), 1u);
}

namespace
{
const GUIStyle& NativeRecordOf(MonoObject* style)
{
    MonoClassField* pointer = mono_class_get_field_from_name(mono_object_get_class(style), "m_Ptr");
    void* record = nullptr;
    mono_field_get_value(style, pointer, &record);
    return *static_cast<const GUIStyle*>(record);
}
}

TEST(GUIStyleRecord, EveryCopiedValueLandsInItsPlaceOfTheNativeRecord)
{
    MonoObject* style = CallStatic("GUIStyleTests", "DistinctStyle", nullptr);
    ASSERT_NE(style, nullptr);
    const GUIStyle& record = NativeRecordOf(style);
    EXPECT_EQ(record.looks[kLookNormal].textColor.g, 1.0f);
    EXPECT_EQ(record.looks[kLookNormal].textColor.r, 0.0f);
    EXPECT_EQ(record.looks[kLookOnFocused].textColor.b, 0.75f);
    EXPECT_EQ(record.looks[kLookOnFocused].textColor.a, 0.125f);
    EXPECT_EQ(record.looks[kLookHover].textColor.a, 1.0f);
    EXPECT_EQ(record.looks[kLookHover].background, 0);
    const RectEdges* edges[] = {&record.border, &record.padding, &record.margin, &record.overflow};
    const int firsts[] = {1, 50, 9, 13};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(edges[i]->left, firsts[i]) << i;
        EXPECT_EQ(edges[i]->right, 2 + 4 * i) << i;
        EXPECT_EQ(edges[i]->top, 3 + 4 * i) << i;
        EXPECT_EQ(edges[i]->bottom, 4 + 4 * i) << i;
    }
    EXPECT_EQ(record.font, 0);
    EXPECT_EQ(record.alignment, 7);
    EXPECT_TRUE(record.wordWrap);
    EXPECT_EQ(record.textClipping, 0);
    EXPECT_EQ(record.imagePlacement, 3);
    EXPECT_EQ(record.contentOffset.x, 17.0f);
    EXPECT_EQ(record.contentOffset.y, 18.0f);
    EXPECT_EQ(record.clipOffset.x, 19.0f);
    EXPECT_EQ(record.clipOffset.y, 20.0f);
    EXPECT_EQ(record.fixedWidth, 21.0f);
    EXPECT_EQ(record.fixedHeight, 22.0f);
    EXPECT_EQ(record.fontSize, 23);
    EXPECT_EQ(record.fontStyle, 3);
}

TEST(GUIStyleRecord, LooksAreCopiedInSoLaterEditsOfTheirSourcesReachNoStyle)
{
    MonoObject* style = CallStatic("GUIStyleTests", "StyleWithDetachedEdits", nullptr);
    ASSERT_NE(style, nullptr);
    const GUIStyle& record = NativeRecordOf(style);
    EXPECT_EQ(record.looks[kLookNormal].textColor.b, 1.0f);
    EXPECT_EQ(record.looks[kLookNormal].textColor.r, 0.0f);
    EXPECT_EQ(record.looks[kLookHover].textColor.r, 0.0f);
}

namespace
{
float FloatField(MonoBehaviour& script, const char* field)
{
    float value = 0.0f;
    mono_field_get_value(script.GetInstance(),
                         mono_class_get_field_from_name(mono_object_get_class(script.GetInstance()), field), &value);
    return value;
}

void SetFloatField(MonoBehaviour& script, const char* field, float value)
{
    mono_field_set_value(script.GetInstance(),
                         mono_class_get_field_from_name(mono_object_get_class(script.GetInstance()), field), &value);
}
} // namespace

// One value unit per pixel: a press on the trough puts the thumb's middle
// under the pointer and drags from there; a press outside is left alone; a
// reversed slider has its start at the left and clamps into its range.
TEST_F(GUIScripting, SlidersJumpToAPressOnTheTroughDragFromThereAndClampIntoTheirRange)
{
    MonoBehaviour& slider = AddGUIScript("GUISliderProbe", "slider");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 200, 10)), "MouseDown:0:False:False:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 55, 10)), "MouseDown:50:True:True:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, 75, 30)), "MouseDrag:70:True:True:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, 500, 30)), "MouseDrag:100:True:True:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 500, 30)), "MouseUp:100:True:False:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, 20, 10)), "MouseDrag:100:False:False:False");
    EXPECT_EQ(FloatField(slider, "value"), 100.0f);

    // Reversed: 100 at the left end, where the thumb is grabbed without a jump.
    SetFloatField(slider, "start", 100.0f);
    SetFloatField(slider, "end", 0.0f);
    SetFloatField(slider, "value", 150.0f);
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 5, 10)), "MouseDown:150:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, 35, 10)), "MouseDrag:70:True:True:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, -300, 10)), "MouseDrag:100:True:True:True");
    Dispatch(Event(kEventMouseUp, 0, 10));
}

// A press in the gap between two cells still takes the mouse (the nearer
// cell, the first on a tie), and every release chooses the cell nearest to it,
// inside the grid or not, and sets GUI.changed even when the choice stays.
TEST_F(GUIScripting, SelectionGridsChooseTheNearestCellOnRelease)
{
    MonoBehaviour& grid = AddGUIScript("GUIGridProbe", "grid");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 100, 10)), "MouseDown:0:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseDrag, 150, 10)), "MouseDrag:0:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 103, 10)), "MouseUp:1:True:False:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 50, 10)), "MouseDown:1:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 500, 90)), "MouseUp:3:True:False:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 20, 90)), "MouseDown:3:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 20, 90)), "MouseUp:4:True:False:True");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 20, 90)), "MouseDown:4:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 20, 90)), "MouseUp:4:True:False:True");

    // A selection outside the cells stays until a cell is chosen; a release
    // that the grid did not see pressed leaves it alone.
    SetIntField(grid, "selected", 7);
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 300, 10)), "MouseDown:7:False:False:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 20, 10)), "MouseUp:7:False:False:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseDown, 20, 10)), "MouseDown:7:True:True:False");
    EXPECT_EQ(Dispatch(Event(kEventMouseUp, 20, 10)), "MouseUp:0:True:False:True");
}

// Layouts may hold assets, so a collection of unused assets that follows
// script references forgets them all first; a collection without them
// leaves them. The next pass records its layout again.
TEST_F(GUIScripting, ACollectionOfUnusedAssetsForgetsTheRecordedLayouts)
{
    AddGUIScript("GUIRecorder", "g");
    Repaint();
    // Earlier tests' scripts left theirs too.
    const int recorded = StoredLayouts("s_StoredLayouts");
    ASSERT_GE(recorded, 1);
    UnloadUnusedAssets(false);
    EXPECT_EQ(StoredLayouts("s_StoredLayouts"), recorded);
    UnloadUnusedAssets(true);
    EXPECT_EQ(StoredLayouts("s_StoredLayouts"), 0);
    EXPECT_EQ(StoredLayouts("s_StoredWindows"), 0);
    // The script's and the in-game windows' own.
    EXPECT_NE(Repaint().find("g:Repaint"), std::string::npos);
    EXPECT_EQ(StoredLayouts("s_StoredLayouts"), 2);
}

// The dialog of an open request, once started: on a screen too small for it
// the request is denied at once; on a larger one its window is centred.
// Answered from its own Start, the dialog keeps its object until the frame
// is over, then goes. (No font is loaded here to draw it with; the player's
// scenarios draw it.)
TEST_F(GUIScripting, TheAuthorizationDialogDeniesOnASmallScreenAndCentresItsWindowOnALargeOne)
{
    UserAuthorizationDialogHost host;
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    manager.SetDialogHost(&host);
    struct Case
    {
        int width, height;
        bool denied;
        float x, y;
    };
    for (const Case& c : {Case{320, 480, true, 0, 0}, Case{1024, 768, false, 320, 307}})
    {
        SCOPED_TRACE(c.width);
        manager.Reset();
        GetScreenManager().SetWidthAndHeight(c.width, c.height);
        AsyncOperation* request = manager.RequestUserAuthorization(kUserAuthorizationWebCam);
        MonoBehaviour* dialog = manager.GetAuthorizationDialog();
        ASSERT_NE(dialog, nullptr);
        const int dialogObject = dialog->GetGameObjectPtr()->GetInstanceID();
        LogRecorder log;
        dialog->CallStart();
        EXPECT_EQ(log.Containing("The screen is too small").size(), c.denied ? 1u : 0u);
        EXPECT_EQ(request->IsDone(), c.denied);
        EXPECT_FALSE(manager.HasUserAuthorization(kUserAuthorizationWebCam));
        ASSERT_TRUE(dialog->IsScriptInstanceAlive()) << "the dialog outlives its own answer's call";
        MonoObject* instance = dialog->GetInstance();
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "windowRect");
        ASSERT_NE(field, nullptr);
        float rect[4] = {};
        mono_field_get_value(instance, field, rect);
        if (!c.denied)
        {
            EXPECT_EQ(rect[0], c.x);
            EXPECT_EQ(rect[1], c.y);
        }
        EXPECT_EQ(rect[2], 385.0f);
        EXPECT_EQ(rect[3], 155.0f);
        manager.ReplyToUserAuthorizationRequest(false, false);
        EXPECT_EQ(manager.GetAuthorizationDialog(), nullptr);
        RunFrame();
        EXPECT_EQ(Object::IDToPointer(dialogObject), nullptr);
        request->Release();
    }
    manager.Reset();
    manager.SetDialogHost(nullptr);
    GetScreenManager().SetWidthAndHeight(640, 960);
}
