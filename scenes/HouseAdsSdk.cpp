/*
 * Plays built-in adverts behind the ad SDK interface: a banner, an interstitial card with a
 * countdown and a rewarded clip. Calls go to a Player component on a canvas under the host, which
 * draws the adverts and runs their timing. An interstitial or clip must be loaded before it is
 * shown, and showing it uses up the load. Its events are raised a frame after the card is
 * destroyed, through a weak pointer, so a routine that outlives the SDK raises nothing.
 */
#include "scenes/HouseAdsSdk.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Waits.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageMapSceneBuilder.h"
#include "scenes/UiBuild.h"
#include "services/extensions/AndroidButtonHandler.h"
#include "tables/UiTranslator.h"
#include "util/TextFormat.h"

using engine::GameObject;

namespace {

constexpr engine::Vector2 kBanner{420, 76};
constexpr int kClipCells = 5;

// The sponsored line every house advert carries.
void Sponsored(GameObject& parent, float y) {
    UiBuild::Translated(*UiBuild::Node("Sponsored", &parent, 0, y), "ads.house.sponsored", {420, 30}, 22,
                        {0.75f, 0.85f, 0.95f, 1});
}

}  // namespace

// The component that draws and times the adverts; it lives under the host for the whole run.
class HouseAdsSdk::Player final : public engine::Component {
public:
    std::weak_ptr<HouseAdsSdk*> sdk;  // expires when the SDK goes
    bool interstitialLoaded = false;
    bool videoLoaded = false;

    void MakeBanner() {
        // A repeated request keeps the banner already built; DropBanner clears the pointer so that
        // a new one can be made.
        if (banner_)
            return;
        // In the room the map keeps for it at the screen's bottom edge, however tall the screen is.
        const float y = -StageMapSceneBuilder::CanvasHeight() / 2 + StageMapSceneBuilder::kBannerHeight / 2;
        banner_ = UiBuild::Node(kBannerName, &gameObject(), 0, y);
        engine::Image* back = UiBuild::Picture(*banner_, SpriteNames::kHudGoalBack, kBanner, true);
        back->SetType(engine::Image::Type::Sliced);
        UiBuild::Picture(*UiBuild::Node("Logo", banner_, -170, 0), SpriteNames::kGem, {56, 56});
        engine::Text* line = UiBuild::Translated(*UiBuild::Node("Text", banner_, 30, 8), "ads.house.banner",
                                                 {340, 36}, 26);
        line->bold = true;
        UiBuild::Translated(*UiBuild::Node("Sponsored", banner_, 30, -22), "ads.house.sponsored", {340, 24}, 18,
                            {0.75f, 0.85f, 0.95f, 1});
    }
    void DropBanner() {
        if (banner_)
            banner_->Destroy();
        banner_ = nullptr;
    }
    // Hiding keeps the object for a later show; without a banner this does nothing.
    void BannerShown(bool show) {
        if (banner_)
            banner_->SetActive(show);
    }

    void LoadInterstitial() {
        // Requests made while one is loaded or on its way are ignored, so two routines never wait
        // to set the same flag.
        if (!interstitialLoaded && !loadingInterstitial_.Running())
            loadingInterstitial_ = StartRoutine(Loaded(interstitialLoaded));
    }
    void LoadVideo() {
        if (!videoLoaded && !loadingVideo_.Running())
            loadingVideo_ = StartRoutine(Loaded(videoLoaded));
    }
    void DropInterstitial() {
        // Stops a load still on its way, which would otherwise set the flag a frame later. A card
        // already on screen stays up.
        StopRoutine(loadingInterstitial_);
        interstitialLoaded = false;
    }

