// The recollection room and the lobby rooms' talk tutorial through the running game: the locks by
// chapter, the first and second chapter taps, the slideshow, the marks, the bar, the back key, and the
// talk's rows, skip and stored flag.
#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntryRun.h"
#include "game/data/BinaryTable.h"
#include "game/data/LM.h"
#include "game/data/TableReader.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/story/LobbyTutorial.h"
#include "game/story/Panel_Episode.h"
#include "game/story/Panel_Recollection.h"
#include "game/story/RecollectionTextureLoader.h"
#include "game/story/Recollection_Epsode.h"
#include "game/story/SelectorMove.h"
#include "support/SoundTap.h"
#include "ui/TweenAlpha.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;

// Gives the label's text, or a marker holding the path when the object, the child or its label is
// absent, so a failed comparison names the missing path instead of crashing.
std::string LabelAt(GameObject* object, const std::string& path) {
    GameObject* o = object ? object->Find(path) : nullptr;
    auto* label = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
    return label ? label->Text() : "(no label " + path + ")";
}

// An empty reference, including one whose object has been destroyed, counts as not shown, so
// callers need no null check of their own.
bool Shown(const engine::Ref<GameObject>& object) {
    return object && object->ActiveSelf();
}

// One tutorial row made in memory.
struct TutorialRow {
    // The defaults describe an ordinary row: not an end row, not narration, with "none" on both
    // sides for no speaker. A test overrides just the columns it cares about.
    int index = 1;
    int endPoint = 0, myTalk = 0;
    std::string nameLeft = "none", illustLeft = "none";
    std::string nameRight = "none", illustRight = "none";
    std::string line = "a line";
};

// Packs the rows into a flatbuffer and reads them back through BinaryTable, so the talk gets rows
// of the same type as those from the real table reader. Each result is handed the table along with
// its entry, because an entry is a view into the table's bytes and `table` is local here.
std::vector<TableRow<TableReader::TutorialTalk>> TutorialRows(const std::vector<TutorialRow>& rows) {
    flatbuffers::FlatBufferBuilder fbb;
    // A flatbuffer table cannot be built while another is open, so every row is finished first and
    // kept as an offset for the enclosing table.
    std::vector<flatbuffers::Offset<GameTableTutorial::TableDialog>> made;
    for (const TutorialRow& r : rows)
        made.push_back(GameTableTutorial::CreateTableDialogDirect(
            fbb, r.index, "Recollection", "none", r.endPoint, r.myTalk, r.nameLeft.c_str(),
            r.illustLeft.c_str(), "Normal", 1.0f, "255,255,255", r.nameRight.c_str(), r.illustRight.c_str(),
            "Smile", 1.0f, "255,255,255", r.line.c_str()));
    fbb.Finish(GameTableTutorial::CreateTableAllDirect(fbb, &made));
    auto table =
        BinaryTable<GameTableTutorial::TableAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test");
    std::vector<TableRow<TableReader::TutorialTalk>> out;
    for (int j = 0; j < table->TableDialogArrayLength(); ++j)
        out.emplace_back(table, table->GetTableDialogArray(j));
    return out;
}

