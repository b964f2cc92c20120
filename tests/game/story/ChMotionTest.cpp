// The characters' pictures through the real game (headless, fixed clock): the loader after the loading
// screen, the stage screen's portraits, the motion codes by scene with their mends, and the composition
// of the scene players.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/data/CharacterMotionTable.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/TalkMotionTable.h"
#include "game/data/TextAsset.h"
#include "game/story/ChMotionController.h"
#include "game/story/ChMotionTextureLoader.h"
#include "game/story/IllustLayers.h"
#include "platform/Crypto.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;
using engine::ui::UITexture;

// Ends in a slash, so cutting off its length leaves the bare texture name.
const std::string kDir = "tarsel_texture/character_illust/illust_motion/";
// Eight characters, the size of both a DES key and a CBC initial vector; Motions passes it for
// both.
const std::string kKey = "T3stK3y!";

// Builds a motion table from plain "name, tab, code" lines by encrypting them and loading the
// result, so a test's codes take the same way in as a real table file. The check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value; a table that failed to load
// is still returned.
std::unique_ptr<CharacterMotionTable> Motions(const std::string& plain) {
    engine::Bytes bytes;
    platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), bytes);
    auto table = std::make_unique<CharacterMotionTable>(kKey);
    EXPECT_TRUE(table->LoadFile(TextAsset::FromBytes("Table/TestMotions", std::move(bytes))))
        << table->LoadError();
    return table;
}

// Five layers under one object, each with a texture widget and none set; the fifth hidden.
struct Picture {
    // The layers are body, hand, mouth, eyes and a fifth one that serves as Nerel's blush. The
    // objects belong to the scene; these are plain pointers to them.
    GameObject* root = nullptr;
    std::array<GameObject*, 5> layer{};
    explicit Picture(const std::string& name) {
        root = GameObject::Create(name);
        for (int i = 0; i < 5; ++i) {
            layer[i] = GameObject::Create("L" + std::to_string(i), root);
            layer[i]->AddComponent<UITexture>();
        }
        layer[4]->SetActive(false);
    }
    // The texture's name without the folder. A path from elsewhere comes back whole, so a wrong
    // folder shows up in the comparison.
    std::string Texture(int i) const {
        const std::string& path = layer[i]->GetComponent<UITexture>()->TexturePath();
        return path.rfind(kDir, 0) == 0 ? path.substr(kDir.size()) : path;
    }
    bool Shown(int i) const { return layer[i]->ActiveSelf(); }
    // The picture's controller, added and given the five layers on the first call; later calls
    // return the same one.
    ChMotionController* Controller() {
        auto* c = root->GetComponent<ChMotionController>();
        if (!c) {
            c = root->AddComponent<ChMotionController>();
            for (int i = 0; i < 5; ++i) c->parts[i] = layer[i];
        }
        return c;
    }
};

// The state of a picture: the texture names of layers 0..4 ("" unset) with "-" before a hidden layer.
std::string Look(const Picture& p) {
    std::string out;
    // A new picture gives four spaces and "-": four shown layers without a texture and the hidden
    // fifth. A text that ends in a space has its fifth layer shown but unset.
    for (int i = 0; i < 5; ++i) out += (i ? " " : "") + std::string(p.Shown(i) ? "" : "-") + p.Texture(i);
    return out;
}

// A whole game run started at a given stage. Start must succeed before Loader or ToLobby is used.
struct Started {
    StageRun stage;
    explicit Started(int n) : stage(n) {}
    bool Start() { return stage.Start() && stage.ToStage(); }
    ChMotionTextureLoader& Loader() { return *ChMotionTextureLoader::Instance(); }
    // Asks for the lobby and runs the game until that scene is active and the curtain condition
    // holds too. The limit of 60 * 20 makes a change that never finishes return false instead of
    // hanging.
    bool ToLobby() {
        stage.Hub()->LoadLobby();
        return stage.run->RunUntil(
            [&] { return stage.run->Engine().ActiveSceneName() == "Lobby" && stage.CurtainDown(); }, 60 * 20);
    }
};

