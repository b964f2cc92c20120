/*
 * Turns recipe text into checked recipes and collects messages for the faults it meets. Parse
 * walks the text line by line and holds one open recipe; a "[" line or the end of the text closes
 * it through Finish, which either drops it or adds it to mRecipes. Layer lines go through
 * ParseLayer, which appends a layer once its whole line has passed. Dropping works by counting:
 * errorsBefore remembers how long mErrors was when the recipe opened, and Finish refuses the
 * recipe if the list has grown since. Recipes and errors add up over repeated Parse calls.
 */
#include "RecipeParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace {

// Splits on blanks and tabs alone, so a '\r' would stay stuck to the last word; Parse strips it
// first.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// The number must fill the whole word, so "3s" is refused. from_chars also reads "inf" and "nan",
// which the isfinite test turns away; the range checks further on rely on that, since NaN would
// pass both of their comparisons.
std::optional<double> Number(const std::string& word) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool PlainKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// These names also decide which lines are layers: Parse hands a line to ParseLayer only when its
// first word is found here.
const std::map<std::string, Recipe::Wave, std::less<>> kWaves = {
    {"sine", Recipe::Wave::Sine}, {"triangle", Recipe::Wave::Triangle}, {"square", Recipe::Wave::Square},
    {"saw", Recipe::Wave::Saw},   {"noise", Recipe::Wave::Noise},       {"pink", Recipe::Wave::Pink},
    {"dust", Recipe::Wave::Dust}};
const std::map<std::string, Recipe::Filter, std::less<>> kFilters = {{"lowpass", Recipe::Filter::Lowpass},
                                                                     {"highpass", Recipe::Filter::Highpass},
                                                                     {"bandpass", Recipe::Filter::Bandpass}};

}  // namespace

// 32-bit FNV-1a, with the multiplication wrapping as unsigned arithmetic does. Changing it would
// give recipes without a seed line another seed, and so other noise and another Canonical text.
uint32_t RecipeParser::SeedOf(std::string_view key) {
    uint32_t h = 2166136261u;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Adds exactly one entry per call. Parse and Finish count entries to tell whether a recipe is
// faulty, so a fault must not be recorded in any other way.
void RecipeParser::Fault(const std::string& file, int line, const std::string& what) {
    mErrors.push_back(file + ":" + std::to_string(line) + ": " + what);
}

// The pointer goes into mRecipes, so a later Parse that adds a recipe can leave it dangling.
const Recipe* RecipeParser::Find(std::string_view key) const {
    for (const auto& r : mRecipes)
        if (r.key == key) return &r;
    return nullptr;
}

void RecipeParser::Parse(const std::string& file, std::string_view text) {
    // Starts with the recipes kept by earlier calls, so a key stays unique over several files.
    std::map<std::string, int, std::less<>> seen;
    for (const auto& r : mRecipes) seen.emplace(r.key, r.line);
    std::optional<Recipe> current;
    size_t errorsBefore = 0;
    int lineNo = 0;
    size_t pos = 0;
    // The last line needs no newline: eol then becomes the text's size and pos moves one past it,
    // which ends the loop.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // The comment goes first and takes a '\r' behind it along; without a comment the '\r' is
        // the last character and the next line removes it.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = Words(line);
        if (words.empty()) continue;
        const std::string& head = words[0];
        if (head.front() == '[') {
            // The new block closes the one before, judged by the errorsBefore taken at its own
            // header, so this must come before errorsBefore is set again.
            if (current) Finish(*current, errorsBefore);
            current.reset();
            // Three characters are the least that can hold a key: "[A]" gives "A", while "[]"
            // gives an empty key, which PlainKey refuses.
            const std::string key =
                head.size() > 2 && head.back() == ']' ? head.substr(1, head.size() - 2) : "";
            const bool plain = words.size() == 1 && PlainKey(key);
            auto it = plain ? seen.find(key) : seen.end();
            if (!plain || it != seen.end()) {
                Fault(file, lineNo,
                      !plain ? "a recipe starts with [Key] (letters, digits, _) alone on its line"
                             : "recipe " + key + " is already given at line " + std::to_string(it->second));
                // Its lines are still checked, but the recipe is not kept.
                errorsBefore = mErrors.size() - 1;
                // The header's own fault counts against this recipe. With 2 faults before it, the
                // list now holds 3 and errorsBefore is 2, so Finish drops the recipe.
                current.emplace();
                current->key = key;
                continue;
            }
            // The key is taken as soon as its header is read, so a second block of that name in
            // this text is a duplicate even if the first one is dropped later.
            seen.emplace(key, lineNo);
            errorsBefore = mErrors.size();
            current.emplace();
            current->key = key;
            current->file = file;
            current->line = lineNo;
            current->seed = SeedOf(key);
            continue;
        }
        // Without an open recipe there is nothing to check the line against, so each such line
        // gets this one fault.
        if (!current) {
            Fault(file, lineNo, "'" + head + "' before the first [Key] line");
            continue;
        }
        if (head == "loop" || head == "level" || head == "seed") {
            // Exactly two words are allowed; a missing or an extra word ends in the same fault as
            // a bad number.
            std::optional<double> v = words.size() == 2 ? Number(words[1]) : std::nullopt;
            if (!v) {
                Fault(file, lineNo, head + " takes one number");
            } else if (head == "loop") {
                if (*v <= 0.0 || *v > mOptions.maxSeconds) {
                    std::ostringstream s;
                    s << "loop must be above 0 and at most " << mOptions.maxSeconds << " s";
                    Fault(file, lineNo, s.str());
                } else {
                    // The loop may stand below the layers it affects, which is why the checks of
                    // bed layers against it wait for Finish.
                    current->loop = *v;
                }
            } else if (head == "level") {
                if (*v > 0.0 || *v < -40.0)
                    Fault(file, lineNo, "level is -40..0 dB");
                else
                    current->level = *v;
            } else if (*v < 0.0 || *v > 4294967295.0 || *v != std::floor(*v)) {
                // The range is tested before the cast because converting a double outside uint32_t
                // is undefined. A double holds each whole number of this range exactly, so no seed
                // is rounded.
                Fault(file, lineNo, "seed is a whole number 0..4294967295");
            } else {
                current->seed = static_cast<uint32_t>(*v);
            }
            continue;
        }
        // ParseLayer uses the result of its kWaves lookup without testing it, so unknown words
        // must stop here.
        if (!kWaves.count(head)) {
            Fault(file, lineNo,
                  "unknown line '" + head +
                      "' (a wave: sine, triangle, square, saw, noise, pink, dust; or loop, level, seed)");
            continue;
        }
        ParseLayer(file, lineNo, words, *current);
    }
    // No header follows the last recipe, so it is closed here.
    if (current) Finish(*current, errorsBefore);
}