// Runs the whole game up to a lobby with nothing open above it; both suites below are aliases of
// it. Tests drive the room by clicks and the back key, and let game time pass after each input so
// that the panels can react.
struct RecollectionRun : ::testing::Test {
    EntryRun e;
    GameManager* gm = nullptr;
    void SetUp() override {
        // A failed start ends SetUp here with gm still null; gtest then skips the test body, so no
        // test uses the null pointer.
        ASSERT_TRUE(e.Start());
        e.RunSeconds(3);
        e.CloseToLobby();
        gm = e.Hub();
    }
    // Returns the room only if it holds the UI focus after half a second. A null result therefore
    // means either that it did not open or that something else took the focus.
    Panel_Recollection* Open() {
        gm->ShowPanel_Recollection();
        e.RunSeconds(0.5);
        GameObject* top = gm->PeekUIFocus();
        return top ? top->GetComponent<Panel_Recollection>() : nullptr;
    }
    // The room with its talk already seen.
    Panel_Recollection* OpenSeen() {
        // The flag has to be set before opening: on a first visit the talk lies over the room and
        // would take the taps meant for the chapters.
        gm->SetInt_Tutorial_Recollection(1);
        return Open();
    }
    // Accepts a null room and passes the null on, so a test can open the room, ask for its talk
    // and check the result once.
    static LobbyTutorial* Talk(Panel_Recollection* room) {
        GameObject* host = room ? room->Tutorial_Obj.Get() : nullptr;
        return host ? host->GetComponent<LobbyTutorial>() : nullptr;
    }
    // Returns whether the click was delivered, not whether it had an effect. Time runs on even
    // when the click fails, and a null object simply gives false.
    bool Tap(GameObject* object, double seconds = 0.1) {
        const bool ok = object && e.Run().Click(object);
        e.RunSeconds(seconds);
        return ok;
    }
    // Takes the chapter counted from 1, while Entry counts from 0: chapter 2 is Entry(1). The room
    // must not be null.
    bool TapChapter(Panel_Recollection* room, int n, double seconds = 0.1) {
        Recollection_Epsode* entry = room->Entry(n - 1);
        return entry && Tap(entry->GetGameObject(), seconds);
    }
    void BackKey() {
        e.Run().PressBackKey();
        e.RunSeconds(0.1);
    }
    // Gives the path of the texture now in the middle of the room, or an empty string if there is
    // no texture component.
    static std::string Picture(Panel_Recollection* room) {
        auto* texture = room->Center_Tex_Component.Get();
        return texture ? texture->TexturePath() : "";
    }
    // Slides come from one fixed set whichever chapter is selected, so the picture number p,
    // counted from 0, is enough to name one.
    static std::string Slide(int p) {
        return RecollectionTextureLoader::TexDate(Panel_Recollection::kSlideSet, p);
    }
    // Sets the two values that decide how many chapters are open. Chapters before the current one
    // are open, and the current one joins them once allEnd is 1: (3, 0) opens two, (3, 1) opens
    // three.
    void Story(int chapter, int allEnd) {
        gm->SetInt_ChapterNumber(chapter);
        gm->SetInt_IsEpAllEnd(allEnd);
    }
};
using RecollectionTest = RecollectionRun;
using LobbyTutorialTest = RecollectionRun;

}  // namespace

// The name must be the exact prefix followed by a whole number from 1 to the given maximum, here
// 6. Trailing characters as in "Epsode_2x" refuse it, and so does a number too large for an int,
// which must neither wrap round nor throw.
TEST(Recollection, OnlyAWellFormedEntryNameIsAChapter) {
    struct Name {
        const char* name;
        int chapter;  // 0: none
    };
    for (const Name& n : std::vector<Name>{{"Epsode_1", 1},
                                           {"Epsode_6", 6},
                                           {"Epsode_7", 0},
                                           {"Epsode_0", 0},
                                           {"Epsode_-1", 0},
                                           {"Epsode_", 0},
                                           {"Epsode", 0},
                                           {"Epsode_2x", 0},
                                           {"Episode_2", 0},
                                           {"back_1", 0},
                                           {"Epsode_99999999999", 0},
                                           {"", 0}}) {
        SCOPED_TRACE(n.name);
        // A refused name comes back as an empty optional, and value_or turns it into the 0 that
        // the table uses for no chapter.
        EXPECT_EQ(Panel_Recollection::EpsodeOfName(n.name, 6).value_or(0), n.chapter);
    }
}

// --- The room ---------------------------------------------------------------------------------------

