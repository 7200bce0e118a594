// Room for an advertising banner: while active, the banner's placeholder is shown and one edge of
// the contents panel moves in by the banner's height, so nothing of the panel hides under the banner.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class UiElement;
}

namespace larkspur::fennel::util {

class BannerAdArea : public engine::Component {
public:
    // Where the advertising SDK puts the banner.
    enum class AdPosition : int { Bottom = 0, Top = 1 };

    // Wired once: the placeholder's height becomes the banner's, and its own picture (a guide for
    // whoever lays out the screen) is switched off. Starts inactive.
    void SetParts(engine::UiElement* contents, engine::Image* bannerAd, AdPosition position);

    bool Active() const;
    void SetActive(bool active);

    engine::UiElement* Contents() const { return contents; }
    engine::Image* BannerAd() const { return bannerAd; }
    AdPosition BannerPosition() const { return bannerPosition; }
    float BannerHeight() const { return bannerHeight; }

private:
    engine::UiElement* contents = nullptr;
    engine::Image* bannerAd = nullptr;
    AdPosition bannerPosition = AdPosition::Bottom;
    float bannerHeight = 100;
    float moved_ = 0;  // how far the edge of contents is moved in now: bannerHeight or 0
};

}  // namespace larkspur::fennel::util
