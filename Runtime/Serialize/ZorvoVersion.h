#pragma once

// The engine's version string: printed at start-up and required of every
// serialized file written for this engine.
const char* GetZorvoVersion();