TEST_F(RecollectionTest, TheChaptersOpenByTheStoryAndEachEntryNamesItsChapterAndLastStage) {
    struct Case {
        int chapter, allEnd, open;
    };
    // The cases cover the first chapter and a later one, each before and after its end. The room
    // is opened anew for each of them, so it counts its open chapters from the values just stored.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{3, 0, 2}, Case{3, 1, 3}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", all seen " + std::to_string(c.allEnd));
        Story(c.chapter, c.allEnd);
        Panel_Recollection* room = OpenSeen();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->ClearEpsode, c.open);
        ASSERT_EQ(room->GameOpject_Epsode.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i + 1));
            Recollection_Epsode* entry = room->Entry(i);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->GetGameObject()->Name(), "Epsode_" + std::to_string(i + 1));
            EXPECT_EQ(entry->Index, i + 1);
            // Index i stands for chapter i + 1, so with two chapters open entries 0 and 1 are
            // clear and 2 to 5 keep their blind. The blind must be the exact opposite of the clear
            // flag.
            EXPECT_EQ(entry->Epsode_Clear, i < c.open);
            EXPECT_EQ(Shown(entry->Blind), i >= c.open);
            // Open and locked entries alike start with the unselected sprite, since nothing has
            // been tapped yet.
            EXPECT_EQ(entry->PlayBtn->SpriteName(), "play_off_2");
            EXPECT_EQ(LabelAt(entry->GetGameObject(), "cover/Label"),
                      LM::GetMsg("ChapterName_" + std::to_string(i + 1)));
            // A chapter spans 100 stages here, so entry 3 reads "300 "; the trailing space is part
            // of the text.
            EXPECT_EQ(LabelAt(entry->Blind.Get(), "count"), std::to_string((i + 1) * 100) + " ");
            EXPECT_EQ(LabelAt(entry->Blind.Get(), "Label"), LM::GetMsg("Panel_ReCollection_Lock"));
        }
        EXPECT_FALSE(room->selector->GetGameObject()->ActiveSelf());
        gm->HidePopup(room->GetGameObject());
        e.RunSeconds(0.5);
    }
}

// The story values are left as the game started them, so no chapter is finished and all six taps
// must fall on locked entries.
TEST_F(RecollectionTest, WhileChapterOneIsPlayedNoEntryAnswersATap) {
    Panel_Recollection* room = OpenSeen();
    ASSERT_NE(room, nullptr);
    const std::string before = Picture(room);
    SoundTap sounds(e.Run().Engine(), {"Effect_ButtonNormal"});
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(TapChapter(room, n));
    EXPECT_EQ(sounds.Played("Effect_ButtonNormal"), 6) << "a locked chapter only clicks";
    EXPECT_EQ(room->SaveClickObject, Panel_Recollection::kNone);
    EXPECT_FALSE(room->selector->GetGameObject()->ActiveSelf());
    // 0 means that no chapter has been handed to the selector, as chapters count from 1.
    EXPECT_EQ(room->selector->Epsode_Data, 0);
    // Leaves time for a slideshow to change the picture, had one of the taps started it.
    e.RunSeconds(4);
    EXPECT_EQ(Picture(room), before) << "no slideshow";
    EXPECT_EQ(gm->Int_EpisodeReplay(), 0);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
}