TEST(ChMotionLoader, HoldsEveryPictureOfTheFolderAndEveryMotionTheShippedStoryAndTalksUse) {
    Started game(1);
    ASSERT_TRUE(game.Start());
    ChMotionTextureLoader& loader = game.Loader();
    std::set<std::string> names;
    for (const std::string& path : engine::Resources::List(kDir)) names.insert(path.substr(kDir.size()));
    // Guards the loops below, which would pass without checking anything if the folder came back
    // empty.
    ASSERT_GT(names.size(), 40u);
    // Equal sizes and each name found together prove that the loader holds exactly the folder's
    // pictures.
    EXPECT_EQ(loader.TextureDic().size(), names.size());
    for (const std::string& name : names) EXPECT_EQ(loader.TextureDic().count(name), 1u) << name;
    EXPECT_EQ(loader.motionTextures.size(), names.size());

    // Every motion a scene row gives a character, in every shipped story table.
    size_t rows = 0;
    for (const char* folder : {"Dialog_Pr", "Dialog_Quiz", "LobbyTutorial_Table"})
        for (const auto& file :
             std::filesystem::directory_iterator(std::string(TQ_SOURCE_DIR) + "/content/binary/" + folder)) {
            std::ifstream in(file.path());
            const nlohmann::json doc = nlohmann::json::parse(in);
            for (const auto& row : doc.value("TableDialogArray", nlohmann::json::array()))
                for (const char* side : {"left", "right"}) {
                    const std::string who = row.value(std::string("illust_") + side, std::string("none"));
                    const std::string motion = row.value(std::string("motion_") + side, std::string());
                    // A side without a character or without a motion has nothing to look up, and
                    // is not counted in rows.
                    if (who == "none" || motion.empty()) continue;
                    ++rows;
                    // A speaker other than Tavrin is looked up among Nerel's motions, so an
                    // unexpected name fails unless she has that motion.
                    const auto& map = who == "Tavrin" ? loader.tavrin_Dic() : loader.nerel_Dic();
                    EXPECT_EQ(map.count(motion), 1u)
                        << file.path().filename() << ": " << who << " " << motion;
                }
        }
    // Shows that the files really held rows in the expected form; misnamed fields would otherwise
    // skip everything and pass.
    EXPECT_GT(rows, 50u);

    // Every talk-motion row names a motion of its speaker, full for the lobby, a portrait in a stage.
    GameManager& gm = *game.stage.Hub();
    ASSERT_NE(gm.mTalkMotionTable, nullptr);
    EXPECT_GT(gm.mTalkMotionTable->miCount, 100);
    for (const auto& [id, row] : gm.mTalkMotionTable->GetDic()) {
        // The id alone decides the map: "m_" at the start means Tavrin, otherwise Nerel, and
        // "_Game_" anywhere means a stage line, which needs a portrait motion.
        const bool tavrin = id.rfind("m_", 0) == 0;
        const bool stageLine = id.find("_Game_") != std::string::npos;
        const auto& map = tavrin ? (stageLine ? loader.tavrin_sd_Dic() : loader.tavrin_Dic())
                                 : (stageLine ? loader.nerel_sd_Dic() : loader.nerel_Dic());
        EXPECT_EQ(map.count(row.mData), 1u) << id << " " << row.mData;
        EXPECT_NE(gm.mDialogTalkTable_Kor->Get(id), nullptr) << id << " has no line";
    }
    // Every code names pictures that exist (Nerel's "0" naming her "..._00" ones).
    for (const auto& [motion, code] : loader.nerel_Dic())
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(loader.TextureDic().count(std::string(ChMotionController::kNerelLayers[i]) + code[i]),
                      1u)
                << motion << " " << code;
    for (const auto& [motion, code] : loader.tavrin_Dic()) {
        for (int i = 0; i < 4; ++i) {
            // For Tavrin a "0" hides the layer and names no picture, so there is nothing to find.
            // In the Nerel loop above it does name one and is checked.
            if (code[i] == '0') continue;
            EXPECT_EQ(loader.TextureDic().count(std::string(ChMotionController::kTavrinLayers[i]) + code[i]),
                      1u)
                << motion << " " << code;
        }
    }
    for (const auto& [motion, code] : loader.tavrin_sd_Dic())
        EXPECT_EQ(loader.TextureDic().count("sd_m" + code), 1u);
    for (const auto& [motion, code] : loader.nerel_sd_Dic())
        EXPECT_EQ(loader.TextureDic().count("sd_w" + code), 1u);

    // A second texture of a name keeps the first and says so.
    engine::LogCapture log;
    auto* other = GameObject::Create("OtherLoader")->AddComponent<ChMotionTextureLoader>();
    // The first two paths differ in folder but share the name sd_m01. Textures are held by bare
    // name, so three paths leave two entries and the first path stays.
    other->TextureLoad({kDir + "sd_m01", "tarsel_texture/ingame_bg/sd_m01", kDir + "sd_w01"});
    EXPECT_EQ(other->TextureDic().size(), 2u);
    EXPECT_EQ(other->TextureDic().at("sd_m01"), kDir + "sd_m01");
    EXPECT_TRUE(log.Contains("a second texture named \"sd_m01\""));
}

