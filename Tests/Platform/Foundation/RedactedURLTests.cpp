#include "Platform/Foundation/RedactedURL.h"

#include <gtest/gtest.h>

namespace
{
TEST(RedactedURL, KeepsSchemeHostAndPathOnly)
{
    const struct
    {
        const char* url;
        const char* redacted;
    } cases[] = {
        {"http://127.0.0.1:8080/level.bundle?token=SECRET", "http://127.0.0.1:8080/level.bundle"},
        {"https://reader:hunter2@host/a/b.zorvo#part", "https://host/a/b.zorvo"},
        {"https://host?token=SECRET", "https://host"},
        {"http://host/path/with@sign?x=1", "http://host/path/with@sign"},
        {"http://host/a?next=http://other/#f", "http://host/a"},
        {"mailto:someone@example.org?subject=SECRET", "mailto:someone@example.org"},
        {"file:///data/raw/movie.mp4", "file:///data/raw/movie.mp4"},
        {"Data/Raw/movie.mp4", "Data/Raw/movie.mp4"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RedactedURL(c.url), c.redacted) << c.url;
}
} // namespace