// Walks one chapter through select, replay, close and replay again. In the first case the tapped
// chapter is also the current one; in the second, chapter 2 is replayed while the story is on 3,
// which shows the comic table being swapped and put back.
TEST_F(RecollectionTest, AFirstTapSelectsAndTheSecondReplaysThatChapterAboveTheRoom) {
    struct Case {
        int chapter, allEnd, tapped;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{3, 0, 2}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.tapped));
        Story(c.chapter, c.allEnd);
        Panel_Recollection* room = OpenSeen();
        ASSERT_NE(room, nullptr);
        // Picture gives an empty string when there is no texture, so an empty slide name could
        // make the later comparison pass without any picture.
        ASSERT_FALSE(Slide(0).empty()) << "the slides are preloaded";
        ASSERT_TRUE(TapChapter(room, c.tapped));
        Recollection_Epsode* entry = room->Entry(c.tapped - 1);
        GameObject* selector = room->selector->GetGameObject();
        EXPECT_TRUE(selector->ActiveSelf());
        EXPECT_FLOAT_EQ(selector->WorldPosition().y, entry->GetGameObject()->WorldPosition().y);
        EXPECT_EQ(room->selector->Epsode_Data, c.tapped);
        EXPECT_EQ(entry->PlayBtn->SpriteName(), "play_on");
        EXPECT_EQ(Picture(room), Slide(0));
        EXPECT_EQ(gm->Int_EpisodeReplay(), 0) << "the first tap only selects";

        // The capture has to exist before the second tap, because OpenerReached looks for the
        // opener in what was logged since.
        engine::LogCapture log;
        // Tells whether the room survives the tap; it is asserted before the raw pointer is used
        // again.
        engine::Ref<Panel_Recollection> kept(room);
        ASSERT_TRUE(TapChapter(room, c.tapped, 0.5));
        EXPECT_EQ(gm->Int_EpisodeReplay(), 1);
        // The replay loads the tapped chapter's cuts into the shared table reader. The emptiness
        // check comes first because the loop would pass on an empty list.
        const auto cuts = TableReader::Instance()->GetEpAll();
        ASSERT_FALSE(cuts.empty());
        for (const auto& cut : cuts) EXPECT_EQ(cut->ChapterCount(), c.tapped);
        EXPECT_TRUE(OpenerReached(log, "ShowEpisodePanel"));
        // The comic over the room, from episode 1 of that chapter; the room stays open below.
        ASSERT_TRUE(kept);
        EXPECT_FALSE(room->mbClose);
        ASSERT_EQ(e.TopName(), "Panel_Episode");
        auto* comic = e.Top()->GetComponent<Panel_Episode>();
        ASSERT_NE(comic, nullptr);
        EXPECT_EQ(comic->reviewEpCount, 1);
        ASSERT_FALSE(comic->EptalkData.empty());
        for (const auto& cut : comic->EptalkData) {
            EXPECT_EQ(cut->ChapterCount(), c.tapped);
            EXPECT_EQ(cut->EpCount(), 1);
        }

        // Closed, the room is on top again with its chapter selected, and one more tap replays it.
        BackKey();
        e.RunSeconds(0.5);
        EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
        EXPECT_EQ(gm->Int_EpisodeReplay(), 0);
        // Closing the replay reloads the story's own chapter: in the second case the cuts go from
        // chapter 2 back to 3.
        for (const auto& cut : TableReader::Instance()->GetEpAll()) EXPECT_EQ(cut->ChapterCount(), c.chapter);
        EXPECT_EQ(room->selector->Epsode_Data, c.tapped) << "the chapter stays selected";
        ASSERT_TRUE(TapChapter(room, c.tapped, 0.5));
        EXPECT_EQ(e.TopName(), "Panel_Episode");
        EXPECT_EQ(gm->Int_EpisodeReplay(), 1);

        while (e.Top() && e.TopName() != "LobbyUI") gm->HidePopup(e.Top());
        // The popups were hidden directly rather than closed by the player, so the flag is cleared
        // by hand; the next case expects 0 after its first tap.
        gm->SetInt_EpisodeReplay(0);
        e.RunSeconds(0.5);
    }
}

// Follows the pictures by game time, first within one selection and then across a change of
// chapter, where the old run must stop.
TEST_F(RecollectionTest, MovingTheSelectionRestartsTheSlideshowAtItsFirstPicture) {
    Story(3, 0);
    Panel_Recollection* room = OpenSeen();
    ASSERT_NE(room, nullptr);
    // The times are read from the room, so the test follows its settings. One picture lasts a fade
    // in, a hold and a fade out, that is 2 * fade + hold.
    const float fade = room->FadeTime, hold = room->LookTextureTime;
    // Runs a single frame after the tap, so that the waits below are measured almost from the
    // start of the slideshow.
    ASSERT_TRUE(TapChapter(room, 1, 1.0 / 60));
    EXPECT_EQ(Picture(room), Slide(0));
    // Fade in and hold, fade out, the next picture: 0, 1, 2 ...
    e.RunSeconds(2 * fade + hold + 0.1);
    // The extra 0.1 seconds above puts this check just past the change, and the following checks
    // keep that margin.
    EXPECT_EQ(Picture(room), Slide(1));
    e.RunSeconds(2 * fade + hold);
    EXPECT_EQ(Picture(room), Slide(2));

    ASSERT_TRUE(TapChapter(room, 2, 1.0 / 60));
    EXPECT_EQ(Picture(room), Slide(0));
    EXPECT_EQ(room->Entry(0)->PlayBtn->SpriteName(), "play_off_2");
    EXPECT_EQ(room->Entry(1)->PlayBtn->SpriteName(), "play_on");
    // The saved index counts from 0, so chapter 2 is stored as 1.
    EXPECT_EQ(room->SaveClickObject, 1);
    EXPECT_FLOAT_EQ(room->selector->GetGameObject()->WorldPosition().y,
                    room->Entry(1)->GetGameObject()->WorldPosition().y);
    // One slideshow runs: the old one's steps would show other pictures in between.
    std::vector<std::string> seen;
    // Covers two full pictures at 60 frames a second plus 6 frames, just enough to reach the
    // third. Only changes are recorded, so a second slideshow running along would add entries to
    // the list.
    for (int frame = 0; frame < static_cast<int>((2 * fade + hold) * 2 * 60) + 6; ++frame) {
        e.Run().RunFrames(1);
        if (seen.empty() || seen.back() != Picture(room)) seen.push_back(Picture(room));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{Slide(0), Slide(1), Slide(2)}));
    // Every chapter shows the first slide set; the fourth picture follows, then the fifth, then the first.
    e.RunSeconds(3 * (2 * fade + hold));
    EXPECT_EQ(Picture(room), Slide(0));
}

