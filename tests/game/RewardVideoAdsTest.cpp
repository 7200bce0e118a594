// The rewarded-video ration in the profile: three at most, one back every ten minutes of calendar
// time (the game may be closed meanwhile), saved and mirrored whenever it changes.
#include <gtest/gtest.h>

#include "game/PackedDateTime.h"
#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Moves a fixed calendar by hand, uses up videos with ShowRewardAds and checks how many are left
// and when the current refill period began. IsVideoAdsTime is more than a question: it also runs
// the refill check, so the tests call it before they read the refilled count. Results are read
// from the player, the stored text and the cloud mirror.
class RewardVideoAdsTest : public SaveFixture {
protected:
    // Restart builds an engine that starts with the fixture's own calendar, so a test sets the
    // time again after it.
    static void At(int hour, int minute, int second = 0) { engine::Calendar::SetFixed({2026, 5, 4, hour, minute, second, 0}); }
    // The date kind is part of the packed value, so the same moment packed as Utc would not
    // compare equal.
    static std::int64_t Packed(int hour, int minute, int second = 0) {
        return PackedDateTime::FromDateTime({2026, 5, 4, hour, minute, second, 0}, DateKind::Local).ToBinary();
    }
};

TEST_F(RewardVideoAdsTest, ThreeVideosInARowStartTheRefillAtTheFirstUse) {
    StartUp();
    PlayerInfo& p = gm_->Player();
    At(10, 0);
    p.ShowRewardAds();
    At(10, 1);
    p.ShowRewardAds();
    p.ShowRewardAds();
    EXPECT_EQ(p.AccumAdsCount(), 0);
    EXPECT_FALSE(p.IsVideoAdsTime());
    // The two uses at 10:01 do not move the start; the period still counts from the first use at
    // 10:00.
    EXPECT_EQ(p.AdsRegenTime(), Packed(10, 0));
    EXPECT_EQ(Cloud().GetLong("player.adscount"), 0);
    EXPECT_EQ(Cloud().GetLong("player.adsregentime"), Packed(10, 0));
    EXPECT_NE(Stored("player").value_or("").find(R"("adscount":0,"adsregentime":)" + std::to_string(Packed(10, 0))),
              std::string::npos);
}

TEST_F(RewardVideoAdsTest, FortyMinutesLaterEvenAfterARestartAllThreeAreBack) {
    StartUp();
    At(10, 0);
    for (int i = 0; i < 3; ++i)
        gm_->Player().ShowRewardAds();
    Restart();
    At(10, 40);
    EXPECT_TRUE(gm_->Player().IsVideoAdsTime());
    // Forty minutes hold four periods, but the count stops at 3. With nothing left to refill, the
    // start time goes back to 0.
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 3);
    EXPECT_EQ(gm_->Player().AdsRegenTime(), 0);
}

TEST_F(RewardVideoAdsTest, APartlyRunPeriodCarriesOver) {
    StartUp();
    RewardVideoAdsManager& m = gm_->Player().RewardAdsMng();
    At(10, 25);
    m.Init(0, Packed(10, 0));
    // From 10:00 to 10:25 two full periods fit, giving two videos. The start moves on by those 20
    // minutes only, so the last 5 count towards the third.
    EXPECT_EQ(m.AccumAdsCount(), 2);
    EXPECT_EQ(m.StartAdsRegenTime().ToBinary(), Packed(10, 20));
}

TEST_F(RewardVideoAdsTest, ACountBelowZeroLoadsAsZeroAndStartsTheRefillAtTheNextCheck) {
    Seed({{"saveddate", "x"}, {"player", R"({"adscount":-4,"adsregentime":0})"}});
    StartUp();
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 0);  // loading runs no check, but keeps the count in range
    EXPECT_FALSE(gm_->Player().IsVideoAdsTime());
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 0);
    // The stored start was 0, so the check begins a period at the current time, which is the
    // fixture's 10:00.
    EXPECT_EQ(gm_->Player().AdsRegenTime(), Packed(10, 0));
}

TEST_F(RewardVideoAdsTest, AClockSetBackStartsThePeriodAgainInsteadOfStallingIt) {
    StartUp();
    At(10, 0);
    gm_->Player().ShowRewardAds();
    Restart();
    At(9, 0);  // the device's clock went back an hour while the game was closed
    EXPECT_TRUE(gm_->Player().IsVideoAdsTime());
    // The saved start, 10:00, now lies in the future. It is replaced by the current time, or the
    // refill would wait until 10:10.
    EXPECT_EQ(gm_->Player().AdsRegenTime(), Packed(9, 0));
    At(9, 10, 1);
    EXPECT_TRUE(gm_->Player().IsVideoAdsTime());
    EXPECT_EQ(gm_->Player().AccumAdsCount(), 3);
}

TEST_F(RewardVideoAdsTest, TheRatingAnswerIsKeptAcrossARestart) {
    StartUp();
    gm_->Player().Refused();
    gm_->Player().TryRating();
    gm_->Player().TryRating();  // asked again: already rated, nothing more is written
    Restart();
    EXPECT_TRUE(gm_->Player().Rating());
    EXPECT_EQ(gm_->Player().RatingMng().RefuseCount(), 1);
    EXPECT_EQ(Cloud().GetLong("player.refusecount"), 1);
}

TEST_F(RewardVideoAdsTest, InitChecksWithoutSaving) {
    StartUp();
    // Drops the commits made during start-up, so the check below sees only what Init writes.
    store_->ClearCommits();
    At(10, 25);
    gm_->Player().RewardAdsMng().Init(0, Packed(10, 0));
    EXPECT_TRUE(store_->Commits().empty());
    EXPECT_EQ(Cloud().GetLong("player.adscount"), 0);
}

}  // namespace
