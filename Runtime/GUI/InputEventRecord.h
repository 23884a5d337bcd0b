#pragma once

// One GUI input event. The managed Event embeds exactly this record after
// its object header, so the field order and widths are fixed. The record
// owns its command name: copies duplicate it.

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Vector2.h"

enum InputEventType
{
    kEventMouseDown = 0,
    kEventMouseUp = 1,
    kEventMouseMove = 2,
    kEventMouseDrag = 3,
    kEventKeyDown = 4,
    kEventKeyUp = 5,
    kEventScrollWheel = 6,
    kEventRepaint = 7,
    kEventLayout = 8,
    kEventIgnore = 11,
    kEventUsed = 12
};

constexpr uint32_t kEventModifierShift = 0x1;

struct InputEventRecord
{
    int32_t type = kEventIgnore;
    Vector2f mousePosition{0.0f, 0.0f};
    Vector2f delta{0.0f, 0.0f};
    int32_t button = 0;
    uint32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    char* commandName = nullptr;

    InputEventRecord() = default;
    InputEventRecord(const InputEventRecord& other);
    InputEventRecord& operator=(const InputEventRecord& other);
    // Moves hand the command name over.
    InputEventRecord(InputEventRecord&& other) noexcept;
    InputEventRecord& operator=(InputEventRecord&& other) noexcept;
    ~InputEventRecord();

    // Frees the old name and keeps a copy of name; null stores null.
    void SetCommandName(const char* name);

private:
    // Everything but the command name.
    void CopyValuesFrom(const InputEventRecord& other);
};

static_assert(offsetof(InputEventRecord, character) == 36 && offsetof(InputEventRecord, commandName) == 40 &&
                  sizeof(InputEventRecord) == 48,
              "shared with the managed Event");
