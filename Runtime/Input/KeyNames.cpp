#include "Runtime/Input/KeyNames.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace
{
constexpr int kJoystickCount = 12;
constexpr int kJoystickButtonCount = 20;
constexpr int kFirstJoystickButtonKeyCode = 330;

struct KeyNameTable
{
    std::array<std::string, kKeyCodeCount> nameByCode;
    std::unordered_map<std::string, int> codeByName;

    void Add(int code, std::string name)
    {
        codeByName.emplace(name, code);
        nameByCode[code] = std::move(name);
    }

    KeyNameTable()
    {
        Add(8, "backspace");
        Add(9, "tab");
        Add(12, "clear");
        Add(13, "return");
        Add(19, "pause");
        Add(27, "escape");
        Add(32, "space");
        for (int code = 33; code <= 64; ++code)
        {
            if (code != 37)
                Add(code, std::string(1, static_cast<char>(code)));
        }
        for (int code = 91; code <= 96; ++code)
            Add(code, std::string(1, static_cast<char>(code)));
        for (int code = 'a'; code <= 'z'; ++code)
            Add(code, std::string(1, static_cast<char>(code)));
        Add(127, "delete");
        for (int world = 0; world <= 95; ++world)
            Add(160 + world, "world " + std::to_string(world));
        for (int digit = 0; digit <= 9; ++digit)
            Add(256 + digit, "[" + std::to_string(digit) + "]");
        const char* keypadAndEditing[] = {"[.]",   "[/]",  "[*]",    "[-]",  "[+]", "enter",   "equals",
                                          "up",    "down", "right",  "left", "insert", "home", "end",
                                          "page up", "page down"};
        int code = 266;
        for (const char* name : keypadAndEditing)
            Add(code++, name);
        for (int function = 1; function <= 15; ++function)
            Add(281 + function, "f" + std::to_string(function));
        const char* modifiers[] = {"numlock",     "caps lock",  "scroll lock", "right shift", "left shift",
                                   "right ctrl",  "left ctrl",  "right alt",   "left alt",    "right cmd",
                                   "left cmd",    "left super", "right super", "alt gr",      "compose",
                                   "help",        "print screen", "sys req",   "break",       "menu",
                                   "power",       "euro",       "undo"};
        code = 300;
        for (const char* name : modifiers)
            Add(code++, name);
        for (int button = 0; button <= 6; ++button)
            Add(kMouseButtonKeyCode + button, "mouse " + std::to_string(button));
        for (int joystick = 0; joystick < kJoystickCount; ++joystick)
        {
            for (int button = 0; button < kJoystickButtonCount; ++button)
            {
                char name[40];
                if (joystick == 0)
                    std::snprintf(name, sizeof(name), "joystick button %d", button);
                else
                    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
                Add(kFirstJoystickButtonKeyCode + kJoystickButtonCount * joystick + button, name);
            }
        }
    }
};

const KeyNameTable& Table()
{
    static const KeyNameTable table;
    return table;
}
}

int KeyCodeFromName(const std::string& name)
{
    const auto& codes = Table().codeByName;
    const auto found = codes.find(name);
    return found != codes.end() ? found->second : 0;
}

const std::string& KeyCodeToName(int keyCode)
{
    static const std::string kNoName;
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return kNoName;
    return Table().nameByCode[keyCode];
}
