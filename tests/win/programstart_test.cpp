// The hidden program start: the argument vector reaches the program as it
// is (no shell reads it), the start does not wait, leaves no child of ours
// behind, and a program that cannot start is reported.
#include "win/programstart.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace win {
namespace {

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "folix-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir_;
};

TEST_F(ProgramStartTest, ArgumentsReachTheProgramAsTheyAre) {
    // A name relative to the working directory.
    const std::string name = "a b; touch evil $(touch evil2) `touch evil3`";
    ASSERT_TRUE(startProgramHidden({"/usr/bin/touch", {name}, dir_}));
    for (int i = 0; i < 100 && !fs::exists(dir_ + "/" + name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(dir_ + "/" + name));
    EXPECT_FALSE(fs::exists(dir_ + "/evil"));
    EXPECT_FALSE(fs::exists(dir_ + "/evil2"));
    EXPECT_FALSE(fs::exists(dir_ + "/evil3"));
    // Not a child of ours: nothing to wait for, no zombie.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProgramStartTest, AProgramThatCannotStartIsReported) {
    EXPECT_FALSE(startProgramHidden({dir_ + "/VARNEL.EXE", {"C:\\DUDOZE", "folix"}, dir_}));
    EXPECT_FALSE(startProgramHidden({"touch", {dir_ + "/x"}, dir_})); // no search of PATH
    EXPECT_FALSE(startProgramHidden({"/bin/true", {}, dir_ + "/missing"}));
}

} // namespace
} // namespace win
