// The story the build ships, per language: talk lines named after situations and fitting their bubbles,
// three chapters of ten episodes, each named, titled and pictured (four cuts, a cover, the lobby's
// episode picture), a picture for every dialogue background, one answerable question an episode, quiz
// and review talks the quiz screen can walk, known illustrations and motions, a prologue and lobby
// tutorials that end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/MessageTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TextAsset.h"

namespace {

using Faults = std::vector<std::string>;
using nlohmann::json;

// These names become file name suffixes, such as "Table/DialogTalk_Kor", and the parameters of the
// test suite. The number of languages is also written as a plain 3 in the talk table check and in
// the comic table count, so a new language has to be added there too.
const char* const kLanguages[] = {"Kor", "Eng", "Jpn"};
constexpr int kChapters = 3;

// The situations, in declaration order; a talk id is "m_" (Tavrin) or "w_" (Nerel) and one of them.
std::vector<std::string> Situations() {
    std::vector<std::string> s;
    // Both ends are included: range(L + "Default", 0, 1) adds Lobby_In_Default0 and
    // Lobby_In_Default1.
    auto range = [&s](const std::string& prefix, int from, int to) {
        for (int n = from; n <= to; ++n) s.push_back(prefix + std::to_string(n));
    };
    const std::string L = "Lobby_In_", G = "Game_In_";
    s.push_back(L + "FirstAccess");
    range(L + "Default", 0, 1);
    range(L + "MeetAgain", 0, 4);
    range(L + "Morning", 0, 1);
    range(L + "Noon", 0, 1);
    s.push_back(L + "Evening0");
    range(L + "TouchLeft", 0, 8);
    range(L + "TouchRight", 0, 8);
    s.push_back(L + "StageFail0");
    range(L + "StageClear", 0, 1);
    range(L + "Wait", 0, 1);
    range(L + "ClearEp", 0, 2);
    range(L + "ActiveTalkLeft", 0, 2);
    range(L + "ActiveTalkRight", 0, 2);
    range(G + "Entrance", 0, 2);
    range(G + "Wait", 0, 1);
    range(G + "MoveFive", 0, 1);
    range(G + "QuillonChance", 0, 1);
    for (int n : {1,   2,   3,   4,   8,   11,  17,  21,  31,  36,  38,  44,  47,  68,  75,  81,  105,
                  115, 119, 148, 173, 180, 202, 224, 237, 273, 340, 361, 400, 411, 412, 491, 541, 572})
        s.push_back(G + "Entrance_Explain" + std::to_string(n));
    for (int n : {9, 10, 54}) s.push_back(G + "Entrance_Mix" + std::to_string(n));
    range(G + "Entrance_Ep_Progress", 0, 1);
    range(G + "Entrance_Star_Progress", 0, 1);
    for (const char* name : {"Entrance_Continue0", "Entrance_Continue_close", "Entrance_Continue_over"})
        s.push_back(G + name);
    range(G + "Gimmic", 0, 8);
    range(G + "Wait_Help", 0, 3);
    range(G + "Wait_Cheer", 0, 1);
    s.push_back(G + "Wait_ActiveLeft0");
    return s;
}

// The lines the talks play, for the character or characters that speak them.
std::vector<std::string> PlayedTalkIds() {
    // Names in `both` are expanded to an m_ and a w_ id further down, while lines with a single
    // speaker go straight into `ids`. The list is narrower than Situations(): Lobby_In_MeetAgain3,
    // for example, is a valid situation but is not required to have a line.
    std::vector<std::string> both, ids;
    const std::string L = "Lobby_In_", G = "Game_In_";
    for (const char* n : {"FirstAccess", "Default0", "Default1", "MeetAgain0", "MeetAgain1", "MeetAgain2",
                          "Morning0", "Morning1", "Noon0", "Noon1", "Evening0", "StageFail0", "StageClear0",
                          "StageClear1", "Wait0", "Wait1", "ClearEp0", "ClearEp1", "ClearEp2"})
        both.push_back(L + n);
    for (const char* n :
         {"Entrance0", "Entrance1", "Entrance2", "MoveFive0", "MoveFive1", "Wait_Help0", "Wait_Help1",
          "Wait_Help2", "Wait_Help3", "Wait_Cheer0", "Wait_Cheer1", "Wait_ActiveLeft0",
          "Entrance_Ep_Progress1", "Entrance_Star_Progress1", "Entrance_Continue0", "Entrance_Continue_close",
          "Entrance_Mix9", "Entrance_Mix10", "Entrance_Mix54"})
        both.push_back(G + n);
    for (int n : {1, 2, 3, 4, 8, 11, 17, 21, 31, 36, 38, 44, 47, 68, 75, 81, 115, 180, 202, 237, 273})
        both.push_back(G + "Entrance_Explain" + std::to_string(n));
    for (const auto& n : both) {
        ids.push_back("m_" + n);
        ids.push_back("w_" + n);
    }
    // These situations have one speaker each: TouchLeft takes only the m_ prefix, TouchRight and
    // Gimmic only w_. Putting them in `both` would demand lines for the other character, and for
    // Gimmic it would contradict the check that forbids an m_ line.
    for (int n = 0; n <= 8; ++n) {
        ids.push_back("m_" + L + "TouchLeft" + std::to_string(n));
        ids.push_back("w_" + L + "TouchRight" + std::to_string(n));
        ids.push_back("w_" + G + "Gimmic" + std::to_string(n));
    }
    for (int n = 0; n <= 2; ++n) {
        ids.push_back("m_" + L + "ActiveTalkLeft" + std::to_string(n));
        ids.push_back("w_" + L + "ActiveTalkRight" + std::to_string(n));
    }
    return ids;
}

// "none" is listed as a valid value for a side without a character. The motion check treats it
// apart, since it needs no motion.
const std::set<std::string> kIllusts = {"Tavrin", "Nerel", "none"};
const std::set<std::string> kMotions = {"Normal", "Smile", "Laugh", "Surprise",
                                        "Worry",  "Angry", "Think", "Shy"};
const std::set<std::string> kRewards = {"Flower", "Gold",      "LineBomb",     "Bomb", "ColorBomb",
                                        "Hammer", "CrossBomb", "ColorBomb_In", "Swap"};
const std::set<std::string> kTopics = {"Recollection", "Music", "Gallery"};

// Characters of a UTF-8 text (code points).
size_t Chars(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them
    // alone. Counting the other bytes counts each code point once: a three-byte kana adds 1, not
    // 3.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Splits at the "[n]" marker, which is the line break inside a text. There is one more part than
// there are markers, so "One[n]two" gives two lines, an empty text gives one empty line, and a
// marker at the end adds an empty line that counts against the limit.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = text.find("[n]", from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 3;
    }
}

