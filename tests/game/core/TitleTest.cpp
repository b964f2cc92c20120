// The real start: fake title, title with its loading picture, logo, start button, lobby; headless,
// through the runtime and real clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingUI.h"
#include "game/core/TitleUI.h"
#include "game/data/LM.h"
#include "game/ingame/MsgPopupUI.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "support/GameRun.h"
#include "support/ScopedAssets.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"
#include "ui/UISystem.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;
using testsupport::GameRun;
using testsupport::ScenesLoaded;

// Looks the title up anew on each call and gives nullptr while no such object is there or it
// carries no TitleUI. The RunUntil predicates below rely on that: they can be polled from the
// first frame, before the title scene exists.
TitleUI* Title() {
    GameObject* o = GameObject::FindByName("UI Root/Title");
    return o ? o->GetComponent<TitleUI>() : nullptr;
}

// Tests ActiveInHierarchy, not mere existence: the button object is already in the title while it
// is still hidden, so finding it proves nothing. A missing title or button counts as not shown.
bool StartButtonShown() {
    GameObject* o = GameObject::FindByName("UI Root/Title");
    GameObject* button = o ? o->Find("Btn_Start") : nullptr;
    return button && button->ActiveInHierarchy();
}

// Runs to the title with its start button showing (bounded).
bool ToTheStartButton(GameRun& run) {
    // The bound is 60 * 30 = 1800, thirty seconds' worth at 60 frames a second. A start that hangs
    // therefore fails the caller's assertion instead of running forever.
    return run->RunUntil(StartButtonShown, 60 * 30);
}

// The message popup on top of the focus stack, or nullptr.
MsgPopupUI* TopMessage() {
    // The result is nullptr both for an empty focus stack and for a top entry that is not a
    // message popup, so a test expecting nullptr accepts either.
    GameManager* gm = GameManager::Instance();
    GameObject* top = gm ? gm->PeekUIFocus() : nullptr;
    return top ? top->GetComponent<MsgPopupUI>() : nullptr;
}

// A missing popup, label object or label component yields an empty string, so a broken popup shows
// up as a failed text comparison and not as a crash.
std::string MessageText(MsgPopupUI* popup) {
    GameObject* o = popup ? popup->GetGameObject()->Find("Popup/Center/Msg/Label") : nullptr;
    auto* label = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
    return label ? label->Text() : std::string();
}

// The log capture is declared before the run, so it is in place when the start logs its first
// lines and outlives the run that writes to it.
TEST(Title, ColdStartReachesTheLobby) {
    engine::LogCapture log;
    GameRun run;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ToTheStartButton(run));
    EXPECT_TRUE(run->Click("UI Root/Title/Btn_Start"));
    ASSERT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120));
    // Compares the whole list, so a scene loaded twice, skipped or out of order fails here.
    EXPECT_EQ(ScenesLoaded(log), (std::vector<std::string>{"FakeTitle", "Title", "Lobby"}));
    EXPECT_EQ(GameManager::Instance()->mSceneType, SceneType::Lobby);
    // Two more seconds in the lobby give problems of its first frames time to reach the log before
    // the errors are read.
    run.RunSeconds(2);
    std::vector<std::string> errors = log.Lines(engine::LogLevel::Error);
    // The streamed operand is evaluated only when the expectation fails, that is when the list has
    // an entry, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(log.Contains("clip failed to load"));
    EXPECT_FALSE(log.Contains("texture preloader: no texture"));
}