// Reads name and value pairs into a fresh Layer that starts from the defaults. The loop ends after
// the first setting that faults, and the layer reaches the recipe only if ok is still true at the
// end.
void RecipeParser::ParseLayer(const std::string& file, int line, const std::vector<std::string>& words,
                              Recipe& recipe) {
    Recipe::Layer layer;
    layer.line = line;
    layer.wave = kWaves.find(words[0])->second;
    const bool tonal = layer.Tonal();
    const double nyquist = mOptions.sampleRate / 2.0;
    double* ranged = nullptr;  // where "to" writes: the end of the last freq, filter or index
    double rangedLow = 0.0, rangedHigh = 0.0;
    bool haveDecay = false, haveFade = false;
    bool ok = true;
    auto fault = [&](const std::string& what) {
        Fault(file, line, what);
        ok = false;
    };

    // Shared with the lambdas below: value moves i onto the number it reads, and the loop's own
    // ++i then steps to the next name.
    size_t i = 1;
    // The number after words[i], within [low, high]; nullopt (and a fault) otherwise.
    auto value = [&](const std::string& name, double low, double high) -> std::optional<double> {
        if (i + 1 >= words.size()) {
            fault(name + " needs a number");
            return std::nullopt;
        }
        auto v = Number(words[++i]);
        if (!v) {
            fault(name + ": '" + words[i] + "' is not a number");
            return std::nullopt;
        }
        if (*v < low || *v > high) {
            std::ostringstream s;
            s << name << " " << words[i] << " is outside " << low << ".." << high;
            fault(s.str());
            return std::nullopt;
        }
        return v;
    };
    // On a fault the field keeps what it had, so callers need no test of their own.
    auto set = [&](double& field, const std::string& name, double low, double high) {
        if (auto v = value(name, low, high)) field = *v;
    };

    for (; i < words.size() && ok; ++i) {
        const std::string& w = words[i];
        // Stays null unless this setting can slide, so "to" is accepted directly after freq, a
        // filter or index and nowhere else. It is null after "to" as well, which makes "freq 200
        // to 400 to 800" a fault.
        double* nextRanged = nullptr;
        if (w == "to") {
            if (!ranged) {
                fault("'to' follows freq, a filter or index");
                break;
            }
            set(*ranged, "to", rangedLow, rangedHigh);
        } else if (w == "at") {
            set(layer.at, w, 0.0, 60.0);
        } else if (w == "freq") {
            // The number is still read after this fault; the layer is already lost because ok is
            // false.
            if (!tonal) fault("a " + words[0] + " layer has no freq");
            set(layer.freq, w, 1.0, nyquist);
            // The lower bound of 1 keeps a written end apart from 0, which means no slide.
            nextRanged = &layer.freqEnd, rangedLow = 1.0, rangedHigh = nyquist;
        } else if (kFilters.count(w)) {
            layer.filter = kFilters.find(w)->second;
            set(layer.cutoff, w, 10.0, nyquist * 0.9);
            // At 44100 Hz the upper bound is 22050 * 0.9 = 19845 Hz, the same as the 0.45 times
            // the rate at which the synth's filter caps its cutoff.
            nextRanged = &layer.cutoffEnd, rangedLow = 10.0, rangedHigh = nyquist * 0.9;
        } else if (w == "index") {
            set(layer.fmIndex, w, 0.0, 50.0);
            // An end of 0 is a real value here, since a fixed index is marked by a negative
            // number.
            nextRanged = &layer.fmIndexEnd, rangedLow = 0.0, rangedHigh = 50.0;
        } else if (w == "slide") {
            set(layer.slide, w, 0.001, 60.0);
        } else if (w == "curve") {
            if (i + 1 < words.size() && (words[i + 1] == "lin" || words[i + 1] == "exp"))
                layer.linear = words[++i] == "lin";
            else
                fault("curve is lin or exp");
        } else if (w == "attack") {
            set(layer.attack, w, 0.0, 60.0);
        } else if (w == "hold") {
            set(layer.hold, w, 0.0, 60.0);
        } else if (w == "decay") {
            set(layer.decay, w, 0.001, 60.0);
            // The flags are needed because decay has a default: its value alone does not tell
            // whether the line named it.
            haveDecay = true;
        } else if (w == "fade") {
            set(layer.fade, w, 0.001, 60.0);
            haveFade = true;
        } else if (w == "gain") {
            set(layer.gain, w, 0.0, 4.0);
        } else if (w == "q") {
            set(layer.q, w, 0.1, 30.0);
        } else if (w == "fm") {
            if (layer.wave != Recipe::Wave::Sine) fault("fm works on sine layers");
            set(layer.fmRatio, w, 0.01, 32.0);
        } else if (w == "vibrato") {
            if (!tonal) fault("a " + words[0] + " layer has no vibrato");
            set(layer.vibratoRate, "vibrato rate", 0.1, 40.0);
            // Takes the second number, as i already stands on the first. It is skipped if the rate
            // failed, so one bad value gives one fault.
            if (ok) set(layer.vibratoDepth, "vibrato depth", 0.0, 12.0);
        } else if (w == "density") {
            if (layer.wave != Recipe::Wave::Dust) fault("density is for dust layers");
            set(layer.density, w, 0.1, 20000.0);
        } else if (w == "bed") {
            layer.bed = true;
        } else if (w == "repeat") {
            // If the number is refused, n stays 1 and the whole-number test below adds no second
            // fault.
            double n = 1;
            set(n, w, 1, 256);
            if (n != std::floor(n)) fault("repeat is a whole number");
            layer.repeat = static_cast<int>(n);
        } else if (w == "every") {
            set(layer.every, w, 0.001, 60.0);
        } else if (w == "jitter") {
            set(layer.jitter, w, 0.0, 10.0);
        } else if (w == "step") {
            set(layer.step, w, 0.1, 10.0);
        } else if (w == "damp") {
            set(layer.damp, w, 0.0, 4.0);
        } else {
            fault("unknown setting '" + w + "'");
        }
        // Hands the target to the next word alone.
        ranged = nextRanged;
    }
    if (ok && haveDecay && haveFade) fault("a layer falls by decay or by fade, not both");
    // Waits until the whole line is read, because fm may come after index.
    if (ok && layer.fmIndexEnd >= 0.0 && layer.fmRatio == 0.0) fault("index without fm");
    if (ok && layer.filter == Recipe::Filter::None && layer.cutoffEnd > 0.0) fault("'to' without a filter");
    // The steps multiply up: freq 440 with step 2 and repeat 7 ends at 440 * 64 = 28160 Hz, above
    // 22050, while repeat 6 ends at 14080 and passes. The frequencies move one way, so testing the
    // last repeat covers those between.
    if (ok && layer.step != 1.0 && layer.repeat > 1) {
        const double top = layer.freq * std::pow(layer.step, layer.repeat - 1);
        if (tonal && (top > nyquist || top < 1.0)) {
            std::ostringstream s;
            s << "the last repeat's freq " << top << " Hz leaves 1.." << nyquist << " Hz";
            fault(s.str());
        }
    }
    // The first repeat is the earliest, so it is enough to test it: at 0.05 with jitter 0.1 could
    // start at -0.05 s.
    if (ok && layer.at - layer.jitter < 0.0 && layer.jitter > 0.0)
        fault("jitter reaches before the start (at less than jitter)");
    if (ok && layer.bed && (layer.repeat > 1 || layer.at > 0.0)) fault("a bed sounds once, from the start");
    if (ok && layer.bed && (layer.freqEnd > 0.0 || layer.cutoffEnd > 0.0 || layer.fmIndexEnd >= 0.0))
        fault("a bed does not slide (it would not meet itself at the join)");
    if (ok) recipe.layers.push_back(layer);
}

