// The game assembled by the runtime, in-process and headless, as main starts it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/HeadlessAudio.h"
#include "support/GameRun.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"

namespace {

using engine::GameObject;

TEST(Runtime, StartsTheFirstSceneHeadlessAndRunsTenSimulatedSeconds) {
    // The capture is made before the run starts, so messages from the start itself are caught too.
    engine::LogCapture log;
    testsupport::GameRun run;
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run->Engine().ActiveSceneName(), "FakeTitle");
    run.RunSeconds(10);
    // Ten simulated seconds are 600 frames, so a frame is 1/60 of a second. The clock is compared
    // with a small tolerance because it is a floating-point value.
    EXPECT_EQ(run->FrameCount(), 600);
    EXPECT_NEAR(engine::Time::RealTimeAsDouble(), 10.0, 1e-6);
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::Height(), 1280);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();
    EXPECT_TRUE(std::filesystem::exists(run.Data() / "tarsel-quillon.log"));
}

// A machine with no sound device, in window mode: the game runs on the silent backend and the log has one
// warning about it, no error.
TEST(Runtime, WithoutASoundDeviceTheWindowedGamePlaysSilentlyWithOneWarning) {
    // The variable has to be set before the runtime is built and stay set while it runs; both it
    // and the data folder are declared outside the inner block and so outlive the game.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    testsupport::TempDir data;
    auto options = testsupport::GameRun::Options(data, nlohmann::json::object(), 7, "");
    // Turning headless off sends the start through window mode, where a real sound device is asked
    // for.
    options.headless = false;
    {
        app::Runtime run(options);
        ASSERT_TRUE(run.Start());
        run.RunFrames(30);
        // The cast looks at the actual type of the backend, so this fails if another one is in
        // use, even if that one is silent.
        EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(&run.Audio()), nullptr);
        EXPECT_EQ(run.Engine().ActiveSceneName(), "FakeTitle");
    }
    // Lines of every level are counted, so a second mention of audio fails the test even when it
    // is not a warning.
    size_t audioLines = 0;
    for (const auto& line : log.Lines())
        if (line.find("audio") != std::string::npos) ++audioLines;
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    EXPECT_EQ(audioLines, 1u);
    // An assert, because the checks below index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("audio: no sound device ("), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the game plays silently"), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();
}

TEST(Runtime, GamesOneAfterAnotherEachStartWithTheirOwnSettingsAndFolder) {
    // The settings are shared by the whole process, so a copy is taken to compare with once the
    // first game is gone.
    const auto before = engine::Settings::Json();
    {
        // The block ends the first game before the settings are compared; its destruction is what
        // puts them back.
        testsupport::GameRun first(nlohmann::json{{"engine", {{"firstScene", "Title"}}}});
        ASSERT_TRUE(first.Start());
        EXPECT_EQ(first->Engine().ActiveSceneName(), "Title");
        first.RunSeconds(1);
    }
    EXPECT_EQ(engine::Settings::Json(), before);  // put back
    testsupport::GameRun second;
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second->Engine().ActiveSceneName(), "FakeTitle");
    second.RunSeconds(1);
    // The count is 60, not 120: the second game does not go on from the first one's frames.
    EXPECT_EQ(second->FrameCount(), 60);
}

TEST(Runtime, AFirstSceneThatDoesNotExistFailsTheStart) {
    engine::LogCapture log;
    testsupport::GameRun run(nlohmann::json{{"engine", {{"firstScene", "NoSuchScene"}}}});
    EXPECT_FALSE(run.Start());
    // A false result alone could come from another failure, so the message with the scene's name
    // is checked as well.
    EXPECT_TRUE(log.Contains("first scene \"NoSuchScene\" did not load"));
}

TEST(Runtime, AClickByPathGoesThroughTheTouchPath) {
    testsupport::GameRun run(nlohmann::json::object(), 7, "Prefabs/Dev/UISample");
    ASSERT_TRUE(run.Start());
    run.RunSeconds(0.5);  // the opening tween is over
    int clicks = 0;
    GameObject* ok = GameObject::FindByName("UI Root/UISample/Popup/BtnOk");
    ASSERT_NE(ok, nullptr);
    // The counter is captured by reference, so the handler must not be called after this test's
    // locals are gone.
    engine::ui::UIEventListener::Get(ok)->onClick = [&](GameObject*) { ++clicks; };
    EXPECT_TRUE(run->Click("UI Root/UISample/Popup/BtnOk"));
    // The count is read after two more frames, not right after Click, to let the touch work its
    // way through the frame loop.
    run->RunFrames(2);
    EXPECT_EQ(clicks, 1);
    // A path that names no object is reported through the return value.
    EXPECT_FALSE(run->Click("UI Root/UISample/Popup/NoSuchButton"));
    EXPECT_GT(run.CountDrawn("Hello, world!"), 0u);
}

TEST(Runtime, AWrappedLabelIsMeasuredHeadless) {
    testsupport::GameRun run;
    ASSERT_TRUE(run.Start());
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<engine::ui::UIRoot>();
    // The labels get the same box, font size and text; only the overflow mode differs, so a
    // difference in size comes from wrapping.
    auto make = [&](const char* name, platform::TextOverflow overflow) {
        auto* label = GameObject::Create(name, root)->AddComponent<engine::ui::UILabel>();
        label->width = 200;
        label->height = 40;
        label->fontSize = 32;
        label->overflow = overflow;
        label->SetText("Tavrin and Nerel walk the long road over the hill at dawn");
        return label;
    };
    const engine::Vector2 wrapped = make("Wrapped", platform::TextOverflow::Wrap)->PrintedSize();
    const engine::Vector2 line = make("Line", platform::TextOverflow::Free)->PrintedSize();
    // One line of 32-unit text is about 37 units high; wrapped into 200 units it takes several lines.
    EXPECT_GT(line.y, 30.0f);
    EXPECT_LT(line.y, 50.0f);
    EXPECT_GT(line.x, 600.0f);
    EXPECT_LE(wrapped.x, 200.0f);
    // A line of over 600 units cut into rows of at most 200 needs about four rows or more. At
    // roughly 37 units each that is 148, well above the label's height of 40, so the measured size
    // is not cut to the box.
    EXPECT_GE(wrapped.y, 4 * line.y);
    // Korean text wraps per character.
    auto* kor = make("Kor", platform::TextOverflow::Wrap);
    // The text is replaced after the label is set up, so the measurement has to follow the new
    // text.
    kor->SetText("타브린과 네렐은 새벽에 언덕 너머 긴 길을 걷는다");
    EXPECT_GE(kor->PrintedSize().y, 2 * line.y);
    EXPECT_LE(kor->PrintedSize().x, 200.0f);
}

}  // namespace
