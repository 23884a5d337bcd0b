#pragma once

// The application's writable folders: "Library/Caches" and "Documents" under
// a data root. The root is the one set (the player's --data-root), else
// $ZORVO_DATA_ROOT, else $HOME/.local/share/zorvo.

#include <string>

void SetDataRoot(const std::string& folder);
std::string GetDataRoot();

// The folders are not created here; the callers create what they use.
std::string GetCachesFolder();
std::string GetDocumentsFolder();
