#pragma once

// TextAsset: a named asset holding a text, and the base of script assets and
// shaders.

#include <string>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferBase.h"

class TextAsset : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49, false)
    ZORVO_DECLARE_SERIALIZE(TextAsset)
public:
    explicit TextAsset(MemoryLabel label) : NamedObject(label) {}

    // Subclasses call it; the text needs no after-load step of its own.
    void AfterLoad(int mode) override;

    // Keeps the text when keepAll is set or it is valid UTF-8, else only its bytes below 127. Always true.
    virtual bool SetScriptChecked(const std::string& text, bool keepAll);
    // Shaders override it to parse the text.
    virtual bool SetScriptFromText(const std::string& text);
    virtual const std::string& GetDeclaredName() const;

    void SetScript(const std::string& text) { m_Script = text; }
    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

protected:
    std::string m_PathName;
    std::string m_Script;
};

// Well-formed UTF-8: no overlong forms, surrogates or values above U+10FFFF.
bool IsValidUTF8(const std::string& text);

template<class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kTransferPPtrSubfield);
    transfer.Align();
    transfer.Transfer(m_PathName, "m_PathName", kTransferPPtrSubfield);
    transfer.Align();
}

ZORVO_DECLARE_CLASS_REGISTRATION(TextAsset);
