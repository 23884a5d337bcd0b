// The stages write their debug pictures and the tests their pattern files
// under fixed relative names: each run works in a fresh directory of its own,
// wherever the binary was started.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class FreshWorkingDirectory : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/zedi-markers-XXXXXX";
        const char* directory = mkdtemp(pattern);
        ASSERT_NE(directory, nullptr);
        path_ = directory;
        ASSERT_EQ(chdir(directory), 0);
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        EXPECT_FALSE(error) << error.message();
    }

private:
    std::string path_;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FreshWorkingDirectory);

}  // namespace