    void ShowInterstitial() {
        engine::Debug::Log("HouseAds: interstitial shown");
        // Used up as soon as it is shown, so the next one needs a new load.
        interstitialLoaded = false;
        GameObject* card = FullScreen(kInterstitialName);
        engine::Image* panel = UiBuild::Picture(*UiBuild::Node("Panel", card), SpriteNames::kWindowPanel, {560, 720});
        panel->SetType(engine::Image::Type::Sliced);
        UiBuild::Picture(*UiBuild::Node("Logo", card, 0, 110), SpriteNames::kLoadingLogo, {400, 400});
        UiBuild::Translated(*UiBuild::Node("Text", card, 0, -150), "ads.house.interstitial", {500, 90}, 34)->bold =
            true;
        engine::Text* countdown = UiBuild::Label(*UiBuild::Node("Countdown", card, 0, -230), "", {500, 40}, 26);
        Sponsored(*card, -300);
        // The listeners hold the card weakly, so a tap or back key that comes after its
        // destruction finds nothing to close.
        const engine::WeakRef<GameObject> weak(card);
        auto* tap = card->AddComponent<engine::Button>();
        tap->size = UiBuild::kWholeScreen;
        tap->AddListener([this, weak] {
            if (weak.Get())
                CloseInterstitial(weak.Get());
        });
        Swallow(*card, [this, weak] {
            if (weak.Get())
                CloseInterstitial(weak.Get());
        });
        // The handle is kept so that an early close can stop the countdown, which would otherwise
        // go on to close the card again.
        interstitialShow_ = StartRoutine(InterstitialTimer(card, countdown));
    }

    // Neither a tap nor the back key closes this card. PlayVideo alone ends it, so the reward
    // needs no check of how much was watched.
    void ShowVideo() {
        engine::Debug::Log("HouseAds: rewarded video shown");
        videoLoaded = false;
        GameObject* card = FullScreen(kVideoName);
        engine::Image* panel = UiBuild::Picture(*UiBuild::Node("Panel", card), SpriteNames::kWindowPanel, {600, 520});
        panel->SetType(engine::Image::Type::Sliced);
        UiBuild::Translated(*UiBuild::Node("Title", card, 0, 190), "ads.house.video", {520, 60}, 38)->bold = true;
        GameObject* clip = UiBuild::Node("Clip", card, 0, 40);
        std::vector<engine::Image*> cells;
        // Five cells 100 apart, centred on the clip: x runs -200, -100, 0, 100, 200.
        for (int i = 0; i < kClipCells; ++i)
            cells.push_back(UiBuild::Picture(*UiBuild::Node("Cell" + std::to_string(i), clip, -200.0f + 100.0f * i, 0),
                                             SpriteNames::kCellClosed, {92, 92}));
        engine::Text* countdown = UiBuild::Label(*UiBuild::Node("Countdown", card, 0, -110), "", {520, 50}, 32);
        Sponsored(*card, -200);
        // The back key waits with the clip, as a phone's player does, rather than closing what is below.
        Swallow(*card, [] {});
        StartRoutine(PlayVideo(card, std::move(cells), countdown));
    }

private:
    // Loaded on the next frame: an SDK answers a request later, never inside it.
    engine::Routine Loaded(bool& flag) {
        co_await engine::NextFrame{};
        // Written after the caller has returned, so the reference must be to a member and not to a
        // local.
        flag = true;
    }

    GameObject* FullScreen(const char* name) {
        GameObject* card = UiBuild::Node(name, &gameObject());
        UiBuild::Dim(*card);
        return card;
    }

    // While the card is up, the back key is its own and goes no further.
    static void Swallow(GameObject& card, std::function<void()> onBack) {
        card.AddComponent<larkspur::fennel::extensions::AndroidButtonHandler>()->OnBackButton.push_back(
            std::move(onBack));
    }

    // Reached from a tap, the back key and the end of the countdown, so all three raise the same
    // closed event.
    void CloseInterstitial(GameObject* card) {
        engine::Debug::Log("HouseAds: interstitial closed");
        StopRoutine(interstitialShow_);
        card->Destroy();
        // The event needs a routine of its own, because the one that timed the card has just been
        // stopped.
        StartRoutine(Tell(&AdsSdk::onInterstitialClosed));
    }

    engine::Routine InterstitialTimer(GameObject* card, engine::Text* countdown) {
        // Whole seconds only, a fraction being cut off: from 5 the text counts 5, 4, 3, 2, 1 and
        // the card closes a second after the 1.
        for (int left = static_cast<int>(kInterstitialSeconds); left > 0; --left) {
            countdown->SetText(TextFormat::Format(UiTranslator::GetString("ads.house.closesin"), left));
            co_await engine::WaitForSecondsRealtime(1);
        }
        CloseInterstitial(card);
    }

