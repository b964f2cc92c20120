#pragma once
// SoundTap: how often the game played each of some sound effects. Each key is loaded into the sound
// player as a long silent clip, so every play the player takes raises the key's live count; after each
// frame the tap moves the live counts into its totals (so the player's cap of live plays per key is
// never reached) and Played reads the total.
//
//   SoundTap sounds(eng, {"Effect_OpenPopup"});
//   gm->ShowMsgPopup(...);
//   EXPECT_EQ(sounds.Played("Effect_OpenPopup"), 1);
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/core/SoundManager.h"
#include "platform/Audio.h"

class SoundTap {
  public:
    SoundTap(engine::Engine& eng, std::initializer_list<const char*> keys) : mEng(eng) {
        mSound = SoundManager::Instance();
        for (const char* key : keys) {
            mSound->test_Clips[key] = std::make_shared<platform::AudioClip>(key, 1.0e6);
            mSound->testSoundCount[key] = 0;
            mTotals[key] = 0;
        }
        mHook = eng.AddFrameHook(engine::FramePhase::Late, [this] { Drain(); });
    }
    ~SoundTap() { mEng.RemoveFrameHook(mHook); }
    SoundTap(const SoundTap&) = delete;
    SoundTap& operator=(const SoundTap&) = delete;

    int Played(const std::string& key) {
        Drain();
        auto it = mTotals.find(key);
        return it == mTotals.end() ? 0 : it->second;
    }

  private:
    void Drain() {
        for (auto& [key, total] : mTotals) {
            int& live = mSound->testSoundCount[key];
            total += live;
            live = 0;
        }
    }

    engine::Engine& mEng;
    SoundManager* mSound = nullptr;
    std::map<std::string, int> mTotals;
    int mHook = 0;
};
