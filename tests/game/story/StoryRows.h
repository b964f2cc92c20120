/*
 * Writes test rows into in-memory FlatBuffers and puts them into the running TableReader
 * singleton. Each row struct supplies defaults; a Use function serializes the given vector, reads
 * the finished bytes back through BinaryTable as TableRow wrappers, then empties one store and
 * fills it with ids counted from 1 in vector order. The builder has to be finished before its
 * bytes are read. The stores are shared by the whole process, so rows put in by one call remain
 * until something replaces them. QuestionBlock only makes input for the quiz and review functions
 * and touches no store.
 */
#pragma once
// Story table rows made in memory for a test (the prologue, quiz talks, review talks, questions), and the
// stores of the running game's table registry replaced by them.
#include <flatbuffers/flatbuffers.h>

#include <string>
#include <vector>

#include "game/data/BinaryTable.h"
#include "game/data/TableReader.h"

namespace storyrows {

// One row of the prologue table; "none" and white are the defaults.
struct Talk {
    // Written to the row as given. TalkRows does not number the rows, so two default ones both
    // carry index 1 while their store ids are 1 and 2.
    int index = 1;
    int scene = 1;
    int isSkip = 1;
    std::string bg = "bg_prologue_01";
    std::string sound = "none";
    int myTalk = 0;
    std::string nameLeft = "none", illustLeft = "none", motionLeft = "Normal";
    std::string nameRight = "none", illustRight = "none", motionRight = "Normal";
    std::string line = "a line";
    std::string title = "Prologue";
};

inline std::vector<TableRow<TableReader::Talk>> TalkRows(const std::vector<Talk>& rows) {
    flatbuffers::FlatBufferBuilder fbb;
    // FlatBuffers tables cannot be nested, so each row is completed first and only its offset is
    // kept for the enclosing table.
    std::vector<flatbuffers::Offset<GameTable::TableDialog>> made;
    for (const Talk& r : rows)
        made.push_back(GameTable::CreateTableDialogDirect(
            fbb, r.index, r.scene, r.title.c_str(), r.isSkip, r.bg.c_str(), r.sound.c_str(), r.myTalk,
            r.nameLeft.c_str(), r.illustLeft.c_str(), r.motionLeft.c_str(), 1.0f, "255,255,255",
            r.nameRight.c_str(), r.illustRight.c_str(), r.motionRight.c_str(), 1.0f, "255,255,255",
            r.line.c_str()));
    fbb.Finish(GameTable::CreateTableAllDirect(fbb, &made));
    // The builder dies when this function returns, so the rows can rely only on what `table`
    // holds; each one is therefore made with the table as well as its entry.
    auto table = BinaryTable<GameTable::TableAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test");
    std::vector<TableRow<TableReader::Talk>> out;
    for (int j = 0; j < table->TableDialogArrayLength(); ++j)
        out.emplace_back(table, table->GetTableDialogArray(j));
    return out;
}

// The prologue store holds these rows only.
inline void UseTalkRows(const std::vector<Talk>& rows) {
    TableReader* reader = TableReader::Instance();
    // Emptied before filling: after five rows, a call with two would otherwise leave ids 3 to 5
    // from the earlier set.
    reader->db = {};
    int id = 0;
    for (auto& row : TalkRows(rows)) reader->Add(++id, row);
}

// One row of a quiz talk (a chapter's or a review's); a plain line by default.
struct QuizTalk {
    int index = 1;
    int scene = 1;
    // As QuestionBlock sets them: quizOn on the question row, solveOn and failOn on the first row
    // of the right and the wrong branch, quizEnd on the row closing a branch.
    int quizOn = 0, solveOn = 0, failOn = 0, quizEnd = 0;
    std::string line = "a line";
    std::string bg = "bg_quiz_room";
    std::string illustLeft = "Tavrin", illustRight = "Nerel";
    std::string nameLeft = "Tavrin", nameRight = "none";
};

// One question.
struct Question {
    int index = 1;
    std::string key = "1_1_1";
    std::string qNum = "1_1";
    std::string question = "Which?";
    std::string cases[4] = {"Right", "Wrong A", "Wrong B", "Wrong C"};
    // Held as text, not as a position; the default repeats cases[0], so a test that rewords that
    // case has to change both to keep them equal.
    std::string answer = "Right";
    std::string reward = "Gold";
    int rewardCnt = 3;
};

// One template serves the quiz talk, review and question tables because their TableAll types share
// accessor names. TRow must be the row type of TAll's entries, and the builder must already be
// finished.
template <class TAll, class TRow>
std::vector<TableRow<TRow>> RowsOf(flatbuffers::FlatBufferBuilder& fbb) {
    auto table = BinaryTable<TAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test");
    std::vector<TableRow<TRow>> out;
    for (int j = 0; j < table->TableDialogArrayLength(); ++j)
        out.emplace_back(table, table->GetTableDialogArray(j));
    return out;
}

inline void UseQuizTalkRows(const std::vector<QuizTalk>& rows) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableQuizDialog::TableDialog>> made;
    for (const QuizTalk& r : rows)
        made.push_back(GameTableQuizDialog::CreateTableDialogDirect(
            fbb, r.index, r.scene, "Chapter", "Episode", r.bg.c_str(), r.quizOn, 0, r.solveOn, r.failOn,
            r.quizEnd, 0, "none", r.nameLeft.c_str(), r.illustLeft.c_str(), "Normal", 1.0f, "255,255,255",
            r.nameRight.c_str(), r.illustRight.c_str(), "Normal", 1.0f, "255,255,255", r.line.c_str()));
    fbb.Finish(GameTableQuizDialog::CreateTableAllDirect(fbb, &made));
    TableReader* reader = TableReader::Instance();
    // Only this store is emptied, so quiz talks, reviews and questions can be set up in any order.
    reader->db_quizDialog = {};
    int id = 0;
    for (auto& row : RowsOf<GameTableQuizDialog::TableAll, TableReader::QuizTalk>(fbb))
        reader->AddQuizDialog(++id, row);
}

