#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A loaded sound, by its resource path ("Sound/Effect/button"), WAV or OGG.
class AudioClip {
  public:
    AudioClip(std::string path, double lengthSeconds) : path_(std::move(path)), length_(lengthSeconds) {}
    virtual ~AudioClip() = default;
    const std::string& Path() const { return path_; }
    double Length() const { return length_; }

  private:
    std::string path_;
    double length_;
};

// One player of clips. Volume 0..1, mute silences without stopping, pitch is kept for the callers
// (backends that cannot shift pitch play at 1). Sources must not outlive their backend.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    float Pitch() const { return pitch_; }

    // Plays the clip from its start (looping when Loop()); nothing without a clip.
    virtual void Play() = 0;
    // Plays a clip once beside whatever the source plays, at Volume() times the scale.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

  protected:
    // Called after volume or mute changed, so a backend can apply them to what plays.
    virtual void ApplyVolume() {}
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
};

// Loads clips and makes sources. The game uses Current(): the headless backend unless main installs
// another one.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // nullptr (logged) when the resource is missing or not a sound. Loaded clips are shared.
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath) = 0;
    virtual std::unique_ptr<AudioSource> CreateSource() = 0;
    // Once per frame with the real time passed.
    virtual void Update(double /*realSeconds*/) {}
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;

    static AudioBackend& Current();
    // nullptr goes back to the built-in headless backend.
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace platform
