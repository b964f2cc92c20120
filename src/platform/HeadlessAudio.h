#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

// Plays nothing but keeps what a real backend would: which source plays which clip, at what volume,
// for how long. Time moves by Update, so tests step it.
class HeadlessAudio : public AudioBackend {
  public:
    struct PlayRecord {
        std::string path;
        float volume;  // the source's volume (times the scale for one-shots), before mute
        bool muted;
        bool loop;
        bool oneShot;
    };

    HeadlessAudio();
    ~HeadlessAudio() override;

    std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath) override;
    std::unique_ptr<AudioSource> CreateSource() override;
    void Update(double realSeconds) override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    float MasterVolume() const override { return master_; }

    // Every play started since the last ClearPlays, in order.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Paths of the clips sounding now (one entry per playing source or one-shot), sorted.
    std::vector<std::string> Playing() const;
    int SourceCount() const { return static_cast<int>(sources_.size()); }

  private:
    // The length of the sound at a resource path; nullopt (logged) when it is missing or no sound.
    static std::optional<double> ClipLength(std::string_view resourcePath);

    class Source;
    friend class Source;
    std::vector<Source*> sources_;
    // The sources that sounded since the last Update: only they have time to move (any order).
    std::vector<Source*> sounding_;
    std::vector<PlayRecord> plays_;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> clips_;
    float master_ = 1.0f;
};

}  // namespace platform
