// The game's logger: line format, tags and the level mask.
#include "util/LogWrapper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Calendar.h"

namespace {

class LogWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fields are mostly single digits so that padding shows: month 3 and day 7 print as
        // 03-07, and 21 milliseconds as .021. The year is not part of the line.
        engine::Calendar::SetFixed({2026, 3, 7, 9, 5, 4, 21});
        LogWrapper::Instance().SetExtLogFunc([this](const std::string& l) { lines.push_back(l); });
    }
    std::vector<std::string> lines;
};

TEST_F(LogWrapperTest, LinesCarryTheTimeAndTheTagOfTheirType) {
    struct Case {
        LogType type;
        const char* line;
    };
    // The last row casts 2, which has no named type here, and expects the fallback tag UnDe
    // instead of a dropped line.
    const Case cases[] = {
        {LogType::LT_Info, "[03-07 09:05:04.021][Info] m\n"},
        {LogType::LT_Warning, "[03-07 09:05:04.021][Warn] m\n"},
        {LogType::LT_Error, "[03-07 09:05:04.021][Err!] m\n"},
        {LogType::LT_Must, "[03-07 09:05:04.021][Impt] m\n"},
        {static_cast<LogType>(2), "[03-07 09:05:04.021][UnDe] m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lines.clear();
        LogWrapper::Instance().Logging(c.type, "m");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(LogWrapperTest, TheLevelMaskDropsTypesOutsideIt) {
    // This level still passes LT_Must but blocks warnings and infos, so of the three calls just
    // the Logf line arrives.
    LogWrapper::Instance().SetLevel(LogLevel::LL_ErrorMust);
    LogWrapper::Instance().Logging(LogType::LT_Warning, "dropped");
    LogWrapper::Instance().Logging(LogType::LT_Info, "dropped");
    LogWrapper::Instance().Logf(LogType::LT_Must, "file:{0}, lines:{1}, {2}", "LevelTbl", 12, "success");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[03-07 09:05:04.021][Impt] file:LevelTbl, lines:12, success\n");
    // LL_Nothing blocks even LT_Must, so the count stays at the one line captured above.
    LogWrapper::Instance().SetLevel(LogLevel::LL_Nothing);
    LogWrapper::Instance().Logging(LogType::LT_Must, "dropped");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
