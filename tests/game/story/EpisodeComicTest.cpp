// The episode comic: its cuts (slide, caption, taps), the first viewing that leads to the quiz, the
// replay's pages and closes, the mends (short episodes, cut names with a path, a close while a cut
// moves), the lobby's way in, and its shot.
#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QuizLobby.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/DateTime.h"
#include "game/data/BinaryTable.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/Panel_Episode.h"
#include "services/LocalGamesService.h"
#include "services/Services.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"
#include "ui/UITypewriter.h"

namespace {

using engine::GameObject;

// One cut row of an episode table.
struct Cut {
    // Sets the order within an episode, whatever order the rows are given in: rows 12 and 11 play
    // as 11, then 12.
    int index;
    int episode;
    // The bare picture name, without a folder. "Ch1_Ep1_Cut1" ends up as the texture
    // "tarsel_texture/episode_img/Ch1_Ep1_Cut1", and a name that holds a path is refused.
    std::string img;
    std::string talk = "a caption";
    std::string sound = "none";
};

// The loaded episode table holds these rows only (chapter 1).
void UseCuts(const std::vector<Cut>& cuts) {
    // The rows are written into a table buffer in memory and read back through BinaryTable, so the
    // panel gets rows of the type it also gets from a loaded table. Each row has to be built
    // before the root table is begun, since a FlatBufferBuilder can't nest one table inside
    // another; hence the vector of offsets.
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableEp::TableDialog>> made;
    for (const Cut& c : cuts)
        made.push_back(GameTableEp::CreateTableDialogDirect(fbb, c.index, 1, "Chapter", c.episode,
                                                            c.img.c_str(), c.sound.c_str(), c.talk.c_str()));
    fbb.Finish(GameTableEp::CreateTableAllDirect(fbb, &made));
    auto table = BinaryTable<GameTableEp::TableAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test");
    TableReader* reader = TableReader::Instance();
    // The rows of an earlier load go first, otherwise a short episode would be filled up with the
    // cuts of the table before it.
    reader->db_episode = {};
    // The keys count from 1 in the order given and have nothing to do with Cut::index: rows 12, 11
    // and 21 get the keys 1, 2 and 3.
    for (int j = 0; j < table->TableDialogArrayLength(); ++j)
        reader->AddEp(j + 1, TableRow<TableReader::EpCut>(table, table->GetTableDialogArray(j)));
}

// What a player would see of one cut, in the order a cut runs through it. The panel has no such
// value; State() works it out from the slot's objects.
enum class CutState { Hidden, Sliding, Typing, Complete };

const char* Name(CutState s) {
    switch (s) {
        case CutState::Hidden:
            return "hidden";
        case CutState::Sliding:
            return "sliding";
        case CutState::Typing:
            return "typing";
        case CutState::Complete:
            return "complete";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a state added later.
    return "?";
}

// The lobby fixture with the comic's helpers on top. Run and the helpers are public because the
// cases below are lambdas that get an EpisodeComic&, through which a test class can't reach
// protected members. The slot helpers look the panel up anew at each call and need it to be open.
class EpisodeComic : public QuizLobby {
  public:
    using QuizLobby::Run;

    void SetUp() override {
        QuizLobby::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // asked for here before gm is used.
        if (HasFatalFailure()) return;
        gm->SetInt_ChapterNumber(1);
        gm->SetInt_EpisodeNumber(1);
        gm->SetInt_EpisodeReplay(0);
    }

    // Null once no comic is left, which is how the tests see that it has closed. Hold the pointer
    // over a close and it dangles; call this again instead.
    static Panel_Episode* Panel() {
        auto panels = GameObject::FindObjectsOfType<Panel_Episode>();
        return panels.empty() ? nullptr : panels.front();
    }
    static Panel_DialogeQuiz* Quiz() {
        auto panels = GameObject::FindObjectsOfType<Panel_DialogeQuiz>();
        return panels.empty() ? nullptr : panels.front();
    }
    // Opens the comic and runs `frames` (the first cut starts after 0.05 s).
    Panel_Episode* Open(bool replay, int frames = 2) {
        // The flag goes up or down before the panel is shown, because it decides whether the comic
        // opens as a replay. The default of 2 frames is about 0.033 s at 60 frames a second, so
        // the first cut hasn't started yet.
        gm->SetInt_EpisodeReplay(replay ? 1 : 0);
        gm->ShowEpisodePanel();
        Run()->RunFrames(frames);
        return Panel();
    }
    bool Click(GameObject* object, int frames = 2) {
        // True means that the click was delivered, not that it had an effect. A null object gives
        // false, but the frames below still run.
        const bool ok = object && Run()->Click(object);
        Run()->RunFrames(frames);
        return ok;
    }
    bool Tap(int frames = 2) {
        Panel_Episode* p = Panel();
        // Without a panel this returns false and, unlike Click() on a null object, runs no frames.
        return p && Click(p->bgObj.Get(), frames);
    }
    static GameObject* Slot(int i) { return Panel()->CutList[static_cast<size_t>(i)].Get(); }
    // The picture is child 0 of its slot and the caption child 1, so these two helpers depend on
    // the order of the children in the panel's layout.
    static GameObject* Picture(int i) { return Slot(i)->Child(0); }
    static GameObject* Caption(int i) { return Slot(i)->Child(1); }
    static std::string CaptionText(int i) { return Caption(i)->GetComponent<engine::ui::UILabel>()->Text(); }
    static CutState State(int i) {
        // The order of the checks matters: a cut that hasn't come yet is recognised by its slot
        // alone, before its tween or typewriter is asked anything.
        if (!Slot(i)->ActiveSelf()) return CutState::Hidden;
        if (Picture(i)->GetComponent<engine::ui::TweenPosition>()->Enabled()) return CutState::Sliding;
        // Between the end of the slide and the start of the caption the tween is already off and
        // the caption not yet on. That gap still counts as sliding, so a cut never looks complete
        // before its caption has begun.
        if (!Caption(i)->ActiveSelf()) return CutState::Sliding;
        return Caption(i)->GetComponent<engine::ui::UITypewriter>()->IsActive() ? CutState::Typing
                                                                                : CutState::Complete;
    }
    static std::string States() {
        std::string out;
        // One word for each slot, parted by spaces, as in "complete sliding hidden hidden". A
        // whole page can then be compared in one line.
        for (int i = 0; i < Panel()->SlotCount(); ++i) out += std::string(i ? " " : "") + Name(State(i));
        return out;
    }
    // The caption as the row writes it, each "[n]" a line break.
    static std::string RowCaption(int i) {
        // Uses the panel's own line break conversion on the row's raw text, so i has to be below
        // the number of rows, which can be smaller than the number of slots.
        return Panel_Episode::CheckNewLine(TableText(Panel()->EptalkData[static_cast<size_t>(i)]->Talk()));
    }
    // Taps until every cut of the page is complete (no further tap: at a first viewing it closes).
    bool ToEpisodeEnd() {
        // A cut takes up to three taps: one to start it, one to end its slide, one to show its
        // caption whole. Four cuts need about 12, so 40 leaves room and still ends the loop if the
        // comic gets stuck.
        for (int i = 0; i < 40; ++i) {
            Panel_Episode* p = Panel();
            // The comic closed before its cuts were through, which counts as a failure.
            if (!p) return false;
            if (p->EpisodeOver()) return true;
            Tap();
        }
        return false;
    }
    // An empty reference counts as not active. Only the object's own switch is read, not those of
    // its parents.
    static bool Active(const engine::Ref<GameObject>& o) { return o && o->ActiveSelf(); }
    static std::string PageLabel() {
        return Panel()->pageProgress->Child(0)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Replay: the room has loaded chapter `loaded`'s table; the current chapter is 1.
    Panel_Episode* OpenReplay(int loaded = 1) {
        // The table is read before the panel opens, as the panel takes its rows from it. Six
        // frames are about 0.1 s, past the start delay, so the first cut is already sliding when
        // this returns.
        tables->ReadEpTable(loaded);
        return Open(true, 6);
    }
    int LoadedChapter() const {
        auto rows = tables->GetEpAll();
        // The first row speaks for the whole table, which holds one chapter at a time here. 0
        // stands for an empty table.
        return rows.empty() ? 0 : rows.front()->ChapterCount();
    }
};

// ---- The cuts ----

TEST_F(EpisodeComic, TheCutsOfAFirstViewingGoOnByTaps) {
    // The steps build on each other and run on one panel, so their order can't be changed and a
    // new step has to start from the state the one before it left.
    struct Step {
        const char* name;
        std::function<void(EpisodeComic&)> act;
        std::string states;
        int cut;  // cutListNum after the step
    };
    const std::vector<Step> steps = {
        {"opened: nothing before 0.05 s", [](EpisodeComic&) {}, "hidden hidden hidden hidden", 0},
        {"the first cut slides in", [](EpisodeComic& t) { t.Run()->RunFrames(4); },
         "sliding hidden hidden hidden", 0},
        // A tap during the slide ends it; the caption then types at its speed.
        {"a tap during the slide", [](EpisodeComic& t) { t.Tap(); }, "typing hidden hidden hidden", 0},
        // A tap during the typing shows the caption whole and completes the cut.
        {"a tap during the typing", [](EpisodeComic& t) { t.Tap(); }, "complete hidden hidden hidden", 1},
        {"the next tap slides the second cut in", [](EpisodeComic& t) { t.Tap(); },
         "complete sliding hidden hidden", 1},
        {"left alone it slides and types to its end", [](EpisodeComic& t) { t.Run().RunSeconds(4); },
         "complete complete hidden hidden", 2},
    };
    // One frame is shorter than the 0.05 s delay, so the first step still finds all slots hidden.
    // The second step's 4 frames bring the time to about 0.083 s, and the slide has begun.
    Panel_Episode* panel = Open(false, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), panel->GetGameObject());
    ASSERT_EQ(panel->SlotCount(), 4);
    ASSERT_EQ(panel->EptalkData.size(), 4u);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*this);
        // A close followed by a new comic could show the same states, so the panel itself has to
        // stay the same one.
        ASSERT_EQ(Panel(), panel);
        EXPECT_EQ(States(), s.states);
        // cutListNum goes up when a cut completes, not when the next one starts: it is 1 both
        // while the first cut stands complete and while the second slides in.
        EXPECT_EQ(panel->cutListNum, s.cut);
    }
    // The first cut: its picture at its place, its caption whole.
    EXPECT_EQ(Picture(0)->LocalPosition().x, 0.0f);
    EXPECT_EQ(Picture(0)->GetComponent<engine::ui::UITexture>()->TexturePath(),
              "tarsel_texture/episode_img/Ch1_Ep1_Cut1");
    EXPECT_EQ(CaptionText(0), RowCaption(0));
    // The comparison above would also hold if both sides left "[n]" in the text; this check shows
    // that a break was really made.
    EXPECT_NE(CaptionText(0).find('\n'), std::string::npos) << "[n] breaks the line";
    EXPECT_EQ(CaptionText(1), RowCaption(1));
    // No page counter and no paging at a first viewing.
    EXPECT_FALSE(Active(panel->pageProgress));
    EXPECT_FALSE(Active(panel->nextEpBtn) || Active(panel->prevEpBtn) || Active(panel->closeBtn));
}