TEST(ChMotionController, TheStageShowsTheDefaultPortraitsAndPortraitMotionsChangeThem) {
    Started game(21);
    ASSERT_TRUE(game.Start());
    // Lets the stage be drawn before the portraits are counted.
    game.stage.run->RunFrames(2);
    FieldUI& field = *game.stage.Field();
    EXPECT_GE(game.stage.run.CountDrawn(kDir + "sd_m01"), 1u);
    EXPECT_GE(game.stage.run.CountDrawn(kDir + "sd_w01"), 1u);
    auto* left = field.playerLeft->GetComponent<ChMotionController>();
    auto* right = field.playerRight->GetComponent<ChMotionController>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    auto portrait = [](ChMotionController* c) {
        return c->sd_Parts->GetComponent<UITexture>()->TexturePath().substr(kDir.size());
    };
    // The rows run in order on the same two controllers. Where nothing should change, the expected
    // portrait is the one an earlier row left, such as sd_m05 for the last two.
    const struct {
        ChMotionController* controller;
        const char* character;
        const char* motion;
        const char* portrait;
    } cases[] = {
        {right, "nerel", "Smile", "sd_w01"},     // no "sd_": not a portrait motion
        {right, "nerel", "sd_Smile", "sd_w02"},  //
        {left, "tavrin", "sd_Worry", "sd_m05"},  //
        {left, "heron", "sd_Laugh", "sd_m05"},   // no such character: nothing
        {left, "tavrin", "sd_Dance", "sd_m05"},  // no such motion: nothing
    };
    for (const auto& c : cases) {
        c.controller->ChangeMotion(c.character, c.motion);
        EXPECT_EQ(portrait(c.controller), c.portrait) << c.character << " " << c.motion;
    }
    // The code behind sd_m05. The two refused calls after it did not overwrite it.
    EXPECT_EQ(left->motionValue, "05");
    game.stage.run->RunFrames(1);
    EXPECT_GE(game.stage.run.CountDrawn(kDir + "sd_m05"), 1u);
    left->ResetMotion("tavrin");
    right->ResetMotion("nerel");
    EXPECT_EQ(portrait(left), "sd_m01");
    EXPECT_EQ(portrait(right), "sd_w01");
    // A full-illustration reset in a stage touches no layer.
    Picture p("Picture");
    // The scene decides what a reset works on. In a stage it is the portrait, so the picture keeps
    // its unset layers and hidden fifth.
    p.Controller()->ResetMotion("tavrin");
    EXPECT_EQ(Look(p), "    -");
}

