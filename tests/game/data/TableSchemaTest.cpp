// The row schemas keep every field's name, kind and slot: a field moved, renamed or retyped in a .fbs file
// would make every shipped table read the wrong slots.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// The fields of `table <name> { ... }` in a schema file, in slot order, as "name:kind".
Fields SchemaFields(const std::string& schema, const std::string& table) {
    // Reads the schema source itself, not the generated header. A file that cannot be opened gives
    // empty text, then an empty field list, and the comparison in the test fails.
    std::ifstream in(std::string(TQ_SOURCE_DIR) + "/src/game/data/schemas/" + schema + ".fbs");
    std::stringstream text;
    text << in.rdbuf();
    // Kept in a named variable because the match results point into this string.
    const std::string source = text.str();
    // The body runs to the first closing brace, which is enough because a table holds no nested
    // braces.
    const std::regex block("table\\s+" + table + "\\s*\\{([^}]*)\\}");
    std::smatch m;
    if (!std::regex_search(source, m, block)) return {};
    Fields out;
    const std::string body = m[1];
    // The kind must be followed directly by the semicolon. A field with a default or an attribute,
    // such as "x:int = 1;", does not match and drops out, so the list comes up short and the test
    // fails.
    const std::regex field("(\\w+)\\s*:\\s*([\\w\\[\\]]+)\\s*;");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), field); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str() + ":" + (*it)[2].str());
    return out;
}

// Splits on any run of white space, so leading or doubled blanks in the lists below do no harm.
Fields Split(const std::string& list) {
    Fields out;
    std::istringstream in(list);
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// The eleven fields that end the row of each of the four talk schemas. The leading blank matters:
// without it the last field before it and name_left would join into one word.
const char* kTalkLeftRight =
    " name_left:string illust_left:string motion_left:string left_alpha:float left_color:string"
    " name_right:string illust_right:string motion_right:string right_alpha:float right_color:string"
    " line:string";

struct SchemaCase {
    const char* schema;
    std::string fields;
};

TEST(TableSchema, EveryRowFieldHasItsNameKindAndSlot) {
    // Names are compared letter by letter, so spellings such as evenetTitle must stay exactly as
    // the schema has them.
    const SchemaCase cases[] = {
        {"GameTable", std::string("index:int eventSceneNum_count:int evenetTitle:string isSkip:int BG:string"
                                  " small_effectsound:string myTalk:int") +
                          kTalkLeftRight},
        {"GameTableEp",
         "TableIndex:int chapter_count:int chapter_title:string Ep_Count:int Cut_Img:string "
         "EffectSound:string"
         " Talk:string"},
        {"GameTableQuiz",
         "index:int qKey:string qNum:string chNum:int epNum:int count:int totalEpNum:int question:string"
         " case1:string case2:string case3:string case4:string answer:string reward:string rewardCnt:int"},
        {"GameTableQuizDialog",
         std::string("index:int sceneNum:int ChapterTitle:string EpisodeTitle:string BG:string quizOn:int"
                     " selectOn:int solveOn:int failOn:int quizEnd:int Mytalk:int small_effectsound:string") +
             kTalkLeftRight},
        {"GameTableQuizReview",
         std::string("index:int sceneNum:int evenetTitle:string BG:string quizOn:int selectOn:int solveOn:int"
                     " failOn:int quizEnd:int Mytalk:int small_effectsound:string") +
             kTalkLeftRight},
        {"GameTableTutorial",
         std::string("index:int name:string small_effectsound:string endPoint:int myTalk:int") +
             kTalkLeftRight},
        {"GameTableSound",
         "index:int readOnly:string scene:string type:string detail:string keyName:string path:string"
         " note:string"},
        {"GameTableVoice",
         "index:int readOnly:string scene:string detail:string keyName:string path:string note:string"},
        {"GameTableBGM", "index:int readOnly:string situation:string keyName:string path:string note:string"},
        {"PictureDataTitle",
         "index:int Count:int Chapter:int PictureName:string Ment:string rewardGold:int OnlyRead:int"},
        {"PictureDataMent",
         "index:int OnlyRead:int Who_01:string Ment_01:string Who_02:string Ment_02:string Who_03:string"
         " Ment_03:string Who_04:string Ment_04:string Who_05:string Ment_05:string Who_06:string"
         " Ment_06:string"},
    };
    // Matched to the cases by position, so a new schema needs its count at the same place; a
    // missing one would be read past the end of the array. For GameTable, 7 own fields and the 11
    // shared ones make 18.
    const size_t counts[] = {18, 7, 15, 23, 22, 16, 8, 7, 6, 7, 14};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        // The vectors are compared in order, so two swapped fields fail even when names and kinds
        // are unchanged.
        EXPECT_EQ(SchemaFields(c.schema, "TableDialog"), Split(c.fields)) << c.schema;
        // Checks the expected list itself: a lost blank between two literals would merge two
        // fields and lower the count.
        EXPECT_EQ(Split(c.fields).size(), counts[n]) << c.schema;
        // The row array must be the root's only field, which keeps it in the first slot.
        EXPECT_EQ(SchemaFields(c.schema, "TableAll"), Fields{"TableDialogArray:[TableDialog]"}) << c.schema;
    }
}

}  // namespace