TEST_F(EpisodeComic, ATapOnASlidingCutEndsOnlyTheSlide) {
    Panel_Episode* panel = Open(false, 5);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(State(0), CutState::Sliding);
    // The picture has to be away from 0 before the tap, or finding it at 0 afterwards would prove
    // nothing.
    const float from = Picture(0)->LocalPosition().x;
    EXPECT_NE(from, 0.0f);
    Tap(1);
    Run()->RunFrames(1);
    EXPECT_EQ(Picture(0)->LocalPosition().x, 0.0f) << "at its end at once";
    ASSERT_EQ(State(0), CutState::Typing);
    // The caption types at its own speed: part of it after a few frames, all of it later.
    auto* typer = Caption(0)->GetComponent<engine::ui::UITypewriter>();
    Run()->RunFrames(6);
    EXPECT_GT(typer->Shown(), 0u);
    // The typewriter puts only the part typed so far into the label, so a caption on its way is
    // shorter than the row's.
    EXPECT_LT(CaptionText(0).size(), RowCaption(0).size());
    ASSERT_TRUE(Run()->RunUntil([&] { return State(0) == CutState::Complete; }, 60 * 5));
    EXPECT_EQ(CaptionText(0), RowCaption(0));
    // A caption that types to its end by itself counts the cut as done, just like a tap that
    // completes it.
    EXPECT_EQ(panel->cutListNum, 1);
}