// Covers two ways of applying a code. ChangeMotion on a controller has quirks that depend on what
// is already shown; GetIllust composes a whole picture for a scene row. Both read their codes from
// the loader.
TEST(ChMotionController, LobbyCodesSetTheLayersAndGetIllustComposesEverywhere) {
    Started game(1);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ToLobby());
    ChMotionTextureLoader& loader = game.Loader();
    // Replaces the shipped motions with short ones made for the cases below. Both tables are
    // destroyed at the end of this statement, so the loader has to hold the codes itself. Tavrin's
    // full codes have five characters and Nerel's six; "Short", "Four" and "F" fall one short on
    // purpose.
    loader.SettingMotion(*Motions("A\t10221\nB\t21111\nShort\t1122\nMissing\t19110\nFour\t2222\nsd_A\t03\n"),
                         *Motions("C\t111112\nC1\t111111\nD\t111102\nE\t101100\nF\t22221\n"));
    engine::LogCapture log;
    Picture t("Tavrin"), n("Nerel");
    ChMotionController& tc = *t.Controller();
    ChMotionController& nc = *n.Controller();
    // The steps build on one another, so a row's look includes what earlier rows left behind. Take
    // "A", 10221: body 1, hand hidden by 0, mouth 2, eyes 2, fifth layer shown. For Nerel the
    // fifth character shows or hides the blush and the sixth picks its picture, as 111112 gives
    // red_02. A code of the wrong length is stored in motionValue but changes no layer; an unknown
    // character or motion changes neither.
    const struct {
        Picture* picture;
        ChMotionController* controller;
        const char* character;
        const char* motion;
        const char* look;
        const char* value;
    } steps[] = {
        {&t, &tc, "tavrin", "A", "tavrin_body_01 - tavrin_mouse_02 tavrin_eye_02 ", "10221"},
        // The hand takes its picture and stays hidden.
        {&t, &tc, "tavrin", "B", "tavrin_body_02 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 ", "21111"},
        {&t, &tc, "tavrin", "Short", "tavrin_body_02 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 ", "1122"},
        {&t, &tc, "tavrin", "sd_A", "tavrin_body_02 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 ", "1122"},
        // A picture the folder lacks leaves the layer as it was.
        {&t, &tc, "tavrin", "Missing", "tavrin_body_01 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -",
         "19110"},
        {&t, &tc, "tavrin", "Missing", "tavrin_body_01 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -",
         "19110"},
        {&t, &tc, "heron", "A", "tavrin_body_01 -tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -", "19110"},
        {&n, &nc, "nerel", "C", "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 red_02", "111112"},
        // Already shown, the blush keeps its picture.
        {&n, &nc, "nerel", "C1", "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 red_02", "111111"},
        {&n, &nc, "nerel", "D", "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 -red_02", "111102"},
        // Nerel's "0" names her "..._00" picture and hides nothing.
        {&n, &nc, "nerel", "E", "nerel_body_01 nerel_hand_00 nerel_mouse_01 nerel_eye_01 -red_02", "101100"},
        {&n, &nc, "nerel", "F", "nerel_body_01 nerel_hand_00 nerel_mouse_01 nerel_eye_01 -red_02", "22221"},
        {&n, &nc, "nerel", "A", "nerel_body_01 nerel_hand_00 nerel_mouse_01 nerel_eye_01 -red_02", "22221"},
    };
    for (const auto& s : steps) {
        s.controller->ChangeMotion(s.character, s.motion);
        EXPECT_EQ(Look(*s.picture), s.look) << s.character << " " << s.motion;
        EXPECT_EQ(s.controller->motionValue, s.value) << s.character << " " << s.motion;
    }
    // "Missing" was applied twice but reported once.
    EXPECT_EQ(log.Count("no texture \"tavrin_hand_09\""), 1u);
    EXPECT_EQ(log.Count("Invalid Character"), 1u);

    tc.ResetMotion("tavrin");
    // The reset shows the hand again, which a motion with a non-zero hand did not do above.
    EXPECT_EQ(Look(t), "tavrin_body_01 tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 -");
    nc.ResetMotion("nerel");
    // The blush is hidden but keeps red_02, as a hidden layer does not lose its texture.
    EXPECT_EQ(Look(n), "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 -red_02");
    nc.ResetMotion("");
    EXPECT_EQ(log.Count("Invalid Character"), 2u);

    // The composition: the character decides the side; Tavrin's layers are shown; tint and opacity.
    tc.ChangeMotion("tavrin", "A");  // the hand hidden again
    // Works on the same layer objects as the two controllers, so each call starts from the look
    // they left.
    IllustLayers scene;
    for (int i = 0; i < 5; ++i) {
        scene.illust_left[i] = t.layer[i];
        scene.illust_right[i] = n.layer[i];
    }
    scene.GetIllust("Tavrin", "B", 0.5f, "255,128,0");
    // The hand hidden by "A" is visible here; ChangeMotion with the same code "B" left it hidden.
    EXPECT_EQ(Look(t), "tavrin_body_02 tavrin_hand_01 tavrin_mouse_01 tavrin_eye_01 ");
    // Tint and opacity reach all five layers, including the fifth, which has no texture.
    for (int i = 0; i < 5; ++i) {
        const auto& c = t.layer[i]->GetComponent<UITexture>()->color;
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(c.b, 0.0f);
        EXPECT_FLOAT_EQ(c.a, 0.5f);
    }
    // A Nerel row in the left column still lands on the right.
    IllustLayers wrongColumn;
    Picture spare("Spare");
    for (int i = 0; i < 5; ++i) {
        wrongColumn.illust_left[i] = spare.layer[i];
        wrongColumn.illust_right[i] = n.layer[i];
    }
    // The name is taken with or without a capital. The two calls run in turn, so the final look is
    // that of "C": E's hand_00 is replaced and the blush is shown again.
    wrongColumn.GetIllust("Nerel", "E", 1.0f, "none");
    wrongColumn.GetIllust("nerel", "C", 1.0f, "none");
    EXPECT_EQ(Look(spare), "    -");
    EXPECT_EQ(Look(n), "nerel_body_01 nerel_hand_01 nerel_mouse_01 nerel_eye_01 red_02");
    // A short code sets what it has and says what it lacks.
    scene.GetIllust("tavrin", "Four", 1.0f, "");
    // Unlike ChangeMotion, which leaves the layers alone for a short code, this sets the four
    // layers that "2222" covers.
    EXPECT_EQ(Look(t), "tavrin_body_02 tavrin_hand_02 tavrin_mouse_02 tavrin_eye_02 ");
    EXPECT_TRUE(log.Contains("has the code \"2222\" of 4 characters, not 5"));
    scene.GetIllust("Heron", "A", 1.0f, "");
    scene.GetIllust("", "A", 1.0f, "");
    // An unknown or empty character leaves the last picture standing.
    EXPECT_EQ(Look(t), "tavrin_body_02 tavrin_hand_02 tavrin_mouse_02 tavrin_eye_02 ");
}

