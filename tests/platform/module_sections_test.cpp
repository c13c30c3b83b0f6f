/*
 * Looks up addresses of known origin in this process's memory map and checks which module and
 * section FindModuleSection names. The fixture loads the map before each test, and a failed load
 * skips the test body.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/module_sections.h"

namespace tarveny {
namespace {

// Kept out of line so that it has code of its own in the test program to look up.
[[gnu::noinline]] int LocalFunction(int value) {
    return value * 3;
}

class ModuleSectionsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(maps_.Load(buffer_.data(), buffer_.size())); }

    // Declared before maps_, so it is destroyed after it.
    std::vector<char> buffer_ = std::vector<char>(1024 * 1024);
    ProcessMaps maps_;
};

TEST_F(ModuleSectionsTest, FindsTheProgramsOwnCode) {
    ModuleSection where;
    ASSERT_TRUE(FindModuleSection(maps_, reinterpret_cast<uintptr_t>(&LocalFunction), where));
    EXPECT_EQ(std::string(where.module), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_GE(where.section, 1u);
}

TEST_F(ModuleSectionsTest, FindsTheCLibrary) {
    // getpid, unlike strlen, is not taken over by the sanitizers' run-time libraries.
    using ProcessId = pid_t (*)();
    volatile ProcessId processId = ::getpid;
    ModuleSection where;
    ASSERT_TRUE(FindModuleSection(maps_, reinterpret_cast<uintptr_t>(processId), where));
    EXPECT_NE(std::string(where.module).find("libc.so"), std::string::npos) << where.module;
}

TEST_F(ModuleSectionsTest, AnAddressWithoutAModuleGivesNothing) {
    ModuleSection where;
    where.section = 7;
    // Address 16 lies in no mapping. The 7 set above must be gone afterwards, as a failed lookup
    // resets the result.
    EXPECT_FALSE(FindModuleSection(maps_, 16, where));
    EXPECT_EQ(where.section, 0u);
    EXPECT_EQ(where.offset, 0u);
    EXPECT_STREQ(where.module, "");
    int onTheStack = 0;
    // The stack is mapped but belongs to no module file, so Find succeeds below where this lookup
    // fails.
    EXPECT_FALSE(FindModuleSection(maps_, reinterpret_cast<uintptr_t>(&onTheStack), where));
    MemoryMapping stack;
    EXPECT_TRUE(maps_.Find(reinterpret_cast<uintptr_t>(&onTheStack), stack));
    EXPECT_LE(stack.start, reinterpret_cast<uintptr_t>(&onTheStack));
}

}  // namespace
}  // namespace tarveny
