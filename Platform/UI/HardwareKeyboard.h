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

    // The input settings' names live above this layer: the player hands in
    // its check; until then every name passes.
    using NameCheck = bool (*)(const std::string& name);
    void SetNameCheck(NameCheck check) { m_NameCheck = check; }
    bool IsKnownName(const std::string& name) const { return m_NameCheck == nullptr || m_NameCheck(name); }

private:
    NameCheck m_NameCheck = nullptr;
    std::vector<KeyChange> m_Changes;
};
