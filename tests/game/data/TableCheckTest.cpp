/*
 * Feeds small hand-built JSON documents to TableCheck::Check, which returns a list of fault texts
 * that is empty when the rows pass. Talk builds one well-formed quiz scene, Doc wraps rows as a
 * table document, and the broken cases change a detail and look for a phrase in the faults with
 * Mentions. The last tests run the checks over content files in the source tree, then through the
 * command line tool, where the exit status is the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/data/TableCheck.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// One quiz talk scene: intro, question, four reactions, right branch, end, wrong branch, end.
json Talk(int scene, int base) {
    json rows = json::array();
    auto row = [&](int k, json extra) {
        json r = {{"index", base + k}, {"sceneNum", scene}};
        // The extra fields are merged into the two base fields, so with base 100 and scene 1 row 6
        // becomes index 106, sceneNum 1, solveOn 1.
        r.update(extra);
        rows.push_back(r);
    };
    row(0, json::object());
    row(1, {{"quizOn", 1}});
    // Rows are added in order of k, so a row's array position equals k; the cases below rely on
    // this when they edit r[6] or r[8].
    for (int k = 2; k <= 5; ++k) row(k, json::object());
    row(6, {{"solveOn", 1}});
    row(7, {{"quizEnd", 1}});
    row(8, {{"failOn", 1}});
    row(9, {{"quizEnd", 1}});
    return rows;
}

json Doc(json rows) {
    return json{{"TableDialogArray", rows}};
}

// Matches part of a fault, so a test fixes the telling phrase and not the full message or its
// place in the list.
bool Mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

TEST(TableCheck, WellFormedQuizTalkPasses) {
    json rows = Talk(1, 100);
    for (auto& r : Talk(2, 200)) rows.push_back(r);
    EXPECT_TRUE(TableCheck::Check("GameTableQuizDialog", Doc(rows)).empty());
    EXPECT_TRUE(TableCheck::Check("GameTableQuizReview", Doc(Talk(3, 300))).empty());
}

TEST(TableCheck, QuizTalkIsCheckedInIndexOrderNotFileOrder) {
    json rows = Talk(1, 100);
    // The array now starts with index 109, a quizEnd row, and the question stands after its own
    // reactions, so the rows can pass only when they are taken by index.
    std::reverse(rows.begin(), rows.end());
    EXPECT_TRUE(TableCheck::Check("GameTableQuizDialog", Doc(rows)).empty());
}

TEST(TableCheck, BrokenQuizBlocksAreRejected) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* fault;
    };
    std::vector<Case> cases = {
        {"no right-answer row", [](json& r) { r[6].erase("solveOn"); }, "no solveOn"},
        {"no wrong-answer row", [](json& r) { r[8].erase("failOn"); }, "no failOn"},
        {"right-answer row too close",
         [](json& r) {
             // The flag moves from row 6 to row 3, inside the reactions at rows 2 to 5, and must
             // then be reported as absent.
             r[6].erase("solveOn");
             r[3]["solveOn"] = 1;
         },
         "no solveOn"},
        {"end row among the reactions", [](json& r) { r[4]["quizEnd"] = 1; }, "four reaction rows"},
        {"wrong branch never ends", [](json& r) { r[9].erase("quizEnd"); }, "failOn branch has no quizEnd"},
        {"first row asks", [](json& r) { r[0]["quizOn"] = 1; }, "first row asks"},
        {"branch only after the next question", [](json& r) { r[5]["quizOn"] = 1; }, "no"},
    };
    for (auto& c : cases) {
        // Fresh rows for each case, because breakIt edits them in place.
        json rows = Talk(1, 100);
        c.breakIt(rows);
        auto faults = TableCheck::Check("GameTableQuizReview", Doc(rows));
        EXPECT_TRUE(Mentions(faults, c.fault)) << c.what;
        EXPECT_TRUE(Mentions(faults, "scene 1")) << c.what;
    }
}

TEST(TableCheck, DuplicateIdsAreRejectedByTheSchemasKey) {
    // Both rows have index 5 but different TableIndex values, so passing shows that index is not
    // this schema's key.
    json ep = json::array({{{"TableIndex", 1}, {"index", 5}}, {{"TableIndex", 2}, {"index", 5}}});
    EXPECT_TRUE(TableCheck::Check("GameTableEp", Doc(ep)).empty());  // keyed by TableIndex
    ep[1]["TableIndex"] = 1;
    auto faults = TableCheck::Check("GameTableEp", Doc(ep));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(Mentions(faults, "row 1: duplicate TableIndex 1 (first at row 0)"));

    json sound = json::array({{{"index", 3}}, {{"index", 4}}, {{"index", 3}}});
    EXPECT_TRUE(Mentions(TableCheck::Check("GameTableSound", Doc(sound)), "duplicate index 3"));
    json noKey = json::array({{{"keyName", "x"}}});
    EXPECT_TRUE(Mentions(TableCheck::Check("GameTableVoice", Doc(noKey)), "no integer index"));
}

TEST(TableCheck, QuizKeysMustBeThreeDigitGroupsAndUnique) {
    // A key passes when the whole text is three groups of digits joined by underscores. Two-digit
    // groups are fine, but an empty group, extra text after the key or a group of ten digits is
    // refused.
    for (auto [key, ok] : std::vector<std::pair<std::string, bool>>{{"1_2_1", true},
                                                                    {"12_10_3", true},
                                                                    {"1_2", false},
                                                                    {"1_2_1_4", false},
                                                                    {"a_2_1", false},
                                                                    {"1__1", false},
                                                                    {"_1_1", false},
                                                                    {"1_1_", false},
                                                                    {"1_2_1'; --", false},
                                                                    {"", false},
                                                                    {"1234567890_1_1", false}}) {
        EXPECT_EQ(TableCheck::IsQuizKey(key), ok) << key;
    }
    // The index values differ, so the shared qKey is the one duplicate here; changing the second
    // to 1/1/1 below removes the clash and leaves a format fault.
    json q = json::array({{{"index", 1}, {"qKey", "1_1_1"}}, {{"index", 2}, {"qKey", "1_1_1"}}});
    EXPECT_TRUE(Mentions(TableCheck::Check("GameTableQuiz", Doc(q)), "duplicate qKey 1_1_1"));
    q[1]["qKey"] = "1/1/1";
    EXPECT_TRUE(Mentions(TableCheck::Check("GameTableQuiz", Doc(q)), "qKey must be"));
}

TEST(TableCheck, ShapeFaults) {
    // An unknown schema name, a document that is not an object and a row member that is not an
    // array are faults, while an object without the row member counts as an empty table.
    EXPECT_FALSE(TableCheck::Check("NoSuchSchema", Doc(json::array())).empty());
    EXPECT_FALSE(TableCheck::Check("GameTable", json::array()).empty());
    EXPECT_FALSE(TableCheck::Check("GameTable", json{{"TableDialogArray", 3}}).empty());
    EXPECT_TRUE(TableCheck::Check("GameTable", json::object()).empty());  // no rows at all
}

// The shipped rows pass the same checks the build runs.
TEST(TableCheck, ShippedQuizTablesPass) {
    for (const char* lang : {"Kor", "Eng", "Jpn"}) {
        for (auto [schema, file] : std::vector<std::pair<std::string, std::string>>{
                 {"GameTableQuizDialog", std::string("GameTableQuiz1_") + lang},
                 {"GameTableQuizReview", std::string("GameTableQuizReview_") + lang},
                 {"GameTableQuiz", std::string("GameTableQuiz_") + lang}}) {
            std::ifstream in(std::string(TQ_SOURCE_DIR) + "/content/binary/Dialog_Quiz/" + file + ".json");
            ASSERT_TRUE(in) << file;
            auto faults = TableCheck::Check(schema, json::parse(in));
            EXPECT_TRUE(faults.empty()) << file << ": " << (faults.empty() ? "" : faults[0]);
        }
    }
}

}  // namespace

namespace {

// The build step itself: the tool exits non-zero on a faulty file and passes a good one.
TEST(TableCheckTool, BuildStepRefusesFaultyRows) {
    testsupport::TempDir dir;
    const std::string tool =
        (std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "tools/tablecheck/tablecheck").string();
    auto run = [&](const std::string& schema, const json& doc) {
        auto file = dir / "rows.json";
        // The temporary stream is closed at the end of this statement, so the rows are written out
        // before the tool starts.
        std::ofstream(file) << doc.dump();
        return std::system((tool + " " + schema + " " + file.string() + " 2>/dev/null").c_str());
    };
    json rows = Talk(1, 100);
    // A missing tool would also give a non-zero status, so this zero result is what gives the two
    // refusals below their meaning.
    EXPECT_EQ(run("GameTableQuizDialog", Doc(rows)), 0);
    rows[8].erase("failOn");
    EXPECT_NE(run("GameTableQuizDialog", Doc(rows)), 0);
    EXPECT_NE(run("GameTableBGM", Doc(json::array({{{"index", 1}}, {{"index", 1}}}))), 0);
}

}  // namespace
