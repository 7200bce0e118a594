// The camera keeps the reference width on screens narrower than 9:16 and the reference height on wider ones.
#include "util/OrthoCameraScaler.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/input/Camera.h"

namespace {

using engine::GameObject;

class OrthoCameraScalerTest : public ::testing::Test {
protected:
    ~OrthoCameraScalerTest() override { engine::Screen::SetSize(720, 1280); }

    engine::HeadlessRunner runner;
};

TEST_F(OrthoCameraScalerTest, SizeFollowsTheScreenEveryFrame) {
    GameObject* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    auto* scaler = go->AddComponent<OrthoCameraScaler>();
    EXPECT_FLOAT_EQ(scaler->ReferenceAspect(), 0.5625f);
    struct Case {
        int w, h;
        float reference, size;
    };
    const Case cases[] = {
        {1080, 2160, 6.4f, 7.2f},  // aspect 0.5: 0.5625 x 6.4 / 0.5
        {1536, 2048, 6.4f, 6.4f},  // wider: the reference height
        {720, 1280, 6.4f, 6.4f},
        {720, 1280, 5, 5},         // our scenes: 128 px per world unit at 1280 px
        {1080, 2400, 5, 6.25f},    // 0.5625 x 5 / 0.45: more world above and below
        {1080, 2160, 5, 5.625f},
        {1536, 2048, 5, 5},        // a wider window keeps the reference height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " reference " << c.reference);
        scaler->referenceSize = c.reference;
        engine::Screen::SetSize(c.w, c.h);
        runner.StepFrame();
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4);
        EXPECT_NEAR(scaler->SizeFor(c.w, c.h), c.size, 1e-4);
    }
    // A scene that looks nearer halves the view; the fit itself stays.
    scaler->zoom = 2;
    runner.StepFrame();
    EXPECT_NEAR(camera->orthographicSize, 2.5f, 1e-4);
    EXPECT_NEAR(scaler->SizeFor(1536, 2048), 5, 1e-4);
}

TEST_F(OrthoCameraScalerTest, AnotherReferenceResolutionAndADrivenCameraElsewhere) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    GameObject* host = GameObject::Create("Scaler");
    host->SetActive(false);
    auto* scaler = host->AddComponent<OrthoCameraScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->camera = camera;
    host->SetActive(true);
    engine::Screen::SetSize(1000, 2000);
    runner.StepFrame();
    EXPECT_FLOAT_EQ(scaler->ReferenceAspect(), 0.5625f);
    EXPECT_NEAR(camera->orthographicSize, 7.2f, 1e-4);
}

}  // namespace
