#pragma once

// The four transfer kinds together, and the definition of a class's four
// virtual transfer entries: each runs the class's Transfer routine as the
// field "Base", typed by the class name.

#include "Runtime/Serialize/ProxyTransfer.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"

#define ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(ClassType)                                                   \
    void ClassType::VirtualTransfer(BinaryWriteTransfer& transfer) { transfer.Transfer(*this, "Base"); } \
    void ClassType::VirtualTransfer(BinaryReadTransfer& transfer) { transfer.Transfer(*this, "Base"); }  \
    void ClassType::VirtualTransfer(PPtrRemapTransfer& transfer) { transfer.Transfer(*this, "Base"); }   \
    void ClassType::VirtualTransfer(TypeTreeTransfer& transfer) { transfer.Transfer(*this, "Base"); }