TEST(Title, PressesBeforeEverythingIsReadyDoNotCountAndASecondPressDoesNothing) {
    engine::LogCapture log;
    GameRun run;
    ASSERT_TRUE(run.Start());
    // Waits only until the title exists, not until it is ready, because the early press has to
    // come before loading completes. The assertion on LoadingComplete confirms that it does.
    ASSERT_TRUE(run->RunUntil([] { return Title() != nullptr; }, 200));
    run->RunFrames(2);
    TitleUI* title = Title();
    GameObject* button = GameObject::FindByName("UI Root/Title")->Find("Btn_Start");
    // The pools are still being built and the loading screen is not done: the press is ignored.
    ASSERT_FALSE(title->GetComponent<LoadingUI>()->LoadingComplete);
    // Calling OnClick directly bypasses the pointer and the collider, so what is tested is the
    // title's own refusal of the press.
    title->OnClick(button);
    EXPECT_FALSE(title->isClickedScreen);
    ASSERT_TRUE(ToTheStartButton(run));
    EXPECT_TRUE(run->Click("UI Root/Title/Btn_Start"));
    run->RunFrames(1);
    EXPECT_TRUE(title->isClickedScreen);
    EXPECT_FALSE(button->GetComponent<engine::ui::BoxCollider>()->Enabled());
    title->OnClick(button);  // a second press (the collider is off anyway)
    ASSERT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120));
    run.RunSeconds(1);
    // The extra second above leaves room for a wrongly accepted second press to load the lobby
    // again; the count would then be 2.
    EXPECT_EQ(log.Count("Scene loaded: Lobby"), 1u);
}

// The start button answers only once all five of its conditions hold: the message tables, the block
// pools, the push set-up, the loading screen and the logo step (which shows the button). Each one held
// back alone keeps the press from counting; with all met it is accepted.
TEST(Title, TheStartButtonWaitsForEachOfItsConditions) {
    engine::LogCapture log;
    GameRun run;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ToTheStartButton(run));
    GameManager* gm = GameManager::Instance();
    TitleUI* title = Title();
    LoadingUI* loading = title->GetComponent<LoadingUI>();
    GameObject* button = title->BtnStartObj.Get();
    ASSERT_NE(button, nullptr);
    struct Condition {
        const char* name;
        std::function<void(bool)> set;
    };
    // Pairs a name for failure messages with a setter for one condition. The lambdas copy raw
    // pointers, which stay valid because the title remains loaded for as long as the presses are
    // refused.
    const std::vector<Condition> conditions = {
        {"the message tables", [gm](bool met) { gm->CompliteLoad = met; }},
        {"the block pools", [gm](bool met) { gm->mbPreLoadBlockComplete = met; }},
        {"the push set-up", [title](bool met) { title->PushSetupStarted = met; }},
        {"the loading screen", [loading](bool met) { loading->LoadingComplete = met; }},
        {"the logo step", [button](bool met) { button->SetActive(met); }},
    };
    // Conditions are withheld one at a time: a pass clears one, checks that the press is refused,
    // then restores it. Without the restore, later passes would have two conditions missing and
    // could no longer tell which one blocks the press.
    for (const Condition& held : conditions) {
        held.set(false);
        // A real press where the button stands, and the press handed to the title directly.
        run->Click("UI Root/Title/Btn_Start");
        run->RunFrames(2);
        // In the logo step pass the button itself is hidden, so the direct call is skipped and
        // only the pointer click is tried. For the same reason the result of that click is not
        // checked.
        if (button->ActiveInHierarchy()) title->OnClick(button);
        ASSERT_FALSE(title->isClickedScreen) << held.name;  // else the title is on its way out
        // An accepted press switches the collider off and starts loading the lobby, so an enabled
        // collider and no running Co_LoadLobby show that the refusal left nothing half done.
        EXPECT_TRUE(button->GetComponent<engine::ui::BoxCollider>()->Enabled()) << held.name;
        EXPECT_FALSE(gm->IsCoroutineRunning("Co_LoadLobby")) << held.name;
        held.set(true);
    }
    EXPECT_TRUE(run->Click("UI Root/Title/Btn_Start"));
    run->RunFrames(1);
    EXPECT_TRUE(title->isClickedScreen);
    ASSERT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120));
    EXPECT_EQ(log.Count("Scene loaded: Lobby"), 1u);
}

