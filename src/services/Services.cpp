/*
 * Holds one instance of each service for the whole process and creates the local version the first
 * time an empty slot is asked for. Install replaces a slot, and Update drives all of them once per
 * frame. References handed out by the getters point into these slots, so they dangle once the slot
 * is replaced.
 */
#include "services/Services.h"

#include "platform/HttpClient.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGamesService.h"
#include "services/LocalRewardedAds.h"
#include "services/LocalSocialSdk.h"
#include "services/LocalStore.h"

namespace services {

namespace {

struct Installed {
    std::unique_ptr<GamesService> games;
    std::unique_ptr<RewardedAds> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<Store> store;
};

// The function-local static is built on first use, so services can be requested during static
// initialization of other files.
Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

GamesService& Services::Games() {
    auto& s = Current().games;
    if (!s) s = std::make_unique<LocalGamesService>();
    return *s;
}

RewardedAds& Services::Ads() {
    auto& s = Current().ads;
    if (!s) s = std::make_unique<LocalRewardedAds>();
    return *s;
}

Analytics& Services::AnalyticsAndPush() {
    auto& s = Current().analytics;
    if (!s) s = std::make_unique<LocalAnalytics>();
    return *s;
}

SocialSdk& Services::Social() {
    auto& s = Current().social;
    if (!s) s = std::make_unique<LocalSocialSdk>();
    return *s;
}

Store& Services::Purchases() {
    auto& s = Current().store;
    if (!s) s = std::make_unique<LocalStore>();
    return *s;
}

// The previous service is destroyed here. Installing null empties the slot, and the next getter
// call then creates the local version.
void Services::Install(std::unique_ptr<GamesService> service) {
    Current().games = std::move(service);
}
void Services::Install(std::unique_ptr<RewardedAds> service) {
    Current().ads = std::move(service);
}
void Services::Install(std::unique_ptr<Analytics> service) {
    Current().analytics = std::move(service);
}
void Services::Install(std::unique_ptr<SocialSdk> service) {
    Current().social = std::move(service);
}

void Services::Install(std::unique_ptr<Store> service) {
    Current().store = std::move(service);
}

void Services::InstallStandIns() {
    // Only empties the slots; new objects appear on the next access. A new LocalStore still
    // reloads its saved purchases from disk.
    Current() = Installed{};
}

void Services::Update(double realSeconds) {
    // Ads advance before their dispatch, so events raised by this step can be delivered in the
    // same frame.
    Ads().Update(realSeconds);
    Games().DispatchCompleted();
    Ads().DispatchCompleted();
    AnalyticsAndPush().DispatchCompleted();
    Social().DispatchCompleted();
    Purchases().DispatchCompleted();
    platform::HttpClient::Current().DispatchCompleted();
}

}  // namespace services