TEST(GetIllust, StringToColorReadsThreeBytesElseWhite) {
    // Three whole numbers from 0 to 255 are needed. Spaces are allowed and a fourth number is
    // ignored. One bad part turns the whole colour white: 300 is not cut down to 255, and "1,2"
    // does not keep its two good parts.
    const struct {
        const char* text;
        engine::ui::Color colour;
    } cases[] = {
        {"255,128,0", {1.0f, 128.0f / 255.0f, 0.0f}},
        {"160,160,160", {160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f}},
        {"0, 0, 255, 9", {0.0f, 0.0f, 1.0f}},
        {"none", engine::ui::Color::White()},
        {"1,2", engine::ui::Color::White()},
        {"300,0,0", engine::ui::Color::White()},
        {"-1,0,0", engine::ui::Color::White()},
        {"1.5,0,0", engine::ui::Color::White()},
        {"", engine::ui::Color::White()},
    };
    for (const auto& c : cases) {
        const engine::ui::Color got = IllustLayers::stringToColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.text;
    }
    // Not the inverse of stringToColor: this writes fractions from 0 to 1 and the alpha, while the
    // reader expects numbers up to 255.
    EXPECT_EQ(IllustLayers::colorToString(1.0f, 0.5f, 0.0f, 1.0f), "1,0.5,0,1");
}

}  // namespace