void RecipeParser::Finish(Recipe& recipe, size_t errorsBefore) {
    // A recipe with a faulty line is not kept (and not faulted again for what that line left out).
    if (mErrors.size() > errorsBefore) return;
    if (recipe.layers.empty()) {
        Fault(recipe.file, recipe.line, recipe.key + " has no layers");
        return;
    }
    for (auto& l : recipe.layers) {
        if (!l.bed) continue;
        // A parsed loop is above 0, so exactly 0 means that none was given.
        if (recipe.loop == 0.0) {
            Fault(recipe.file, l.line, "bed is for loops (give the recipe a loop length)");
            return;
        }
        // Whole cycles of the tone, its modulator and its vibrato, so the loop meets itself.
        auto whole = [&](double hz) {
            // 440 Hz in a 2 s loop makes 880 cycles and passes; 440.3 Hz makes 880.6 and is
            // refused. The tolerance, in cycles, absorbs rounding. A modulator or vibrato that is
            // not used has 0 Hz and passes.
            return std::fabs(hz * recipe.loop - std::round(hz * recipe.loop)) < 1e-6;
        };
        if (l.Tonal() && (!whole(l.freq) || !whole(l.freq * l.fmRatio) || !whole(l.vibratoRate))) {
            char buf[200];
            std::snprintf(buf, sizeof buf,
                          "a bed tone needs whole cycles in the %.3f s loop (freq, freq times fm, vibrato)",
                          recipe.loop);
            Fault(recipe.file, l.line, buf);
            return;
        }
        if (l.Tonal()) {
            l.attack = 0.0;
            // The synth takes a tone bed's frame count from hold, so this must be exactly the
            // loop.
            l.hold = recipe.loop;
            l.fade = 0.0;
            l.decay = 0.001;
        } else {
            // Fades out past the loop's end while it fades in at the start: the fold crossfades it.
            l.attack = std::min(l.attack > 0.002 ? l.attack : 0.05, recipe.loop / 2.0);
            // Attack, hold and fade add up to the loop plus one attack. A 2 s loop with attack
            // 0.05 holds for 1.95 s and lasts 2.05 s; the last 0.05 s falls onto the first. The
            // attack is a sine and the fade a cosine, so their squares add up to 1 across the
            // join.
            l.hold = recipe.loop - l.attack;
            l.fade = l.attack;
        }
    }
    // Loops are left out: their length was checked on the loop line, and what sounds past it is
    // folded back.
    if (recipe.loop == 0.0 && recipe.End() > mOptions.maxSeconds) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s lasts %.2f s, more than %.2f s", recipe.key.c_str(), recipe.End(),
                      mOptions.maxSeconds);
        Fault(recipe.file, recipe.line, buf);
        return;
    }
    mRecipes.push_back(recipe);
}

