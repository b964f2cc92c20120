#pragma once
#include <memory>

#include "services/Analytics.h"
#include "services/GamesService.h"
#include "services/RewardedAds.h"
#include "services/SocialSdk.h"
#include "services/Store.h"

namespace services {

// The services the game talks to. Until something is installed each one is its local stand-in; a
// real adapter is installed by main, a test installs fresh stand-ins.
class Services {
  public:
    static GamesService& Games();
    static RewardedAds& Ads();
    static Analytics& AnalyticsAndPush();
    static SocialSdk& Social();
    static Store& Purchases();

    static void Install(std::unique_ptr<GamesService> service);
    static void Install(std::unique_ptr<RewardedAds> service);
    static void Install(std::unique_ptr<Analytics> service);
    static void Install(std::unique_ptr<SocialSdk> service);
    static void Install(std::unique_ptr<Store> service);
    // Fresh stand-ins for every service.
    static void InstallStandIns();

    // Once per frame on the main loop: advances what runs in real time and runs finished callbacks,
    // the answers of platform::HttpClient::Current() among them.
    static void Update(double realSeconds);
};

}  // namespace services