TEST_F(EpisodeComic, ATapBeforeTheStartDelayStartsTheFirstCutOnce) {
    // With 0 frames the delay hasn't even begun to run down when the tap comes.
    Panel_Episode* panel = Open(false, 0);
    ASSERT_NE(panel, nullptr);
    Tap(1);
    EXPECT_EQ(States(), "sliding hidden hidden hidden");
    // The delay's own step does not come on top of the tap's: the slide goes on at its speed.
    Run()->RunFrames(6);
    EXPECT_EQ(States(), "sliding hidden hidden hidden");
    // Seven frames have now passed, more than the 0.05 s delay. Had the delayed step acted too,
    // the slide would have been cut short and the picture would stand at 0.
    EXPECT_NE(Picture(0)->LocalPosition().x, 0.0f);
}

// ---- The first viewing's close ----

TEST_F(EpisodeComic, SkipTheBackKeyAndTheLastTapOpenTheEpisodesQuiz) {
    // Three ways out of a first viewing that have to end the same way, so the checks stand once,
    // after the case's own close.
    struct Case {
        const char* name;
        std::function<void(EpisodeComic&)> close;
    };
    const std::vector<Case> cases = {
        {"skip during the first cut", [](EpisodeComic& t) { t.Click(Panel()->skipBtn.Get()); }},
        {"the back key",
         [](EpisodeComic& t) {
             t.Run()->PressBackKey();
             t.Run()->RunFrames(2);
         }},
        {"a tap once the four cuts are seen",
         [](EpisodeComic& t) {
             // An ASSERT inside a lambda returns from the lambda alone; the shared checks below
             // still run after it.
             ASSERT_TRUE(t.ToEpisodeEnd());
             EXPECT_EQ(States(), "complete complete complete complete");
             t.Tap();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a comic of its own, half a second in, because the case before has closed
        // the last one.
        ASSERT_NE(Open(false, 30), nullptr);
        c.close(*this);
        Run()->RunFrames(2);
        EXPECT_EQ(Panel(), nullptr);
        Panel_DialogeQuiz* quiz = Quiz();
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(gm->PeekUIFocus(), quiz->GetGameObject());
        EXPECT_FALSE(quiz->IsReview());
        EXPECT_EQ(quiz->HeaderEpisode(), 1);
        EXPECT_FALSE(quiz->talkData.empty()) << "the quiz talk of episode 1";
        // The lobby and the quiz make 2. A comic that closed without leaving the focus stack would
        // make it 3.
        EXPECT_EQ(gm->GetCountUIFocusStack(), 2) << "the quiz over the lobby";
        // The quiz is hidden directly and not through its check button, which would move the story
        // on to episode 2; the next case expects episode 1 again.
        gm->HidePopup(quiz->GetGameObject());
        Run()->RunFrames(20);
    }
}

// ---- The replay ----

TEST_F(EpisodeComic, TheReplayPagesThroughTheChaptersTenEpisodes) {
    gm->SetInt_EpisodeNumber(6);  // the replay starts at 1 whatever the current episode
    Panel_Episode* panel = OpenReplay();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->reviewEpCount, 1);
    EXPECT_TRUE(Active(panel->pageProgress));
    EXPECT_EQ(PageLabel(), "1 / 10");
    // Next before the episode is over: nothing.
    EXPECT_FALSE(Active(panel->nextEpBtn));
    // The button is hidden now, so the handler is called directly. The panel has to refuse by
    // itself and not rely on the button being out of reach.
    panel->OnClick(panel->nextEpBtn.Get());
    EXPECT_EQ(panel->reviewEpCount, 1);

    struct Page {
        int episode;
        bool next, prev, close;
    };
    // One panel serves all ten pages. Each round plays an episode to its end, checks the paging
    // and goes on to the next.
    for (int episode = 1; episode <= 10; ++episode) {
        SCOPED_TRACE(episode);
        ASSERT_EQ(Panel(), panel);
        EXPECT_EQ(panel->reviewEpCount, episode);
        // The page number alone could change without the cuts, so the picture name of the first
        // row is checked too: on page 3 it is "Ch1_Ep3_Cut1".
        EXPECT_EQ(TableText(panel->EptalkData.front()->CutImg()),
                  "Ch1_Ep" + std::to_string(episode) + "_Cut1");
        EXPECT_TRUE(Active(panel->arrow->Child(0)) && Active(panel->arrow->Child(1)));
        // This stops once the last cut is complete. The tap after it would close a first viewing,
        // but in a replay it brings up the paging buttons.
        ASSERT_TRUE(ToEpisodeEnd());
        Tap();  // the episode is over: the paging shows
        EXPECT_EQ(Panel(), panel) << "a replay waits on its buttons";
        EXPECT_EQ(PageLabel(), std::to_string(episode) + " / 10");
        EXPECT_TRUE(Active(panel->pageProgress));
        EXPECT_FALSE(Active(panel->arrow->Child(0)) || Active(panel->arrow->Child(1)));
        // Page 1 offers next only, pages 2 to 9 next and previous, and page 10 previous and close.
        EXPECT_EQ(Active(panel->nextEpBtn), episode < 10);
        EXPECT_EQ(Active(panel->prevEpBtn), episode >= 2);
        EXPECT_EQ(Active(panel->closeBtn), episode == 10);
        if (episode == 1) {
            // Previous in episode 1 does nothing.
            panel->OnClick(panel->prevEpBtn.Get());
            // The handler and the function behind it are both tried. The states stay complete, so
            // the page wasn't reset on the way to being refused.
            panel->LoadPrevEpiosde();
            EXPECT_EQ(panel->reviewEpCount, 1);
            EXPECT_EQ(States(), "complete complete complete complete");
        }
        // Page 10 has no next button to click, and the test goes back from here after the loop.
        if (episode == 10) break;
        ASSERT_TRUE(Click(panel->nextEpBtn.Get(), 1));
        // The page is reset and the new episode's first cut slides in at once.
        EXPECT_EQ(panel->cutListNum, 0);
        EXPECT_EQ(States(), "sliding hidden hidden hidden");
        // The second slot is still hidden, so its label would hold the last episode's text if the
        // page change hadn't emptied it.
        EXPECT_EQ(CaptionText(1), "") << "the captions emptied";
        EXPECT_FALSE(Active(panel->nextEpBtn) || Active(panel->prevEpBtn) || Active(panel->closeBtn));
        EXPECT_EQ(PageLabel(), std::to_string(episode + 1) + " / 10");
    }
    // Back from 10 to 9.
    ASSERT_TRUE(Click(panel->prevEpBtn.Get()));
    EXPECT_EQ(panel->reviewEpCount, 9);
    EXPECT_EQ(PageLabel(), "9 / 10");
    EXPECT_EQ(gm->Int_EpisodeReplay(), 1) << "the flag stays up for the whole replay";
    EXPECT_EQ(Quiz(), nullptr);
}

TEST_F(EpisodeComic, TheReplayReportsTheMemoryAchievement) {
    // The achievement list can be read back only from the local service; with another one behind
    // Services::Games() the cast gives null and the test stops.
    auto* games = dynamic_cast<services::LocalGamesService*>(&services::Services::Games());
    ASSERT_NE(games, nullptr);
    // Opening the list brings its rows up to date, so it is opened for each reading. A missing row
    // gives -1, which also passes the checks for less than 100; the last check, for exactly 100,
    // shows that the row exists.
    auto memory = [&] {
        games->ShowAchievements();
        for (const auto& row : games->Shown().rows)
            if (row.id == "tq_ach_memory") return row.percent;
        return -1.0;
    };
    if (!games->IsSignedIn()) GTEST_SKIP() << "no signed-in player to report to";
    EXPECT_LT(memory(), 100.0);
    ASSERT_NE(Open(false), nullptr);
    EXPECT_LT(memory(), 100.0) << "a first viewing reports nothing";
    // The first comic has to be gone before the replay opens, since Panel() takes the first one it
    // finds.
    gm->HidePopup(Panel()->GetGameObject());
    Run()->RunFrames(2);
    ASSERT_NE(OpenReplay(), nullptr);
    // The replay has run only its opening frames by now: the report comes with the opening and
    // doesn't wait for an episode to be finished.
    EXPECT_EQ(memory(), 100.0);
    games->CloseShown();
}

TEST_F(EpisodeComic, EveryReplayCloseLoadsTheCurrentChaptersTableBackAndClearsTheFlag) {
    struct Case {
        const char* name;
        std::function<void(EpisodeComic&)> close;
    };
    const std::vector<Case> cases = {
        {"skip", [](EpisodeComic& t) { t.Click(Panel()->skipBtn.Get()); }},
        {"the back key",
         [](EpisodeComic& t) {
             t.Run()->PressBackKey();
             t.Run()->RunFrames(2);
         }},
        {"close after episode 10",
         [](EpisodeComic& t) {
             // The pointer stays good over the nine page changes, because paging reuses the panel.
             // The loop goes from page 1 to page 10, where close appears.
             Panel_Episode* p = Panel();
             for (int e = 1; e < 10; ++e) {
                 ASSERT_TRUE(t.ToEpisodeEnd());
                 t.Tap();
                 ASSERT_TRUE(t.Click(p->nextEpBtn.Get()));
             }
             ASSERT_TRUE(t.ToEpisodeEnd());
             t.Tap();
             ASSERT_TRUE(t.Click(p->closeBtn.Get()));
         }},
        // Not reachable by the buttons (next is hidden at 10), but it closes the same way.
        {"next past episode 10",
         [](EpisodeComic&) {
             // The page is set by hand, which saves playing nine episodes, and the step past the
             // last one is asked for directly.
             Panel()->reviewEpCount = 10;
             Panel()->LoadNextEpisode();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chapter 2 is loaded while the current chapter is 1. With both at 1, a close that loaded
        // nothing back would go unnoticed.
        ASSERT_NE(OpenReplay(2), nullptr);  // the room loaded chapter 2
        ASSERT_EQ(LoadedChapter(), 2);
        c.close(*this);
        Run()->RunFrames(2);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(LoadedChapter(), 1) << "the current chapter's table";
        EXPECT_EQ(gm->Int_EpisodeReplay(), 0);
        EXPECT_EQ(Quiz(), nullptr) << "no quiz after a replay";
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
    }
}

// ---- Mends ----

TEST_F(EpisodeComic, AnEpisodeWithFewerRowsThanSlotsEndsAfterItsRows) {
    // Row 12 stands before row 11 to test the order, and row 21 belongs to episode 2, so episode 1
    // has to count 2 cuts and not 3.
    const std::vector<Cut> cuts = {
        {12, 1, "Ch1_Ep1_Cut2", "second"}, {11, 1, "Ch1_Ep1_Cut1", "first"}, {21, 2, "Ch1_Ep2_Cut1"}};
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "first viewing");
        // The rows are put in anew for each mode, so neither depends on the table the other's
        // close left behind.
        UseCuts(cuts);
        engine::LogCapture log;
        // Open() and not OpenReplay(), which would read chapter 1's own table over these rows. The
        // log capture starts before it because the message comes while the panel opens.
        Panel_Episode* panel = Open(replay, 6);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(log.Contains("episode 1 has 2 cuts for 4 slots"));
        ASSERT_EQ(panel->EptalkData.size(), 2u);
        EXPECT_EQ(TableText(panel->EptalkData[0]->Talk()), "first") << "in TableIndex order";
        ASSERT_TRUE(ToEpisodeEnd());
        EXPECT_EQ(States(), "complete complete hidden hidden");
        EXPECT_EQ(CaptionText(1), "second");
        Tap();
        // The tap after the last row does what it does for a full episode: a replay stays and
        // shows its paging, a first viewing goes on to the quiz.
        if (replay) {
            EXPECT_EQ(Panel(), panel);
            EXPECT_TRUE(Active(panel->nextEpBtn));
            EXPECT_EQ(States(), "complete complete hidden hidden");
            Click(panel->skipBtn.Get());
        } else {
            EXPECT_EQ(Panel(), nullptr);
            ASSERT_NE(Quiz(), nullptr) << "the quiz follows";
            gm->HidePopup(Quiz()->GetGameObject());
        }
        Run()->RunFrames(20);
        // Too few cuts may be noted in the log, but not as an error.
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    }
}

TEST_F(EpisodeComic, ACutPictureNameWithAPathIsRefusedAndTheCutStillPlays) {
    UseCuts(
        {{11, 1, "../../title"}, {12, 1, "sub/Ch1_Ep1_Cut2"}, {13, 1, "Ch1_Ep1_Cut3"}, {14, 1, "NoSuchCut"}});
    engine::LogCapture log;
    Panel_Episode* panel = Open(false, 6);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ToEpisodeEnd());
    EXPECT_TRUE(log.Contains("cut picture \"../../title\" holds a path; none shown"));
    EXPECT_TRUE(log.Contains("cut picture \"sub/Ch1_Ep1_Cut2\" holds a path; none shown"));
    EXPECT_TRUE(log.Contains("no cut picture \"NoSuchCut\""));
    // Only the third name is both bare and known. The other slots stay without a texture, yet
    // their cuts slide and type to the end like the rest.
    const std::vector<std::string> textures = {"", "", "tarsel_texture/episode_img/Ch1_Ep1_Cut3", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Picture(i)->GetComponent<engine::ui::UITexture>()->TexturePath(),
                  textures[static_cast<size_t>(i)])
            << i;
    EXPECT_EQ(States(), "complete complete complete complete");
}

