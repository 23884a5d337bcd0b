#pragma once

// A text asset that holds program source beside the shaders; it only keeps
// its text and the name that text declares.

#include <string>

#include "Runtime/TextAsset/TextAsset.h"

class CGProgram : public TextAsset
{
    ZORVO_DECLARE_OBJECT_CLASS(CGProgram, TextAsset, 109, false)
public:
    explicit CGProgram(MemoryLabel label) : TextAsset(label) {}

    const std::string& GetDeclaredName() const override { return m_DeclaredName; }

private:
    std::string m_DeclaredName;
};

ZORVO_DECLARE_CLASS_REGISTRATION(CGProgram);
