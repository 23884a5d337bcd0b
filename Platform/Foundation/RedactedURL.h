#pragma once

// URLs may carry credentials, tokens or session keys in their user part,
// query and fragment: messages and the console get the rest only.

#include <string>

// Scheme, host and path of url, without user information, query or fragment.
std::string RedactedURL(const std::string& url);
