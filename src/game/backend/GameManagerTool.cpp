/*
 * Turns three backend commands into guarded HTTP posts and applies their answers to the preference
 * store, the banner and the player's coins. The SendRequest methods build a JSON body and pass it
 * to Send, which allows one request per command and starts Co_Send; that routine checks the
 * address, posts, waits and passes a good answer through Handle to the command's own handler.
 * Handlers test the whole answer before they change anything, and the configuration is stored
 * before the members that mirror it are set. A configuration already fetched today skips the
 * network and is rebuilt from the store through LoadBanner, the same path a new picture takes.
 */
#include "game/backend/GameManagerTool.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/backend/BackendRecords.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/lobby/LobbyUI.h"
#include "platform/Base64.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageHeader.h"
#include "platform/PreferenceStore.h"

namespace {

// The command name is appended as it stands, giving ".../request/config", so a base address must
// end with its slash. Plain http passes IsAllowedAddress here only because the host is loopback.
constexpr const char* kDefaultEndpoint = "http://127.0.0.1:8088/request/";

platform::PreferenceStore& Prefs() {
    return platform::PreferenceStore::Shared();
}

// A value below 1, which includes the 0.0 used for a missing key, gives the fallback, so a limit
// cannot be switched off by setting it to 0. Fractions are cut: 2.7 becomes 2. The ceiling of
// 9.0e15 keeps the cast inside int64_t and below 2^53, where a double still holds each whole
// number exactly.
int64_t SettingInt(const char* key, int64_t fallback) {
    const double v = engine::Settings::GetDouble(key, 0.0);
    return v >= 1 ? static_cast<int64_t>(std::min(v, 9.0e15)) : fallback;
}

// std::tolower is undefined for negative values other than EOF, and a char above 0x7f may be
// negative, hence the cast to unsigned char first.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 as dotted decimal.
    int parts = 0;
    size_t at = 0;
    // The bound is <= so that a trailing dot is seen: for "127.0.0.1." the last pass starts at the
    // end of the text, finds an empty part and refuses. Without a trailing dot, at ends at size +
    // 1 and the loop stops.
    while (at <= host.size()) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        // Length and digits are tested before std::stoi, which would throw on a part without
        // digits or one too large for an int.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

// A text from the server, safe for one log line.
std::string ForLog(const std::string& text) {
    // Works on bytes, at most 32 of them, so a line break or control code cannot split the log
    // line and a two-byte UTF-8 character shows as two question marks. The dots are added only
    // when text was cut.
    std::string out;
    for (char c : text.substr(0, 32)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return text.size() > 32 ? out + "..." : out;
}

}  // namespace

// The name is the last part of the request address as well as a label in logs and routine names,
// so changing a string here changes what is asked of the server.
const char* GameManagerTool::CommandName(Command command) {
    switch (command) {
        case Command::Config:
            return "config";
        case Command::CsNameCreate:
            return "csNameCreate";
        case Command::CsReward:
            return "csReward";
    }
    return "?";
}

GameManagerTool* GameManagerTool::instance() {
    return engine::Registered<GameManagerTool>::Get();
}

// The base class registers the instance and Init sets the address before the first request can go
// out. Without a network nothing is sent here, and this method does not try again later.
void GameManagerTool::Start() {
    RegisteredComponent::Start();
    Init();
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    if (platform::Device::IsNetworkReachable()) SendRequestConfig();
}

// Filled on first use, so it works even before Start has run. Setting an empty address through
// SetDefaultURL makes the next call read the setting again.
const std::string& GameManagerTool::DefaultURL() {
    if (defaulturl.empty()) defaulturl = engine::Settings::GetString("backend.endpoint", kDefaultEndpoint);
    return defaulturl;
}

void GameManagerTool::SetDefaultURL(std::string url) {
    defaulturl = std::move(url);
}

// Overwrites the current address without looking at it, so one given to SetDefaultURL before Start
// does not last; set it afterwards.
bool GameManagerTool::Init() {
    defaulturl = engine::Settings::GetString("backend.endpoint", kDefaultEndpoint);
    return true;
}

bool GameManagerTool::IsAllowedAddress(const std::string& url, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return fail("not an http or https address");
    const std::string kind = Lower(url.substr(0, scheme));
    const size_t start = scheme + 3;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    std::string authority = url.substr(start, end - start);
    if (authority.find('@') != std::string::npos) return fail("an address with a user name");
    std::string host = authority;
    // An IPv6 host has colons of its own, so it is cut at its bracket and not at the last colon:
    // "[::1]:8088" becomes "[::1]". Without a closing bracket, npos + 1 wraps to 0, the host
    // becomes empty and is refused below.
    if (!host.empty() && host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    host = Lower(host);
    if (host.empty()) return fail("an address without a host");
    if (kind == "https") return true;
    if (kind != "http") return fail("not an http or https address");
    if (!IsLoopbackHost(host)) return fail("plain http is only for this machine: use https");
    return true;
}

bool GameManagerTool::IsConfigCached() {
    if (!Prefs().HasKey("ConfigTime")) return false;
    const auto stored = DateTime::ParseTicks(Prefs().GetString("ConfigTime"));
    if (!stored) {
        engine::LogWarning(
            "backend: the stored \"ConfigTime\" is not a tick count; fetching the configuration");
        return false;
    }
    // Compares whole days, not elapsed hours: a configuration fetched late in the evening is out
    // of date after midnight. A stored day later than today, as after the clock was set back,
    // still counts as cached.
    return stored->DayNumber() >= DateTime::Now().DayNumber();
}

void GameManagerTool::SendRequestConfig() {
    if (IsConfigCached()) {
        // The cached path leaves without a request. A stored picture that no longer loads costs
        // only a warning; the address is already set and the banner stays as it was.
        AndroidURL = Prefs().GetString("androidUrl");
        const std::string image = Prefs().GetString("bannerImage");
        if (!image.empty()) {
            std::string why;
            if (const auto texture = LoadBanner(image, &why))
                SetBanner(*texture);
            else
                engine::LogWarning("backend: the stored banner is left blank: " + why);
        }
        return;
    }
    RequestConfig request{engine::Settings::GetString("backend.packageName")};
    Send(Command::Config, request.ToJson(), nullptr);
}

void GameManagerTool::SendRequestCSName(Callback action, bool announce) {
    // HandleCsName reads this flag when the answer arrives. While a request is out the new call
    // will be dropped by Send, so it must not change how the earlier one ends.
    if (!IsSending(Command::CsNameCreate)) announceCsName_ = announce;
    RequestCsNameCreate request{engine::Settings::GetString("backend.packageName")};
    Send(Command::CsNameCreate, request.ToJson(), std::move(action));
}

void GameManagerTool::SendRequestCSReward(Callback action) {
    RequestCsReward request{engine::Settings::GetString("backend.packageName"), Prefs().GetString("CSName")};
    Send(Command::CsReward, request.ToJson(), std::move(action));
}

// The two early exits treat the action differently. A call dropped because the command is out
// never runs it, while a call on an inactive object runs it at once, before Send returns, and
// leaves the slot free.
void GameManagerTool::Send(Command command, std::string body, Callback action) {
    const int slot = static_cast<int>(command);
    if (sending_[slot]) {
        engine::LogDebug(std::string("backend: ") + CommandName(command) +
                         " is already out; this call is dropped");
        return;
    }
    // A routine runs only on an active object (and may finish inside StartCoroutine).
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
        engine::LogWarning(std::string("backend: ") + CommandName(command) +
                           " not sent: the client is inactive");
        if (action) action();
        return;
    }
    // Must be set before the routine starts. If the routine finishes inside StartCoroutine it has
    // already cleared the flag, and setting it afterwards would block this command from then on.
    sending_[slot] = true;
    StartCoroutine(std::string("Co_Send_") + CommandName(command),
                   Co_Send(command, std::move(body), std::move(action)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait.
engine::Routine GameManagerTool::Co_Send(Command command, std::string body, Callback action) {
    struct Exchange {
        bool done = false;
        platform::HttpResponse response;
    };
    // Shared between this routine and the HTTP callback. If the routine is destroyed while the
    // request is still out, the callback keeps its own hold and writes into live memory.
    auto exchange = std::make_shared<Exchange>();
    const std::string url = DefaultURL() + CommandName(command);
    std::string refused;
    if (!IsAllowedAddress(url, &refused)) {
        engine::LogError("backend: " + std::string(CommandName(command)) + " not sent to " +
                         url.substr(0, url.find_first_of("?#")) + ": " + refused);
        // A refused address fills in the response as a failed request would, so it leaves through
        // the same wait, the same warning and the same action call as other failures.
        exchange->response.error = platform::HttpError::Refused;
        exchange->response.message = refused;
        exchange->done = true;
    } else {
        platform::HttpClient::Current().PostJsonText(
            url, std::move(body),
            [exchange](const platform::HttpResponse& r) {
                exchange->response = r;
                exchange->done = true;
            },
            platform::HttpOptions::FromSettings("backend"));
    }
    std::function<bool()> finished = [exchange] { return exchange->done; };
    co_await engine::WaitUntil(finished);
    // The slot is freed before the handler and the action run, so an action may send the same
    // command again without being dropped.
    sending_[static_cast<int>(command)] = false;
    if (exchange->response.Ok())
        Handle(command, exchange->response);
    else
        engine::LogWarning(std::string("backend: ") + CommandName(command) + " failed (" +
                           platform::HttpErrorName(exchange->response.error) + "); nothing changed");
    if (action) action();
}

void GameManagerTool::Handle(Command command, const platform::HttpResponse& response) {
    switch (command) {
        case Command::Config:
            HandleConfig(response);
            break;
        case Command::CsNameCreate:
            HandleCsName(response);
            break;
        case Command::CsReward:
            HandleCsReward(response);
            break;
    }
}

void GameManagerTool::HandleConfig(const platform::HttpResponse& response) {
    std::string why;
    const auto answer = ResponseConfig::Read(response.json, &why);
    if (!answer) {
        engine::LogWarning("backend: config answer refused: " + why + "; nothing changed");
        return;
    }
    if (answer->result != Success) {
        engine::LogWarning("backend: config answered result " + std::to_string(answer->result));
        return;
    }
    // The picture is checked before anything is kept, so a bad one leaves everything as it was.
    const int64_t maxText = SettingInt("backend.maxBannerBytes", 1 << 20);
    // Tested here as well as in LoadBanner, because with a bannerUID of 0 the picture is never
    // loaded yet its text is still stored below. The default cap of 1 << 20 is 1048576 bytes.
    if (static_cast<int64_t>(answer->bannerImage.size()) > maxText) {
        engine::LogWarning("backend: config answer refused: the banner's Base64 of " +
                           std::to_string(answer->bannerImage.size()) + " bytes passes the cap of " +
                           std::to_string(maxText) + "; nothing changed");
        return;
    }
    std::optional<Texture> picture;
    if (answer->bannerUID != 0) {
        picture = LoadBanner(answer->bannerImage, &why);
        if (!picture) {
            engine::LogWarning("backend: config answer refused: " + why + "; nothing changed");
            return;
        }
    }
    // ConfigTime goes into the same batch as the values it dates. If the commit fails, the return
    // below keeps AndroidURL and the banner as they were.
    platform::PreferenceStore::Batch batch;
    batch.SetInt("bannerUID", answer->bannerUID)
        .SetString("bannerName", answer->bannerName)
        .SetString("androidUrl", answer->androidUrl)
        .SetString("bannerImage", answer->bannerImage)
        .SetString("ConfigTime", DateTime::Now().TicksText());
    if (!Prefs().Commit(batch)) {
        engine::LogError("backend: the configuration could not be stored");
        return;
    }
    AndroidURL = answer->androidUrl;
    if (picture) SetBanner(*picture);
}

void GameManagerTool::HandleCsName(const platform::HttpResponse& response) {
    std::string why;
    const auto answer = ResponseCsNameCreate::Read(response.json, &why);
    if (!answer) {
        engine::LogWarning("backend: csNameCreate answer refused: " + why + "; nothing changed");
        return;
    }
    if (answer->result != Success) {
        engine::LogWarning("backend: csNameCreate answered result " + std::to_string(answer->result));
        return;
    }
    // The lower bound leaves out the space as well. std::all_of is true for an empty text, which
    // is why emptiness needs its own test.
    const bool printable = std::all_of(answer->csName.begin(), answer->csName.end(),
                                       [](char c) { return c > 0x20 && c < 0x7f; });
    if (answer->csName.empty() || answer->csName.size() > 64 || !printable) {
        engine::LogWarning(
            "backend: csNameCreate answer refused: the support id is empty, too long or not "
            "printable; nothing changed");
        return;
    }
    if (!Prefs().SetString("CSName", answer->csName)) return;
    if (!announceCsName_) return;
    if (auto* gm = GameManager::Instance())
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Complete"), nullptr, nullptr, false);
}

void GameManagerTool::HandleCsReward(const platform::HttpResponse& response) {
    std::string why;
    const auto answer = ResponseCsReward::Read(response.json, &why);
    if (!answer) {
        engine::LogWarning("backend: csReward answer refused: " + why + "; nothing changed");
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Tested before the general result check, which would otherwise only log this code and show
    // the player nothing.
    if (answer->result == kNothingToHandOut) {
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("No Reward"), nullptr, nullptr, false);
        return;
    }
    if (answer->result != Success) {
        engine::LogWarning("backend: csReward answered result " + std::to_string(answer->result));
        return;
    }
    // With the defaults, six rewards of 10000 credit five, since the sixth would make 60000. A
    // reward over the cap is skipped, not cut, and the loop goes on: at a sum of 45000, 10000 is
    // ignored but a following 5000 still fits.
    const int64_t maxEach = SettingInt("backend.maxRewardCoins", 10000);
    const int64_t maxSum = SettingInt("backend.maxRewardCoinsPerAnswer", 50000);
    int64_t sum = 0;
    for (const auto& reward : answer->rewards) {
        if (reward.type != "coin") {
            engine::LogWarning("backend: a support reward of the unknown type \"" + ForLog(reward.type) +
                               "\" is ignored");
            continue;
        }
        if (reward.value <= 0 || reward.value > maxEach) {
            engine::LogWarning("backend: a support reward of " + std::to_string(reward.value) +
                               " coins is outside 1.." + std::to_string(maxEach) + " and is ignored");
            continue;
        }
        if (sum + reward.value > maxSum) {
            engine::LogWarning("backend: a support reward of " + std::to_string(reward.value) +
                               " coins passes the answer's cap of " + std::to_string(maxSum) +
                               " and is ignored");
            continue;
        }
        sum += reward.value;
    }
    if (sum == 0) {
        gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("No Reward"), nullptr, nullptr, false);
        return;
    }
    // Added in 64 bits and then limited, so 2147483000 coins plus 1000 become 2147483647 instead
    // of overflowing an int. The new balance is set before the lobby redraws and the cloud save
    // starts.
    gm->SetiCoin(static_cast<int>(std::min<int64_t>(int64_t(gm->iCoin()) + sum, INT_MAX)));
    if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->UpdateText();
    gm->SaveToCloud();
    gm->ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("CS Complete"), nullptr, nullptr, false);
}

// The checks run from cheap to costly: text length, Base64, the picture's header, and only then a
// full decode. Each failure returns nullopt with its own reason.
std::optional<GameManagerTool::Texture> GameManagerTool::LoadBanner(const std::string& base64,
                                                                    std::string* why) {
    auto fail = [&](std::string text) {
        if (why) *why = "the banner " + std::move(text);
        return std::nullopt;
    };
    const int64_t maxText = SettingInt("backend.maxBannerBytes", 1 << 20);
    const int64_t maxPixels = SettingInt("backend.maxBannerPixels", 1 << 20);
    if (static_cast<int64_t>(base64.size()) > maxText)
        return fail("Base64 of " + std::to_string(base64.size()) + " bytes passes the cap of " +
                    std::to_string(maxText));
    const auto bytes = platform::Base64::Decode(base64);
    if (!bytes) return fail("is not valid Base64");
    std::string header;
    const auto size = platform::ImageHeader::Read(*bytes, &header);
    if (!size) return fail("is not a picture: " + header);
    // The header's size is tested before decoding, so a small file that unpacks to a huge picture
    // is stopped early. With the default, 1024x1024 just fits and 1025x1024, 1049600 pixels, does
    // not. The 64-bit product cannot overflow.
    if (int64_t(size->width) * size->height > maxPixels)
        return fail("of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                    " passes the cap of " + std::to_string(maxPixels) + " pixels");
    const platform::ImageDecoder* decoder = platform::ImageDecoder::Current();
    if (!decoder) return fail("cannot be decoded here: no image decoder");
    const auto image = decoder->Decode(*bytes);
    // The pixel cap was tested on the header's size, so a decoded picture of another size is
    // refused.
    if (!image || image->width != size->width || image->height != size->height)
        return fail("cannot be decoded");
    Texture texture;
    texture.width = image->width;
    texture.height = image->height;
    // What is kept are the picture's encoded bytes, not the decoded pixels, under one fixed name
    // that each banner shares.
    texture.id = platform::TextureIds::Put(kBannerTextureName, *bytes);
    return texture;
}

void GameManagerTool::SetBanner(const Texture& texture) {
    Banner = texture;
    BannerSprite =
        Sprite{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height), 0, 0, texture.id};
}
