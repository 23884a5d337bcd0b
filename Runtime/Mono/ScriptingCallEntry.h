#pragma once

// One internal call: the managed name it is declared under and its native body.
struct ScriptingCallEntry
{
    const char* name;
    const void* body;
};
