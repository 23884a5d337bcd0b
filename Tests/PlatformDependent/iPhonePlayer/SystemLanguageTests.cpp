#include "PlatformDependent/iPhonePlayer/SystemLanguage.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace
{
struct TagCase
{
    const char* tag;
    int language;
};

TEST(SystemLanguageFromLanguageTag, MapsTheFirstTwoLettersIgnoringCase)
{
    const TagCase cases[] = {
        {"af", 0},          {"ar_EG.UTF-8", 1}, {"eu_ES", 2},  {"be_BY", 3},  {"bg", 4},    {"ca_ES", 5},
        {"zh_CN.UTF-8", 6}, {"cs_CZ", 7},       {"da", 8},     {"nl_NL", 9},  {"en_US", 10}, {"et", 11},
        {"fo", 12},         {"fi_FI", 13},      {"fr_CA", 14}, {"de_DE", 15}, {"el_GR", 16}, {"he_IL", 17},
        {"iw", 17},         {"hu", 18},         {"is", 19},    {"id_ID", 20}, {"in", 20},    {"it_IT", 21},
        {"ja_JP", 22},      {"ko_KR", 23},      {"lv", 24},    {"lt", 25},    {"no", 26},    {"pl_PL", 27},
        {"pt_BR", 28},      {"ro", 29},         {"ru_RU", 30}, {"sr_RS", 31}, {"HR", 31},    {"sk", 32},
        {"sl", 33},         {"es_ES", 34},      {"sv_SE", 35}, {"th", 36},    {"tr_TR", 37}, {"uk_UA", 38},
        {"vi", 39},         {"EN_gb", 10},      {"Pt-BR", 28},
    };
    for (const TagCase& c : cases)
        EXPECT_EQ(SystemLanguageFromLanguageTag(c.tag), c.language) << c.tag;
}

TEST(SystemLanguageFromLanguageTag, AnythingElseIsUnknown)
{
    for (const char* tag : {"gl_ES", "C", "C.UTF-8", "POSIX", "", "e", "nb_NO", "xx"})
        EXPECT_EQ(SystemLanguageFromLanguageTag(tag), kSystemLanguageUnknown) << tag;
    EXPECT_EQ(SystemLanguageFromLanguageTag(nullptr), kSystemLanguageUnknown);
}

struct EnvironmentCase
{
    std::map<std::string, std::string> variables;
    int language;
};

TEST(SystemLanguageFromEnvironment, TheFirstSetVariableOfLcAllLcMessagesLangDecides)
{
    const EnvironmentCase cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, 15},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}}, 14},
        {{{"LANG", "ja_JP.UTF-8"}}, 22},
        // An empty variable counts as unset, as in the C library.
        {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, 30},
        // A set variable decides even when it names no known language.
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, kSystemLanguageUnknown},
        {{}, kSystemLanguageUnknown},
    };
    for (const EnvironmentCase& c : cases)
    {
        const int language = SystemLanguageFromEnvironment([&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found != c.variables.end() ? found->second.c_str() : nullptr;
        });
        EXPECT_EQ(language, c.language) << (c.variables.empty() ? "no variables" : c.variables.begin()->second);
    }
}
TEST(GetSystemLanguage, IsReadOnceAndKept)
{
    int reads = 0;
    ResetSystemLanguageForTests([&reads](const char* name) -> const char* {
        ++reads;
        return std::string(name) == "LC_ALL" ? "ko_KR.UTF-8" : nullptr;
    });
    EXPECT_EQ(GetSystemLanguage(), 23);
    EXPECT_EQ(GetSystemLanguage(), 23);
    EXPECT_EQ(reads, 1);
    ResetSystemLanguageForTests(nullptr);
}
} // namespace
