// The options over the real lobby: the support id from the local backend (or made locally when the
// server is down), the support button's single request, the three switches, the links and the close.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "LobbyRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/backend/GameManagerTool.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/lobby/OptionPopupUI.h"
#include "platform/Browser.h"
#include "platform/HeadlessAudio.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "support/LocalBackend.h"
#include "support/SoundTap.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

constexpr const char* kPackage = "net.tarselquillon.game";

// The same store the running game writes, so a test can plant or read "CSName" directly.
platform::PreferenceStore& Prefs() {
    return platform::PreferenceStore::Shared();
}

// There is no SetUp: each test calls Start itself, because it first has to choose between a server
// and none and may pass its own settings.
struct OptionPopup : ::testing::Test {
    // The server when the test has one; else the endpoint is a closed port.
    std::unique_ptr<testsupport::LocalBackend> backend;
    // Declared after backend and so destroyed before it; TearDown resets it first as well. The
    // game never outlives the server it talks to.
    std::unique_ptr<LobbyRun> lobby;
    GameManager* gm = nullptr;

    // Builds a new game over the given settings. With a server, its endpoint is written into them
    // before the game is made; without one, they pass through as they are. An ASSERT that fails
    // here ends only Start, not the calling test.
    void Start(bool withServer, nlohmann::json settings = nlohmann::json::object()) {
        if (withServer) {
            backend = std::make_unique<testsupport::LocalBackend>(kPackage);
            ASSERT_TRUE(backend->Ok()) << backend->Error();
            settings["backend"]["endpoint"] = backend->Endpoint();
        }
        lobby = std::make_unique<LobbyRun>("", settings);
        ASSERT_TRUE(lobby->Start());
        gm = lobby->Hub();
        // The title's configuration request is answered (or failed) before the test begins.
        ASSERT_TRUE(RunUntil([] {
            // A tool that does not exist yet counts as not finished. Waiting for this request
            // keeps the start's traffic out of what the tests do next.
            const GameManagerTool* tool = GameManagerTool::instance();
            return tool && !tool->IsSending(GameManagerTool::Command::Config);
        }));
        // Forgets pages opened during the start, so the link tests compare only their own clicks.
        platform::ClearOpenedUrls();
    }
    void TearDown() override {
        lobby.reset();
        platform::ClearOpenedUrls();
    }

    // Frames until `done`, letting the HTTP answers in between.
    template <typename F>
    bool RunUntil(F done, int frames = 60 * 20) {
        // The default of 60 * 20 is 1200 frames, 20 s of play at 60 frames a second. The condition
        // is tested before the first frame, so one that already holds costs nothing.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            lobby->run->RunFrames(1);
            // Answers arrive in real time while frames run as fast as they can. Up to 2 ms per
            // frame gives a pending answer about 2.4 s over 1200 frames, well past the 600 ms
            // delay used below; without it the frames could run out first.
            platform::HttpClient::Current().WaitIdle(std::chrono::milliseconds(2));
        }
        // One more look after the last frame, which may be the one that met the condition.
        return done();
    }
    OptionPopupUI* Open() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_TRUE(lobby->Click("Top/BtnOption"));
        OptionPopupUI* options = gm->mOptionPopupUI.Get();
        if (options) lobby->run.RunSeconds(0.3);  // slid in
        return options;
    }
    // The path starts at the popup's root object. Two frames follow, so the click's effects can be
    // checked as soon as this returns.
    bool Click(OptionPopupUI* options, const std::string& path) {
        const bool ok = lobby->run->Click(options->GetGameObject()->Find(path));
        lobby->run->RunFrames(2);
        return ok;
    }
    static std::string CsCaption(OptionPopupUI* options) { return options->sCsBtn->Text(); }
    // Builds the caption expected once an id is stored: the localized text, " : " and the id.
    static std::string IdCaption(const std::string& id) {
        return LM::GetMsg("Popup_Option_UserId_Btn") + " : " + id;
    }
    // A cast to a reference throws std::bad_cast if the game runs on other audio, so a wrong setup
    // fails at once.
    platform::HeadlessAudio& Audio() { return dynamic_cast<platform::HeadlessAudio&>(lobby->run->Audio()); }
    // Counts over the whole recorded list and matches part of the path, so callers take a count
    // before and after an action and compare the difference.
    int PlaysOf(const std::string& part) {
        int n = 0;
        for (const auto& play : Audio().Plays())
            if (play.path.find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(OptionPopup, TheFirstOpeningShowsTheCaptionThenTheServersIdQuietly) {
    Start(true);
    ASSERT_FALSE(Prefs().HasKey("CSName"));
    // Set before the opening, which sends the request by itself. The 300 ms hold leaves time to
    // see the plain caption while the answer is out.
    backend->SetFaults({{"csNameCreate", {{"delayMs", 300}}}});
    OptionPopupUI* options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), options->GetGameObject());
    EXPECT_EQ(CsCaption(options), LM::GetMsg("Popup_Option_CSBtn"));
    EXPECT_TRUE(options->SupportRequestOut());
    ASSERT_TRUE(RunUntil([&] { return Prefs().HasKey("CSName"); }));
    lobby->run->RunFrames(2);
    const std::string id = Prefs().GetString("CSName");
    EXPECT_FALSE(OptionPopupUI::IsLocalSupportId(id)) << id;  // the server's, not a local one
    EXPECT_EQ(id.rfind("Player", 0), 0u);
    EXPECT_EQ(CsCaption(options), IdCaption(id));
    EXPECT_EQ(backend->Bodies("/request/csNameCreate").size(), 1u);
    // Asked without a message: the options keep the focus.
    EXPECT_EQ(gm->PeekUIFocus(), options->GetGameObject());
    // A later opening shows the stored id at once and asks nothing.
    ASSERT_TRUE(Click(options, "Popup/Button/BtnClose"));
    lobby->run.RunSeconds(0.5);
    EXPECT_EQ(gm->mOptionPopupUI.Get(), nullptr);
    options = Open();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(CsCaption(options), IdCaption(id));
    // A full second gives an unwanted second request time to reach the server before the bodies
    // are counted again.
    lobby->run.RunSeconds(1.0);
    EXPECT_EQ(backend->Bodies("/request/csNameCreate").size(), 1u);
    EXPECT_EQ(Prefs().GetString("CSName"), id);
}

