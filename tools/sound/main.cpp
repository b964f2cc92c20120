// tq_sound: makes the game's sounds from our sources under content/sound/.
//
//   tq_sound check  --recipes FILE [--music] [--stamps DIR]
//   tq_sound effect --recipes FILE --key KEY [--music] --out OUT.wav|OUT.ogg
//   tq_sound music  --abc FILE --abc2midi PROGRAM --soundfont FILE.sf2 --work DIR --out OUT.ogg
//   tq_sound check-voices --lines FILE [--stamps DIR]
//   tq_sound voice  --lines FILE --key KEY --espeak PROGRAM --work DIR --out OUT.wav
//   tq_sound info   CLIP...
//
// check and check-voices refuse a source with any fault ("file:line: what") and, with --stamps, write
// DIR/<key>.stamp for each entry whose sound changed, so that the build makes only those clips again.
// Recipes are effects (at most 3 s) unless --music (at most 120 s, levelled as music). A music
// source is an ABC tune; abc2midi's warnings are faults. It loops over its whole bars unless a line
// "%tq once" says it is played once. The exit code is 1 for a fault, 2 for bad usage.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "ChildProcess.h"
#include "ClipFile.h"
#include "ClipLevel.h"
#include "MidiFile.h"
#include "MidiRenderer.h"
#include "RecipeParser.h"
#include "Synth.h"
#include "VoiceLines.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kEffectSeconds = 3.0;
constexpr double kMusicSeconds = 120.0;

int Usage() {
    std::cerr
        << "usage: tq_sound check --recipes FILE [--music] [--stamps DIR]\n"
           "       tq_sound effect --recipes FILE --key KEY [--music] --out OUT\n"
           "       tq_sound music --abc FILE --abc2midi PROGRAM --soundfont SF2 --work DIR --out OUT.ogg\n"
           "       tq_sound check-voices --lines FILE [--stamps DIR]\n"
           "       tq_sound voice --lines FILE --key KEY --espeak PROGRAM --work DIR --out OUT.wav\n"
           "       tq_sound info CLIP...\n";
    return 2;
}

int Fault(const std::string& what) {
    std::cerr << what << "\n";
    return 1;
}

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Writes the stamp only when its text changed, so its time stays put otherwise.
bool WriteStamp(const fs::path& path, const std::string& text) {
    std::string old;
    if (ReadText(path.string(), old) && old == text) return true;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

struct Args {
    std::map<std::string, std::string> values;
    std::vector<std::string> files;
    bool music = false;
    bool Has(const std::string& k) const { return values.count(k) > 0; }
    std::string Get(const std::string& k) const { return Has(k) ? values.at(k) : std::string(); }
};

bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--music") {
            args.music = true;
        } else if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) return false;
            args.values[a.substr(2)] = argv[++i];
        } else {
            args.files.push_back(a);
        }
    }
    return true;
}

// Reads the source file named by the option into a RecipeParser or VoiceLines, printing its faults.
template <class Source>
bool Load(const Args& args, const std::string& option, Source& source) {
    std::string text;
    const std::string file = args.Get(option);
    if (!ReadText(file, text)) {
        std::cerr << file << ": cannot read\n";
        return false;
    }
    source.Parse(file, text);
    for (const auto& e : source.Errors()) std::cerr << e << "\n";
    return source.Ok();
}

RecipeParser::Options RecipeOptions(const Args& args) {
    return {args.music ? kMusicSeconds : kEffectSeconds, kRate};
}

