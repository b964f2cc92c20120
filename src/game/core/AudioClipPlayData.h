#pragma once
#include <memory>

#include "platform/Audio.h"

// One waiting play of the effect queue.
struct AudioClipPlayData {
    std::shared_ptr<const platform::AudioClip> mAudioClip;
    float mfPitch = 1.0f;
};