// Sets the marks for the room and for music before opening. Opening must clear the room's own
// mark, in the stored value, the lobby label and the bar, and leave the music mark standing.
TEST_F(RecollectionTest, OpeningTheRoomSeesItsNewMarkAndShowsTheOthers) {
    gm->SetInt_EpUnlock(1);
    gm->SetInt_MusicUnlock(1);
    LobbyUI* lobby = e.Lobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->recolNewLabel.Get(), nullptr);
    // Switched on by hand, so that finding it off later proves that opening the room did it.
    lobby->recolNewLabel->SetActive(true);
    Panel_Recollection* room = OpenSeen();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(gm->Int_EpUnlock(), 0);
    EXPECT_FALSE(lobby->recolNewLabel->ActiveSelf());
    LobbyBottomBar* bar = room->Bar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Shown(bar->NewIconReColl));
    EXPECT_TRUE(Shown(bar->NewIconMusic));
    // This mark and the next depend on the profile, so they are compared with the manager's own
    // state instead of a fixed value.
    EXPECT_EQ(Shown(bar->NewIconGallery), gm->NoGetGelleryReward());
    EXPECT_EQ(Shown(bar->NewIconCoinShopAd), !gm->bAdCooldownState);
    EXPECT_EQ(gm->Int_MusicUnlock(), 1) << "the music room sees its own mark";
}

// Taps each button in a freshly opened room and checks both the screen on top and whether the room
// is still alive. Popups open above the room, while a move to another screen or to the lobby
// destroys it.
TEST_F(RecollectionTest, TheBarLeadsOnAndTheRoomsOwnButtonOnlyClicks) {
    struct Case {
        const char* path;
        const char* top;  // the screen on top afterwards
        bool roomStays;
    };
    const Case cases[] = {
        {"Bar/Bottom/Recollection_B", "Panel_ReCollection", true},
        {"Bar/top/BtnOption", "OptionPopup", true},
        {"Bar/top/Ticket/flower_add", "NoFlowerPopup", true},
        {"Bar/Bottom/Music", "Panel_Music", false},
        {"Bar/Bottom/collection", "Panel_Gallery", false},
        {"Bar/Bottom/store", "CoinShopPopup", false},
        {"Bar/Bottom/home", "LobbyUI", false},
        {"top_Lobby/back", "LobbyUI", false},
    };
    // Marks the music and gallery talks as seen, so neither screen starts its first-visit talk
    // here.
    gm->SetInt_Tutorial_Music(1);
    gm->SetInt_Tutorial_Gallery(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Panel_Recollection* room = OpenSeen();
        ASSERT_NE(room, nullptr);
        // Turns false once the room is destroyed; the raw pointer could not tell that.
        engine::Ref<GameObject> self(room->GetGameObject());
        // The 0.6 seconds let a closing room finish and be destroyed before its reference is
        // checked.
        ASSERT_TRUE(Tap(room->GetGameObject()->Find(c.path), 0.6));
        EXPECT_EQ(e.TopName(), c.top);
        EXPECT_EQ(static_cast<bool>(self), c.roomStays);
        e.CloseToLobby();
    }
}

TEST_F(RecollectionTest, TheRoomClosedDuringASlideshowFadeLeavesNothingRunning) {
    Story(1, 1);
    // The room is closed at each of these times after the tap, so both kinds of fade are
    // interrupted halfway.
    for (double at : {0.2, 2.7}) {  // fading in, fading out
        SCOPED_TRACE(at);
        Panel_Recollection* room = OpenSeen();
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(TapChapter(room, 1, at));
        engine::Ref<GameObject> self(room->GetGameObject());
        BackKey();
        e.RunSeconds(0.5);
        EXPECT_FALSE(self) << "closed and destroyed";
        EXPECT_EQ(e.TopName(), "LobbyUI");
        // Waits beyond the next picture change, so a step left over from the slideshow would run
        // now, after its room is gone.
        e.RunSeconds(6);
        EXPECT_EQ(e.TopName(), "LobbyUI");
    }
}

