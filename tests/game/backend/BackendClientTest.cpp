/*
 * Drives GameManagerTool's three requests (config, support id, support reward) over HTTP against a
 * local server and checks what the answers change. A typical test prepares the server's answer,
 * sends, and calls Finish, which runs frames until the answer has been handled; it then compares
 * preferences, coins, popups, log lines and the bodies the server received. Answers are delivered
 * by a frame hook, so without frames nothing arrives. Settings must be in place before a tool's
 * first frame, because that frame decides whether it fetches the config by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "engine/Log.h"
#include "game/backend/BackendRecords.h"
#include "game/backend/GameManagerTool.h"
#include "game/core/PopupFixture.h"
#include "game/core/ProfileFixture.h"
#include "platform/Base64.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "support/LocalBackend.h"
#include "support/ScopedSettings.h"

namespace {

using engine::GameObject;
using Command = GameManagerTool::Command;

// The expected request bodies below spell this name out again, so the two have to change together.
constexpr const char* kPackage = "net.tarselquillon.game";
// The client's timeout in these tests, roomy for slow builds; the delay cases use a short one, and
// their answers wait well past it.
constexpr int kTimeoutMs = 5000;
constexpr int kShortTimeoutMs = 300;

platform::PreferenceStore& Prefs() {
    return platform::PreferenceStore::Shared();
}

// The client against the local backend on a free port with a scratch database; the local time zone
// UTC, the wall clock at 28 December 2026 10:00; the network unreachable at the tool's first frame
// unless a test says otherwise, so each test sends what it means to.
struct BackendClient : PopupFixture {
    // The clock is declared before the scope that refers to it and therefore outlives it. With a
    // fixed zone and a clock moved by hand, a stored time can be compared exactly with
    // DateTime::Now().
    testsupport::ScopedTimeZone zone{"UTC0"};
    testsupport::ManualClock clock;
    testsupport::ScopedLocalClock clockScope{clock};
    platform::SdlImageDecoder decoder;
    platform::HttpClient http;
    testsupport::LocalBackend backend{kPackage};
    // Held by pointer so that Configure can replace the settings in the middle of a test.
    std::unique_ptr<testsupport::ScopedSettings> settings;
    int hook = 0;

    BackendClient() {
        clock.SetLocal(2026, 12, 28, 10);
        platform::ImageDecoder::SetCurrent(&decoder);
        platform::HttpClient::SetCurrent(&http);
        // Finished requests are handed over here, in the Input phase of a frame, so the tool's
        // answer handling runs on the test's own thread between known points.
        hook = eng.AddFrameHook(engine::FramePhase::Input, [this] { http.DispatchCompleted(); });
        Configure(backend.Endpoint(), false);
    }
    // The hook goes first, so no answer is delivered into a fixture that is being torn down.
    // Requests still running then get up to five seconds to end while the client and the server
    // both exist, since members are destroyed after this body.
    ~BackendClient() override {
        eng.RemoveFrameHook(hook);
        http.WaitIdle(std::chrono::seconds(5));
        platform::HttpClient::SetCurrent(nullptr);
        platform::ImageDecoder::SetCurrent(nullptr);
    }
    void SetUp() override { ASSERT_TRUE(backend.Ok()) << backend.Error(); }

    void Configure(const std::string& endpoint, bool reachable,
                   nlohmann::json more = nlohmann::json::object()) {
        // The base settings are merged key by key with the caller's extras. A test that passes
        // only backend.timeoutMs replaces the 5000 and keeps the endpoint.
        nlohmann::json patch = {{"backend", {{"endpoint", endpoint}, {"timeoutMs", kTimeoutMs}}},
                                {"device", {{"networkReachable", reachable}}}};
        patch.merge_patch(more);
        // The old scope must end before the new one begins. Plain assignment would build the new
        // settings first and destroy the old ones afterwards, so the old scope's ending would come
        // last.
        settings.reset();
        settings = std::make_unique<testsupport::ScopedSettings>(patch);
    }

    // A client object in the scene, through its first frame.
    GameManagerTool* MakeTool(const char* name = "GameManagerTool") {
        auto* tool = GameObject::Create(name)->AddComponent<GameManagerTool>();
        Frames();
        return tool;
    }
    // Frames until the command's answer was handled (bounded: a hang fails, it does not block).
    bool Finish(GameManagerTool* tool, Command command) {
        // Waits at most 2000 times 10 ms, about 20 seconds, well above the 5 second timeout. The
        // check comes before the wait, so a command that sent nothing, such as a cached config,
        // returns at once. The frame after the wait is what delivers the answer.
        for (int i = 0; i < 2000; ++i) {
            if (!tool->IsSending(command)) return true;
            http.WaitIdle(std::chrono::milliseconds(10));
            Frames();
        }
        return false;
    }
    std::string ShownMessage() {
        // Reads the popup on top of the focus stack. The placeholder text makes a comparison fail
        // readably when none is open.
        GameObject* top = gm->PeekUIFocus();
        return top ? LabelText(top, "Popup/Center/Msg/Label") : std::string("<no popup>");
    }
    // A failed assertion here leaves this helper but not the test that called it; the failure is
    // still recorded.
    void Grant(const std::string& id, const std::string& type, int64_t value) {
        std::string error;
        ASSERT_TRUE(backend.store.Grant(kPackage, id, type, value, &error)) << error;
    }
    // A support id the server made, stored as the player's.
    std::string ServerId() {
        // Asks the server directly instead of going through the tool, so the "support ID is ready"
        // popup does not open and later message checks see the reward's own popup.
        const auto answer =
            backend.Post("/request/csNameCreate", nlohmann::json{{"packageName", kPackage}}.dump());
        const std::string id = answer.value("csName", std::string());
        Prefs().SetString("CSName", id);
        return id;
    }
    std::string Base64Of(const std::vector<uint8_t>& bytes) { return platform::Base64::Encode(bytes); }
};

// Compares whole strings, so field order, spacing and the escaped quote all count.
TEST_F(BackendClient, RequestBodiesAreCompactJsonInFieldOrder) {
    EXPECT_EQ(RequestConfig{"a.b"}.ToJson(), R"({"packageName":"a.b"})");
    EXPECT_EQ(RequestCsNameCreate{"a.b"}.ToJson(), R"({"packageName":"a.b"})");
    EXPECT_EQ((RequestCsReward{"a.b", "Player\"1"}.ToJson()),
              R"({"packageName":"a.b","csName":"Player\"1"})");

    GameManagerTool* tool = MakeTool();
    tool->SendRequestConfig();
    ASSERT_TRUE(Finish(tool, Command::Config));
    // A null action is accepted. This request has to finish before the reward is claimed, because
    // the reward body carries the id it stores.
    tool->SendRequestCSName(nullptr);
    ASSERT_TRUE(Finish(tool, Command::CsNameCreate));
    const std::string id = Prefs().GetString("CSName");
    ASSERT_FALSE(id.empty());
    tool->SendRequestCSReward();
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(backend.Bodies("/request/config"),
              (std::vector<std::string>{R"({"packageName":"net.tarselquillon.game"})"}));
    EXPECT_EQ(backend.Bodies("/request/csNameCreate"),
              (std::vector<std::string>{R"({"packageName":"net.tarselquillon.game"})"}));
    EXPECT_EQ(
        backend.Bodies("/request/csReward"),
        (std::vector<std::string>{R"({"packageName":"net.tarselquillon.game","csName":")" + id + "\"}"}));
}

TEST_F(BackendClient, TheFirstFrameRegistersSurvivesAndFetchesWhileReachable) {
    // Has to precede MakeTool: the first frame reads the network setting to decide on the fetch.
    Configure(backend.Endpoint(), true);
    GameManagerTool* tool = MakeTool();
    EXPECT_EQ(GameManagerTool::instance(), tool);
    EXPECT_EQ(tool->DefaultURL(), backend.Endpoint());
    // The answer can be handled only in a later frame's Input phase, so the request is still open
    // here.
    EXPECT_TRUE(tool->IsSending(Command::Config));
    ASSERT_TRUE(Finish(tool, Command::Config));
    EXPECT_EQ(backend.Bodies("/request/config").size(), 1u);
    // The last one started is the instance.
    GameManagerTool* second = MakeTool("Second");
    EXPECT_EQ(GameManagerTool::instance(), second);
    // Offline at start: nothing is sent, nothing rebuilt.
    Prefs().DeleteKey("ConfigTime");
    // ConfigTime was deleted just before, so a cached config cannot be the reason that nothing is
    // sent; the network setting alone holds the request back.
    Configure(backend.Endpoint(), false);
    GameManagerTool* offline = MakeTool("Offline");
    EXPECT_FALSE(offline->IsSending(Command::Config));
    // The picture fetched by the first tool is still in the preferences, yet an offline start does
    // not build a texture from it.
    EXPECT_EQ(offline->Banner.id, platform::kNoTexture);
    // One body for three tools: the first fetched, the second found today's ConfigTime, and the
    // third was offline.
    EXPECT_EQ(backend.Bodies("/request/config").size(), 1u);
}

TEST_F(BackendClient, ConfigStoresTheBannerAndBuildsItsTexture) {
    GameManagerTool* tool = MakeTool();
    // Before an answer the banner already has its default size but no texture, so the id and not
    // the size tells whether a picture was built.
    EXPECT_EQ(tool->Banner.width, 420);
    EXPECT_EQ(tool->Banner.height, 97);
    EXPECT_EQ(tool->Banner.id, platform::kNoTexture);
    tool->SendRequestConfig();
    ASSERT_TRUE(Finish(tool, Command::Config));
    EXPECT_EQ(Prefs().GetInt("bannerUID"), 7);
    EXPECT_EQ(Prefs().GetString("bannerName"), "test");
    EXPECT_EQ(Prefs().GetString("androidUrl"), "https://example.invalid/app");
    EXPECT_EQ(Prefs().GetString("bannerImage"), Base64Of(testsupport::MakePng(420, 97)));
    // Exact equality works because the manual clock has not moved since the answer was handled.
    EXPECT_EQ(Prefs().GetString("ConfigTime"), DateTime::Now().TicksText());
    EXPECT_EQ(tool->AndroidURL, "https://example.invalid/app");
    EXPECT_NE(tool->Banner.id, platform::kNoTexture);
    EXPECT_EQ(platform::TextureIds::Path(tool->Banner.id), GameManagerTool::kBannerTextureName);
    ASSERT_TRUE(tool->BannerSprite);
    EXPECT_EQ(tool->BannerSprite->width, 420);
    EXPECT_EQ(tool->BannerSprite->height, 97);
    EXPECT_EQ(tool->BannerSprite->pivotX, 0);
    EXPECT_EQ(tool->BannerSprite->pivotY, 0);
    // A picture of another size gives the texture that size.
    backend.SetFaults({{"config", {{"patch", {{"bannerImage", Base64Of(testsupport::MakePng(300, 50))}}}}}});
    // Without this the second request would count as cached today and rebuild the stored 420 by 97
    // picture.
    Prefs().DeleteKey("ConfigTime");
    tool->SendRequestConfig();
    ASSERT_TRUE(Finish(tool, Command::Config));
    EXPECT_EQ(tool->Banner.width, 300);
    EXPECT_EQ(tool->Banner.height, 50);
}

TEST_F(BackendClient, BannerZeroIsStoredWithoutAPicture) {
    // A banner id of 0 means the picture is not looked at. The same kind of bad Base64 with a
    // non-zero id rejects the whole answer, as a case in
    // BadAnswersChangeNothingAndTheActionStillRuns shows.
    backend.SetFaults({{"config", {{"patch", {{"bannerUID", 0}, {"bannerImage", "not even base64!"}}}}}});
    GameManagerTool* tool = MakeTool();
    tool->SendRequestConfig();
    ASSERT_TRUE(Finish(tool, Command::Config));
    // The fallback -1 separates a stored 0 from a missing key.
    EXPECT_EQ(Prefs().GetInt("bannerUID", -1), 0);
    EXPECT_EQ(Prefs().GetString("androidUrl"), "https://example.invalid/app");
    EXPECT_TRUE(Prefs().HasKey("ConfigTime"));
    EXPECT_EQ(tool->AndroidURL, "https://example.invalid/app");
    EXPECT_EQ(tool->Banner.id, platform::kNoTexture);
    EXPECT_FALSE(tool->BannerSprite);
    // Missing fields keep their defaults.
    backend.SetFaults(
        {{"config", {{"patch", {{"bannerUID", 0}, {"androidUrl", nullptr}, {"bannerName", nullptr}}}}}});
    Prefs().DeleteKey("ConfigTime");
    tool->SendRequestConfig();
    ASSERT_TRUE(Finish(tool, Command::Config));
    // The fallback "x" would come back if the key were absent, so this shows that the default was
    // really written over the earlier address.
    EXPECT_EQ(Prefs().GetString("androidUrl", "x"), "");
    EXPECT_EQ(Prefs().GetString("bannerName", "x"), "");
}

// A config counts as cached when its stored date is today or later. Elapsed hours play no part:
// from 31 December 23:00 to 1 January 10:00 is 11 hours, yet the config is fetched again. The year
// is compared too, so a day of the year on its own decides nothing.
TEST_F(BackendClient, TheCacheComparesCalendarDates) {
    struct Date {
        int y, m, d, h;
    };
    struct Case {
        const char* what;
        Date now;
        std::optional<std::string> stored;  // nullopt: absent
        bool cached;
    };
    // Dereferences the result without a check, so it is meant for valid dates such as those in the
    // table.
    auto at = [](int y, int m, int d, int h) { return DateTime::FromCivil(y, m, d, h)->TicksText(); };
    const Date newYear{2027, 1, 1, 10};
    const Case cases[] = {
        {"earlier today", newYear, at(2027, 1, 1, 8), true},
        {"later today", newYear, at(2027, 1, 1, 23), true},
        {"31 December, now 1 January", newYear, at(2026, 12, 31, 23), false},
        {"a week ago", newYear, at(2026, 12, 25, 12), false},
        {"a future date", newYear, at(2027, 3, 4, 0), true},
        // An earlier day of the year, but in a later year.
        {"next year's first day in June", {2027, 6, 15, 9}, at(2028, 1, 1, 0), true},
        // A later day of the year, but in an earlier year.
        {"last year's June in January", newYear, at(2026, 6, 15, 9), false},
        {"malformed", newYear, std::string("12ab"), false},
        {"negative", newYear, std::string("-5"), false},
        {"empty", newYear, std::string(""), false},
        {"absent", newYear, std::nullopt, false},
    };
    // A non-zero banner id is needed for the cached cases, or the stored picture would be skipped.
    Prefs().SetInt("bannerUID", 7);
    GameManagerTool* tool = MakeTool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.SetLocal(c.now.y, c.now.m, c.now.d, c.now.h);
        // The address and the 64 by 32 picture differ from what the server sends, so the values
        // after the request show which source was used. They are stored again for each case
        // because a fetch overwrites them.
        Prefs().SetString("androidUrl", "https://example.invalid/cached");
        Prefs().SetString("bannerImage", Base64Of(testsupport::MakePng(64, 32)));
        if (c.stored)
            Prefs().SetString("ConfigTime", *c.stored);
        else
            Prefs().DeleteKey("ConfigTime");
        EXPECT_EQ(GameManagerTool::IsConfigCached(), c.cached);
        // The server keeps the bodies of earlier cases, so the test compares the growth: 0 when
        // cached, 1 otherwise.
        const size_t sent = backend.Bodies("/request/config").size();
        tool->SendRequestConfig();
        ASSERT_TRUE(Finish(tool, Command::Config));
        EXPECT_EQ(backend.Bodies("/request/config").size(), sent + (c.cached ? 0 : 1));
        if (c.cached) {
            // The stored banner is used.
            EXPECT_EQ(tool->AndroidURL, "https://example.invalid/cached");
            EXPECT_EQ(tool->Banner.width, 64);
            EXPECT_EQ(tool->Banner.height, 32);
        } else {
            EXPECT_EQ(tool->AndroidURL, "https://example.invalid/app");
            EXPECT_EQ(tool->Banner.width, 420);
            EXPECT_EQ(Prefs().GetString("ConfigTime"), DateTime::Now().TicksText());
        }
    }
}

TEST_F(BackendClient, SupportIdIsStoredWithCompleteAndTheActionRuns) {
    GameManagerTool* tool = MakeTool();
    int ran = 0;
    tool->SendRequestCSName([&] { ++ran; });
    // The action waits for the answer, and that needs a frame.
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(Finish(tool, Command::CsNameCreate));
    EXPECT_EQ(ran, 1);
    const std::string id = Prefs().GetString("CSName");
    // rfind from position 0 can match only at the start, so this tests the prefix. With its 6
    // letters, the length of 30 leaves 24 characters for the rest of the id.
    EXPECT_EQ(id.rfind("Player", 0), 0u);
    EXPECT_EQ(id.size(), 30u);
    EXPECT_EQ(ShownMessage(), "Your support ID is ready.");
    // A failure still runs the action, and keeps the id.
    backend.SetFaults({{"csNameCreate", {{"patch", {{"result", 1402}, {"csName", "PlayerOther"}}}}}});
    // The patched answer carries another id beside the error result. A client that stored the id
    // without checking the result would replace the first one.
    tool->SendRequestCSName([&] { ++ran; });
    ASSERT_TRUE(Finish(tool, Command::CsNameCreate));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(Prefs().GetString("CSName"), id);
}

TEST_F(BackendClient, SupportCoinsAreCreditedWithCsComplete) {
    GameManagerTool* tool = MakeTool();
    const std::string id = ServerId();
    Grant(id, "coin", 500);
    Grant(id, "gem", 3);
    gm->SetiCoin(100);
    engine::LogCapture log;
    int ran = 0;
    tool->SendRequestCSReward([&] { ++ran; });
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(ran, 1);
    // 100 + 500; the gem adds nothing and does not stop the coins beside it.
    EXPECT_EQ(gm->iCoin(), 600);
    EXPECT_EQ(ShownMessage(), "Your support reward has arrived!");
    EXPECT_TRUE(log.Contains("unknown type \"gem\" is ignored"));
    // The support id is never written to the log.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    // The unknown gem has been handed out along with the coins, so it will not return with the
    // next claim.
    EXPECT_EQ(backend.store.PendingCount(id), 0);
}

// Two different answers lead to the same message: one with rewards of which none is usable, and
// one with an error result because the first claim emptied the list.
TEST_F(BackendClient, NoRewardWhenNothingWasCredited) {
    GameManagerTool* tool = MakeTool();
    const std::string id = ServerId();
    gm->SetiCoin(100);
    // Only an unknown type.
    Grant(id, "gem", 3);
    tool->SendRequestCSReward();
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(gm->iCoin(), 100);
    EXPECT_EQ(ShownMessage(), "There is no reward to collect right now.");
    // Closes the first message, so the next check cannot read the old popup and pass by mistake.
    gm->HidePopup();
    Frames();
    // Nothing pending: 2402.
    tool->SendRequestCSReward();
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(gm->iCoin(), 100);
    EXPECT_EQ(ShownMessage(), "There is no reward to collect right now.");
}

TEST_F(BackendClient, TheMessagesAreInEveryLanguage) {
    for (const char* country : {"Kr", "En", "Jp"}) {
        SCOPED_TRACE(country);
        gm->mCountryStr = country;
        engine::LogCapture log;
        for (const char* id : {"Complete", "No Reward", "CS Complete"}) EXPECT_FALSE(LM::GetMsg(id).empty());
        // The log is checked as well as the text, since a missing message is reported there.
        EXPECT_FALSE(log.Contains("Missing Message String"));
    }
}

TEST_F(BackendClient, BadAnswersChangeNothingAndTheActionStillRuns) {
    const std::string png = Base64Of(testsupport::MakePng(420, 97));
    // Integer division rounds half the length down to a multiple of 4, for example 1002 to 501 to
    // 500. The text therefore remains decodable Base64, and the failure comes from the cut picture
    // instead.
    const std::string truncated = png.substr(0, png.size() / 2 / 4 * 4);
    // 2000 times 1000 is 2,000,000 pixels, over the limit of 1,000,000 set below; the normal 420
    // by 97 picture has 40,740.
    const std::string oversized = Base64Of(testsupport::MakePng(2000, 1000));
    auto rewards = [](std::initializer_list<int64_t> values) {
        nlohmann::json list = nlohmann::json::array();
        for (int64_t v : values) list.push_back({{"type", "coin"}, {"value", v}});
        return nlohmann::json{{"patch", {{"result", 0}, {"rewards", list}}}};
    };
    struct Case {
        const char* what;
        Command command;
        // A "patch" changes fields of the server's normal answer, with null removing one, while
        // "status" and "body" replace the answer itself.
        nlohmann::json fault;
        bool closed = false;  // the server down
    };
    // The reward amounts fail one by one: -500 and 0 are too low, and the huge ones exceed the
    // 30000 accepted per reward, so a pair of 2147483647 credits nothing. The config and id cases
    // carry one fault each, so nothing else explains the rejection.
    const Case cases[] = {
        // Late, the answer would credit coins.
        {"a delay past the timeout",
         Command::CsReward,
         {{"delayMs", kShortTimeoutMs * 20},
          {"patch", {{"result", 0}, {"rewards", {{{"type", "coin"}, {"value", 500}}}}}}}},
        {"a dropped connection", Command::CsReward, {{"drop", true}}},
        {"the server down", Command::CsReward, nlohmann::json::object(), true},
        {"HTTP 500 with HTML",
         Command::CsReward,
         {{"status", 500}, {"body", "<html><body>down</body></html>"}, {"contentType", "text/html"}}},
        {"200 with text", Command::CsReward, {{"status", 200}, {"body", "maintenance"}}},
        {"JSON that is no object", Command::CsReward, {{"status", 200}, {"body", "[0]"}}},
        {"no result", Command::CsReward, {{"patch", {{"result", nullptr}}}}},
        {"a result of the wrong kind", Command::CsReward, {{"patch", {{"result", "0"}}}}},
        {"rewards that are no list", Command::CsReward, {{"patch", {{"result", 0}, {"rewards", 500}}}}},
        {"a value that is no number",
         Command::CsReward,
         {{"patch", {{"result", 0}, {"rewards", {{{"type", "coin"}, {"value", "500"}}}}}}}},
        {"a negative value", Command::CsReward, rewards({-500})},
        {"a huge value", Command::CsReward, rewards({1000000000000LL})},
        {"2147483647 twice", Command::CsReward, rewards({2147483647, 2147483647})},
        {"a zero value", Command::CsReward, rewards({0})},
        {"a server error result", Command::CsReward, {{"patch", {{"result", 900}}}}},
        {"config: a delay past the timeout", Command::Config, {{"delayMs", kShortTimeoutMs * 20}}},
        {"config: HTTP 500", Command::Config, {{"status", 500}, {"body", "<html></html>"}}},
        {"config: invalid Base64", Command::Config, {{"patch", {{"bannerImage", "@@@@"}}}}},
        {"config: a truncated PNG", Command::Config, {{"patch", {{"bannerImage", truncated}}}}},
        {"config: an oversized picture", Command::Config, {{"patch", {{"bannerImage", oversized}}}}},
        {"config: not a picture", Command::Config, {{"patch", {{"bannerImage", Base64Of({'h', 'i', '!'})}}}}},
        {"config: a field of the wrong kind", Command::Config, {{"patch", {{"bannerUID", "7"}}}}},
        {"config: no banner (1405)", Command::Config, {{"patch", {{"result", 1405}}}}},
        {"csName: 200 with text", Command::CsNameCreate, {{"status", 200}, {"body", "ok"}}},
        {"csName: an empty id", Command::CsNameCreate, {{"patch", {{"csName", ""}}}}},
        {"csName: an id that is no text", Command::CsNameCreate, {{"patch", {{"csName", 5}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, because a case may close it and its faults must not reach
        // the next one.
        testsupport::LocalBackend server(kPackage);
        ASSERT_TRUE(server.Ok());
        // The delay is 20 times 300 ms, or 6 seconds, against a timeout of 300 ms. Cases without a
        // delay keep the long timeout, so a slow machine does not turn them into timeouts.
        const bool delayed = c.fault.contains("delayMs");
        Configure(server.Endpoint(), false,
                  {{"backend",
                    {{"maxBannerPixels", 1000000}, {"timeoutMs", delayed ? kShortTimeoutMs : kTimeoutMs}}}});
        GameManagerTool* tool = MakeTool();
        // Known values that a rejected answer has to leave alone. ConfigTime is removed so that
        // the config request is really sent and not answered from the cache.
        Prefs().SetString("CSName", "PlayerKept");
        Prefs().SetString("androidUrl", "https://example.invalid/kept");
        Prefs().DeleteKey("ConfigTime");
        gm->SetiCoin(1234);
        server.SetFaults({{GameManagerTool::CommandName(c.command), c.fault}});
        if (c.closed) server.Close();
        // Taken after the setup above, so a difference later means the answer added or removed a
        // key.
        const auto keysBefore = Prefs().Keys();
        const int popupsBefore = gm->GetCountUIFocusStack();
        engine::LogCapture log;
        int ran = 0;
        auto action = [&] { ++ran; };
        if (c.command == Command::Config)
            tool->SendRequestConfig();
        else if (c.command == Command::CsNameCreate)
            tool->SendRequestCSName(action);
        else
            tool->SendRequestCSReward(action);
        ASSERT_TRUE(Finish(tool, c.command));
        // The config request takes no action, so its count stays 0; the other two run theirs
        // exactly once even though they failed.
        EXPECT_EQ(ran, c.command == Command::Config ? 0 : 1);
        // Said in the log, as a warning, without the support id.
        size_t said = 0;
        for (const auto& line : log.Lines(engine::LogLevel::Warning)) {
            // Adds 1 for each warning with the backend prefix.
            said += line.find("backend: ") != std::string::npos;
            EXPECT_EQ(line.find("PlayerKept"), std::string::npos) << line;
        }
        EXPECT_GE(said, 1u);
        EXPECT_EQ(gm->iCoin(), 1234);
        EXPECT_EQ(Prefs().Keys(), keysBefore);
        EXPECT_EQ(Prefs().GetString("CSName"), "PlayerKept");
        EXPECT_EQ(Prefs().GetString("androidUrl"), "https://example.invalid/kept");
        EXPECT_FALSE(Prefs().HasKey("ConfigTime"));
        EXPECT_EQ(tool->Banner.id, platform::kNoTexture);
        EXPECT_EQ(tool->Banner.width, 420);
        // Rejected coins may say "No Reward"; nothing else opens.
        if (c.command != Command::CsReward) {
            EXPECT_EQ(gm->GetCountUIFocusStack(), popupsBefore);
        }
        while (gm->GetCountUIFocusStack() > 0) gm->HidePopup();
        // The tool is destroyed and the client given time to go idle before the server closes, so
        // no request of this case runs on into the next. For the "server down" case this is a
        // second Close, which therefore has to be harmless.
        GameObject::Destroy(tool->GetGameObject());
        Frames();
        http.WaitIdle(std::chrono::seconds(5));
        server.Close();
    }
}

TEST_F(BackendClient, RewardBoundsAndTheSaturatingAdd) {
    GameManagerTool* tool = MakeTool();
    // The id need not exist on the server, because the patched answer below supplies both the
    // result and the rewards.
    Prefs().SetString("CSName", "PlayerX");
    struct Case {
        std::vector<int64_t> values;
        int start;
        int end;
    };
    // In the third case the fourth reward would bring the sum to 120000 and is left out, giving
    // 90000. In the last, INT_MAX - 100 + 500 would pass the int range by 400, so the balance
    // stops at INT_MAX.
    const Case cases[] = {
        {{30000}, 0, 30000},                       // the cap per reward
        {{30001, 200}, 0, 200},                    // past the cap: that one only is ignored
        {{30000, 30000, 30000, 30000}, 0, 90000},  // the answer's cap: the fourth passes it
        {{500}, INT_MAX - 100, INT_MAX},           // saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        nlohmann::json list = nlohmann::json::array();
        for (int64_t v : c.values) list.push_back({{"type", "coin"}, {"value", v}});
        backend.SetFaults({{"csReward", {{"patch", {{"result", 0}, {"rewards", list}}}}}});
        gm->SetiCoin(c.start);
        tool->SendRequestCSReward();
        ASSERT_TRUE(Finish(tool, Command::CsReward));
        EXPECT_EQ(gm->iCoin(), c.end);
        // One credited reward is enough for the success message, even when others in the same
        // answer were ignored.
        EXPECT_EQ(ShownMessage(), "Your support reward has arrived!");
        while (gm->GetCountUIFocusStack() > 0) gm->HidePopup();
        Frames();
    }
}

TEST_F(BackendClient, ADoubleTapSendsOneRequest) {
    GameManagerTool* tool = MakeTool();
    const std::string id = ServerId();
    Grant(id, "coin", 500);
    gm->SetiCoin(0);
    int ran = 0;
    tool->SendRequestCSReward([&] { ++ran; });
    EXPECT_TRUE(tool->IsSending(Command::CsReward));
    // The second call is dropped together with its action. Had that run as well, ran would be 11;
    // had it replaced the first, 10.
    tool->SendRequestCSReward([&] { ran += 10; });
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(gm->iCoin(), 500);
    EXPECT_EQ(backend.Bodies("/request/csReward").size(), 1u);
    // Other commands are not held up by it.
    tool->SendRequestCSReward();
    tool->SendRequestCSName(nullptr);
    // Whether a request is open is tracked per command, so the reward and the id can be under way
    // together.
    EXPECT_TRUE(tool->IsSending(Command::CsReward));
    EXPECT_TRUE(tool->IsSending(Command::CsNameCreate));
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    ASSERT_TRUE(Finish(tool, Command::CsNameCreate));
}

// Both tools read the same stored id. The block on double sends belongs to one tool, so both
// requests go out and the server has to hand the rewards out once.
TEST_F(BackendClient, TwoGamesClaimingOneIdGetTheRewardsOnce) {
    GameManagerTool* first = MakeTool("First");
    GameManagerTool* second = MakeTool("Second");
    const std::string id = ServerId();
    Grant(id, "coin", 500);
    Grant(id, "coin", 250);
    gm->SetiCoin(0);
    first->SendRequestCSReward();
    second->SendRequestCSReward();
    ASSERT_TRUE(Finish(first, Command::CsReward));
    ASSERT_TRUE(Finish(second, Command::CsReward));
    // 500 + 250, whichever tool is served first; paying both would give 1500. The two bodies
    // checked next prove that the second claim reached the server.
    EXPECT_EQ(gm->iCoin(), 750);
    EXPECT_EQ(backend.Bodies("/request/csReward").size(), 2u);
}

TEST_F(BackendClient, AnInactiveClientSendsNothingAndRunsTheActionOnce) {
    GameManagerTool* tool = MakeTool();
    tool->GetGameObject()->SetActive(false);
    int ran = 0;
    tool->SendRequestCSName([&] { ++ran; });
    // The action runs inside the call itself, without a frame. The frame below checks that it is
    // not run a second time.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(tool->IsSending(Command::CsNameCreate));
    Frames();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(backend.Bodies("/request/csNameCreate").empty());
}

// Plain http is accepted for loopback hosts, which include the whole 127 range, and https for
// other hosts too. The host is compared as a whole: "127.0.0.1.example.invalid" begins like a
// loopback address but names another machine. User info before the host, a missing scheme and an
// empty host are refused, while the scheme's letter case does not matter.
TEST_F(BackendClient, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8088/request/", true},
        {"http://127.1.2.3/request/", true},
        {"http://localhost:9/request/", true},
        {"http://[::1]:8088/request/", true},
        {"https://backend.example.invalid/request/", true},
        {"HTTPS://backend.example.invalid:443/request/", true},
        {"http://backend.example.invalid/request/", false},
        {"http://192.168.0.4:8088/request/", false},
        {"http://127.0.0.1.example.invalid/request/", false},
        {"http://localhost.example.invalid/", false},
        {"http://user@127.0.0.1/request/", false},
        {"ftp://127.0.0.1/request/", false},
        {"127.0.0.1:8088/request/", false},
        {"https:///request/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameManagerTool::IsAllowedAddress(c.url, nullptr), c.allowed) << c.url;

    // A refused address sends nothing, logs why, and the action runs.
    Configure("http://backend.example.invalid/request/", false);
    // The tool can be created with a refused address; the check takes effect when a request is
    // sent.
    GameManagerTool* tool = MakeTool();
    engine::LogCapture log;
    int ran = 0;
    tool->SendRequestCSName([&] { ++ran; });
    ASSERT_TRUE(Finish(tool, Command::CsNameCreate));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("plain http is only for this machine"));
    EXPECT_FALSE(Prefs().HasKey("CSName"));
}

TEST_F(BackendClient, SupportCoinsAreSavedToTheCloud) {
    GameManagerTool* tool = MakeTool();
    const std::string id = ServerId();
    Grant(id, "coin", 500);
    gm->SetiCoin(0);
    // Switched on after the tool's first frame, so the save can start without a config request
    // going out beside it.
    Configure(backend.Endpoint(), true);
    // Rules out a save left over from the setup, so the one found below comes from the reward.
    EXPECT_FALSE(gm->HasPendingSave());
    tool->SendRequestCSReward();
    ASSERT_TRUE(Finish(tool, Command::CsReward));
    EXPECT_EQ(gm->iCoin(), 500);
    // The save routine holds the payload with the new coins until it is written.
    EXPECT_TRUE(gm->HasPendingSave() || gm->isSaving);
    EXPECT_TRUE(gm->IsCoroutineRunning("GoogleSave"));
}

}  // namespace