TEST(Title, TheLoadingPictureGivesWayToTheLogoAtTheHalfSecondTestAfterLoadingCompletes) {
    GameRun run;
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run->RunUntil([] { return Title() != nullptr; }, 200));
    LoadingUI* loading = Title()->GetComponent<LoadingUI>();
    GameObject* picture = GameObject::FindByName("UI Root/Title/LoadingTexture");
    ASSERT_NE(picture, nullptr);
    // The Japanese of the start-up picks the "_jpn" pictures.
    EXPECT_EQ(Title()->LoadTitleTextureImg->TexturePath(), "tarsel_texture/tql_bg/title_load_jpn");
    // -1 marks a stage not reached yet. Each time is written once, on the first frame where its
    // condition is seen, and the loop ends when the logo time is set or after 1200 frames.
    double allFlags = -1, complete = -1, logo = -1;
    for (int i = 0; i < 60 * 20 && logo < 0; ++i) {
        run->RunFrame();
        const double now = engine::Time::RealTimeAsDouble();
        if (allFlags < 0 && loading->EffectManagerLoading && loading->GameManagerGameLoading &&
            loading->SoundLoadingComplete && loading->TextureLoadingComplete && loading->GalleryLoadComplete)
            allFlags = now;
        if (complete < 0 && loading->LoadingComplete) complete = now;
        // The picture's own active flag going off marks the switch to the logo. It is read after
        // the other two stages, so stages reached within one frame get equal times and still
        // satisfy the order checks below.
        if (!picture->ActiveSelf()) logo = now;
    }
    // These three assertions also catch a stage that was not reached: a time left at -1 fails
    // against 0 or against the stage before it.
    ASSERT_GE(allFlags, 0);
    ASSERT_GE(complete, allFlags);
    ASSERT_GE(logo, complete);
    // With the flags all set at 3.2 s, loading must be complete by 4.2 s, and if it completes
    // then, the logo must be up by 4.7 s. The 1e-6 absorbs floating-point rounding.
    EXPECT_LE(complete - allFlags, 1.0 + 1e-6);  // the next 1 s test
    EXPECT_LE(logo - complete, 0.5 + 1e-6);      // the next 0.5 s test
    EXPECT_TRUE(GameObject::FindByName("UI Root/Title/Logo") != nullptr);
    ASSERT_TRUE(ToTheStartButton(run));
    EXPECT_EQ(Title()->BtnStartImg->TexturePath(), "tarsel_texture/tql_bg/title_start_jpn");
}

TEST(Title, LanguageSuffixesOfThePictures) {
    GameRun run;
    ASSERT_TRUE(run.Start());
    GameManager* gm = GameManager::Instance();
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::Korean, "kor"}, {LanguageType::Japanese, "jpn"}, {LanguageType::English, "eng"}};
    // LanguageSuffix takes no argument, so the case selects the language through the game manager
    // just before asking for the suffix.
    for (auto [language, suffix] : cases) {
        gm->meCurLanguageType = language;
        EXPECT_STREQ(TitleUI::LanguageSuffix(), suffix);
    }
}

TEST(Title, AFirstStartOfflineShowsTheButtonRightAfterTheLogo) {
    GameRun run(nlohmann::json{{"device", {{"networkReachable", false}}}});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run->RunUntil([] { return Title() && Title()->GetComponent<LoadingUI>()->LoadingComplete; },
                              60 * 20));
    GameObject* logo = GameObject::FindByName("UI Root/Title")->Find("Logo");
    ASSERT_TRUE(run->RunUntil([&] { return logo->ActiveSelf(); }, 60));
    const double shownAt = engine::Time::RealTimeAsDouble();
    ASSERT_TRUE(ToTheStartButton(run));
    // The logo's 0.5 s fade, then the first test of the cloud check.
    EXPECT_LE(engine::Time::RealTimeAsDouble() - shownAt, 0.5 + 2.0 / 60);
}

