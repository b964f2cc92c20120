/*
 * Plays the part of a rewarded-video SDK with a timer and a queue of events. Load marks a video
 * ready, Show starts its countdown, and Update counts it down each frame until EndVideo raises
 * what the script asks for. Events pass through Post into queue_ and reach the handlers in events_
 * when DispatchCompleted runs. mutex_ guards the ad state and is not recursive, so it is released
 * before events are raised or another locking method is called.
 */
#include "services/LocalRewardedAds.h"

#include <algorithm>
#include <thread>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace services {

void LocalRewardedAds::Initialize(const std::string& appId) {
    std::lock_guard lock(mutex_);
    initialized_ = true;
    engine::LogDebug("ads: initialised for app " + appId);
}

bool LocalRewardedAds::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void LocalRewardedAds::SetAppVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float LocalRewardedAds::AppVolume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

// events_ is not covered by mutex_, so set it on the thread that dispatches. Handlers are looked
// up when an event is delivered, so a change also applies to events already queued.
void LocalRewardedAds::SetEvents(AdEvents events) {
    events_ = std::move(events);
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object's queue_.
LocalRewardedAds::~LocalRewardedAds() {
    JoinWorker();
}

void LocalRewardedAds::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void LocalRewardedAds::SetScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

int LocalRewardedAds::LoadCount() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

std::string LocalRewardedAds::LastUnit() const {
    std::lock_guard lock(mutex_);
    return lastUnit_;
}

std::vector<std::string> LocalRewardedAds::LastTestDevices() const {
    std::lock_guard lock(mutex_);
    return lastTestDevices_;
}

// The events are posted from a thread of their own, as the SDK does; the handlers then run on the
// main loop in the order raised.
void LocalRewardedAds::Raise(Event event, std::string message) {
    std::thread sdk(
        [this, event, message = std::move(message)]() mutable { Post(event, std::move(message)); });
    // Waiting here puts the event in the queue before Raise returns, so two calls in a row cannot
    // swap their events.
    sdk.join();
}

void LocalRewardedAds::Post(Event event, std::string message) {
    {
        queue_.Post([this, event, message] {
            switch (event) {
                case Event::Loaded:
                    if (events_.loaded) events_.loaded();
                    break;
                case Event::LoadFailed:
                    if (events_.loadFailed) events_.loadFailed(message);
                    break;
                case Event::Rewarded:
                    if (events_.rewarded) events_.rewarded();
                    break;
                case Event::Closed:
                    if (events_.closed) events_.closed();
                    break;
            }
        });
    }
}

// Every request is counted and recorded, even one that fails. A failed load also drops a video
// that was ready before.
void LocalRewardedAds::Load(const std::string& unitId, const std::vector<std::string>& testDevices) {
    bool noFill = false;
    {
        std::lock_guard lock(mutex_);
        ++loads_;
        lastUnit_ = unitId;
        lastTestDevices_ = testDevices;
        if (!initialized_) {
            engine::LogWarning("ads: load before initialisation");
        }
        noFill = script_ == Script::NoFill;
        if (engine::Settings::GetBool("ads.failLoad") || noFill || !initialized_ || unitId.empty()) {
            loaded_ = false;
        } else {
            loaded_ = true;
            unit_ = unitId;
        }
    }
    if (noFill) return Raise(Event::LoadFailed, "no fill");
    // IsLoaded is false during a video too, so a load made then is answered with LoadFailed.
    if (!IsLoaded()) return Raise(Event::LoadFailed, "no video for unit \"" + unitId + "\"");
    engine::LogDebug("ads: video loaded for " + unitId + (testDevices.empty() ? "" : " (test devices)"));
    Raise(Event::Loaded);
}

bool LocalRewardedAds::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !showing_;
}

void LocalRewardedAds::Show() {
    std::lock_guard lock(mutex_);
    if (!loaded_ || showing_) {
        engine::LogWarning("ads: show without a loaded video");
        return;
    }
    showing_ = true;
    // The floor of 0.1 gives a video some length even when the setting is zero or negative.
    remaining_ = std::max(0.1, engine::Settings::GetDouble("ads.countdownSeconds", 5.0));
}

bool LocalRewardedAds::IsShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

double LocalRewardedAds::CountdownRemaining() const {
    std::lock_guard lock(mutex_);
    return showing_ ? remaining_ : 0.0;
}

// A 5 second video updated by 0.5 each frame ends on the tenth call, when nothing remains. The
// flags are cleared before the events are raised, so one load serves one showing.
void LocalRewardedAds::Update(double realSeconds) {
    // Any worker left by an earlier video is waited for first, even when no video is showing.
    JoinWorker();
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return;
        remaining_ -= realSeconds;
        if (remaining_ > 0.0) return;
        showing_ = false;
        loaded_ = false;
        remaining_ = 0.0;
    }
    EndVideo();
}

void LocalRewardedAds::EndVideo() {
    Script script;
    {
        std::lock_guard lock(mutex_);
        // The script is read at the end of the video, so one set during the countdown still
        // applies.
        script = script_;
    }
    switch (script) {
        case Script::RewardThenClose:
        // Reached when NoFill is set after a video has loaded; that video still ends with its
        // reward.
        case Script::NoFill:
            Raise(Event::Rewarded);
            Raise(Event::Closed);
            break;
        case Script::CloseWithoutReward:
            Raise(Event::Closed);
            break;
        case Script::CloseThenLateReward:
            Raise(Event::Closed);
            Raise(Event::Rewarded);
            break;
        case Script::RewardFromWorker:
            // Assigning to a std::thread that is still joinable would end the program.
            JoinWorker();
            // Posted by a thread of its own while the frame goes on; joined by the next Update, so the
            // events reach the next dispatch at the latest.
            worker_ = std::thread([this] {
                Post(Event::Rewarded, {});
                Post(Event::Closed, {});
            });
            break;
    }
}

// The script plays no part here. Without a video showing, nothing is raised.
void LocalRewardedAds::CloseEarly() {
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return;
        showing_ = false;
        loaded_ = false;
        remaining_ = 0.0;
    }
    Raise(Event::Closed);
}

}  // namespace services
