/*
 * Plays clips on SDL_mixer channels that the backend lends out. Open starts the device and fills
 * freeChannels_; a source then holds one channel until it is destroyed, while one-shots share a
 * second group whose channels are reused as sounds end. LoadClip decodes a resource into a chunk
 * owned by its clip, and clips_ remembers that clip weakly. Sources register in sources_ so that a
 * master volume change reaches them; they keep a reference to the backend, so it must outlive
 * them.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

namespace {

constexpr int kSourceGroup = 1;
constexpr int kOneShotGroup = 2;

class SdlClip : public AudioClip {
  public:
    SdlClip(std::string path, double length, Mix_Chunk* chunk)
        : AudioClip(std::move(path), length), chunk_(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
};

// Null for an empty pointer or a clip of another class; callers then have nothing to play.
Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto* sdl = dynamic_cast<const SdlClip*>(clip.get());
    return sdl ? sdl->Chunk() : nullptr;
}

}  // namespace

class SdlAudio::Source : public AudioSource {
  public:
    // Without an open device the channel is -1, and the methods below check for that before they
    // touch the mixer.
    explicit Source(SdlAudio& owner) : owner_(owner), channel_(owner.TakeChannel()) {
        owner_.sources_.push_back(this);
    }
    ~Source() override {
        Stop();
        owner_.ReturnChannel(channel_);
        std::erase(owner_.sources_, this);
    }

    void Play() override {
        Mix_Chunk* chunk = ChunkOf(Clip());
        if (!chunk || channel_ < 0) return;
        // Holding the clip keeps its chunk alive while the channel may play it, even if Clip()
        // later returns another.
        playingClip_ = Clip();
        // A mixer channel keeps the volume of its previous user, so it is set before the sound
        // starts.
        ApplyVolume();
        if (Mix_PlayChannel(channel_, chunk, Loop() ? -1 : 0) < 0)
            engine::LogWarning(std::string("audio: cannot play ") + Clip()->Path() + ": " + Mix_GetError());
    }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk || channel_ < 0) return;
        // One-shot channels are shared by the sources. A record is dropped when its channel is
        // idle or already plays a different chunk.
        std::erase_if(oneShots_, [](const OneShot& s) {
            return !Mix_Playing(s.channel) || Mix_GetChunk(s.channel) != ChunkOf(s.clip);
        });
        int ch = owner_.OneShotChannel();
        Mix_Volume(ch, owner_.MixVolume(EffectiveVolume() * volumeScale));
        Mix_PlayChannel(ch, chunk, 0);
        oneShots_.push_back({ch, std::move(clip)});
    }
    void Stop() override {
        if (channel_ < 0) return;
        if (Mix_Playing(channel_)) Mix_HaltChannel(channel_);
        playingClip_.reset();
        // Halts a channel only while it still plays the recorded chunk, so that another clip that
        // has since taken the channel goes on.
        for (auto& s : oneShots_)
            if (Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == ChunkOf(s.clip))
                Mix_HaltChannel(s.channel);
        oneShots_.clear();
    }
    bool IsPlaying() const override {
        if (channel_ < 0) return false;
        if (playingClip_ && Mix_Playing(channel_)) return true;
        for (const auto& s : oneShots_)
            if (Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == ChunkOf(s.clip)) return true;
        return false;
    }
    void ApplyVolume() override {
        if (channel_ >= 0) Mix_Volume(channel_, owner_.MixVolume(EffectiveVolume()));
    }

  private:
    struct OneShot {
        int channel;
        std::shared_ptr<const AudioClip> clip;
    };
    SdlAudio& owner_;
    int channel_;
    std::shared_ptr<const AudioClip> playingClip_;
    std::vector<OneShot> oneShots_;
};

SdlAudio::~SdlAudio() {
    if (!sources_.empty()) engine::LogError("audio: backend closed while sources remain");
    if (!open_) return;
    // Channel -1 means all channels. The shutdown then undoes Open, with the audio subsystem last.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (open_) return true;
    openError_.clear();
    // No audio driver that starts here, or none that opens a device: there is no sound device. Only the
    // reason is kept; the caller says how the game goes on.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = std::string("cannot start: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        openError_ = std::string("cannot open the device: ") + Mix_GetError();
        // Undoes the subsystem start, so a later Open begins from the same state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Missing OGG support is not fatal: the device stays open and WAV still loads.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        engine::LogWarning(std::string("audio: no OGG: ") + Mix_GetError());
    open_ = true;
    channels_ = 0;
    Grow(40);
    return true;
}

void SdlAudio::Grow(int more) {
    const int from = channels_;
    // New channel numbers follow the old ones: growing from 40 by 16 adds 40 to 55.
    channels_ = Mix_AllocateChannels(from + more);
    for (int ch = from; ch < channels_; ++ch) {
        Mix_GroupChannel(ch, -1);
        freeChannels_.push_back(ch);
    }
}

int SdlAudio::TakeChannel() {
    if (!open_) return -1;
    if (freeChannels_.empty()) Grow(16);
    int ch = freeChannels_.front();
    freeChannels_.erase(freeChannels_.begin());
    Mix_GroupChannel(ch, kSourceGroup);
    return ch;
}

void SdlAudio::ReturnChannel(int channel) {
    if (channel < 0 || !open_) return;
    Mix_GroupChannel(channel, -1);
    freeChannels_.push_back(channel);
}

// Reuses an idle channel of the one-shot group before taking a free one. Channels taken here stay
// in the group, so it grows only when all of its channels are busy.
int SdlAudio::OneShotChannel() {
    int ch = Mix_GroupAvailable(kOneShotGroup);
    if (ch >= 0) return ch;
    if (freeChannels_.empty()) Grow(16);
    ch = freeChannels_.back();
    freeChannels_.pop_back();
    Mix_GroupChannel(ch, kOneShotGroup);
    return ch;
}

int SdlAudio::MixVolume(float volume) const {
    // The product is clamped before scaling to the mixer's 0 to 128: 0.5 with master 0.5 gives 32.
    return static_cast<int>(std::lround(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (Source* s : sources_) s->ApplyVolume();
}

std::shared_ptr<const AudioClip> SdlAudio::LoadClip(std::string_view resourcePath) {
    auto it = clips_.find(resourcePath);
    // An expired entry falls through, and the clip is loaded again and replaces it.
    if (it != clips_.end())
        if (auto clip = it->second.lock()) return clip;
    if (!open_) return nullptr;
    auto bytes = engine::Resources::LoadBytes(resourcePath);
    if (!bytes) return nullptr;
    // The 1 makes the mixer close the stream. The chunk has its own decoded samples, so the bytes
    // are needed only during this call.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
        engine::LogError("audio: not a WAV or OGG sound: " + std::string(resourcePath) + ": " +
                         Mix_GetError());
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Loading converted the samples to the device format, so the device's rate gives the length.
    // At 44100 Hz, stereo, 16 bits, a second takes 176400 bytes, and a chunk of 352800 bytes lasts
    // 2 seconds.
    const double bytesPerSecond = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    auto clip = std::make_shared<const SdlClip>(std::string(resourcePath), length, chunk);
    clips_[std::string(resourcePath)] = clip;
    return clip;
}

std::unique_ptr<AudioSource> SdlAudio::CreateSource() {
    if (!open_) engine::LogWarning("audio: source made before the device was opened");
    return std::make_unique<Source>(*this);
}

}  // namespace platform