// A text of at most `lines` lines, none longer than `width` characters; empty when it fits.
std::string Overflow(const std::string& text, size_t lines, size_t width) {
    // The number of lines is tested first, so a text that breaks both limits is reported for its
    // line count only. With a limit of 2, "One[n]two[n]three" returns "3 lines".
    auto parts = Lines(text);
    if (parts.size() > lines) return std::to_string(parts.size()) + " lines";
    for (const auto& p : parts)
        if (Chars(p) > width) return "a line of " + std::to_string(Chars(p)) + " characters";
    return {};
}

// Reads the JSON from the source tree, with `rel` given without its extension. An unopened file, a
// parse error and a document without TableDialogArray all come back as a null json, so callers
// have one failure to handle.
json ReadRows(const std::string& rel) {
    std::ifstream in(std::string(TQ_SOURCE_DIR) + "/content/binary/" + rel + ".json");
    if (!in) return nullptr;
    // The false argument turns parse exceptions off. A syntax error then yields a discarded value,
    // which the next line tests before it looks for the array.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("TableDialogArray")) return nullptr;
    return doc;
}

// A missing field and one of another type both read as an empty string, so a malformed row becomes
// a fault in a check and does not throw in the middle of the run.
std::string Text(const json& row, const char* field) {
    auto it = row.find(field);
    return (it != row.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Absent or non-integer fields read as 0. Checks that compare with 0 therefore treat a row without
// the field like one that says 0, which matters for isSkip.
int Int(const json& row, const char* field) {
    auto it = row.find(field);
    return (it != row.end() && it->is_number_integer()) ? it->get<int>() : 0;
}

// One language's shipped story, loaded once for all the checks.
struct Story {
    std::string lang;
    // Holds the ids of all three languages, unlike the other members, because the tables are
    // compared with each other.
    std::map<std::string, std::set<std::string>> talkIds;  // per language
    std::map<std::string, std::string> talk;               // this language's lines
    // Per chapter, from 1: the comic cuts, the quiz talks and the chapter's name.
    std::map<int, json> episodes, quizTalk;
    std::map<int, std::string> chapterName;
    json questions, review, prologue, tutorial;
    // Only ids whose title has text are kept, so an empty title is later reported as a missing
    // one.
    std::set<std::string> episodeTitles;
    std::set<std::string> effects;
};

// Gathers the data for the checks and leaves judging it to them. A JSON table that can't be read
// stays null in its member, and the walk through its rows then finds nothing.
Story Load(const std::string& lang) {
    Story s;
    s.lang = lang;
    for (const char* l : kLanguages) {
        DialogTalkTable table;
        // EXPECT is used because gtest's ASSERT macros need a function returning void, and this
        // one returns a Story. After a failed load the remaining tables are still read.
        EXPECT_TRUE(table.LoadFile(TextAsset::Load(std::string("Table/DialogTalk_") + l)))
            << table.LoadError();
        for (const auto& [id, row] : table.GetDic()) {
            s.talkIds[l].insert(id);
            // Ids are collected for each language, but the texts only for the one under test.
            if (l == lang) s.talk[id] = row.mDialog;
        }
    }
    for (int c = 1; c <= kChapters; ++c) {
        s.episodes[c] = ReadRows("Dialog/GameTable_Ch" + std::to_string(c) + "_" + lang);
        s.quizTalk[c] = ReadRows("Dialog_Quiz/GameTableQuiz" + std::to_string(c) + "_" + lang);
    }
    s.questions = ReadRows("Dialog_Quiz/GameTableQuiz_" + lang);
    s.review = ReadRows("Dialog_Quiz/GameTableQuizReview_" + lang);
    s.prologue = ReadRows("Dialog_Pr/GameTablePr_" + lang);
    s.tutorial = ReadRows("LobbyTutorial_Table/GameTable_Tutorial_" + lang);
    MessageTable messages;
    EXPECT_TRUE(messages.LoadFile(TextAsset::Load("Table/Message_" + lang))) << messages.LoadError();
    for (int c = 1; c <= kChapters; ++c)
        if (auto* m = messages.Get("ChapterName_" + std::to_string(c))) s.chapterName[c] = m->mMessage;
    EpisodeTitleTable titles;
    EXPECT_TRUE(titles.LoadFile(TextAsset::Load("Table/EpisodeTitleTable_" + lang))) << titles.LoadError();
    // Titles are numbered through all chapters, from 1 to 30, not afresh in each chapter.
    for (int k = 1; k <= kChapters * 10; ++k)
        if (auto* t = titles.Get("EpisodeTitle" + std::to_string(k)); t && !t->mData.empty())
            s.episodeTitles.insert("EpisodeTitle" + std::to_string(k));
    // Effect names from both sound tables go into one set, since a cut may name an effect from
    // either. If one table can't be read it is skipped, and cuts that use its effects are then
    // reported as naming no effect.
    for (const char* f : {"SoundTable/GameTableEffect_Popup", "SoundTable/GameTableEffect_Block_Blocker"}) {
        json effects = ReadRows(f);
        if (effects.is_null()) continue;
        for (const auto& row : effects["TableDialogArray"]) s.effects.insert(Text(row, "keyName"));
    }
    return s;
}

// Turns a null document into an empty array so that callers can loop without testing. The empty
// array is static because a reference to it is returned. A document that isn't null must contain
// TableDialogArray, as ReadRows ensures, because the const lookup does not create the key.
const json& Rows(const json& doc) {
    static const json empty = json::array();
    return doc.is_null() ? empty : doc["TableDialogArray"];
}

// Rows of a table in ascending key, optionally only those whose `field` equals `value`.
std::vector<json> Sorted(const json& doc, const char* key, const char* field = nullptr, int value = 0) {
    // Rows are copied, so the result does not depend on the document staying alive. Passing no
    // `field` keeps all rows.
    std::vector<json> out;
    for (const auto& row : Rows(doc))
        if (!field || Int(row, field) == value) out.push_back(row);
    // A stable sort keeps rows with equal keys in file order. Rows without the key read as 0 and
    // come before the positive ones.
    std::stable_sort(out.begin(), out.end(),
                     [key](const json& a, const json& b) { return Int(a, key) < Int(b, key); });
    return out;
}

// Compares in one direction: each language must have the ids of the language under test. An id
// found only in another language is caught when the suite runs for that language, so the three
// runs together prove the sets equal.
Faults TalkTablesHoldTheSameIds(const Story& s) {
    Faults f;
    for (const auto& [lang, ids] : s.talkIds)
        for (const auto& id : s.talkIds.at(s.lang))
            if (!ids.count(id)) f.push_back("DialogTalk_" + lang + " lacks " + id);
    if (s.talkIds.size() != 3) f.push_back("a language has no talk table");
    return f;
}

Faults TalkIdsNameSituations(const Story& s) {
    Faults f;
    const auto names = Situations();
    const std::set<std::string> known(names.begin(), names.end());
    for (const auto& [id, text] : s.talk) {
        const bool prefixed = id.rfind("m_", 0) == 0 || id.rfind("w_", 0) == 0;
        // The prefix test comes first, so substr(2) is reached only for ids of at least two
        // characters. What follows the prefix must equal a situation in full: w_Lobby_In_Wait9
        // fails because Wait ends at 1.
        if (!prefixed || !known.count(id.substr(2))) f.push_back(id + " names no situation");
    }
    return f;
}

// Covers only the ids in PlayedTalkIds(). An id that is absent and one whose text is empty give
// the same fault.
Faults EveryPlayedLineIsWritten(const Story& s) {
    Faults f;
    for (const auto& id : PlayedTalkIds())
        if (!s.talk.count(id) || s.talk.at(id).empty()) f.push_back("no line " + id);
    // The chain talk is Nerel's alone: a line of Tavrin's would never be shown.
    for (int n = 0; n <= 8; ++n)
        if (s.talk.count("m_Game_In_Gimmic" + std::to_string(n))) f.push_back("Tavrin has a chain-talk line");
    return f;
}

Faults TalkLinesFitTheirBubbles(const Story& s) {
    Faults f;
    // English gets 30 characters a line against 16 for Korean and Japanese, whose characters are
    // wider. The limit counts code points, not drawn width.
    const size_t width = s.lang == "Eng" ? 30 : 16;
    for (const auto& [id, text] : s.talk)
        if (auto o = Overflow(text, 2, width); !o.empty()) f.push_back(id + ": " + o);
    return f;
}

Faults EveryEpisodeHasFourPicturedCuts(const Story& s) {
    Faults f;
    // Captions have wider limits than talk bubbles: 36 characters for English and 20 for the other
    // two, again on at most two lines.
    const size_t width = s.lang == "Eng" ? 36 : 20;
    for (int c = 1; c <= kChapters; ++c) {
        for (int e = 1; e <= 10; ++e) {
            // A chapter without an entry becomes a null document, which has no rows, so each of
            // its ten episodes is reported with 0 cuts.
            const json& episodes = s.episodes.count(c) ? s.episodes.at(c) : json();
            auto cuts = Sorted(episodes, "TableIndex", "Ep_Count", e);
            const std::string ep = "chapter " + std::to_string(c) + " episode " + std::to_string(e);
            // The closing "_Cut" matters: "Ch1_Ep1" alone would also accept the pictures of
            // episode 10, such as Ch1_Ep10_Cut1.
            const std::string prefix = "Ch" + std::to_string(c) + "_Ep" + std::to_string(e) + "_Cut";
            if (cuts.size() != 4) f.push_back(ep + " has " + std::to_string(cuts.size()) + " cuts");
            for (const auto& cut : cuts) {
                const std::string img = Text(cut, "Cut_Img");
                if (img.rfind(prefix, 0) != 0)
                    f.push_back(ep + ": the picture " + img + " is another episode's");
                if (!engine::Resources::Exists("tarsel_texture/episode_img/" + img))
                    f.push_back(ep + ": no picture " + img);
                // "none" stands for a silent cut. An absent EffectSound reads as an empty string
                // and is reported, so silence has to be written out.
                const std::string sound = Text(cut, "EffectSound");
                if (sound != "none" && !s.effects.count(sound)) f.push_back(ep + ": no effect " + sound);
                if (Text(cut, "Talk").empty()) f.push_back(ep + ": a cut without a caption");
                if (auto o = Overflow(Text(cut, "Talk"), 2, width); !o.empty())
                    f.push_back(ep + " caption: " + o);
                // The title is repeated in each cut and must equal the message ChapterName_n
                // exactly. A chapter without a name makes all its cuts fail here.
                if (s.chapterName.count(c) == 0 || Text(cut, "chapter_title") != s.chapterName.at(c))
                    f.push_back(ep + ": chapter title differs from ChapterName_" + std::to_string(c));
                if (Int(cut, "chapter_count") != c)
                    f.push_back(ep + ": chapter_count is not " + std::to_string(c));
            }
        }
    }
    return f;
}

// The game counts the chapters it ships by their comic tables; each has a name, and every episode a title,
// a cover (the music room, the start popup) and the lobby's picture of its stage, open and locked.
Faults EveryChapterIsNamedTitledAndPictured(const Story& s) {
    Faults f;
    // Counts the listed resources, so the total must be one per chapter and language: 9 for three
    // chapters. A surplus table fails as well as a missing one.
    const size_t tables = engine::Resources::List("Table/Dialog/").size();
    if (tables != 3 * kChapters) f.push_back(std::to_string(tables) + " comic tables, not 3 a chapter");
    const std::string atlas = engine::Resources::LoadText("Atlas/Lobby");
    for (int c = 1; c <= kChapters; ++c) {
        if (s.chapterName.count(c) == 0 || s.chapterName.at(c).empty())
            f.push_back("no ChapterName_" + std::to_string(c));
        for (int e = 1; e <= 10; ++e) {
            // Gives the episode its number through the whole story: chapter 2 episode 3 is 13, so
            // its title is EpisodeTitle13, its cover epi_cover_013 and its lobby picture
            // Stage_0130.
            const int k = (c - 1) * 10 + e;
            if (!s.episodeTitles.count("EpisodeTitle" + std::to_string(k)))
                f.push_back("no EpisodeTitle" + std::to_string(k));
            char name[32];
            std::snprintf(name, sizeof name, "epi_cover_%03d", k);
            if (!engine::Resources::Exists(std::string("tarsel_texture/music panel/") + name))
                f.push_back(std::string("no cover ") + name);
            for (const char* lock : {"", "_lock"}) {
                // The quotes are part of the text searched for. Without them, Stage_0130 would be
                // found inside Stage_0130_lock, and a missing open picture would go unnoticed.
                std::snprintf(name, sizeof name, "\"Stage_%04d%s\"", k * 10, lock);
                if (atlas.find(name) == std::string::npos)
                    f.push_back(std::string("no lobby sprite ") + name);
            }
        }
    }
    return f;
}

Faults EveryBackgroundHasItsPicture(const Story& s) {
    Faults f;
    // Pointers avoid copying whole documents. The loop below must bind map entries by reference,
    // because the address of a copy would dangle after each pass.
    std::vector<const json*> docs = {&s.prologue, &s.review};
    for (const auto& [c, talk] : s.quizTalk) docs.push_back(&talk);
    for (const json* doc : docs)
        for (const auto& row : Rows(*doc)) {
            const std::string bg = Text(row, "BG");
            // An empty background is accepted on rows with quizEnd 1 or isSkip 0. Since an absent
            // isSkip reads as 0, a row without that field is exempt too.
            if (bg.empty() && Int(row, "quizEnd") != 1 && Int(row, "isSkip") != 0)
                f.push_back("a shown row without a background");
            if (!bg.empty() && !engine::Resources::Exists("tarsel_texture/dialogue/dialogueBGs/" + bg))
                f.push_back("no picture for the background " + bg);
        }
    return f;
}

// Tests each question by itself and counts questions per qNum on the way; the closing loop then
// asks for exactly one per episode. An unreadable question table has no rows and is reported as
// thirty episodes without a question.
Faults EveryQuestionIsAnswerable(const Story& s) {
    Faults f;
    std::map<std::string, int> perEpisode;
    for (const auto& q : Rows(s.questions)) {
        const std::string key = Text(q, "qKey");
        ++perEpisode[Text(q, "qNum")];
        // The added underscore keeps numbers apart: for qNum "1_1" the key must start with "1_1_",
        // which "1_10_1" does not.
        if (key.rfind(Text(q, "qNum") + "_", 0) != 0) f.push_back(key + ": key and qNum disagree");
        if (Text(q, "question").empty()) f.push_back(key + ": no question");
        int matches = 0;
        for (const char* c : {"case1", "case2", "case3", "case4"}) {
            if (Text(q, c).empty()) f.push_back(key + ": empty " + c);
            // Each case equal to the answer adds 1, so the total shows both failures: 0 means that
            // no choice is right, and 2 or more that the right choice appears twice. The
            // comparison is exact, including upper and lower case.
            matches += Text(q, c) == Text(q, "answer");
        }
        if (matches != 1) f.push_back(key + ": the answer is " + std::to_string(matches) + " of the cases");
        if (!kRewards.count(Text(q, "reward"))) f.push_back(key + ": unknown reward " + Text(q, "reward"));
        if (Int(q, "rewardCnt") <= 0) f.push_back(key + ": no reward count");
    }
    for (int c = 1; c <= kChapters; ++c)
        for (int e = 1; e <= 10; ++e)
            if (perEpisode[std::to_string(c) + "_" + std::to_string(e)] != 1)
                f.push_back("chapter " + std::to_string(c) + " episode " + std::to_string(e) +
                            " needs one question");
    return f;
}

// Runs the schema check on each talk table, then requires one question row in each scene. Scenes
// are numbered from 1: ten in a chapter's table, one per episode, and three in the review table.
Faults QuizTalksCanBeWalked(const Story& s) {
    Faults f;
    std::vector<std::tuple<const json*, const char*, int, std::string>> talks;
    for (int c = 1; c <= kChapters; ++c)
        talks.emplace_back(s.quizTalk.count(c) ? &s.quizTalk.at(c) : nullptr, "GameTableQuizDialog", 10,
                           "chapter " + std::to_string(c) + " ");
    talks.emplace_back(&s.review, "GameTableQuizReview", 3, "");
    for (const auto& [doc, schema, scenes, what] : talks) {
        const std::string name = what + schema;
        if (!doc || doc->is_null()) {
            // A missing table is reported here, while the background and motion checks pass over
            // it as having no rows. The `continue` is needed because the code below dereferences
            // `doc`.
            f.push_back(name + ": no table");
            continue;
        }
        for (auto& fault : TableCheck::Check(schema, *doc)) f.push_back(name + ": " + fault);
        for (int n = 1; n <= scenes; ++n) {
            auto rows = Sorted(*doc, "index", "sceneNum", n);
            int questions = 0;
            // Adds up quizOn over the scene's rows. A scene with no rows gives 0 and is reported
            // like one whose rows never ask.
            for (const auto& r : rows) questions += Int(r, "quizOn");
            if (questions != 1)
                f.push_back(name + " scene " + std::to_string(n) + ": " + std::to_string(questions) +
                            " question rows");
        }
    }
    return f;
}

// Looks at both sides of each dialogue row in the prologue, review, tutorial and quiz talks.
// Absent fields are accepted, but a side that shows a character must also name a motion.
Faults IllustrationsAndMotionsAreKnown(const Story& s) {
    Faults f;
    std::vector<const json*> docs = {&s.prologue, &s.review, &s.tutorial};
    for (const auto& [c, talk] : s.quizTalk) docs.push_back(&talk);
    for (const json* doc : docs)
        for (const auto& row : Rows(*doc))
            for (const char* side : {"left", "right"}) {
                const std::string illust = Text(row, (std::string("illust_") + side).c_str());
                const std::string motion = Text(row, (std::string("motion_") + side).c_str());
                if (!illust.empty() && !kIllusts.count(illust)) f.push_back("unknown illustration " + illust);
                if (!motion.empty() && !kMotions.count(motion)) f.push_back("unknown motion " + motion);
                if (illust != "" && illust != "none" && motion.empty())
                    f.push_back(illust + " without a motion");
            }
    return f;
}

Faults PrologueClosesItsScene(const Story& s) {
    Faults f;
    // Only rows of scene 1 are taken, in index order, so "last" below means the highest index and
    // not the position in the file. An unreadable table gives 0 rows and fails the length test.
    auto rows = Sorted(s.prologue, "index", "eventSceneNum_count", 1);
    if (rows.size() < 8 || rows.size() > 14) f.push_back(std::to_string(rows.size()) + " prologue rows");
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        // Compares two conditions that must agree: the row has isSkip 0, and it is the last. A
        // marker that comes early and one that is missing at the end both fail. The closing row
        // may have an empty line.
        if ((Int(rows[i], "isSkip") == 0) != last) f.push_back("isSkip 0 must be the last row, and only it");
        if (!last && Text(rows[i], "line").empty()) f.push_back("a prologue row without a line");
    }
    return f;
}

Faults TutorialTopicsEnd(const Story& s) {
    Faults f;
    std::map<std::string, std::vector<json>> topics;
    // Sorting before grouping leaves each topic's rows in index order, even when topics are mixed
    // in the table.
    for (const auto& row : Sorted(s.tutorial, "index")) topics[Text(row, "name")].push_back(row);
    for (const auto& topic : kTopics) {
        // operator[] creates an empty list for an absent topic, which then fails as too short.
        // Only known names are added this way, so the search for unknown topics below is not
        // affected.
        const auto& rows = topics[topic];
        if (rows.size() < 2) f.push_back(topic + ": too few rows");
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool last = i + 1 == rows.size();
            // As in the prologue, the marker and the last position must coincide: endPoint 1 on an
            // earlier row is a fault, and so is a last row without it.
            if ((Int(rows[i], "endPoint") == 1) != last)
                f.push_back(topic + ": endPoint 1 must close the topic");
        }
    }
    for (const auto& [name, rows] : topics)
        if (!kTopics.count(name)) f.push_back("unknown tutorial topic " + name);
    return f;
}

