#pragma once

// A start value, rate or time that is not a finite number would spread to
// every particle it reaches. Stored ones are replaced, script ones refused,
// and either is said so.

// owner names the kind of component: "particle system", "particle emitter".

// value when finite; else fallback, with a message naming the stored field.
float FiniteStoredValue(float value, float fallback, const char* owner, const char* name);

// Whether a script's value for the named setting or call is finite; a message when not.
bool IsFiniteScriptValue(float value, const char* owner, const char* name);
