#include "Platform/GameKit/GameServiceAnswers.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace
{
using Json = nlohmann::json;

// Parses without exceptions; a text that is not a JSON object is refused.
bool ParseObject(const std::string& text, Json& document, std::string& problem)
{
    document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        problem = "the answer is not a JSON object";
        return false;
    }
    return true;
}

// Members are optional unless the reader says otherwise; a member of the wrong type is an error.
class MemberReader
{
public:
    MemberReader(const Json& object, std::string& problem) : m_Object(object), m_Problem(problem) {}

    bool String(const char* name, std::string& value, bool required = false)
    {
        const Json* member = Find(name, required);
        if (member == nullptr)
            return m_Problem.empty();
        if (!member->is_string())
            return Fail(name, "a string");
        value = member->get<std::string>();
        return true;
    }

    bool Bool(const char* name, bool& value)
    {
        const Json* member = Find(name, false);
        if (member == nullptr)
            return true;
        if (!member->is_boolean())
            return Fail(name, "true or false");
        value = member->get<bool>();
        return true;
    }

    bool Number(const char* name, double& value)
    {
        const Json* member = Find(name, false);
        if (member == nullptr)
            return true;
        if (!member->is_number() || !std::isfinite(member->get<double>()))
            return Fail(name, "a finite number");
        value = member->get<double>();
        return true;
    }

    bool Integer(const char* name, int64_t& value, int64_t lowest, int64_t highest)
    {
        const Json* member = Find(name, false);
        if (member == nullptr)
            return true;
        if (member->is_number_unsigned())
        {
            if (member->get<uint64_t>() > static_cast<uint64_t>(highest))
                return Fail(name, "a whole number in range");
            value = static_cast<int64_t>(member->get<uint64_t>());
        }
        else if (member->is_number_integer())
            value = member->get<int64_t>();
        else
            return Fail(name, "a whole number");
        if (value < lowest || value > highest)
            return Fail(name, "a whole number in range");
        return true;
    }

