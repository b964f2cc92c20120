#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "platform/draw/DrawList.h"

namespace platform {
struct HttpResponse;
}

// The client of the game's backend: the daily configuration with a promotional banner ("config"), a new
// customer-support id ("csNameCreate") and the coins customer support granted to that id ("csReward").
// A component on the object "GameManagerTool" of the title scene; in its first frame it registers
// itself (the last one started is the instance), survives scene loads and, while the network is
// reachable, fetches the configuration.
//
// Every command is a POST of its request record to the base address followed by the command's name,
// through platform::HttpClient::Current() (settings "backend.timeoutMs", "backend.maxAnswerBytes"). Its
// answer is handled on the main loop in a routine; a refused address, a timeout, a network or HTTP
// failure, an answer that is not JSON or of the wrong shape all count as a failure: logged, nothing
// changes, and the command's completion action still runs. One request is out per command at a time;
// a call while one is out is dropped (IsSending says so, for the caller's button).
//
// Stored values, in the plain preference store: "bannerUID", "bannerName", "androidUrl", "bannerImage",
// "ConfigTime" (ticks of the last successful configuration) and "CSName" (the support id, never logged).
class GameManagerTool final : public engine::RegisteredComponent<GameManagerTool, engine::RegisterOn::Start> {
  public:
    using Callback = std::function<void()>;
    enum class Command { Config, CsNameCreate, CsReward };
    static constexpr int kCommandCount = 3;
    static const char* CommandName(Command command);

    // The banner picture: blank at 420x97 until a picture is loaded, then of the picture's size.
    struct Texture {
        int width = 420;
        int height = 97;
        platform::TextureId id = platform::kNoTexture;  // the loaded picture, by TextureIds
    };
    // A sprite over a whole texture; the pivot is a fraction of its size from the lower left corner.
    struct Sprite {
        float x = 0, y = 0, width = 0, height = 0;
        float pivotX = 0, pivotY = 0;
        platform::TextureId texture = platform::kNoTexture;
    };

    // The name the banner picture's bytes are kept under for drawing.
    static constexpr const char* kBannerTextureName = "Backend/Banner";
    // Result codes the client acts on besides success.
    static constexpr int kNothingToHandOut = 2402;

    // The registered client, or nullptr.
    static GameManagerTool* instance();

    std::string defaulturl;
    int Success = 0;
    Texture Banner;
    std::optional<Sprite> BannerSprite;
    std::string AndroidURL;

    // First frame: registers, Init, survives scene loads; SendRequestConfig while the network is
    // reachable.
    void Start() override;

    // The base address: becomes the default ("backend.endpoint") when empty.
    const std::string& DefaultURL();
    void SetDefaultURL(std::string url);
    // Sets the default base address; true.
    bool Init();

    // The configuration, at most once per calendar day: a cached one rebuilds the banner from the store.
    void SendRequestConfig();
    // A new support id from the server: stored as "CSName" with the message "Complete" (unless
    // `announce` is false). The action runs when the answer was handled, also on failure; a call while
    // one is out is dropped, its action not run.
    void SendRequestCSName(Callback action, bool announce = true);
    // The coins granted to "CSName": credited within bounds ("backend.maxRewardCoins" per reward,
    // "backend.maxRewardCoinsPerAnswer" per answer; the add saturates), saved to the cloud, the lobby's
    // coins refreshed and "CS Complete" shown; "No Reward" when nothing was credited. The optional
    // action runs when the answer was handled, also on failure.
    void SendRequestCSReward(Callback action = nullptr);

    bool IsSending(Command command) const { return sending_[static_cast<int>(command)]; }

    // Whether an address may be used: https, or plain http to a loopback host only.
    static bool IsAllowedAddress(const std::string& url, std::string* why);
    // The configuration fetched on or after today's local date (a malformed or absent "ConfigTime" is
    // not cached).
    static bool IsConfigCached();

  private:
    // Posts the body and hands the answer (nullptr on failure, logged) to the handler, then runs the
    // action.
    void Send(Command command, std::string body, Callback action);
    engine::Routine Co_Send(Command command, std::string body, Callback action);
    void Handle(Command command, const platform::HttpResponse& response);
    void HandleConfig(const platform::HttpResponse& response);
    void HandleCsName(const platform::HttpResponse& response);
    void HandleCsReward(const platform::HttpResponse& response);
    // The banner picture from Base64 text, within the caps ("backend.maxBannerBytes" of text,
    // "backend.maxBannerPixels"); nullopt with the reason.
    static std::optional<Texture> LoadBanner(const std::string& base64, std::string* why);
    void SetBanner(const Texture& texture);

    std::array<bool, kCommandCount> sending_{};
    bool announceCsName_ = true;
};
