// One shown reward: the goods' icon and its count.
#pragma once
#include "engine/core/Component.h"
#include "tables/GameTypes.h"
#include "tables/RewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardIcon : public engine::Component {
public:
    void SetParts(engine::Image* icon, engine::Text* count) {
        icon_ = icon;
        txtCount_ = count;
    }

    // Stores the goods, shows the count and the goods' icon.
    void Init(GoodsType gt, int id, int count);
    void Init(const RewardData& rd) { Init(rd.goodsType_, rd.idValue_, rd.count_); }

    int Count() const { return count_; }
    void SetCount(int count);  // also shows it
    GoodsType Goods() const { return gt_; }
    int IdValue() const { return idValue_; }
    const engine::Image* Icon() const { return icon_; }
    const engine::Text* CountText() const { return txtCount_; }

private:
    engine::Image* icon_ = nullptr;
    engine::Text* txtCount_ = nullptr;
    GoodsType gt_ = GoodsType::GT_None;
    int idValue_ = 0;
    int count_ = 0;
};
