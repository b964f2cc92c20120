/*
 * Plays a MIDI file through a FluidSynth synthesizer into a stereo AudioBuffer, with no audio
 * device involved. Settings are filled in first, the synthesizer is built from them and loads the
 * sound font, and a player then drives it. Rendering goes on block by block until the player
 * stops, followed by a tail for notes and reverb to ring out. The caller's buffer is replaced only
 * at the very end.
 */
#include "MidiRenderer.h"

#include <fluidsynth.h>

#include <memory>
#include <vector>

namespace {

// The deleters let every early return free what exists so far. Declaration order matters: the
// player goes before its synthesizer, and that before its settings.
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

}  // namespace

bool MidiRenderer::Render(const std::string& midiPath, const std::string& soundFont, double tailSeconds,
                          AudioBuffer& out, std::string* error, int sampleRate) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    // Warnings, information and debug messages are silenced; the error level keeps its handler.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) return fail("FluidSynth: no settings");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    // A gentle room, the same for every track.
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.45);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.6);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.22);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 0);
    // The player advances with the samples rendered and not with a wall clock, so rendering can
    // run as fast as the machine allows without shifting the notes.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) return fail("FluidSynth: cannot make a synthesizer");
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        return fail(soundFont + ": FluidSynth cannot load the sound font");
    {
        std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
        if (!player || fluid_player_add(player.get(), midiPath.c_str()) != FLUID_OK)
            return fail(midiPath + ": FluidSynth cannot read the MIDI file");
        if (fluid_player_play(player.get()) != FLUID_OK)
            return fail(midiPath + ": FluidSynth cannot play it");
        constexpr int kBlock = 512;
        std::vector<float> left(kBlock), right(kBlock);
        std::vector<float> samples;
        const size_t limit = static_cast<size_t>(sampleRate) * 600;  // ten minutes: a runaway file
        auto block = [&]() {
            // Offset 0 and stride 1 fill two separate channel arrays, which the loop interleaves
            // as AudioBuffer expects.
            fluid_synth_write_float(synth.get(), kBlock, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < kBlock; ++i) {
                samples.push_back(left[i]);
                samples.push_back(right[i]);
            }
        };
        // Each rendered block moves the player forward, so its status can change only through the
        // call in this loop.
        while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING) {
            block();
            if (samples.size() / 2 > limit) return fail(midiPath + ": longer than ten minutes");
        }
        fluid_player_join(player.get());
        const size_t tail = static_cast<size_t>(tailSeconds * sampleRate);
        // The tail is rounded up to whole blocks: one second at 44100 Hz takes 87 blocks, or 44544
        // frames.
        for (size_t done = 0; done < tail; done += kBlock) block();
        // Made with zero frames just to set the rate and channel count; the samples are then moved
        // in without a copy.
        AudioBuffer buffer(sampleRate, 2, 0);
        buffer.Samples() = std::move(samples);
        out = std::move(buffer);
    }
    return true;
}