// --- The talk tutorial -----------------------------------------------------------------------------

TEST_F(LobbyTutorialTest, TheFirstVisitTalksRowByRowUntilItsEndRow) {
    Panel_Recollection* room = Open();
    ASSERT_NE(room, nullptr);
    LobbyTutorial* talk = Talk(room);
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->Showing());
    EXPECT_EQ(talk->text, "Recollection");
    ASSERT_GE(talk->talkData.size(), 2u);
    for (const auto& row : talk->talkData) EXPECT_EQ(TableText(row->Name()), "Recollection");
    // Puts the table's line through the same line break replacement as the talk does, so the label
    // can be compared directly.
    auto lineOf = [&](size_t i) {
        return LobbyTutorial::ReplaceNewLine(TableText(talk->talkData[i]->Line()));
    };
    // TalkIndex points at the next row, not the one on screen: with row 0 showing it is already 1.
    EXPECT_EQ(talk->TalkIndex, 1);
    EXPECT_EQ(talk->scene.dialogue_Label->Text(), lineOf(0));
    EXPECT_NE(lineOf(0).find('\n'), std::string::npos) << "the shipped first row breaks its line";
    EXPECT_TRUE(Shown(talk->scene.speaker_left));
    EXPECT_TRUE(Shown(talk->scene.speaker_right));
    // Tavrin dimmed without a plate, Nerel speaking with hers.
    EXPECT_FALSE(Shown(talk->scene.nameLabel_Left));
    EXPECT_TRUE(Shown(talk->scene.nameLabel_Right));
    EXPECT_EQ(talk->scene.name_Label_right->Text(), TableText(talk->talkData[0]->NameRight()));

    // The talk lies over the room: a tap on a chapter reaches the talk instead.
    Story(1, 1);
    ASSERT_TRUE(TapChapter(room, 1));
    EXPECT_EQ(talk->TalkIndex, 2);
    EXPECT_EQ(room->SaveClickObject, Panel_Recollection::kNone);
    // Counts the rows shown so far, so the row on screen is rows - 1. The loop's upper limit makes
    // a talk that never ends fail the test instead of hanging it.
    size_t rows = 2;
    while (talk->Showing() && rows < talk->talkData.size() + 2) {
        EXPECT_EQ(talk->scene.dialogue_Label->Text(), lineOf(rows - 1));
        ASSERT_TRUE(Tap(talk->Bg.Get()));
        ++rows;
    }
    EXPECT_FALSE(talk->Showing());
    EXPECT_EQ(gm->Int_Tutorial_Recollection(), 1);
    // The end row is reached but not shown, and TalkIndex stays on it, so it can be looked up
    // here.
    EXPECT_EQ(talk->talkData[static_cast<size_t>(talk->TalkIndex)]->EndPoint(), 1) << "ended at its end row";
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
}

TEST_F(LobbyTutorialTest, SkipOnTheFirstRowStoresTheFlagAndKeepsTheRoomOpen) {
    Panel_Recollection* room = Open();
    LobbyTutorial* talk = Talk(room);
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(talk->Showing());
    {
        // The sound tap was made on this run's engine, so its block ends before the app is started
        // again below.
        SoundTap sounds(e.Run().Engine(), {"Effect_ButtonCancel"});
        ASSERT_TRUE(Tap(talk->scene.SkipBtn.Get()));
        EXPECT_EQ(sounds.Played("Effect_ButtonCancel"), 1);
    }
    EXPECT_FALSE(talk->Showing());
    EXPECT_EQ(gm->Int_Tutorial_Recollection(), 1);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
    EXPECT_FALSE(room->mbClose);

    // Stored: the app started again on the same data opens the room without its talk.
    ASSERT_TRUE(e.Start());
    e.RunSeconds(3);
    e.CloseToLobby();
    // The restart makes the earlier manager pointer stale, so it is fetched anew before use.
    gm = e.Hub();
    EXPECT_EQ(gm->Int_Tutorial_Recollection(), 1);
    room = Open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(Talk(room)->Showing());
    // A room already seen does not even pick its rows, rather than picking them and hiding the
    // talk.
    EXPECT_EQ(Talk(room)->talkData.size(), 0u) << "no rows chosen";
}

