#pragma once
// Reads our effect recipes: a text file of blocks, each a "[Key]" line followed by the recipe's lines.
//
//   # a comment runs to the end of its line
//   [Effect_ButtonOk]
//   level -3                       (dB; the clip is brought to its kind's level first)
//   loop 2.0                       (seconds: the clip repeats seamlessly; omit for a one-shot)
//   seed 7                         (noise, dust and jitter; from the key when not given)
//   sine freq 880 to 1320 slide 0.03 attack 0.001 decay 0.12 gain 0.8
//   noise bandpass 3000 to 800 q 2 attack 0.001 hold 0.01 fade 0.05 gain 0.3
//
// A layer line starts with its wave (sine, triangle, square, saw, noise, pink, dust) and then names its
// settings: at, freq [to], slide, curve lin|exp, attack, hold, decay or fade, gain,
// lowpass|highpass|bandpass HZ [to], q, fm RATIO, index [to], vibrato RATE SEMITONES, density (dust),
// repeat N, every, jitter, step (frequency ratio per repeat), damp (gain ratio per repeat), bed (loops: the
// layer spans the whole loop).
// Every fault names its file and line; all faults of a file are collected.
#include <string>
#include <string_view>
#include <vector>

#include "Recipe.h"

class RecipeParser {
  public:
    struct Options {
        double maxSeconds = 3.0;  // longest clip (a loop's length, or a one-shot's end)
        int sampleRate = 44100;   // frequencies must stay below half of it
    };
    RecipeParser() = default;
    explicit RecipeParser(Options options) : mOptions(options) {}

    void Parse(const std::string& file, std::string_view text);
    bool Ok() const { return mErrors.empty(); }
    const std::vector<std::string>& Errors() const { return mErrors; }
    const std::vector<Recipe>& Recipes() const { return mRecipes; }
    const Recipe* Find(std::string_view key) const;

    // A text that changes exactly when the recipe's sound does (comments, spacing and order of a
    // layer's settings aside): what a build compares to know whether a clip must be made again.
    static std::string Canonical(const Recipe& recipe);
    static uint32_t SeedOf(std::string_view key);

  private:
    void Fault(const std::string& file, int line, const std::string& what);
    void ParseLayer(const std::string& file, int line, const std::vector<std::string>& words, Recipe& recipe);
    void Finish(Recipe& recipe, size_t errorsBefore);

    Options mOptions;
    std::vector<Recipe> mRecipes;
    std::vector<std::string> mErrors;
};
