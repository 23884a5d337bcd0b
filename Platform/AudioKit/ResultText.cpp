#include "Platform/AudioKit/AudioKit.h"

namespace AudioKit
{
const char* ResultText(Result result)
{
    switch (result) {
    case kOk: return "No errors.";
    case kErrChannelAlloc: return "Error trying to allocate a channel.";
    case kErrFileBad: return "Error loading file.";
    case kErrFileCouldNotSeek: return "Couldn't perform seek operation.  This is a limitation of the medium (ie netstreams) or the file format.";
    case kErrFileEof: return "End of file unexpectedly reached while trying to read essential data (truncated data?).";
    case kErrFileNotFound: return "File not found.";
    case kErrFormat: return "Unsupported file or audio format. ";
    case kErrInitialization: return "The sound system could not be initialized.";
    case kErrInitialized: return "Cannot call this command after System::init.";
    case kErrInvalidHandle: return "An invalid object handle was used.";
    case kErrInvalidParam: return "An invalid parameter was passed to this function.";
    case kErrInvalidPosition: return "An invalid seek position was passed to this function.";
    case kErrMemory: return "Not enough memory or resources.";
    case kErrNotReady: return "Operation could not be performed because specified sound is not ready.";
    case kErrOutputInit: return "Error initializing output device.";
    case kErrRecord: return "An error occurred trying to initialize the recording device.";
    case kErrUninitialized: return "This command failed because System::init or System::setDriver was not called.";
    case kErrUnsupported: return "A command issued was not supported by this object.  Possibly a plugin without certain callbacks specified.";
    default: return "Unknown error.";
    }
}
} // namespace AudioKit