TEST_F(OptionPopup, WithTheServerDownAStrongLocalIdIsMadeAndKept) {
    Start(false);
    // The answer is handled on a later frame: right after the opening the caption shows.
    OptionPopupUI* options = gm->ShowOptionPopup();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(CsCaption(options), LM::GetMsg("Popup_Option_CSBtn"));
    // The stored key is the signal: with no server to answer, the failed request is what leads to
    // the local id.
    ASSERT_TRUE(RunUntil([&] { return Prefs().HasKey("CSName"); }));
    lobby->run->RunFrames(2);
    const std::string id = Prefs().GetString("CSName");
    EXPECT_TRUE(OptionPopupUI::IsLocalSupportId(id)) << id;
    EXPECT_EQ(CsCaption(options), IdCaption(id));
    // Once stored, the id never changes.
    ASSERT_TRUE(Click(options, "Popup/Button/BtnClose"));
    lobby->run.RunSeconds(0.5);
    options = Open();
    ASSERT_NE(options, nullptr);
    // Time for a reopened popup to ask again or replace the id, if it were going to.
    lobby->run.RunSeconds(1.0);
    EXPECT_EQ(Prefs().GetString("CSName"), id);
}

TEST(OptionPopupIds, LocalIdsArePlayerAnd64RandomBitsAndDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = OptionPopupUI::MakeLocalSupportId();
        ASSERT_TRUE(OptionPopupUI::IsLocalSupportId(id)) << id;
        // Six letters of "Player" and 16 hex digits of 4 bits each, which makes the 64 bits.
        ASSERT_EQ(id.size(), 6u + 16u);
        // insert().second is false for an id already in the set. With 64 random bits, a repeat
        // among 2000 ids is practically impossible, so one means a poor generator.
        EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
    }
    // Each hex place takes many values (no fixed digits such as a date).
    for (size_t place = 6; place < 22; ++place) {
        // Over 2000 ids a random hex place takes practically all 16 values; 14 leaves a little
        // slack, while a fixed digit would give 1.
        std::set<char> digits;
        for (const std::string& id : seen) digits.insert(id[place]);
        EXPECT_GE(digits.size(), 14u) << "place " << place;
    }
    // Near misses of the form: no digits, too few, a small p, capital hex digits, 15 digits, 17
    // digits, and a last letter that is not hex.
    for (const char* bad : {"", "Player", "Player48217", "player0123456789abcdef", "Player0123456789ABCDEF",
                            "Player0123456789abcde", "Player0123456789abcdef0", "Player0123456789abcdeg"})
        EXPECT_FALSE(OptionPopupUI::IsLocalSupportId(bad)) << bad;
}

