/*
 * Feeds recipe text to RecipeParser and checks the recipes, the errors and the canonical text that
 * come out. Parse() can be called for several files on one parser; recipes and errors gather in
 * it, and a recipe with a fault is left out while the others stay. Errors carry the file name and
 * a line number counted from 1, so the tests depend on the exact line breaks in their texts.
 * Canonical() turns a parsed recipe into text that can be compared between versions of a sound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecipeParser.h"

namespace {

// All errors as one text, for failure messages and for searching across several errors.
std::string Joined(const RecipeParser& p) {
    std::string out;
    for (const auto& e : p.Errors()) out += e + "\n";
    return out;
}

}  // namespace

TEST(RecipeParser, ReadsEveryLayerSettingWhereItBelongs) {
    RecipeParser p;
    p.Parse("fx.recipe",
            "# pops\r\n"
            "[Effect_Pop]   # the pop\r\n"
            "level -3\n"
            "sine freq 400 to 800 slide 0.03 curve lin attack 0.001 hold 0.01 decay 0.1 gain 0.8 fm 2 index "
            "3 to 1\n"
            "\n"
            "noise at 0.05 bandpass 3000 to 500 q 2 fade 0.02 repeat 3 every 0.04 jitter 0.01 damp 0.5\n"
            "triangle freq 200 vibrato 6 0.5 step 1.5 repeat 2\n"
            "dust density 300 highpass 2000\n");
    ASSERT_TRUE(p.Ok()) << Joined(p);
    ASSERT_EQ(p.Recipes().size(), 1u);
    const Recipe& r = *p.Find("Effect_Pop");
    EXPECT_EQ(r.file, "fx.recipe");
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.level, -3.0);
    // No seed line is given, so the seed comes from the key.
    EXPECT_EQ(r.seed, RecipeParser::SeedOf("Effect_Pop"));
    ASSERT_EQ(r.layers.size(), 4u);
    const auto& sine = r.layers[0];
    EXPECT_EQ(sine.line, 4);
    EXPECT_EQ(sine.freq, 400.0);
    EXPECT_EQ(sine.freqEnd, 800.0);  // the first "to" follows freq, the second index
    EXPECT_EQ(sine.fmIndex, 3.0);
    EXPECT_EQ(sine.fmIndexEnd, 1.0);
    EXPECT_TRUE(sine.linear);
    // Attack 0.001 + hold 0.01 + decay 0.1.
    EXPECT_DOUBLE_EQ(sine.Length(), 0.111);
    const auto& noise = r.layers[1];
    EXPECT_EQ(noise.filter, Recipe::Filter::Bandpass);
    EXPECT_EQ(noise.cutoff, 3000.0);
    EXPECT_EQ(noise.cutoffEnd, 500.0);
    EXPECT_EQ(noise.fade, 0.02);
    // Start 0.05, two gaps of 0.04 between three repeats, up to 0.01 of jitter, then the sound
    // itself: 0.002 from settings the line leaves at their defaults and the 0.02 fade.
    EXPECT_DOUBLE_EQ(noise.End(), 0.05 + 2 * 0.04 + 0.01 + 0.002 + 0.02);
    EXPECT_EQ(r.layers[2].vibratoDepth, 0.5);
    EXPECT_EQ(r.layers[3].density, 300.0);
    // 0.302 s in all, against 0.162 for the noise and 0.111 for the sine.
    EXPECT_DOUBLE_EQ(r.Length(), 0.1 + 0.202);  // the triangle's second repeat ends last
}

TEST(RecipeParser, RefusesBadRecipesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* fault;  // expected within the error, after "bad.recipe:"
    };
    // Some of the limits worked out: 10000 Hz with step 2 reaches 10000 * 2 * 2 = 40000 on the
    // third repeat. 441.1 Hz makes 661.65 cycles in 1.5 s, and the modulator at 440 * 1.001 Hz
    // makes 880.88 in 2 s, so neither bed would meet its own start. Jitter of 0.01 on a layer
    // starting at 0 could begin it before the clip. Faults of a whole recipe, such as its length
    // or a lack of layers, are reported at its [Key] line.
    const std::vector<Case> cases = {
        {"sine freq 440\n", "1: 'sine' before the first [Key] line"},
        {"[A]\nsaw2 freq 300\n", "2: unknown line 'saw2'"},
        {"[A]\nsine frq 300\n", "2: unknown setting 'frq'"},
        {"[A]\nsine freq\n", "2: freq needs a number"},
        {"[A]\nsine freq 3o0\n", "2: freq: '3o0' is not a number"},
        {"[A]\nsine freq 30000\n", "2: freq 30000 is outside 1..22050"},
        {"[A]\nsine freq 300 gain 0.5 to 2\n", "2: 'to' follows freq, a filter or index"},
        {"[A]\nsine decay 0.1 fade 0.1\n", "2: a layer falls by decay or by fade, not both"},
        {"[A]\nnoise fm 2\n", "2: fm works on sine layers"},
        {"[A]\nnoise freq 200\n", "2: a noise layer has no freq"},
        {"[A]\nsine density 30\n", "2: density is for dust layers"},
        {"[A]\nsine index 2 to 0\n", "2: index without fm"},
        {"[A]\nsine repeat 2.5\n", "2: repeat is a whole number"},
        {"[A]\nsine freq 10000 repeat 3 step 2\n", "2: the last repeat's freq 40000 Hz leaves 1..22050 Hz"},
        {"[A]\nsine jitter 0.01\n", "2: jitter reaches before the start"},
        {"[A]\nsine decay 3.5\n", "1: A lasts 3.50 s, more than 3.00 s"},
        {"[A]\nloop 4\nsine\n", "2: loop must be above 0 and at most 3"},
        {"[A]\nlevel 2\nsine\n", "2: level is -40..0 dB"},
        {"[A]\nseed -1\nsine\n", "2: seed is a whole number"},
        {"[A]\n\n", "1: A has no layers"},
        {"[A B]\n", "1: a recipe starts with [Key]"},
        {"[A\n", "1: a recipe starts with [Key]"},
        {"[A]\nsine\n[A]\nsine\n", "3: recipe A is already given at line 1"},
        {"[A]\nsine bed\n", "2: bed is for loops"},
        {"[A]\nloop 1.5\nsine freq 441.1 bed\n", "3: a bed tone needs whole cycles in the 1.500 s loop"},
        {"[A]\nloop 2\nsine freq 440 fm 1.001 bed\n", "3: a bed tone needs whole cycles"},
        {"[A]\nloop 2\nnoise lowpass 500 to 900 bed\n", "3: a bed does not slide"},
        {"[A]\nloop 2\nsine bed repeat 2\n", "3: a bed sounds once, from the start"},
    };
    for (const auto& c : cases) {
        // A fresh parser for each case, since errors and the key A would carry over.
        RecipeParser p;
        p.Parse("bad.recipe", c.text);
        SCOPED_TRACE(c.text);
        // Exactly one error: a recipe whose only layer line is refused must not also be reported
        // as having no layers.
        ASSERT_EQ(p.Errors().size(), 1u) << Joined(p);
        EXPECT_NE(p.Errors()[0].find(std::string("bad.recipe:") + c.fault), std::string::npos)
            << p.Errors()[0];
        // A faulty recipe must not be found. The repeated key is the exception, because the first
        // [A] was good and stays.
        EXPECT_FALSE(p.Find("A") && p.Errors()[0].find("already given") == std::string::npos);
    }
}

TEST(RecipeParser, CollectsEveryFaultOfAFileAndKeepsTheGoodRecipes) {
    RecipeParser p;
    p.Parse("fx.recipe", "[Good]\nsine\n[Bad]\nsine frq 1\nsine gain 9\n[AlsoGood]\nnoise decay 0.1\n");
    ASSERT_EQ(p.Errors().size(), 2u) << Joined(p);
    // A search from the end limited to position 0 tests whether the error starts with this text.
    EXPECT_EQ(p.Errors()[0].rfind("fx.recipe:4:", 0), 0u);
    EXPECT_EQ(p.Errors()[1].rfind("fx.recipe:5:", 0), 0u);
    EXPECT_TRUE(p.Find("Good"));
    EXPECT_TRUE(p.Find("AlsoGood"));
    // A key is unique across the files one parser reads.
    p.Parse("more.recipe", "[Good]\nsine\n");
    EXPECT_NE(Joined(p).find("more.recipe:1: recipe Good is already given"), std::string::npos) << Joined(p);
}

TEST(RecipeParser, CanonicalTextChangesExactlyWhenTheSoundDoes) {
    // The build remakes a clip when this text changes: comments, spacing and the order of a layer's
    // settings must not count, every setting must.
    auto canonical = [](const std::string& layer, const std::string& head = "") {
        // Each layer sits in a 2 second loop so that the bed variant is allowed: 400 Hz makes 800
        // whole cycles in it.
        RecipeParser p({3.0, 44100});
        p.Parse("fx.recipe", "[A]\nloop 2\n" + head + layer + "\n");
        EXPECT_TRUE(p.Ok()) << Joined(p);
        // A failed parse leaves no recipe to index, so an empty text is returned after the failure
        // is recorded.
        return p.Ok() ? RecipeParser::Canonical(p.Recipes()[0]) : std::string();
    };
    const std::string base = "sine freq 400 decay 0.1";
    EXPECT_EQ(canonical(base), canonical("sine   decay 0.1\tfreq 400   # the same"));
    // Variants of the base layer. Some need a companion setting to be accepted: slide and curve
    // come with a second frequency, index with fm, and jitter with a later start. The fade variant
    // drops decay, as a layer may not have both.
    const std::vector<std::string> changed = {
        "triangle freq 400 decay 0.1",
        "sine freq 401 decay 0.1",
        "sine freq 400 to 500 decay 0.1",
        "sine freq 400 decay 0.2",
        "sine freq 400 fade 0.1",
        "sine freq 400 decay 0.1 at 0.1",
        "sine freq 400 decay 0.1 attack 0.01",
        "sine freq 400 decay 0.1 hold 0.1",
        "sine freq 400 decay 0.1 gain 0.5",
        "sine freq 400 decay 0.1 lowpass 900",
        "sine freq 400 decay 0.1 q 2",
        "sine freq 400 decay 0.1 fm 2",
        "sine freq 400 decay 0.1 fm 2 index 1",
        "sine freq 400 decay 0.1 vibrato 5 1",
        "sine freq 400 to 500 decay 0.1 slide 0.05",
        "sine freq 400 to 500 decay 0.1 curve lin",
        "sine freq 400 decay 0.1 repeat 2",
        "sine freq 400 decay 0.1 repeat 2 every 0.2",
        "sine freq 400 decay 0.1 repeat 2 step 2",
        "sine freq 400 decay 0.1 repeat 2 damp 0.5",
        "sine freq 400 decay 0.1 at 0.1 jitter 0.05",
        "sine freq 400 bed",
    };
    for (const auto& c : changed) EXPECT_NE(canonical(base), canonical(c)) << c;
    // Density is refused on a sine, so it is compared on dust layers.
    EXPECT_NE(canonical("dust decay 0.1"), canonical("dust decay 0.1 density 50"));
    EXPECT_NE(canonical(base), canonical(base, "level -2\n"));
    // The seed counts even for a plain sine layer.
    EXPECT_NE(canonical(base), canonical(base, "seed 7\n"));
    // The head follows the "loop 2" line, so this passes only if the later loop line takes effect.
    EXPECT_NE(canonical(base), canonical(base, "loop 1\n"));
}
