#pragma once

// A hardware keyboard or game pad's keys, by the input settings' key names
// ("space", "up", "left shift", "joystick button 3"). Scripted input presses
// and releases them; the shell takes the changes once a frame, in order.

#include <string>
#include <vector>

struct KeyChange
{
    std::string name;
    bool down = false;
};

class HardwareKeyboard
{
public:
    static HardwareKeyboard& Shared();

    void SetKey(const std::string& name, bool down);
    // The changes since the last call, oldest first.
    std::vector<KeyChange> TakeChanges();

private:
    std::vector<KeyChange> m_Changes;
};
