// A counted item: each use takes one owned unit, or, with none left, is bought with gold at the
// stage shop's price for this stage's next purchase. Counts what the stage gained, used and bought.
#pragma once
#include "stage/BaseItem.h"

struct StageShopData;

class Item : public BaseItem {
public:
    // Pays for one use: a unit while any is owned, else gold. False when neither is possible.
    bool UseItem(Cell* cell, int count) override;
    // The next purchase's price when no unit is left; disabled when it cannot be paid.
    void UpdateButton() override;
    int AddCount(int c, bool accoumulate) override;
    bool DelCount(int c, bool accoumulate) override;
    bool UseItemByGold();

    int AccumulateAddCount() const { return addCount_; }
    int AccumulateDelCount() const { return useCount_; }
    int BuyCount() const { return buyCount_; }
    int UseGold() const { return useGold_; }
    // The stage shop's row for the next purchase, or null.
    const StageShopData* NextPurchase() const;

protected:
    // A use has been paid for and done: the selection ends.
    void FinishUse();

private:
    // All of this stage only.
    int addCount_ = 0;  // gained (drops, sales)
    int useCount_ = 0;  // used, bought uses included
    int buyCount_ = 0;  // uses bought with gold; the next purchase's row is buyTime_ == buyCount_
    int useGold_ = 0;   // gold spent on them
};