    bool Int(const char* name, int& value)
    {
        int64_t wide = value;
        if (!Integer(name, wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return false;
        value = static_cast<int>(wide);
        return true;
    }

    // The array member, required; null when it is missing or not an array.
    const Json* Array(const char* name)
    {
        const Json* member = Find(name, true);
        if (member != nullptr && !member->is_array())
        {
            Fail(name, "an array");
            return nullptr;
        }
        return member;
    }

private:
    const Json* Find(const char* name, bool required)
    {
        const auto found = m_Object.find(name);
        if (found == m_Object.end() || (!required && found->is_null()))
        {
            if (required)
                m_Problem = std::string("the answer has no \"") + name + "\"";
            return nullptr;
        }
        return &*found;
    }

    bool Fail(const char* name, const char* expected)
    {
        m_Problem = std::string("\"") + name + "\" is not " + expected;
        return false;
    }

    const Json& m_Object;
    std::string& m_Problem;
};

// Reads each element of the named array of the document with read(element, reader); every element must be an object.
template<class Record, class Read>
bool ReadList(const Json& document, const char* name, std::vector<Record>& records, std::string& problem, Read read)
{
    MemberReader top(document, problem);
    const Json* list = top.Array(name);
    if (list == nullptr)
        return false;
    records.clear();
    for (const Json& element : *list)
    {
        if (!element.is_object())
        {
            problem = std::string("an element of \"") + name + "\" is not an object";
            return false;
        }
        Record record;
        MemberReader reader(element, problem);
        if (!read(reader, record))
            return false;
        records.push_back(std::move(record));
    }
    return true;
}

template<class Record, class Read>
bool ReadList(const std::string& text, const char* name, std::vector<Record>& records, std::string& problem,
              Read read)
{
    Json document;
    return ParseObject(text, document, problem) && ReadList(document, name, records, problem, read);
}

bool ReadScore(MemberReader& reader, GameKitScore& score)
{
    return reader.String("category", score.category) &&
           reader.Integer("value", score.value, std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max()) &&
           reader.Number("date", score.date) && reader.String("formattedValue", score.formattedValue) &&
           reader.String("playerID", score.playerID) && reader.Int("rank", score.rank);
}

// The bearer-token form (letters, digits, "-._~+/", then any "=" padding):
// anything else would break the Authorization header it goes into, or add
// lines of its own to every later request.
bool IsBearerToken(const std::string& token)
{
    const size_t padding = token.find_last_not_of('=');
    if (padding == std::string::npos)
        return false;
    for (size_t i = 0; i <= padding; ++i)
    {
        const char c = token[i];
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~' && c != '+' && c != '/')
            return false;
    }
    return true;
}
} // namespace

bool ReadSessionAnswer(const std::string& text, GameKitSession& session, std::string& problem)
{
    Json document;
    if (!ParseObject(text, document, problem))
        return false;
    MemberReader reader(document, problem);
    if (!reader.String("token", session.token, true))
        return false;
    if (!IsBearerToken(session.token))
    {
        problem = "\"token\" is not a bearer token";
        return false;
    }
    return reader.String("playerID", session.playerID, true) && reader.String("alias", session.alias) &&
           reader.Bool("underage", session.underage);
}

bool ReadPlayersAnswer(const std::string& text, std::vector<GameKitPlayer>& players, std::string& problem)
{
    return ReadList(text, "players", players, problem, [](MemberReader& reader, GameKitPlayer& player) {
        return reader.String("playerID", player.playerID, true) && reader.String("alias", player.alias) &&
               reader.Bool("isFriend", player.isFriend);
    });
}

bool ReadFriendsAnswer(const std::string& text, std::vector<std::string>& identifiers, std::string& problem)
{
    Json document;
    if (!ParseObject(text, document, problem))
        return false;
    MemberReader top(document, problem);
    const Json* list = top.Array("friends");
    if (list == nullptr)
        return false;
    identifiers.clear();
    for (const Json& element : *list)
    {
        if (!element.is_string())
        {
            problem = "an element of \"friends\" is not a string";
            return false;
        }
        identifiers.push_back(element.get<std::string>());
    }
    return true;
}

bool ReadAchievementsAnswer(const std::string& text, std::vector<GameKitAchievement>& achievements,
                            std::string& problem)
{
    return ReadList(text, "achievements", achievements, problem,
                    [](MemberReader& reader, GameKitAchievement& achievement) {
                        return reader.String("identifier", achievement.identifier, true) &&
                               reader.Number("percentComplete", achievement.percentComplete) &&
                               reader.Bool("completed", achievement.completed) &&
                               reader.Bool("hidden", achievement.hidden) &&
                               reader.Number("lastReportedDate", achievement.lastReportedDate);
                    });
}

bool ReadDescriptionsAnswer(const std::string& text, std::vector<GameKitAchievementDescription>& descriptions,
                            std::string& problem)
{
    return ReadList(text, "descriptions", descriptions, problem,
                    [](MemberReader& reader, GameKitAchievementDescription& description) {
                        return reader.String("identifier", description.identifier, true) &&
                               reader.String("title", description.title) &&
                               reader.String("achievedDescription", description.achievedDescription) &&
                               reader.String("unachievedDescription", description.unachievedDescription) &&
                               reader.Bool("hidden", description.hidden) &&
                               reader.Int("maximumPoints", description.maximumPoints);
                    });
}

bool ReadLeaderboardAnswer(const std::string& text, GameKitLeaderboardPage& page, std::string& problem)
{
    Json document;
    if (!ParseObject(text, document, problem) || !ReadList(document, "scores", page.scores, problem, ReadScore))
        return false;
    MemberReader reader(document, problem);
    int64_t maxRange = 0;
    if (!reader.Integer("maxRange", maxRange, 0, std::numeric_limits<uint32_t>::max()) ||
        !reader.String("title", page.title))
        return false;
    page.maxRange = static_cast<uint32_t>(maxRange);
    const auto local = document.find("localPlayerScore");
    page.hasLocalPlayerScore = local != document.end() && !local->is_null();
    if (!page.hasLocalPlayerScore)
        return true;
    if (!local->is_object())
    {
        problem = "\"localPlayerScore\" is not an object";
        return false;
    }
    MemberReader localReader(*local, problem);
    return ReadScore(localReader, page.localPlayerScore);
}

bool ReadErrorAnswer(const std::string& text, GameKitError& error)
{
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return false;
    const auto found = document.find("error");
    if (found == document.end() || !found->is_object())
        return false;
    std::string problem;
    MemberReader reader(*found, problem);
    GameKitError read;
    if (!reader.Int("code", read.code) || !reader.String("description", read.localizedDescription))
        return false;
    error = read;
    return true;
}
