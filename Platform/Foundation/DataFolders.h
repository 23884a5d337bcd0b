#pragma once

// The application's writable folders: "Library/Caches" and "Documents" under
// a data root. The root is "--data-root DIR", else $ZORVO_DATA_ROOT, else
// $HOME/.local/share/zorvo.

#include <string>

// Takes "--data-root DIR" from the command line; false when it has no value.
bool InitializeDataRoot(int argc, const char* const* argv);
void SetDataRoot(const std::string& folder);
std::string GetDataRoot();

// The folders are not created here; the callers create what they use.
std::string GetCachesFolder();
std::string GetDocumentsFolder();
