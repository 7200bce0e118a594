// Whether the player agreed to rate the game, and how often they declined; kept in the profile.
#pragma once

class PlayerInfo;

class RatingManager {
public:
    bool IsRating() const { return rating_; }
    int RefuseCount() const { return refuseCount_; }

    // The player agreed: remembered, mirrored to the cloud and saved with the profile.
    void Rating();
    // The player declined once more: counted, mirrored and saved.
    void Refused();

private:
    friend class PlayerInfo;  // loads, clears and binds the owner

    PlayerInfo* owner_ = nullptr;  // the profile that holds this manager and saves it
    bool rating_ = false;
    int refuseCount_ = 0;
};
