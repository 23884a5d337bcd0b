#include "PlatformDependent/iPhonePlayer/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace
{
struct LanguageCode
{
    char code[3];
    int language;
};

// Tested in this order; hr and sr share one value, as do the old and new codes of Hebrew and Indonesian.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31},
    {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14},
    {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20},
    {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"pl", 27}, {"pt", 28},
    {"ro", 29}, {"ru", 30}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36},
    {"tr", 37}, {"uk", 38}, {"vi", 39},
};

int s_SystemLanguage = -1;
EnvironmentLookup s_EnvironmentLookup;
} // namespace

int SystemLanguageFromLanguageTag(const char* tag)
{
    if (tag == nullptr || tag[0] == '\0' || tag[1] == '\0')
        return kSystemLanguageUnknown;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[0])));
    const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(tag[1])));
    for (const LanguageCode& entry : kLanguageCodes)
    {
        if (entry.code[0] == first && entry.code[1] == second)
            return entry.language;
    }
    return kSystemLanguageUnknown;
}

int SystemLanguageFromEnvironment(const EnvironmentLookup& lookup)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = lookup(name);
        if (value != nullptr && value[0] != '\0')
            return SystemLanguageFromLanguageTag(value);
    }
    return kSystemLanguageUnknown;
}

int GetSystemLanguage()
{
    if (s_SystemLanguage == -1)
    {
        s_SystemLanguage = s_EnvironmentLookup
                               ? SystemLanguageFromEnvironment(s_EnvironmentLookup)
                               : SystemLanguageFromEnvironment([](const char* name) { return std::getenv(name); });
    }
    return s_SystemLanguage;
}

void ResetSystemLanguageForTests(EnvironmentLookup lookup)
{
    s_EnvironmentLookup = std::move(lookup);
    s_SystemLanguage = -1;
}