inline void UseReviewRows(const std::vector<QuizTalk>& rows) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableQuizReview::TableDialog>> made;
    for (const QuizTalk& r : rows)
        made.push_back(GameTableQuizReview::CreateTableDialogDirect(
            fbb, r.index, r.scene, "Review", r.bg.c_str(), r.quizOn, 0, r.solveOn, r.failOn, r.quizEnd, 0,
            "none", r.nameLeft.c_str(), r.illustLeft.c_str(), "Normal", 1.0f, "255,255,255",
            r.nameRight.c_str(), r.illustRight.c_str(), "Normal", 1.0f, "255,255,255", r.line.c_str()));
    fbb.Finish(GameTableQuizReview::CreateTableAllDirect(fbb, &made));
    TableReader* reader = TableReader::Instance();
    reader->db_quizReview = {};
    int id = 0;
    for (auto& row : RowsOf<GameTableQuizReview::TableAll, TableReader::QuizReviewTalk>(fbb))
        reader->AddQuizReview(++id, row);
}

inline void UseQuestions(const std::vector<Question>& rows) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableQuiz::TableDialog>> made;
    for (const Question& q : rows)
        made.push_back(GameTableQuiz::CreateTableDialogDirect(
            fbb, q.index, q.key.c_str(), q.qNum.c_str(), 1, 1, 1, 10, q.question.c_str(), q.cases[0].c_str(),
            q.cases[1].c_str(), q.cases[2].c_str(), q.cases[3].c_str(), q.answer.c_str(), q.reward.c_str(),
            q.rewardCnt));
    fbb.Finish(GameTableQuiz::CreateTableAllDirect(fbb, &made));
    TableReader* reader = TableReader::Instance();
    reader->db_quiz = {};
    int id = 0;
    // The id comes from the position, not from the key: two default questions share "1_1_1" but
    // get ids 1 and 2.
    for (auto& row : RowsOf<GameTableQuiz::TableAll, TableReader::Quiz>(fbb)) reader->AddQuiz(++id, row);
}

// The shipped layout of one question block: two lines, the question, four reactions, a right branch of
// `solveRows` rows and a wrong branch of two, each closed.
inline std::vector<QuizTalk> QuestionBlock(int scene = 1, int solveRows = 2) {
    // With the defaults this gives 13 rows: intro 1 and 2, question 3, reactions 4 to 7, right
    // branch 8 and 9 closed by 10, wrong branch 11 and 12 closed by 13.
    std::vector<QuizTalk> rows;
    auto add = [&](QuizTalk r) {
        // Index follows position from 1, so it equals the id the Use functions give the row when
        // the block is passed alone.
        r.index = static_cast<int>(rows.size()) + 1;
        r.scene = scene;
        rows.push_back(r);
    };
    add({.line = "intro 1"});
    add({.line = "intro 2"});
    add({.quizOn = 1, .line = "question"});
    for (int i = 1; i <= 4; ++i) add({.line = "reaction " + std::to_string(i)});
    add({.solveOn = 1, .line = "right 1"});
    // Starts at 2 because "right 1" carries solveOn; a solveRows of 1 or less still leaves that
    // one row.
    for (int i = 2; i <= solveRows; ++i) add({.line = "right " + std::to_string(i)});
    add({.quizEnd = 1, .line = ""});
    add({.failOn = 1, .line = "wrong 1"});
    add({.line = "wrong 2"});
    add({.quizEnd = 1, .line = ""});
    return rows;
}

}  // namespace storyrows
