// Every key of the save data, the key/value cloud mirror, the settings and the remote configuration.
#pragma once
#include <string_view>

// Holds the key texts under which progress, settings and remote configuration are found, grouped
// by where they are used. Local and cloud spellings are separate literals, so a change to one does
// not reach the other, and a changed spelling no longer finds values stored under the old one.
// Each constant is a view of a string literal and stays valid for the whole run.
struct KeyString {
    // Local keys in the preference store, and the member names inside their JSON texts.
    struct LS {
        // A store that holds this key, "player", "quest" or a numbered stage list is no first run
        // for LoadSave.
        static constexpr std::string_view SavedDate = "saveddate";
        static constexpr std::string_view Player = "player";
        // In the local store this is only the front of a key: a group number follows, so
        // "stagelist0" holds stages 1 to 10 and "stagelist1" stages 11 to 20. Another key made of
        // this text and a number would be read as a stage group.
        static constexpr std::string_view StageList = "stagelist";
        static constexpr std::string_view ItemList = "itemlist";
        static constexpr std::string_view Quest = "quest";
        static constexpr std::string_view AccumData = "accoumdata";  // declared; nothing is stored under it
        static constexpr std::string_view Level = "level";
        static constexpr std::string_view Gold = "gold";
        static constexpr std::string_view RemoveAds = "removeads";
        static constexpr std::string_view Rating = "rating";
        static constexpr std::string_view RefuseCount = "refusecount";
        static constexpr std::string_view AdsCount = "adscount";
        static constexpr std::string_view AdsRegenTime = "adsregentime";
        // Member names of one entry in the "itemlist" array; the id is stored as the number of its
        // enum value.
        static constexpr std::string_view ItemID = "itemid";
        static constexpr std::string_view ItemCount = "itemcount";
        static constexpr std::string_view HighScore = "highscore";
        static constexpr std::string_view AccumScore = "accumscore";
        static constexpr std::string_view AccumFindGem = "accumfindgem";
        static constexpr std::string_view AccumFindMine = "accumfindmine";
        static constexpr std::string_view AccumExplodeMine = "accumexplodemine";
        static constexpr std::string_view Stage = "stage";
        static constexpr std::string_view Score = "score";
        static constexpr std::string_view Stars = "stars";
    };

    // Key/value cloud keys and their prefixes.
    struct IC {
        // LoadSave looks for these prefixes anywhere in a changed key, in the order player, stage,
        // item, quest, and the first match decides who reads it. A new cloud key should therefore
        // contain just one of them.
        static constexpr std::string_view PlayerPrefix = "player.";
        static constexpr std::string_view StagePrefix = "stage.";
        static constexpr std::string_view ItemPrefix = "item.";
        static constexpr std::string_view QuestPrefix = "quest.";
        static constexpr std::string_view AccumPrefix = "accum.";
        // The prefix joined to the local name, written out in full, so a change to the prefix must
        // be repeated here.
        static constexpr std::string_view StageList = "stage.stagelist";
        static constexpr std::string_view ItemList = "item.itemlist";
        static constexpr std::string_view Quest = "quest.quest";
        static constexpr std::string_view AccumData = "accum.accoumdata";

        // The profile's fields, one cloud key each.
        struct PL {
            // These must keep containing "player.", or a change from the cloud no longer reaches
            // the profile.
            static constexpr std::string_view Level = "player.level";
            static constexpr std::string_view Gold = "player.gold";
            static constexpr std::string_view RemoveAds = "player.removeads";
            static constexpr std::string_view Rating = "player.rating";
            static constexpr std::string_view RefuseCount = "player.refusecount";
            static constexpr std::string_view AdsCount = "player.adscount";
            static constexpr std::string_view AdsRegenTime = "player.adsregentime";
        };
    };

    // The device settings text.
    struct GS {
        static constexpr std::string_view Settings = "settings";
        static constexpr std::string_view Language = "language";
        static constexpr std::string_view Sound = "sound";
        static constexpr std::string_view Music = "music";
        static constexpr std::string_view SavedTime = "savedtime";
        static constexpr std::string_view iCloudSave = "icloudsave";
    };

    // Remote-configuration keys.
    struct FC {
        static constexpr std::string_view RewardAdAmount = "RewardAdAmount";
        static constexpr std::string_view GameEndAdFreq = "GameEndAdFreq";
        static constexpr std::string_view DailyReward = "DailyReward";
        // The advertising keys exist once for each platform, so a renamed Android key leaves its
        // iOS partner as it was.
        static constexpr std::string_view Android_BasicBanner = "Android_BasicBanner";
        static constexpr std::string_view Android_BasicCoverad = "Android_BasicCoverad";
        static constexpr std::string_view Android_Rewardad = "Android_Rewardad";
        static constexpr std::string_view iOS_BasicBanner = "iOS_BasicBanner";
        static constexpr std::string_view iOS_BasicCoverad = "iOS_BasicCoverad";
        static constexpr std::string_view iOS_Rewardad = "iOS_Rewardad";
        static constexpr std::string_view ShareUrl = "ShareUrl";
        static constexpr std::string_view PromotionButton = "PromotionButton";
        static constexpr std::string_view DeveloperPageGoogle = "DeveloperPageGoogle";
        static constexpr std::string_view DeveloperPageApple = "DeveloperPageApple";
    };
};
