// Absent fields of the row schemas read as "not set", and the shipped rows keep the rules the players use.
#include <gtest/gtest.h>

#include <set>

#include "TableReaderFixture.h"
#include "game/data/TableReader.h"

namespace {

// A table of one row holding nothing but its id (the table copies the bytes).
template <class TAll, class TBuilder>
std::shared_ptr<const BinaryTable<TAll>> IdOnlyRow(int id) {
    flatbuffers::FlatBufferBuilder fbb;
    TBuilder b(fbb);
    // Index is the one field written, so the vtable has no entry for the others and their getters
    // fall back to the schema defaults.
    b.add_Index(id);
    // The row must be finished before the vector and the root are begun, because FlatBuffers
    // cannot build one object inside another.
    auto row = b.Finish();
    auto vec = fbb.CreateVector(&row, 1);
    auto rootStart = fbb.StartTable();
    // 4 is the vtable offset of a table's first field: two 16-bit header entries come before it.
    // Writing the root by hand lets one template serve each TAll, as long as the row array stays
    // the root's first field.
    fbb.AddOffset(4, vec);
    fbb.Finish(flatbuffers::Offset<TAll>(fbb.EndTable(rootStart)));
    return BinaryTable<TAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test");
}

TEST(TableRows, AbsentFlagsReadAsNotSet) {
    auto talkTable = IdOnlyRow<GameTable::TableAll, GameTable::TableDialogBuilder>(1);
    auto talk = talkTable->GetTableDialogArray(0);
    EXPECT_EQ(talk->IsSkip(), 0);  // ends the scene
    EXPECT_EQ(talk->MyTalk(), 0);  // a character's line
    EXPECT_EQ(talk->Line(), nullptr);

    auto quizTable = IdOnlyRow<GameTableQuizDialog::TableAll, GameTableQuizDialog::TableDialogBuilder>(2);
    auto quiz = quizTable->GetTableDialogArray(0);
    // Adding the flags checks five defaults at once: a single flag that defaulted to 1 would make
    // the sum 1.
    EXPECT_EQ(quiz->QuizOn() + quiz->SolveOn() + quiz->FailOn() + quiz->QuizEnd() + quiz->Mytalk(), 0);
    auto reviewTable = IdOnlyRow<GameTableQuizReview::TableAll, GameTableQuizReview::TableDialogBuilder>(3);
    auto review = reviewTable->GetTableDialogArray(0);
    EXPECT_EQ(review->QuizOn() + review->SolveOn() + review->FailOn() + review->QuizEnd() + review->Mytalk(),
              0);
    auto tutorialTable = IdOnlyRow<GameTableTutorial::TableAll, GameTableTutorial::TableDialogBuilder>(4);
    auto tutorial = tutorialTable->GetTableDialogArray(0);
    EXPECT_EQ(tutorial->MyTalk() + tutorial->EndPoint(), 0);

    auto pictureTable = IdOnlyRow<PictureDataTitle::TableAll, PictureDataTitle::TableDialogBuilder>(5);
    auto picture = pictureTable->GetTableDialogArray(0);
    EXPECT_EQ(picture->OnlyRead(), 0);  // not 999: the picture is not in use
    auto mentTable = IdOnlyRow<PictureDataMent::TableAll, PictureDataMent::TableDialogBuilder>(6);
    auto ment = mentTable->GetTableDialogArray(0);
    EXPECT_EQ(ment->OnlyRead(), 0);

    auto soundTable = IdOnlyRow<GameTableSound::TableAll, GameTableSound::TableDialogBuilder>(7);
    auto sound = soundTable->GetTableDialogArray(0);
    auto voiceTable = IdOnlyRow<GameTableVoice::TableAll, GameTableVoice::TableDialogBuilder>(8);
    auto voice = voiceTable->GetTableDialogArray(0);
    auto musicTable = IdOnlyRow<GameTableBGM::TableAll, GameTableBGM::TableDialogBuilder>(9);
    auto music = musicTable->GetTableDialogArray(0);
    // An absent string field reads as a null pointer, so these calls pass null and must get false
    // back rather than crash.
    EXPECT_FALSE(TableTextIs(sound->ReadOnly(), "read"));
    EXPECT_FALSE(TableTextIs(voice->ReadOnly(), "read"));
    EXPECT_FALSE(TableTextIs(music->ReadOnly(), "read"));
    EXPECT_EQ(sound->ReadOnly(), nullptr);
}

// Loads the tables anew for each test and language. Any table that fails to load is a fatal
// failure in SetUp, and gtest then skips the test body, so the tests can use the getters without
// checking the reads again.
class ShippedRows : public ::testing::TestWithParam<LanguageType> {
  protected:
    void SetUp() override {
        // The host is filled in before the first read, since the reader was already built on it as
        // a member.
        host.language = GetParam();
        host.firstAccess = 1;
        ASSERT_TRUE(reader.ReadTable() && reader.ReadEpTable(1) && reader.ReadQuizTable(true) &&
                    reader.ReadQuizDialogTable(1) && reader.ReadQuizReviewTable() &&
                    reader.ReadTutorialTable() && reader.ReadGalleryDataTable() &&
                    reader.ReadMentDataTable());
    }
    // Must stay declared above the reader: members are built in declaration order, and the
    // reader's initializer uses the host.
    TestHost host;
    TableReader reader{host};
};

// The match is exact, so only the two listed spellings of each character pass. A missing field
// fails, while the text "none" passes.
bool KnownIllustration(const flatbuffers::String* s) {
    static const std::set<std::string> names = {"tavrin", "Tavrin", "nerel", "Nerel", "none"};
    return s && names.count(s->str());
}

TEST_P(ShippedRows, QuestionsHaveTheirAnswerAmongTheChoicesAndAKnownReward) {
    static const std::set<std::string> rewards = {"Flower", "Gold",      "LineBomb",     "Bomb", "ColorBomb",
                                                  "Hammer", "CrossBomb", "ColorBomb_In", "Swap"};
    std::set<std::string> sets;
    for (const auto& q : reader.GetQuizAll()) {
        // The set drops duplicates, so a size of 4 proves that the four choices differ; two equal
        // choices would leave 3.
        std::set<std::string> choices = {TableText(q->Case1()), TableText(q->Case2()), TableText(q->Case3()),
                                         TableText(q->Case4())};
        EXPECT_EQ(choices.size(), 4u) << q->Index();
        // The answer is stored as the text of a choice, not as its number, so rewording a choice
        // without its answer fails here.
        EXPECT_TRUE(choices.count(TableText(q->Answer()))) << q->Index();
        EXPECT_TRUE(rewards.count(TableText(q->Reward()))) << q->Index();
        EXPECT_GT(q->RewardCnt(), 0);
        sets.insert(TableText(q->QNum()));
    }
    // Every episode of chapter 1 has its question set and a talk that asks it.
    std::set<int> asking;
    // Scene numbers of the talk rows that switch a question on; below they are matched against
    // episode numbers.
    for (const auto& row : reader.GetQuizDialogAll())
        if (row->QuizOn() == 1) asking.insert(row->SceneNum());
    // For episode 3 this needs a question set named "1_3" and a row with QuizOn 1 in scene 3.
    // Further sets or scenes are allowed.
    for (int ep = 1; ep <= 10; ++ep) {
        EXPECT_TRUE(sets.count("1_" + std::to_string(ep))) << ep;
        EXPECT_TRUE(asking.count(ep)) << ep;
    }
    std::set<int> reviewScenes;
    for (const auto& row : reader.GetQuizReviewAll())
        if (row->QuizOn() == 1) reviewScenes.insert(row->SceneNum());
    // Compared as a whole set, so an extra review scene fails just as a missing one does.
    EXPECT_EQ(reviewScenes, (std::set<int>{1, 2, 3}));
}

TEST_P(ShippedRows, TalkRowsNameKnownCharactersAndThePrologueEnds) {
    auto prologue = reader.GetAll();
    // Fatal on purpose: back() on an empty list would be undefined.
    ASSERT_FALSE(prologue.empty());
    EXPECT_EQ(prologue.back()->IsSkip(), 0);
    for (const auto& row : prologue) {
        EXPECT_EQ(row->EventSceneNumCount(), 1);
        // Rows with IsSkip 0 end a scene and show nobody, so they need no illustrations.
        if (row->IsSkip() != 0) {
            EXPECT_TRUE(KnownIllustration(row->IllustLeft()) && KnownIllustration(row->IllustRight()));
        }
    }
    for (const auto& row : reader.GetQuizDialogAll())
        if (row->QuizEnd() != 1) {
            EXPECT_TRUE(KnownIllustration(row->IllustLeft()) && KnownIllustration(row->IllustRight()));
        }
    std::map<std::string, bool> topicEnds;
    // operator[] starts a topic at false and each row ORs in its end mark: EndPoint values 0, 0, 1
    // give true. A topic with no end row stays false and fails the comparison below.
    for (const auto& row : reader.GetTutorlaAll()) topicEnds[TableText(row->Name())] |= row->EndPoint() == 1;
    EXPECT_EQ(topicEnds,
              (std::map<std::string, bool>{{"Gallery", true}, {"Music", true}, {"Recollection", true}}));
}

// Pictures and comments are counted apart, each by its own OnlyRead mark of 999. Both totals must
// equal kPictureCount, so putting a picture in use means marking a row in both tables and changing
// the constant.
TEST_P(ShippedRows, EighteenPicturesInUseWithTheirComments) {
    int pictures = 0, comments = 0;
    for (const auto& p : reader.GetGalleryAll())
        if (p->OnlyRead() == 999) {
            ++pictures;
            EXPECT_NE(p->PictureName(), nullptr);
        }
    for (const auto& m : reader.GetMentAll())
        if (m->OnlyRead() == 999) {
            ++comments;
            // Only the first comment text is required; the later ones may be absent.
            EXPECT_NE(m->Ment01(), nullptr);
        }
    EXPECT_EQ(pictures, TableReader::kPictureCount);
    EXPECT_EQ(comments, TableReader::kPictureCount);
}

// Each of the three tests above runs once per language, nine runs in all. A language left out of
// this list is not checked.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedRows,
                         ::testing::Values(LanguageType::Korean, LanguageType::English,
                                           LanguageType::Japanese));

}  // namespace
