#include "Runtime/GUI/GUIState.h"

namespace GUI
{
namespace
{
struct State
{
    bool enabled = true;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf contentColor{1.0f, 1.0f, 1.0f, 1.0f};
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

bool GetEnabled() { return GetState().enabled; }
void SetEnabled(bool enabled) { GetState().enabled = enabled; }

const ColorRGBAf& GetColor1() { return GetState().color; }
const ColorRGBAf& GetColor2() { return GetState().backgroundColor; }
const ColorRGBAf& GetColor3() { return GetState().contentColor; }
void SetColor1(const ColorRGBAf& color) { GetState().color = color; }
void SetColor2(const ColorRGBAf& color) { GetState().backgroundColor = color; }
void SetColor3(const ColorRGBAf& color) { GetState().contentColor = color; }

void ResetState() { GetState() = State(); }
} // namespace GUI