TEST(Title, ALoaderThatFailsShowsAnErrorInsteadOfTheStartButton) {
    engine::LogCapture log;
    GameRun run;
    // The stage table goes missing from the assets.
    testsupport::ScopedAssets scratch;
    // Rebuilds the asset tree in the scratch folder with one file left out. This has to be
    // finished before Start, which is when the game begins reading its assets.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TQ_ASSETS_DIR)) {
        // Directories are skipped here and created on demand below, because copy_file does not
        // create the parent folder of its target.
        if (!entry.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(entry.path(), TQ_ASSETS_DIR);
        if (rel.filename() == "StageData_Kor.tbl") continue;
        std::filesystem::create_directories(scratch.Path() / rel.parent_path());
        std::filesystem::copy_file(entry.path(), scratch.Path() / rel);
    }
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run->RunUntil([] { return Title() && Title()->LoadErrorShown(); }, 60 * 20));
    run->RunFrames(30);
    EXPECT_NE(GameObject::FindObjectOfType<MsgPopupUI>(), nullptr);
    EXPECT_TRUE(log.Contains("title: could not load Table/StageData_Kor"));
    // The error replaces the start: after 30 further frames the button is still hidden, so the
    // player cannot go on with a table missing.
    EXPECT_FALSE(StartButtonShown());
}

// The lobby cannot be loaded after the accepted press: the player gets the load-failed message instead
// of a title that no longer answers, and its OK ends the game.
TEST(Title, ALobbyThatCannotBeLoadedShowsTheLoadFailedMessage) {
    engine::LogCapture log;
    GameRun run;
    testsupport::ScopedAssets scratch;
    scratch.LinkAll();
    // The scene file goes after LinkAll has filled the scratch folder and before the start, so the
    // title still loads normally and the failure comes only with the accepted press.
    std::filesystem::remove(scratch.Path() / "Scenes/Lobby.json");
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ToTheStartButton(run));
    ASSERT_TRUE(run->Click("UI Root/Title/Btn_Start"));
    ASSERT_TRUE(run->RunUntil([] { return Title() && Title()->LoadErrorShown(); }, 60 * 5));
    run->RunFrames(30);
    EXPECT_EQ(run->Engine().ActiveSceneName(), "Title");
    EXPECT_TRUE(log.Contains("scene \"Lobby\" did not load"));
    EXPECT_TRUE(log.Contains("title: the lobby could not be loaded"));
    MsgPopupUI* popup = TopMessage();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(MessageText(popup), LM::GetMsg("Popup_Msg_LoadFailed"));
    // Checked before OK is clicked, so the quit request seen at the end is tied to that click and
    // not to the failed load itself.
    EXPECT_FALSE(run->Engine().QuitRequested());
    ASSERT_TRUE(run->UI().ClickObject(popup->GetGameObject()->Find("Popup/Bottom/BtnOK")));
    run->RunFrames(2);
    EXPECT_TRUE(run->Engine().QuitRequested());
}

// Settings whose preference secrets are missing or malformed store nothing: the title tells the player
// once, with the OK message popup, when its start button shows; with sound settings nothing is shown.
TEST(Title, SettingsThatCannotSaveProgressAreToldOnceAtTheTitle) {
    struct Case {
        const char* name;
        nlohmann::json patch;
        bool told;
    };
    const std::vector<Case> cases = {
        {"no preference settings", {{"playerPrefs", nullptr}}, true},
        {"a short private key", {{"playerPrefs", {{"privateKey", "short"}}}}, true},
        {"no word list", {{"playerPrefs", {{"keys", nullptr}}}}, true},
        {"the shipped settings", nlohmann::json::object(), false},
    };
    // A new GameRun per case starts the game with that case's settings patch and is torn down at
    // the end of the pass, so no popup or setting carries over to the next one.
    for (const Case& c : cases) {
        GameRun run(c.patch);
        ASSERT_TRUE(run.Start()) << c.name;
        ASSERT_TRUE(ToTheStartButton(run)) << c.name;
        run->RunFrames(30);
        EXPECT_EQ(EncryptedPlayerPrefs::CanStore(), !c.told) << c.name;
        MsgPopupUI* popup = TopMessage();
        // The case with working settings ends here: the remaining steps all need an open popup.
        if (!c.told) {
            EXPECT_EQ(popup, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(popup, nullptr) << c.name;
        const std::string text = MessageText(popup);
        EXPECT_EQ(text, LM::GetMsg("Popup_Msg_SaveUnavailable")) << c.name;
        // The comparison above takes its expected text from the same lookup as the popup, so it
        // would also pass in a wrong language. This literal pins the Japanese wording.
        EXPECT_NE(text.find("保存できません"), std::string::npos) << text;  // the start-up language
        // The start button waits behind the message.
        run->Click("UI Root/Title/Btn_Start");
        run->RunFrames(2);
        EXPECT_FALSE(Title()->isClickedScreen) << c.name;
        ASSERT_TRUE(run->UI().ClickObject(popup->GetGameObject()->Find("Popup/Bottom/BtnOK"))) << c.name;
        run.RunSeconds(1);
        EXPECT_EQ(TopMessage(), nullptr) << c.name;
        // Once: the start goes on to the lobby without the message again.
        ASSERT_TRUE(run->Click("UI Root/Title/Btn_Start")) << c.name;
        ASSERT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120)) << c.name;
        run.RunSeconds(2);
        // Searches for a message popup anywhere, not just on top of the focus stack, so one opened
        // beneath another screen in the lobby would be caught too.
        EXPECT_EQ(GameObject::FindObjectOfType<MsgPopupUI>(), nullptr) << c.name;
    }
}

