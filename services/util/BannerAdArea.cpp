#include "services/util/BannerAdArea.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"

namespace larkspur::fennel::util {

void BannerAdArea::SetParts(engine::UiElement* contentsPanel, engine::Image* placeholder, AdPosition position) {
    assert(contentsPanel && placeholder && "a banner area needs its contents and the banner's placeholder");
    contents = contentsPanel;
    bannerAd = placeholder;
    bannerPosition = position;
    bannerHeight = placeholder->size.y;
    placeholder->SetEnabled(false);
    placeholder->gameObject().SetActive(false);
    moved_ = 0;
}

bool BannerAdArea::Active() const { return bannerAd && bannerAd->gameObject().activeSelf(); }

void BannerAdArea::SetActive(bool active) {
    assert(contents && bannerAd && "the banner area is wired before it is used");
    bannerAd->gameObject().SetActive(active);
    const float to = active ? bannerHeight : 0;
    const float step = to - moved_;
    moved_ = to;
    // The far edge stays where it is: the panel loses the step's height and its centre moves half
    // of it away from the banner.
    contents->size.y -= step;
    engine::Transform& t = contents->transform();
    engine::Vector3 p = t.localPosition();
    p.y += bannerPosition == AdPosition::Bottom ? step / 2 : -step / 2;
    t.SetLocalPosition(p);
}

}  // namespace larkspur::fennel::util