// While the talk shows, it takes the back key for itself; the room gets the key only from the
// second press on.
TEST_F(LobbyTutorialTest, TheBackKeyEndsOnlyTheTalkAndTheNextOneClosesTheRoom) {
    Panel_Recollection* room = Open();
    LobbyTutorial* talk = Talk(room);
    ASSERT_TRUE(talk && talk->Showing());
    // Taken while the room is alive, to show after the second press that it was destroyed and not
    // just hidden.
    engine::Ref<GameObject> self(room->GetGameObject());
    BackKey();
    EXPECT_FALSE(talk->Showing());
    EXPECT_EQ(gm->Int_Tutorial_Recollection(), 1);
    EXPECT_EQ(gm->PeekUIFocus(), room->GetGameObject());
    EXPECT_FALSE(room->mbClose);
    BackKey();
    e.RunSeconds(0.5);
    EXPECT_FALSE(self);
    EXPECT_EQ(e.TopName(), "LobbyUI");
    // The next visit has no talk.
    room = Open();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(Talk(room)->Showing());
    BackKey();
    e.RunSeconds(0.5);
    EXPECT_EQ(e.TopName(), "LobbyUI");
}

// Replaces the shipped rows with four made ones and steps through them by calling TalkDialog
// directly, so each kind of row is checked against the plates the previous row left.
TEST_F(LobbyTutorialTest, ANarrationRowShowsBothSpeakersWithoutPlatesInTheLinesOwnColour) {
    Panel_Recollection* room = Open();
    LobbyTutorial* talk = Talk(room);
    ASSERT_TRUE(talk && talk->Showing());
    const engine::ui::Color colour = talk->scene.dialogue_Label->color;
    // After the index come the end mark and the narration mark. Row 2 is narration and carries the
    // [n] line break, row 3 has a speaker on the right only and no names, and row 4 is the end
    // row.
    talk->talkData = TutorialRows({
        {1, 0, 0, "Tavrin", "Tavrin", "Nerel", "Nerel", "both named"},
        {2, 0, 1, "Tavrin", "Tavrin", "Nerel", "Nerel", "told[n]over them"},
        {3, 0, 0, "none", "none", "none", "Nerel", "Nerel alone"},
        {4, 1, 0, "Tavrin", "Tavrin", "none", "none", "never shown"},
    });
    // Opening the room has already moved the index on, so it goes back to 0 and the next call
    // shows the first made row.
    talk->TalkIndex = 0;
    talk->TalkDialog();
    EXPECT_TRUE(Shown(talk->scene.nameLabel_Left));
    EXPECT_TRUE(Shown(talk->scene.nameLabel_Right));
    talk->TalkDialog();
    EXPECT_EQ(talk->scene.dialogue_Label->Text(), "told\nover them");
    EXPECT_TRUE(Shown(talk->scene.speaker_left));
    EXPECT_TRUE(Shown(talk->scene.speaker_right));
    EXPECT_FALSE(Shown(talk->scene.nameLabel_Left));
    EXPECT_FALSE(Shown(talk->scene.nameLabel_Right));
    const engine::ui::Color now = talk->scene.dialogue_Label->color;
    EXPECT_EQ(now.r, colour.r);
    EXPECT_EQ(now.g, colour.g);
    EXPECT_EQ(now.b, colour.b);
    // A side without a speaker hides it and leaves its plate as it was.
    talk->TalkDialog();
    EXPECT_FALSE(Shown(talk->scene.speaker_left));
    EXPECT_FALSE(Shown(talk->scene.nameLabel_Left));
    EXPECT_TRUE(Shown(talk->scene.speaker_right));
    EXPECT_FALSE(Shown(talk->scene.nameLabel_Right)) << "a character row without a name has no plate";
    // Three rows have been shown, so the index now stands on the fourth, the end row; the next
    // call closes the talk without drawing it.
    EXPECT_EQ(talk->TalkIndex, 3);
    talk->TalkDialog();
    EXPECT_FALSE(talk->Showing()) << "the end row is not shown";
    EXPECT_EQ(talk->scene.dialogue_Label->Text(), "Nerel alone");
    EXPECT_EQ(gm->Int_Tutorial_Recollection(), 1);
}

