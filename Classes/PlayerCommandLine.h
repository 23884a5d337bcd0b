#pragma once

// The player's own command-line options, beside the platform's:
//   --frames N      terminate cleanly after N frames (N >= 1)
//   --capture DIR   write every presented frame to DIR as PNG (DIR is created and
//                   must take new files)
//   --gles 1.1|2.0  use that OpenGL ES version only (by default 2.0, else 1.1)

#include "Classes/AppController.h"

// False, with a message on stderr, for a malformed option or a capture
// folder that cannot be created or written into.
bool ParsePlayerRunOptions(int argc, const char* const* argv, PlayerRunOptions& options);