// Seventeen digits bring each double back exactly, so the smallest change of a value shows. File
// and line numbers are left out, so moving a recipe changes nothing. A new field that affects the
// sound must be added here, and reordering the Wave or Filter enum changes the text because they
// are written as numbers.
std::string RecipeParser::Canonical(const Recipe& r) {
    std::ostringstream s;
    s.precision(17);
    s << "recipe " << r.key << " loop " << r.loop << " level " << r.level << " seed " << r.seed << "\n";
    for (const auto& l : r.layers) {
        s << static_cast<int>(l.wave) << " at " << l.at << " freq " << l.freq << " " << l.freqEnd << " slide "
          << l.slide << " lin " << l.linear << " env " << l.attack << " " << l.hold << " " << l.decay << " "
          << l.fade << " gain " << l.gain << " filter " << static_cast<int>(l.filter) << " " << l.cutoff
          << " " << l.cutoffEnd << " " << l.q << " fm " << l.fmRatio << " " << l.fmIndex << " "
          << l.fmIndexEnd << " vibrato " << l.vibratoRate << " " << l.vibratoDepth << " density " << l.density
          << " repeat " << l.repeat << " " << l.every << " " << l.jitter << " " << l.step << " " << l.damp
          << " bed " << l.bed << "\n";
    }
    return s.str();
}
