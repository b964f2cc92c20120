/*
 * Imitates sound playback by bookkeeping alone: lengths come from the sound files, positions grow
 * by the time given to Update, and a sound that does not loop ends when its position reaches its
 * length. A source is in sources_ for its whole life, and in sounding_ from a play until the
 * Update that finds it quiet. Clips are shared within a backend through weak pointers, while the
 * lengths read are shared by all backends under a lock.
 */
#include "platform/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/FileStamp.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/AudioClipInfo.h"

namespace platform {

// One main clip with its position, plus one-shots that each run on their own clock. The owner's
// lists hold plain pointers, so the destructor has to take the source out of both.
class HeadlessAudio::Source : public AudioSource {
  public:
    explicit Source(HeadlessAudio& owner) : owner_(owner) { owner_.sources_.push_back(this); }
    ~Source() override {
        std::erase(owner_.sources_, this);
        if (listed_) std::erase(owner_.sounding_, this);
    }

    void Play() override {
        if (!Clip()) return;
        playing_ = true;
        // Playing again restarts the clip from its beginning and adds another record.
        position_ = 0.0;
        owner_.plays_.push_back({Clip()->Path(), Volume(), Mute(), Loop(), false});
        List();
    }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        if (!clip) return;
        // Recorded before the clip is moved away on the next line. A source at volume 0.5 with a
        // scale of 0.5 is recorded at 0.25.
        owner_.plays_.push_back({clip->Path(), Volume() * volumeScale, Mute(), false, true});
        oneShots_.push_back({std::move(clip), 0.0});
        List();
    }
    // Into the owner's sounding list, once; Update takes it out when it has gone quiet.
    void List() {
        if (listed_) return;
        listed_ = true;
        owner_.sounding_.push_back(this);
    }
    void Unlist() { listed_ = false; }
    // The source stays in the sounding list until the next Update drops it; if it plays again
    // before then, listed_ prevents a second entry.
    void Stop() override {
        playing_ = false;
        position_ = 0.0;
        oneShots_.clear();
    }
    bool IsPlaying() const override { return playing_ || !oneShots_.empty(); }

    void Advance(double seconds) {
        if (!playing_ && oneShots_.empty()) return;  // most sources, most frames
        if (playing_) {
            position_ += seconds;
            const double length = Clip() ? Clip()->Length() : 0.0;
            // A 2.0 s clip at 1.9 s stepped by 0.2 s reaches 2.1 s: unlooped it stops, looped it
            // goes on at 0.1 s. The length test below keeps fmod from dividing by zero, which
            // would make the position NaN. With the clip taken away the length counts as 0, so an
            // unlooped source stops.
            if (!Loop() && position_ >= length) playing_ = false;
            if (Loop() && length > 0.0) position_ = std::fmod(position_, length);
        }
        for (auto& s : oneShots_) s.position += seconds;
        std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->Length(); });
    }
    void Sounding(std::vector<std::string>& out) const {
        if (playing_ && Clip()) out.push_back(Clip()->Path());
        for (const auto& s : oneShots_) out.push_back(s.clip->Path());
    }

  private:
    struct OneShot {
        // Keeps the clip alive while it sounds, since the backend's own table holds only weak
        // pointers.
        std::shared_ptr<const AudioClip> clip;
        double position;
    };
    HeadlessAudio& owner_;
    // True exactly while the source is in owner_.sounding_; the flag and the list must change
    // together.
    bool listed_ = false;
    bool playing_ = false;
    double position_ = 0.0;
    std::vector<OneShot> oneShots_;
};

namespace {

// The length of each sound file read before, with the stamp of what was read: a file unchanged since
// is not read again (the playtest runner opens a backend per run). Only good sounds are kept, so a
// missing or faulty one logs again every load.
struct KnownClip {
    std::filesystem::path file;
    engine::FileStamp stamp;
    double length = 0.0;
};
// Guards gKnown, which outlives each single backend. It is held only for the lookup and the
// insert, not while files are read.
std::mutex gKnownLock;
std::unordered_map<std::string, KnownClip> gKnown;

}  // namespace

std::optional<double> HeadlessAudio::ClipLength(std::string_view resourcePath) {
    const std::filesystem::path file = engine::Resources::Locate(resourcePath);
    std::string key(resourcePath);
    if (!file.empty()) {
        std::optional<KnownClip> known;
        {
            const std::lock_guard lock(gKnownLock);
            // The entry counts only if the resource path still leads to the same file. It is
            // copied out so that the stamp can be checked after the lock is released.
            if (auto it = gKnown.find(key); it != gKnown.end() && it->second.file == file) known = it->second;
        }
        if (known) {
            if (auto now = engine::FileStamp::Of(file); now && known->stamp.Vouches(*now))
                return known->length;
        }
    }
    // A path with no readable file is loaded the usual way, which logs why.
    std::optional<engine::StampedBytes> read = file.empty() ? std::nullopt : engine::StampedBytes::Read(file);
    std::shared_ptr<const engine::Bytes> bytes =
        read ? read->bytes : engine::Resources::LoadBytes(resourcePath);
    if (!bytes) return std::nullopt;
    auto info = AudioClipInfo::Read(*bytes);
    if (!info) {
        engine::LogError("audio: not a WAV or OGG sound: " + key);
        return std::nullopt;
    }
    // Only bytes read straight from the file come with a stamp; a sound got through LoadBytes is
    // not remembered. A stale entry is overwritten here.
    if (read) {
        const std::lock_guard lock(gKnownLock);
        gKnown.insert_or_assign(key, KnownClip{file, read->stamp, info->lengthSeconds});
    }
    return info->lengthSeconds;
}

HeadlessAudio::HeadlessAudio() = default;

HeadlessAudio::~HeadlessAudio() {
    // Sources hold a reference to the backend and use its lists when destroyed, so they must go
    // first.
    if (!sources_.empty()) engine::LogError("audio: backend closed while sources remain");
}

std::shared_ptr<const AudioClip> HeadlessAudio::LoadClip(std::string_view resourcePath) {
    auto it = clips_.find(resourcePath);
    // An expired entry means that no one holds the clip any more; it is made again and replaces
    // the entry below. A failed load stores nothing, so the next call tries again.
    if (it != clips_.end())
        if (auto clip = it->second.lock()) return clip;
    const std::optional<double> length = ClipLength(resourcePath);
    if (!length) return nullptr;
    auto clip = std::make_shared<const AudioClip>(std::string(resourcePath), *length);
    clips_[std::string(resourcePath)] = clip;
    return clip;
}

std::unique_ptr<AudioSource> HeadlessAudio::CreateSource() {
    return std::make_unique<Source>(*this);
}

void HeadlessAudio::Update(double realSeconds) {
    // A quiet source has nothing to move: only the ones that sounded are stepped.
    for (size_t i = 0; i < sounding_.size();) {
        Source* s = sounding_[i];
        s->Advance(realSeconds);
        if (s->IsPlaying()) {
            ++i;
            continue;
        }
        s->Unlist();
        // The last source fills the gap and i stays put, because that source has not been stepped
        // yet in this round.
        sounding_[i] = sounding_.back();
        sounding_.pop_back();
    }
}

std::vector<std::string> HeadlessAudio::Playing() const {
    std::vector<std::string> out;
    for (const Source* s : sources_) s->Sounding(out);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
