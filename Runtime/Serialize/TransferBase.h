#pragma once

// What every transfer kind shares: the transfer flags chosen by the caller,
// the caller's user word, and the compile-time answers class routines use to
// tell the kinds apart.

#include <cstdint>

// Transfer flags: one word per transfer, chosen by the caller.
enum TransferInstructionFlags : uint32_t
{
    kNoTransferInstructionFlags = 0,
    // References move as file-relative (file ID, path ID) pairs.
    kReadWriteFromSerializedFile = 0x1,
    // Type trees only: fields marked kDebugPropertyMask get no index.
    kIgnoreDebugPropertiesForIndex = 0x20,
    // Part of object cloning: the hierarchy links are left to the cloner.
    kIsCloningObject = 0x4000,
    // A read made on the loading thread.
    kThreadedSerialization = 0x800000,
    // The source is the built-in resource file.
    kIsBuiltinResourcesFile = 0x1000000
};

// Meta flags: one word per field, given by the class routine and carried
// unchanged apart from the bits below.
enum TransferMetaFlags : uint32_t
{
    kNoTransferFlags = 0,
    kTransferPPtrSubfield = 0x1,
    kStrongPPtrMask = 0x40,
    kDebugPropertyMask = 0x1000,
    kAlignBytesFlag = 0x4000,
    kAnyChildUsesAlignBytesFlag = 0x8000,
    kVector3fNodeFlag = 0x200000
};

class TransferBase
{
public:
    explicit TransferBase(uint32_t flags = 0) : m_Flags(flags) {}

    uint32_t GetFlags() const { return m_Flags; }
    // The user word is the caller's own (cloning passes -2); the framework never reads it.
    void SetFlags(uint32_t flags, int userData = 0)
    {
        m_Flags = flags;
        m_UserData = userData;
    }
    int GetUserData() const { return m_UserData; }

    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    bool IsCloningObject() const { return (m_Flags & kIsCloningObject) != 0; }
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }
    bool IsBuiltinResourcesFile() const { return (m_Flags & kIsBuiltinResourcesFile) != 0; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Only the type-tree kind records versions; class routines may call it on every kind.
    void SetVersion(int) {}

protected:
    uint32_t m_Flags;
    int m_UserData = 0;
};