bool Finish(AudioBuffer& clip, ClipLevel level, double trimDb, const std::string& out) {
    clip.Normalize(level.targetDb, level.windowSeconds, level.ceilingDb);
    if (trimDb != 0.0) clip.Gain(AudioBuffer::FromDb(trimDb));
    std::string error;
    if (!ClipFile::Write(out, clip, &error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

int Check(const Args& args) {
    if (!args.Has("recipes")) return Usage();
    RecipeParser parser(RecipeOptions(args));
    if (!Load(args, "recipes", parser)) return 1;
    if (args.Has("stamps")) {
        const std::string kind = args.music ? "music\n" : "effect\n";
        for (const auto& r : parser.Recipes())
            if (!WriteStamp(fs::path(args.Get("stamps")) / (r.key + ".stamp"),
                            kind + RecipeParser::Canonical(r)))
                return Fault(args.Get("stamps") + ": cannot write the stamp of " + r.key);
    }
    return 0;
}

int Effect(const Args& args) {
    if (!args.Has("recipes") || !args.Has("key") || !args.Has("out")) return Usage();
    RecipeParser parser(RecipeOptions(args));
    if (!Load(args, "recipes", parser)) return 1;
    const Recipe* recipe = parser.Find(args.Get("key"));
    if (!recipe) return Fault(args.Get("recipes") + ": no recipe [" + args.Get("key") + "]");
    AudioBuffer clip = Synth::Render(*recipe, kRate);
    if (recipe->loop == 0.0) clip.FadeOut(0.003);  // no step at the very end of a one-shot
    const ClipLevel level = args.music           ? ClipLevel::Music()
                            : recipe->loop > 0.0 ? ClipLevel::EffectLoop()
                                                 : ClipLevel::Effect();
    return Finish(clip, level, recipe->level, args.Get("out")) ? 0 : 1;
}

// abc2midi reports faults as "Error ..." or "Warning ..." lines and still exits 0.
bool Abc2Midi(const std::string& program, const std::string& abc, const std::string& midi) {
    const auto run = ChildProcess::Run({program, abc, "-o", midi});
    if (!run.started) {
        std::cerr << program << ": cannot be started\n";
        return false;
    }
    bool ok = run.exitCode == 0;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Error", 0) == 0 || line.rfind("Warning", 0) == 0) {
            std::cerr << abc << ": " << line << "\n";
            ok = false;
        }
    if (run.exitCode != 0)
        std::cerr << abc << ": abc2midi " << (run.exitCode < 0 ? "crashed" : "failed") << "\n" << run.output;
    return ok;
}

int Music(const Args& args) {
    for (const char* k : {"abc", "abc2midi", "soundfont", "work", "out"})
        if (!args.Has(k)) return Usage();
    const std::string abc = args.Get("abc");
    std::string text;
    if (!ReadText(abc, text)) return Fault(abc + ": cannot read");
    const bool once = text.find("\n%tq once") != std::string::npos || text.rfind("%tq once", 0) == 0;

    std::error_code ec;
    fs::create_directories(args.Get("work"), ec);
    const std::string midi = (fs::path(args.Get("work")) / (fs::path(abc).stem().string() + ".mid")).string();
    if (!Abc2Midi(args.Get("abc2midi"), abc, midi)) return 1;
    std::ifstream in(midi, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MidiFile file;
    std::string error;
    if (!file.Parse(bytes, &error)) return Fault(midi + ": " + error);

    // The tune is whole bars; abc2midi ends its tracks a few ticks after the last bar line.
    const double bars = static_cast<double>(file.EndTick()) / file.BarTicks();
    const uint64_t wholeBars = static_cast<uint64_t>(std::llround(bars));
    if (wholeBars == 0 || std::fabs(bars - wholeBars) * file.BarTicks() > file.Division() / 8.0) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s: the tune is %.3f bars long; it must be whole bars", abc.c_str(),
                      bars);
        return Fault(buf);
    }
    const double seconds = file.SecondsAt(wholeBars * file.BarTicks());
    if (seconds > kMusicSeconds) return Fault(abc + ": longer than " + std::to_string(kMusicSeconds) + " s");

    AudioBuffer clip;
    if (!MidiRenderer::Render(midi, args.Get("soundfont"), 4.0, clip, &error)) return Fault(error);
    if (once) {
        clip.TrimEnd(-70.0);
        clip.FadeOut(0.05);
    } else {
        clip.FoldLoop(static_cast<size_t>(std::llround(seconds * kRate)));
    }
    return Finish(clip, ClipLevel::Music(), 0.0, args.Get("out")) ? 0 : 1;
}

int CheckVoices(const Args& args) {
    if (!args.Has("lines")) return Usage();
    VoiceLines lines;
    if (!Load(args, "lines", lines)) return 1;
    if (args.Has("stamps"))
        for (const auto& l : lines.Lines())
            if (!WriteStamp(fs::path(args.Get("stamps")) / (l.key + ".stamp"), lines.Canonical(l)))
                return Fault(args.Get("stamps") + ": cannot write the stamp of " + l.key);
    return 0;
}

int Voice(const Args& args) {
    for (const char* k : {"lines", "key", "espeak", "work", "out"})
        if (!args.Has(k)) return Usage();
    VoiceLines lines;
    if (!Load(args, "lines", lines)) return 1;
    const VoiceLines::Line* line = lines.Find(args.Get("key"));
    if (!line) return Fault(args.Get("lines") + ": no line " + args.Get("key"));
    const VoiceLines::Speaker* speaker = lines.FindSpeaker(line->speaker);

    std::error_code ec;
    const fs::path work(args.Get("work"));
    fs::create_directories(work, ec);
    const std::string textFile = (work / (line->key + ".txt")).string();
    const std::string wav = (work / (line->key + ".wav")).string();
    {
        std::ofstream out(textFile, std::ios::binary);
        out << line->text << "\n";
        if (!out) return Fault(textFile + ": cannot write");
    }
    const std::string voice = line->language + (speaker->variant.empty() ? "" : "+" + speaker->variant);
    // The text goes through a file, never the command line: it cannot be taken for an option.
    const auto run =
        ChildProcess::Run({args.Get("espeak"), "-b", "1", "-v", voice, "-p", std::to_string(speaker->pitch),
                           "-s", std::to_string(speaker->speed), "-w", wav, "-f", textFile});
    if (!run.started) return Fault(args.Get("espeak") + ": cannot be started");
    if (run.exitCode != 0 || !run.output.empty())
        return Fault(args.Get("lines") + ":" + std::to_string(line->line) +
                     ": espeak-ng: " + (run.output.empty() ? "failed" : run.output));
    AudioBuffer clip;
    std::string error;
    if (!ClipFile::Read(wav, clip, &error)) return Fault(error);
    clip.TrimStart(-50.0, 0.01);
    clip.TrimEnd(-55.0);
    clip.FadeIn(0.005);
    clip.FadeOut(0.02);
    if (clip.Seconds() < 0.2)
        return Fault(args.Get("lines") + ":" + std::to_string(line->line) + ": espeak-ng made no speech");
    return Finish(clip, ClipLevel::Voice(), 0.0, args.Get("out")) ? 0 : 1;
}

// The join of a loop: the step from the last sample to the first, against the largest step inside.
int Info(const Args& args) {
    int result = 0;
    for (const auto& path : args.files) {
        AudioBuffer clip;
        std::string error;
        if (!ClipFile::Read(path, clip, &error)) {
            std::cerr << error << "\n";
            result = 1;
            continue;
        }
        double join = 0.0, inside = 0.0;
        for (int c = 0; c < clip.Channels() && clip.Frames() > 1; ++c) {
            join =
                std::max(join, static_cast<double>(std::fabs(clip.At(0, c) - clip.At(clip.Frames() - 1, c))));
            for (size_t f = 1; f < clip.Frames(); ++f)
                inside = std::max(inside, static_cast<double>(std::fabs(clip.At(f, c) - clip.At(f - 1, c))));
        }
        std::printf(
            "%-60s %7.3f s  %d Hz x%d  peak %6.1f dB  rms %6.1f dB  loudest 0.1 s %6.1f dB  join %.4f "
            "(largest step %.4f)\n",
            path.c_str(), clip.Seconds(), clip.SampleRate(), clip.Channels(), AudioBuffer::ToDb(clip.Peak()),
            clip.RmsDb(), clip.LoudestRmsDb(0.1), join, inside);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    Args args;
    if (!ParseArgs(argc, argv, args)) return Usage();
    if (command == "check") return Check(args);
    if (command == "effect") return Effect(args);
    if (command == "music") return Music(args);
    if (command == "check-voices") return CheckVoices(args);
    if (command == "voice") return Voice(args);
    if (command == "info") return Info(args);
    return Usage();
}
