#pragma once

// A script's number for a component's setting: NaN (and, where only finite
// values will do, an infinity) is refused with an error naming the class,
// the setting and the value, and the setting keeps its value.

struct ColorRGBAf;

// className.property as scripts write it, e.g. "Light" and "intensity".
bool AcceptSettingValue(float value, bool finiteOnly, const char* className, const char* property, int instanceID);
// A size or distance: finite and not below 0.
bool AcceptSettingNotNegative(float value, const char* className, const char* property, int instanceID);
// A call's numbers (a matrix, a rectangle): every one finite, else an error
// that the call, named as scripts write it ("GL.MultMatrix"), is ignored.
bool AcceptFiniteArguments(const float* values, int count, const char* call);
// A colour setting: every channel finite.
bool AcceptSettingColor(const ColorRGBAf& color, const char* className, const char* property, int instanceID);
