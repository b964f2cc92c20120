#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// Sound through SDL2_mixer. Every source owns one mixer channel; one-shots take any free channel of
// their own group. Pitch is not shifted.
class SdlAudio : public AudioBackend {
  public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device. false when no audio driver starts or none opens a device: nothing is logged,
    // OpenError() says why, and the game then plays silently.
    bool Open();
    bool IsOpen() const { return open_; }
    // Why the last Open failed; empty after a good one.
    const std::string& OpenError() const { return openError_; }

    std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath) override;
    std::unique_ptr<AudioSource> CreateSource() override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return master_; }

  private:
    class Source;
    friend class Source;
    int TakeChannel();
    void ReturnChannel(int channel);
    int OneShotChannel();
    void Grow(int more);
    int MixVolume(float volume) const;

    bool open_ = false;
    std::string openError_;
    int channels_ = 0;
    std::vector<int> freeChannels_;
    std::vector<Source*> sources_;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> clips_;
    float master_ = 1.0f;
};

}  // namespace platform