TEST_F(OptionPopup, TheSupportButtonSendsOneRequestWhileItsAnswerIsOut) {
    Start(true);
    // With an id already stored, opening the popup does not ask for one, so the request flag below
    // belongs to the support button.
    ASSERT_TRUE(Prefs().SetString("CSName", "PlayerKnownToSupport"));
    backend->SetFaults({{"csReward", {{"delayMs", 600}}}});
    OptionPopupUI* options = Open();
    ASSERT_NE(options, nullptr);
    GameObject* button = options->GetGameObject()->Find("Popup/CSBtn/CSBtn_Sprite");
    ASSERT_TRUE(Click(options, "Popup/CSBtn/CSBtn_Sprite"));
    EXPECT_TRUE(options->SupportRequestOut());
    // The disabled collider is the first guard against repeated clicks; the flag inside the popup
    // is the second.
    EXPECT_FALSE(button->GetComponent<engine::ui::BoxCollider>()->Enabled());
    for (int i = 0; i < 3; ++i) {
        // The result is ignored on purpose, since the button is disabled while the answer is out.
        lobby->run->Click(button);
        lobby->run->RunFrames(2);
        options->OnClickCSBtn();  // also straight past the button
    }
    ASSERT_TRUE(RunUntil([&] { return !options->SupportRequestOut(); }));
    lobby->run->RunFrames(2);
    // One request out of seven tries: the first click, three more clicks and three direct calls.
    EXPECT_EQ(backend->Bodies("/request/csReward").size(), 1u);
    EXPECT_TRUE(button->GetComponent<engine::ui::BoxCollider>()->Enabled());
}

TEST_F(OptionPopup, EachSwitchTwiceStoresItsFlagAndSilencesOrRestoresItsSound) {
    Start(false);
    OptionPopupUI* options = Open();
    ASSERT_NE(options, nullptr);
    SoundManager* sound = SoundManager::Instance();
    VoiceManager* voice = VoiceManager::Instance();
    SoundTap taps(lobby->run->Engine(), {"Effect_Probe"});
    // Ties an icon to its stored key and to a reader of the hub's flag. The readers are lambdas
    // without captures, so they convert to plain function pointers.
    struct Row {
        const char* icon;
        const char* key;
        int (*flag)(const GameManager&);
    };
    const Row rows[] = {{"EffectWaveIcon", "WaveMute", [](const GameManager& g) { return g.bWaveMute(); }},
                        {"BGMIcon", "BgmMute", [](const GameManager& g) { return g.bBgmMute(); }},
                        {"VoiceIcon", "VoiceMute", [](const GameManager& g) { return g.bVoiceMute(); }}};
    for (const Row& row : rows) {
        // The first click turns the sound off and the second turns it on again, so every row has
        // to begin unmuted and ends as it began.
        for (int muted : {1, 0}) {
            SCOPED_TRACE(std::string(row.icon) + (muted ? " off" : " on"));
            // Taken before the click, so the difference below counts only the lobby music that the
            // click started.
            const int lobbyMusic = PlaysOf("BGM_Lobby");
            ASSERT_TRUE(Click(options, std::string("Popup/") + row.icon));
            EXPECT_EQ(row.flag(*gm), muted);
            // The flag must reach the encrypted preferences as well as the hub, in the same round
            // as the click.
            EXPECT_EQ(EncryptedPlayerPrefs::GetInt(row.key), muted);
            EXPECT_EQ(options->GetGameObject()->Find(std::string("Popup/") + row.icon + "/On")->ActiveSelf(),
                      !muted);
            EXPECT_EQ(options->GetGameObject()->Find(std::string("Popup/") + row.icon + "/Off")->ActiveSelf(),
                      !!muted);
            const std::string name = row.icon;
            if (name == "EffectWaveIcon") {
                EXPECT_EQ(sound->mbEffectWaveMute, muted);
                const int before = taps.Played("Effect_Probe");
                // The managers are asked for a sound directly, so the check covers what is heard
                // and not only the flag.
                sound->PlayerEffectOneShot("Effect_Probe");
                lobby->run->RunFrames(1);
                EXPECT_EQ(taps.Played("Effect_Probe") - before, muted ? 0 : 1);
            } else if (name == "BGMIcon") {
                EXPECT_EQ(sound->mbBGMMute, muted);
                EXPECT_EQ(sound->mBGMAudioSource->Mute(), !!muted);
                // Music back on starts the lobby music again.
                EXPECT_EQ(PlaysOf("BGM_Lobby") - lobbyMusic, muted ? 0 : 1);
                if (!muted) {
                    EXPECT_TRUE(sound->mBGMAudioSource->IsPlaying());
                }
            } else {
                // Despite its name, SetVoiceOnTrue is 1 while the voice is muted and 0 while it is
                // on.
                EXPECT_EQ(voice->SetVoiceOnTrue, muted);
                EXPECT_EQ(voice->oAudioSource->Mute(), !!muted);
                const int lines = PlaysOf("Voice_FirstLobby1");
                voice->Play_Voice("Voice_FirstLobby1", 1.0f);
                EXPECT_EQ(PlaysOf("Voice_FirstLobby1") - lines, muted ? 0 : 1);
                // Ends the line, so it does not sound on into the next check.
                voice->Stop_Voice();
            }
        }
    }
}

