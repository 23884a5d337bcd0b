#pragma once

// Formatting into strings and the small ASCII string helpers and parsers.
// Text is treated as bytes: case handling touches 'A'..'Z' and 'a'..'z' only.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Results are cut to kFormatBufferSize - 1 characters.
constexpr size_t kFormatBufferSize = 10240;

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
std::string FormatInt(int value);

int ParseInt(const char* text);
// Sign, digits, optional '.' and digits; no exponent. consumed gets the characters used.
float ParseSimpleFloat(const char* text, int* consumed = nullptr);

bool StartsWith(const std::string& text, const char* prefix);
int StrICmp(const char* a, const char* b);
int StrICmp(const std::string& a, const std::string& b);

int ToLowerChar(int c);
int ToUpperChar(int c);
std::string ToLower(const std::string& text);
std::string ToUpper(const std::string& text);

std::string ConcatCStrings(const char* a, const char* b);
// The non-empty pieces between separators.
std::vector<std::string> SplitByChar(const char* characters, size_t length, char separator);
// Replaces every occurrence of find at or after start; inserted text is not searched again.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement, size_t start = 0);

// Platform strings are UTF-8 C strings on this host; null gives an empty string.
std::string CFStringToStdString(const char* platformString);

// Packs "major.minor.fix", a type letter and a build number (e.g. "4.0.1a3") into 32 bits.
uint32_t GetNumericVersion(const std::string& versionText);
