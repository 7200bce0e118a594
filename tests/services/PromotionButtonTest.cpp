// The promotion button: hidden without a usable list or picture; with a GIF it loops its frames at
// their delays and a click opens the chosen entry's link.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/api/FennelSDK.h"
#include "services/extensions/PromotionButton.h"
#include "tests/services/WebFixture.h"
#include "tests/support/PictureMaker.h"

namespace fennel_test {
namespace {

using namespace larkspur::fennel;
using extensions::PromotionButton;

// Builds the button against a given remote list and records the addresses it opens, so no browser
// is started.
class PromotionButtonTest : public WebTest {
protected:
    // A button with its picture, made once the remote list is in place.
    PromotionButton* Make(const std::string& list, const std::string& type = "") {
        api::FennelSDK::Initialize(true, common::Dictionary{{"PromotionButton", list}});
        engine::Application::SetUrlOpener(runner.engine(), [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        // The picture and the type are set before EndBuild, so the button has them when it starts
        // and chooses its entry.
        runner.engine().BeginBuild();
        engine::GameObject* go = engine::GameObject::Create("PromotionButton");
        auto* image = go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        auto* button = go->AddComponent<PromotionButton>();
        button->image = image;
        button->type = type;
        runner.engine().EndBuild();
        return button;
    }

    std::vector<std::string> opened;
};

TEST_F(PromotionButtonTest, WithoutAUsableListItStaysHiddenAndFetchesNothing) {
    // In order: nothing, text that is not JSON, an object instead of an array, an empty array, an
    // entry without an image, and an array whose elements are not objects.
    for (const char* list : {"", "not json", "{}", "[]", R"([{"name":"a","url":"https://a/"}])", R"(["x",1])"}) {
        SCOPED_TRACE(list);
        engine::DebugLogCapture log;
        PromotionButton* button = Make(list);
        runner.RunFrames(3);
        EXPECT_FALSE(button->selected());
        EXPECT_FALSE(button->gameObject().activeSelf());
        // A download would leave a line with this word in the log, so its absence shows that
        // nothing was fetched.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find("Download"), std::string::npos) << line.text;
        // All rounds share one engine, so the button is removed before the next one is built.
        button->gameObject().Destroy();
    }
    // The second entry has only a url and is dropped; the complete one before it is still kept.
    EXPECT_EQ(PromotionButton::ParseEntries(R"([{"name":"n","url":"https://u/","image":"i"},{"url":"v"}])"),
              (std::vector<PromotionButton::Entry>{{"n", "https://u/", "i"}}));
}

TEST_F(PromotionButtonTest, AGifLoopsItsFramesAtTheirDelaysAndAClickOpensTheLink) {
    ASSERT_TRUE(server_.Running());
    // GIF delays are in hundredths of a second, so 10, 20 and 10 mean 0.1 s, 0.2 s and 0.1 s. The
    // button's type, loop, replaces {0} in the image address, which gives this file's name.
    served_.Write("loop.GIF", testsupport::MakeGif(4, 4, {{1, 10, NO_TRANSPARENT_COLOR}, {2, 20, NO_TRANSPARENT_COLOR},
                                                         {3, 10, NO_TRANSPARENT_COLOR}}));
    const std::string list = R"([{"name":"Other game","url":"https://other.example/","image":")" +
                             server_.Url("/files/{0}.GIF") + R"("}])";
    PromotionButton* button = Make(list, "loop");
    ASSERT_TRUE(button->selected());
    // The entry is chosen at once, but the button stays hidden until its picture has arrived.
    EXPECT_FALSE(button->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return button->gameObject().activeSelf(); }));
    ASSERT_EQ(button->gifTexList().size(), 3u);

    // Which frame shows, frame after frame for 0.6 s: 0.1 s, 0.2 s, 0.1 s, then the first again.
    auto* image = button->GetComponent<engine::Image>();
    // Each pair is a sprite and the number of steps it stayed up; a new pair begins when the
    // sprite changes.
    std::vector<std::pair<const engine::Sprite*, int>> shown;
    for (int f = 0; f < 36; ++f) {
        if (shown.empty() || shown.back().first != image->sprite())
            shown.emplace_back(image->sprite(), 0);
        ++shown.back().second;
        runner.StepFrame();
    }
    const auto& frames = button->gifTexList();
    // The loop below reads up to shown[3], so fewer entries must end the test here.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].first, frames[0].texture);
    struct Want {
        int frame;
        int frameCount;  // of 1/60 s
    };
    // At 60 steps a second, 0.2 s is 12 steps and 0.1 s is 6. The first picture's length is not
    // checked, as it may have been up for a while before counting began. One round takes 24 steps,
    // so the 36 leave room for the first picture's whole second showing.
    const Want want[] = {{1, 12}, {2, 6}, {0, 6}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(shown[i + 1].first, frames[want[i].frame].texture);
        // One step either way is allowed, since a delay need not end exactly on a step.
        EXPECT_NEAR(shown[i + 1].second, want[i].frameCount, 1);
    }

    button->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://other.example/"}));
}

}  // namespace
}  // namespace fennel_test
