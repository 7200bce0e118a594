// The player's profile: level reached, gold, the ads-off flag and the rating/rewarded-video state.
#pragma once

class PlayerInfo {
public:
    int Level() const { return level_; }
    // Ignored unless 1 <= level <= the last stage of the level table.
    void SetLevel(int level);
    int Gold() const { return gold_; }
    // Adds (or with a negative g takes) gold without bound; returns the new amount.
    int AddGold(int g);
    bool RemoveAds() const { return removeAds_; }
    // Only ever turns the flag on.
    void SetRemoveAds(bool rmAds);
    // Back to a fresh profile; saves nothing.
    void Clear();

private:
    int level_ = 1;
    int gold_ = 0;
    bool removeAds_ = false;
};