TEST(Title, TheFirstStartStoresTheProfileAndTheFilesAndASecondStartReadsThemBack) {
    testsupport::TempDir data;
    // Both runtimes are built from these same options and so share one data folder; that is what
    // lets the second start find what the first one stored.
    auto options = GameRun::Options(data, nlohmann::json::object(), 7, "");
    {
        app::Runtime first(options);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.RunUntil(StartButtonShown, 60 * 30));
        ASSERT_TRUE(first.Click("UI Root/Title/Btn_Start"));
        ASSERT_TRUE(first.RunUntil([&] { return first.Engine().ActiveSceneName() == "Lobby"; }, 120));
        // Set after the lobby is reached and just before the first runtime is destroyed at the end
        // of the scope. The second start can show 777 only if the value reached storage by then.
        GameManager::Instance()->SetiCoin(777);
    }
    for (const char* file : {"preferences.db", "QuizIncList.json", "PictureUnLockDateData.json",
                             "PictureGetRewardDateData.json"})
        EXPECT_TRUE(std::filesystem::exists(data / file)) << file;
    app::Runtime second(options);
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.RunUntil(StartButtonShown, 60 * 30));
    EXPECT_EQ(GameManager::Instance()->iCoin(), 777);
}

TEST(Title, PushMessagingIsSetUpOnTheMainLoopAndAMissingDependencyIsLoggedWithoutBlockingTheStart) {
    {
        engine::LogCapture log;
        GameRun run;
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(ToTheStartButton(run));
        // InjectMessage belongs to the local implementation, so the service is cast to it. The
        // assertion after it stops the test if another implementation is installed.
        auto* push = dynamic_cast<services::LocalAnalytics*>(&services::Services::AnalyticsAndPush());
        ASSERT_NE(push, nullptr);
        // The message comes from another thread, as a push callback might. Joining first makes
        // sure it has been handed over before the frames that must deliver and log it.
        std::thread sender([push] { push->InjectMessage({"backend", "Bonus", "Coins", {{"gold", "100"}}}); });
        sender.join();
        run->RunFrames(2);
        EXPECT_TRUE(log.Contains("Received a new message from: backend"));
    }
    engine::LogCapture log;
    // The first run has ended with its scope, so this second start, with the dependency reported
    // missing, has the runtime and the log to itself.
    GameRun run(nlohmann::json{{"analytics", {{"pushDependencies", "missing"}}}});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(ToTheStartButton(run));
    EXPECT_TRUE(log.Contains("Could not resolve all push messaging dependencies: UnavailableMissing"));
    // The flag is set even though the dependencies failed to resolve. The start button waits for
    // it, so leaving it false would keep the player on the title.
    EXPECT_TRUE(Title()->PushSetupStarted);
    EXPECT_TRUE(run->Click("UI Root/Title/Btn_Start"));
    EXPECT_TRUE(run->RunUntil([&] { return run->Engine().ActiveSceneName() == "Lobby"; }, 120));
}

}  // namespace
