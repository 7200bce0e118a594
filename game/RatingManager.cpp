/*
 * Each answer changes the field first, then copies the new value to the cloud, then has the bound
 * owner, if there is one, write the local file.
 */
#include "game/RatingManager.h"

#include "game/KeyString.h"
#include "game/LoadSave.h"
#include "game/PlayerInfo.h"

void RatingManager::Rating() {
    rating_ = true;
    LoadSave::SaveToICloud(KeyString::IC::PL::Rating, rating_);
    if (owner_)
        owner_->SaveToLocalFile();
}

void RatingManager::Refused() {
    ++refuseCount_;
    LoadSave::SaveToICloud(KeyString::IC::PL::RefuseCount, std::int64_t{refuseCount_});
    if (owner_)
        owner_->SaveToLocalFile();
}