// SettingTalk picks the rows whose name equals the topic exactly. Letter case and a trailing space
// count, so near misses choose nothing and also drop the rows of the topic before.
TEST_F(LobbyTutorialTest, OnlyTheThreeTopicsChooseRowsAndATopicWithoutRowsEndsAtOnce) {
    Panel_Recollection* room = OpenSeen();
    LobbyTutorial* talk = Talk(room);
    ASSERT_NE(talk, nullptr);
    for (const char* topic : {"Recollection", "Music", "Gallery"}) {
        talk->text = topic;
        talk->SettingTalk();
        EXPECT_FALSE(talk->talkData.empty()) << topic;
        for (const auto& row : talk->talkData) EXPECT_EQ(TableText(row->Name()), topic);
        // Rows must come in strictly rising index order, since the talk plays them in list order;
        // a duplicate index fails too.
        for (size_t i = 1; i < talk->talkData.size(); ++i)
            EXPECT_LT(talk->talkData[i - 1]->Index(), talk->talkData[i]->Index());
    }
    for (const char* topic : {"Default", "recollection", "Recollection ", ""}) {
        talk->text = topic;
        talk->SettingTalk();
        EXPECT_TRUE(talk->talkData.empty()) << topic;
    }
    // Cleared first, so that the 1 found at the end can come only from the talk ending.
    gm->SetInt_Tutorial_Music(0);
    talk->text = "Music";
    talk->talkData.clear();
    // The room was opened as already seen, which left the talk hidden; it is switched on so that
    // its closing can be observed.
    talk->GetGameObject()->SetActive(true);
    talk->TalkDialog();
    EXPECT_FALSE(talk->Showing());
    // The flag stored is the one belonging to the topic in `text`, here Music, although the talk
    // sits in the recollection room.
    EXPECT_EQ(gm->Int_Tutorial_Music(), 1);
}

TEST_F(LobbyTutorialTest, EachLobbyRoomPlaysItsOwnTalkOnItsFirstVisitOnly) {
    struct Case {
        const char* topic;
        const char* room;
        // Plain function pointers are enough because the lambdas in the table capture nothing; the
        // manager is passed in on each call.
        void (*open)(GameManager&);
        int (*flag)(const GameManager&);
    };
    const Case cases[] = {
        {"Recollection", "Panel_ReCollection", [](GameManager& g) { g.ShowPanel_Recollection(); },
         [](const GameManager& g) { return g.Int_Tutorial_Recollection(); }},
        {"Music", "Panel_Music", [](GameManager& g) { g.ShowPanel_music(); },
         [](const GameManager& g) { return g.Int_Tutorial_Music(); }},
        {"Gallery", "Panel_Gallery", [](GameManager& g) { g.ShowPanel_Gallery(); },
         [](const GameManager& g) { return g.Int_Tutorial_Gallery(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        // The first visit plays the talk and ends it with the back key, and the second must open
        // without it. The rooms have separate flags, so a talk seen in one does not silence the
        // next.
        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit));
            c.open(*gm);
            e.RunSeconds(2);
            ASSERT_EQ(e.TopName(), c.room);
            GameObject* host = e.Top()->FindChild("Tutorial");
            auto* talk = host ? host->GetComponent<LobbyTutorial>() : nullptr;
            ASSERT_NE(talk, nullptr);
            EXPECT_EQ(talk->text, c.topic);
            EXPECT_EQ(talk->Showing(), visit == 1);
            if (visit == 1) {
                ASSERT_FALSE(talk->talkData.empty());
                for (const auto& row : talk->talkData) EXPECT_EQ(TableText(row->Name()), c.topic);
                EXPECT_EQ(talk->scene.dialogue_Label->Text(),
                          LobbyTutorial::ReplaceNewLine(TableText(talk->talkData[0]->Line())));
                // Showing the talk does not store the flag; only its end does.
                EXPECT_EQ(c.flag(*gm), 0);
                BackKey();
                EXPECT_FALSE(talk->Showing());
                EXPECT_EQ(c.flag(*gm), 1);
                EXPECT_EQ(e.TopName(), c.room) << "only the talk ended";
            }
            // On both visits the talk is no longer showing at this point, so this press closes the
            // room.
            BackKey();
            e.RunSeconds(0.5);
            EXPECT_EQ(e.TopName(), "LobbyUI");
        }
    }
}
