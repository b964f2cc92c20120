/*
 * Stores volume and mute and passes changes on through ApplyVolume, and holds the backend that
 * Current() returns.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/HeadlessAudio.h"

namespace platform {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

namespace {
// Borrowed, never deleted here: whoever installs a backend must keep it alive while it is current.
AudioBackend* gCurrent = nullptr;
}  // namespace

AudioBackend& AudioBackend::Current() {
    static HeadlessAudio fallback;
    return gCurrent ? *gCurrent : fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    gCurrent = backend;
}

}  // namespace platform