    engine::Routine PlayVideo(GameObject* card, std::vector<engine::Image*> cells, engine::Text* countdown) {
        // The clip: the cells open one by one, a gem under most, a mine under one.
        const double step = kVideoSeconds / (2.0 * kClipCells);
        double shown = 0;
        for (int i = 0; i < 2 * kClipCells; ++i) {
            // Rounds up to whole seconds: 8.5 left shows 9, while exactly 8 still shows 8, which
            // adding a full 1 would turn into 9. The margin also absorbs small errors from summing
            // the steps.
            const int left = static_cast<int>(kVideoSeconds - shown + 0.999);
            countdown->SetText(TextFormat::Format(UiTranslator::GetString("ads.house.rewardin"), left));
            if (i % 2 == 1) {
                // Odd steps open a cell: i = 7 gives c = 3, the fourth cell, the one with the
                // mine.
                const int c = i / 2;
                cells[static_cast<std::size_t>(c)]->SetSprite(
                    engine::SpriteLibrary::Get(c == 3 ? SpriteNames::kMine : SpriteNames::kGem));
            }
            co_await engine::WaitForSecondsRealtime(step);
            shown += step;
        }
        // The card goes first and a frame passes, so the handlers do not run with the clip still
        // up. The reward is raised before the close, so a close handler can already count on it.
        card->Destroy();
        co_await engine::NextFrame{};
        Raise(&AdsSdk::onRewardVideoRewarded);
        Raise(&AdsSdk::onRewardVideoClosed);
    }

    void Raise(std::function<void()> AdsSdk::*event) const {
        // Does nothing once the SDK is gone or when no handler is set for the event.
        if (const auto self = sdk.lock())
            if (const auto& e = (*self)->*event)
                e();
    }

    engine::Routine Tell(std::function<void()> AdsSdk::*event) {
        co_await engine::NextFrame{};
        Raise(event);
    }

    // Null whenever no banner exists; the other banner methods rely on that.
    GameObject* banner_ = nullptr;
    engine::RoutineHandle loadingInterstitial_;
    engine::RoutineHandle loadingVideo_;
    engine::RoutineHandle interstitialShow_;
};

// self_ holds only this object's address and serves as a sign of life: it goes with the SDK, and
// the Player's weak pointer then expires.
HouseAdsSdk::HouseAdsSdk(engine::GameObject& host)
    : host_(host), self_(std::make_shared<HouseAdsSdk*>(this)) {}

HouseAdsSdk::~HouseAdsSdk() = default;

HouseAdsSdk::Player& HouseAdsSdk::player() const {
    // Looked up by name on each call and built on first use, even by a mere query such as
    // IsInterstitialLoaded.
    GameObject* canvas = host_.FindChild(kCanvasName);
    if (!canvas) {
        canvas = GameObject::Create(kCanvasName, &host_);
        canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
        canvas->AddComponent<Player>();
    }
    Player& p = *canvas->GetComponent<Player>();
    // Set on each call, so a new SDK on the same host takes over the Player that is already there.
    p.sdk = self_;
    return p;
}

// The string given here and to the two load calls is ignored, as there is just one advert of each
// kind.
void HouseAdsSdk::CreateBanner(const std::string&) { player().MakeBanner(); }
void HouseAdsSdk::DestroyBanner() { player().DropBanner(); }
void HouseAdsSdk::ShowBanner() { player().BannerShown(true); }
void HouseAdsSdk::HideBanner() { player().BannerShown(false); }

void HouseAdsSdk::LoadInterstitial(const std::string&) { player().LoadInterstitial(); }
bool HouseAdsSdk::IsInterstitialLoaded() const { return player().interstitialLoaded; }
void HouseAdsSdk::ShowInterstitial() {
    // Without a loaded card nothing appears and no closed event follows, so a caller waiting for
    // that event must ask IsInterstitialLoaded first.
    if (player().interstitialLoaded)
        player().ShowInterstitial();
}
void HouseAdsSdk::DestroyInterstitial() { player().DropInterstitial(); }

void HouseAdsSdk::LoadRewardVideo(const std::string&) { player().LoadVideo(); }
bool HouseAdsSdk::IsRewardVideoLoaded() const { return player().videoLoaded; }
void HouseAdsSdk::ShowRewardVideo() {
    // The flag drops when a clip starts, so a second call during playback does nothing unless
    // another clip has been loaded since.
    if (player().videoLoaded)
        player().ShowVideo();
}