TEST_F(OptionPopup, TheLinksOpenTheSettingsPagesOnly) {
    Start(false);
    OptionPopupUI* options = Open();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(Click(options, "Popup/PrivacyPolicy/Privacy_Sprite"));
    ASSERT_TRUE(Click(options, "Popup/CSLabel/CSLabel_Sprite"));
    // In click order: the privacy link opens the faq page and the support label the home page.
    // Exact equality also rules out an extra page.
    EXPECT_EQ(platform::OpenedUrls(), (std::vector<std::string>{"https://www.tarselquillon.example/faq",
                                                                "https://www.tarselquillon.example/"}));
    EXPECT_EQ(gm->PeekUIFocus(), options->GetGameObject());
}

TEST_F(OptionPopup, APlainHttpHomePageIsRefused) {
    // These are not only plain http: one value has another scheme, and one is https without a
    // host.
    for (const char* home : {"http://www.tarselquillon.example", "", "javascript:alert(1)", "https:///faq"}) {
        SCOPED_TRACE(home);
        // Start makes the new LobbyRun before the assignment drops the old one, so without this
        // reset two games would exist at once.
        lobby.reset();
        Start(false, {{"links", {{"homePage", home}}}});
        OptionPopupUI* options = Open();
        ASSERT_NE(options, nullptr);
        engine::LogCapture log;
        ASSERT_TRUE(Click(options, "Popup/PrivacyPolicy/Privacy_Sprite"));
        ASSERT_TRUE(Click(options, "Popup/CSLabel/CSLabel_Sprite"));
        EXPECT_TRUE(platform::OpenedUrls().empty());
        // The refusal names the setting in the log, so a wrong configuration can be traced.
        EXPECT_TRUE(log.Contains("links.homePage"));
    }
}

TEST_F(OptionPopup, SlidesInAndOutAndTheBackKeyPlaysTheCancelSoundOnce) {
    Start(false);
    SoundTap sounds(lobby->run->Engine(), {"Effect_ButtonNormal", "Effect_ButtonCancel"});
    // Clicked directly instead of through Open, which runs 0.3 s and would end the slide before
    // its start could be checked.
    ASSERT_TRUE(lobby->Click("Top/BtnOption"));
    OptionPopupUI* options = gm->mOptionPopupUI.Get();
    ASSERT_NE(options, nullptr);
    GameObject* popup = options->GetGameObject()->Find("Popup");
    EXPECT_GT(popup->LocalPosition().x, 300.0f);  // still coming in from the right
    lobby->run.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(popup->LocalPosition().x, 0.0f);
    for (const char* way : {"back key", "Popup/Button/BtnClose"}) {
        SCOPED_TRACE(way);
        // The first round closes the popup that is already open; the second needs a new one.
        if (!gm->mOptionPopupUI) options = Open();
        ASSERT_NE(options, nullptr);
        popup = options->GetGameObject()->Find("Popup");
        const int cancels = sounds.Played("Effect_ButtonCancel");
        // A Ref turns false when its object is destroyed, which tells the end of the slide from
        // the moment the hub lets go.
        engine::Ref<GameObject> kept(options->GetGameObject());
        if (std::string(way) == "back key")
            lobby->run->PressBackKey();
        else
            ASSERT_TRUE(lobby->run->Click(popup->Find("Button/BtnClose")));
        lobby->run->RunFrames(2);
        // Closing has two stages: the hub's reference clears within two frames, while the object
        // lives on and slides to the right. That is why popup can still be read on the next line.
        EXPECT_EQ(gm->mOptionPopupUI.Get(), nullptr);
        EXPECT_GT(popup->LocalPosition().x, 0.0f);
        lobby->run->PressBackKey();  // a second press while it slides out closes nothing more
        lobby->run.RunSeconds(0.3);
        EXPECT_FALSE(kept) << "closed";
        // One cancel sound for the whole close, the second press included.
        EXPECT_EQ(sounds.Played("Effect_ButtonCancel") - cancels, 1);
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
    }
}

}  // namespace