class ShippedStory : public ::testing::TestWithParam<const char*> {
  protected:
    // Runs before each test body, since the tables are loaded under the key in the settings. The
    // fatal assertion keeps the body from running when the settings can't be read.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json", &error))
            << error;
    }
};

TEST_P(ShippedStory, PassesEveryCheck) {
    const Story story = Load(GetParam());
    // A new check needs a function that takes the Story and returns its faults, and a line here.
    // The text is used only in the failure message.
    const std::pair<const char*, std::function<Faults(const Story&)>> checks[] = {
        {"talk tables hold the same ids", TalkTablesHoldTheSameIds},
        {"talk ids name situations", TalkIdsNameSituations},
        {"every played line is written", EveryPlayedLineIsWritten},
        {"talk lines fit their bubbles", TalkLinesFitTheirBubbles},
        {"every episode has four pictured cuts", EveryEpisodeHasFourPicturedCuts},
        {"every chapter is named, titled and pictured", EveryChapterIsNamedTitledAndPictured},
        {"every background has its picture", EveryBackgroundHasItsPicture},
        {"every question is answerable", EveryQuestionIsAnswerable},
        {"quiz and review talks can be walked", QuizTalksCanBeWalked},
        {"illustrations and motions are known", IllustrationsAndMotionsAreKnown},
        {"the prologue closes its scene", PrologueClosesItsScene},
        {"each tutorial topic ends", TutorialTopicsEnd},
    };
    for (const auto& [name, check] : checks) {
        const Faults faults = check(story);
        // Faults are joined into one message, and the expectation is not fatal, so a single run
        // lists all the faults of all the checks for a language.
        std::string all;
        for (const auto& fault : faults) all += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << GetParam() << ": " << name << ":" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedStory, ::testing::ValuesIn(kLanguages));

// The checks themselves catch what they are for.
TEST(ShippedStoryChecks, CatchBrokenContent) {
    // The story is filled by hand, a few members at a time, because each check reads only some of
    // them. Values stay set from one step to the next, so later checks also see the earlier
    // tables.
    Story s;
    s.lang = "Eng";
    s.talk = {{"m_Lobby_In_Wait1", "Fine"},
              {"w_Lobby_In_Wait9", "No such situation"},
              {"x_Lobby_In_Wait0", "No prefix"},
              {"w_Lobby_In_Wait0", "One[n]two[n]three"}};
    // The two faults are Wait9, which is outside the range 0 to 1, and the x_ prefix. For the
    // bubbles, only the text with two "[n]" markers fails, as three lines.
    EXPECT_EQ(TalkIdsNameSituations(s).size(), 2u);
    EXPECT_EQ(TalkLinesFitTheirBubbles(s).size(), 1u);
    s.talk = {{"m_Lobby_In_Wait0", "A line that is far too long to fit in a bubble"}};
    EXPECT_EQ(TalkLinesFitTheirBubbles(s).size(), 1u);
    s.lang = "Jpn";
    s.talk = {{"m_Lobby_In_Wait0", "十六文字までなら入ります。大丈夫"}};  // 16 characters, 48 bytes
    EXPECT_TRUE(TalkLinesFitTheirBubbles(s).empty());

    // The first question has "a" in two cases, so its answer matches twice. The second has the
    // answer "A" against a case "a", which matches none, and also an unknown reward with a count
    // of 0.
    s.questions = json::parse(R"({"TableDialogArray": [
        {"index": 1, "qKey": "1_1_1", "qNum": "1_1", "question": "Q", "case1": "a", "case2": "a", "case3": "b",
         "case4": "c", "answer": "a", "reward": "Gold", "rewardCnt": 1},
        {"index": 2, "qKey": "1_2_1", "qNum": "1_2", "question": "Q", "case1": "a", "case2": "b", "case3": "c",
         "case4": "d", "answer": "A", "reward": "Coins", "rewardCnt": 0}]})");
    const Faults quiz = EveryQuestionIsAnswerable(s);
    auto has = [&quiz](const std::string& part) {
        return std::any_of(quiz.begin(), quiz.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("1_1_1: the answer is 2 of the cases"));
    EXPECT_TRUE(has("1_2_1: the answer is 0 of the cases"));
    EXPECT_TRUE(has("unknown reward Coins"));
    // Only episodes 1_1 and 1_2 have a question here, so the other 28 are reported; these two
    // lines sample an early one and the last.
    EXPECT_TRUE(has("chapter 1 episode 3 needs one question"));
    EXPECT_TRUE(has("chapter 3 episode 10 needs one question"));

    s.prologue = json::parse(R"({"TableDialogArray": [
        {"index": 1, "eventSceneNum_count": 1, "isSkip": 0, "line": ""},
        {"index": 2, "eventSceneNum_count": 1, "isSkip": 1, "line": "After the end"}]})");
    EXPECT_FALSE(PrologueClosesItsScene(s).empty());
    s.tutorial = json::parse(R"({"TableDialogArray": [
        {"index": 1, "name": "Music", "endPoint": 1},
        {"index": 2, "name": "Music", "line": "never shown"}]})");
    EXPECT_FALSE(TutorialTopicsEnd(s).empty());
    s.review = json::parse(R"({"TableDialogArray": [
        {"index": 1, "sceneNum": 1, "illust_left": "Tavrin", "motion_left": "Dance", "illust_right": "Nerrel",
         "motion_right": "Normal"}]})");
    // One fault is the motion "Dance", the other the misspelt "Nerrel". The prologue and tutorial
    // rows set above are read too, but add nothing because they have no illustration or motion
    // fields.
    EXPECT_EQ(IllustrationsAndMotionsAreKnown(s).size(), 2u);

    // A chapter's cut that shows another episode's picture, and a cut that names the wrong chapter.
    s.chapterName = {{2, "The Mill Brook"}};
    s.episodes[2] = json::parse(R"({"TableDialogArray": [
        {"TableIndex": 11, "chapter_count": 2, "chapter_title": "The Mill Brook", "Ep_Count": 1,
         "Cut_Img": "Ch1_Ep1_Cut1", "EffectSound": "none", "Talk": "A caption"},
        {"TableIndex": 12, "chapter_count": 1, "chapter_title": "The Quiet Lantern", "Ep_Count": 1,
         "Cut_Img": "Ch2_Ep1_Cut2", "EffectSound": "none", "Talk": "A caption"}]})");
    const Faults cuts = EveryEpisodeHasFourPicturedCuts(s);
    auto cutHas = [&cuts](const std::string& part) {
        return std::any_of(cuts.begin(), cuts.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(cutHas("chapter 2 episode 1: the picture Ch1_Ep1_Cut1 is another episode's"));
    EXPECT_TRUE(cutHas("chapter 2 episode 1: chapter title differs from ChapterName_2"));
    EXPECT_TRUE(cutHas("chapter 2 episode 1: chapter_count is not 2"));
    EXPECT_TRUE(cutHas("chapter 2 episode 1 has 2 cuts"));
    // Chapters 1 and 3 were given no table, and their episodes are still reported, not skipped.
    EXPECT_TRUE(cutHas("chapter 3 episode 10 has 0 cuts"));
}

}  // namespace
