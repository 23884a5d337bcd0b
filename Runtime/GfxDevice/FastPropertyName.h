#pragma once

// A shader property name turned into an integer once. Built-in names carry a
// tag in the top two bits plus their index in the built-in table (vector
// 0x40000000, matrix 0x80000000, texture 0xC0000000); other names get
// sequential IDs from a process-wide registry. Stored as the name, since
// run-time IDs differ between runs.

#include <string>

enum BuiltinPropertyTag : unsigned
{
    kBuiltinPropertyTagMask = 0xC0000000u,
    kBuiltinPropertyVectorTag = 0x40000000u,
    kBuiltinPropertyMatrixTag = 0x80000000u,
    kBuiltinPropertyTextureTag = 0xC0000000u
};

struct FastPropertyName
{
    int index = -1;  // -1: no name

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    void Init(const char* name);
    // The name the ID was made from; "<noninit>" for -1 or an unknown ID.
    const char* GetName() const;
    bool IsBuiltin() const { return index != -1 && (static_cast<unsigned>(index) & kBuiltinPropertyTagMask) != 0; }

    static const char* GetTypeString() { return "FastPropertyName"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        std::string name = index == -1 ? std::string() : GetName();
        transfer.Transfer(name, "name");
        if (TransferFunction::IsReading())
            Init(name.c_str());
    }

    bool operator==(const FastPropertyName&) const = default;
    bool operator<(const FastPropertyName& other) const { return index < other.index; }
};