TEST_F(EpisodeComic, APanelClosedWhileACutMovesLeavesNothingRunning) {
    struct Case {
        const char* name;
        int frames;    // after the open: sliding (5) or typing (45)
        bool destroy;  // destroyed outright, else closed by the back key
    };
    const std::vector<Case> cases = {
        {"back key while the cut slides", 5, false},
        {"destroyed while the cut slides", 5, true},
        {"back key while the caption types", 45, false},
        {"destroyed while the caption types", 45, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel_Episode* panel = Open(false, c.frames);
        ASSERT_NE(panel, nullptr);
        // Makes sure the close really comes in the phase the case names: 5 frames are about 0.083
        // s, in the slide, and 45 are 0.75 s, in the caption.
        ASSERT_EQ(State(0), c.frames < 30 ? CutState::Sliding : CutState::Typing);
        if (c.destroy) {
            // Destroying the object goes past the panel's own way of closing, so whatever moves
            // the cut has to stop with the object itself.
            GameObject::Destroy(panel->GetGameObject());
        } else {
            Run()->PressBackKey();
        }
        // Three seconds give a tween, typewriter or delayed step that was left behind the time to
        // act on the panel that is gone.
        Run().RunSeconds(3);
        EXPECT_EQ(Panel(), nullptr);
        // The quiz may or may not have followed, depending on how the comic went, so it is hidden
        // only if it is there.
        if (Panel_DialogeQuiz* quiz = Quiz()) gm->HidePopup(quiz->GetGameObject());
        Run()->RunFrames(20);
        EXPECT_EQ(gm->PeekUIFocus(), lobby->Lobby()->GetGameObject());
    }
}

// ---- The lobby's way in ----

TEST_F(EpisodeComic, TheLobbyOpensTheComicOfAClearedEpisodeAndItsQuizLeadsBackToTheLobby) {
    // The saved state is put together before LoadLobby(), as the lobby chooses from it what to
    // open. The test's last check expects the first-look flag set here to be back at 0.
    gm->SetFirstAccess(0);
    gm->SetInt_IsPreReserveReward(1);
    gm->SetiClearLevel(10);
    gm->SetInt_EpFirstLook(1);
    gm->SetInt_ExistResult(0);
    gm->SetAttendTime(DateTime::Now());
    gm->LoadLobby();
    ASSERT_TRUE(Run()->RunUntil([&] { return Panel() != nullptr; }, 60 * 20));
    Panel_Episode* panel = Panel();
    EXPECT_EQ(gm->PeekUIFocus(), panel->GetGameObject());
    EXPECT_EQ(gm->Int_EpisodeReplay(), 0);
    // The comic can be found before the change of scene is over, so the taps wait for the curtain
    // and half a second more.
    ASSERT_TRUE(Run()->RunUntil([&] { return lobby->CurtainDown(); }, 60 * 20));
    Run().RunSeconds(0.5);
    ASSERT_TRUE(ToEpisodeEnd());
    Tap();
    Panel_DialogeQuiz* quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(gm->PeekUIFocus(), quiz->GetGameObject());
    // The story is still at episode 1 while the quiz is open; it reaches 2 only after the quiz has
    // closed and the lobby has run its steps.
    EXPECT_EQ(gm->Int_EpisodeNumber(), 1);
    // The quiz's close runs the lobby's daily-reward step and then its talk, which moves the story on.
    quiz->OnClickCheckBtn();
    ASSERT_TRUE(lobby->InLobby(60 * 20));
    EXPECT_EQ(Quiz(), nullptr);
    EXPECT_EQ(gm->Int_EpisodeNumber(), 2);
    EXPECT_EQ(gm->Int_EpFirstLook(), 0);
}

// ---- The shot ----

TEST(StoryShotTest, Comic) {
    LobbyRun lobby;
    ASSERT_TRUE(lobby.Start());
    GameManager* gm = lobby.Hub();
    gm->SetInt_ChapterNumber(1);
    gm->SetInt_EpisodeNumber(1);
    // The chapter's rows have to be loaded before the panel is shown. This test runs without the
    // fixture, so it sets the chapter, the episode and the table itself.
    TableReader::Instance()->ReadEpTable(1);
    gm->ShowEpisodePanel();
    auto panels = GameObject::FindObjectsOfType<Panel_Episode>();
    ASSERT_FALSE(panels.empty());
    Panel_Episode* panel = panels.front();
    lobby.run->RunFrames(6);
    // The loop ends as soon as the last cut is complete, because one more tap would close the
    // comic before the shot. Four cuts of up to three taps each fit into the 20.
    for (int i = 0; i < 20 && !panel->EpisodeOver(); ++i) {
        lobby.run->Click(panel->bgObj.Get());
        lobby.run->RunFrames(2);
    }
    ASSERT_TRUE(panel->EpisodeOver());
    lobby.run.RunSeconds(0.3);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(lobby.run.CountDrawn("episode_img/Ch1_Ep1_Cut" + std::to_string(n)), 1u) << n;
    EXPECT_GE(lobby.run.CountDrawn("comic_caption"), 4u);
    const std::string first = TableText(panel->EptalkData.front()->Talk());
    // Only the text before the first "[n]" is looked for, since the caption is broken there when
    // drawn. Without a "[n]" find gives npos and substr takes the whole caption.
    EXPECT_GE(lobby.run.CountDrawn(first.substr(0, first.find("[n]"))), 1u) << "the first caption";
    lobby.Shot("story_comic.png");
}

}  // namespace
