#pragma once
// HitLog: what the board's hit rules send out, recorded for the tests: the missions counted, the tile
// bursts shown and the other effects (it stands in for the stage's effects), the new blocks asked for and
// the outlines redrawn (it watches the move trace), and the sound effects played through SoundManager (every
// key the rules play is loaded as a long silent clip, so each play raises the key's live count and none ends
// during a test; TakeSounds reads and clears them).
//
//   engine::Engine eng;
//   BoardFixture board; ... board.Build();
//   HitLog log(board.Hub());
//   cell->FrontDeath(false, BlockType::None, false);
//   EXPECT_EQ(log.TakeSounds(), (HitLog::Sounds{{"Effect_Pang_Fslate", 1}}));
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BoardFixture.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Vector3.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "platform/Audio.h"
#include "tween/EngineTweens.h"

class HitLog final : public StageEffects, public MoveTrace {
  public:
    using Sounds = std::map<std::string, int>;
    struct Mission {
        MissionType type;
        engine::Vector3 at;
        TileType tile;
    };
    struct Effect {
        TileType tile;
        engine::Vector3 at;
        float scale;
        double time;  // scaled game time when it was shown
    };
    struct Refill {
        int iNo, idx;
        bool operator==(const Refill&) const = default;
    };

    explicit HitLog(GameManager& gm) : mGm(&gm) {
        gm.UseEffects(this);
        gm.SetMoveTrace(this);
        mSound = SoundManager::Instance();
        for (const char* key : kKeys) {
            mSound->test_Clips[key] = std::make_shared<platform::AudioClip>(key, 1.0e6);
            mSound->testSoundCount[key] = 0;
        }
    }
    ~HitLog() override {
        if (GameManager* gm = mGm.Get()) {
            gm->UseEffects(nullptr);
            gm->SetMoveTrace(nullptr);
        }
    }
    HitLog(const HitLog&) = delete;
    HitLog& operator=(const HitLog&) = delete;

    // Plays of each key since the last call (keys not played are left out).
    Sounds TakeSounds() {
        Sounds out;
        for (const char* key : kKeys) {
            if (const int n = mSound->testSoundCount[key]; n > 0) out[key] = n;
            mSound->testSoundCount[key] = 0;  // also keeps the player's cap of live plays away
        }
        return out;
    }
    std::vector<MissionType> TakeMissions() {
        std::vector<MissionType> out;
        for (const auto& m : missions) out.push_back(m.type);
        missions.clear();
        return out;
    }
    void Clear() {
        TakeSounds();
        missions.clear();
        effects.clear();
        refills.clear();
        colorColorBombs.clear();
        colorBombEffects.clear();
        colorBombAnis = colorBombX2Anis = 0;
        bombBlasts.clear();
        bombX2Blasts.clear();
        lineTextures.clear();
        comboPositions.clear();
        outlines = 0;
        bubbles.clear();
    }

    std::vector<Mission> missions;
    std::vector<Effect> effects;
    std::vector<Refill> refills;
    std::vector<engine::Vector3> colorColorBombs;
    // The colour bomb's after-particles (world) and how many of its animations, and of the double
    // sweep's charge, were asked for (the fake has none to show).
    std::vector<engine::Vector3> colorBombEffects;
    int colorBombAnis = 0, colorBombX2Anis = 0;
    // The beams a test gives the fake, handed out in turn as the effect pools' ring does (none: no
    // beam), and how many were asked for.
    std::vector<ColorBombBeam*> beamRing;
    int beamTakes = 0;
    // The blast particles of bombs and of double bombs (world), the colours of the wide line textures
    // asked for, and where the combo text was placed (local).
    std::vector<engine::Vector3> bombBlasts, bombX2Blasts;
    std::vector<BlockType> lineTextures;
    std::vector<engine::Vector3> comboPositions;
    int outlines = 0;
    // Bubbles thrown by geysers: from and to, in UI units.
    struct Flight {
        engine::Vector3 from, to;
    };
    std::vector<Flight> bubbles;

    static constexpr const char* kKeys[] = {
        "Effect_Pang_Fslate",
        "Effect_Pang_Prison",
        "Effect_Pang_Ice",
        "Effect_Pang_Bag",
        "Effect_Pang_Torch",
        "Effect_Pang_Cave",
        "Effect_Pang_MapExtend",
        "Effect_Pang_Bubble",
        "Effect_Pang_Geysers",
        "Effect_Pang_Scroll",
        "Effect_Pang_BSlate",
        "Effect_Pang_JewelDust",
        "Effect_Pang_GoldBar",
        "Effect_Pang_GoldBarBox",
        "Effect_Pang_TimeBomb_Matching",
        "Effect_UseColorBomb_1",
        "Effect_UseColorBomb_2",
        "Effect_UseLine",
        "Effect_Pang_Paint",
        "Effect_Ink_Spread",
        "Effect_Pang_Geysers_FlyingBubble",
        "Effect_MatchingBlock_Normal",
        "Effect_Pang_JewelTile",
        "Effect_BlockMoveBack",
        "Effect_Pang_Marble_On",
        "Effect_Pang_Marble_Off",
        "Effect_Pang_Letter_Lock",
        "Effect_Pang_Letter_Unlock",
        "Effect_Pang_Bubble_Cancer",
        "Effect_Pang_Bubble_Cancer_SpreadBubble",
        "Effect_Pang_InkCan",
        "Effect_Pang_Castella",
        "Effect_MatchingLine",
        "Effect_MatchingBomb",
        "Effect_MatchingColorBomb",
        "Effect_Pang_DisBlock",
        "Effect_Pang_Compass",
        "Effect_Pang_Artifact",
    };

    // The effects.
    void AddPangEffect(SBlockType, const engine::Vector3&, float) override {}
    void AddPangEffect(BlockType, const engine::Vector3&, float) override {}
    void AddPangEffect(TileType t, const engine::Vector3& at, float scale) override {
        effects.push_back({t, at, scale, engine::Time::GameTimeAsDouble()});
    }
    void AddColorColorBombEffect(const engine::Vector3& at) override { colorColorBombs.push_back(at); }
    engine::GameObject* AddColorBombSpriteAni(const engine::Vector3&) override {
        ++colorBombAnis;
        return nullptr;
    }
    engine::GameObject* AddColorBomb_ColorBombSpriteAni(const engine::Vector3&) override {
        ++colorBombX2Anis;
        return nullptr;
    }
    void AddColorBombEffect(const engine::Vector3& at) override { colorBombEffects.push_back(at); }
    ColorBombBeam* NextColorBombBeam() override {
        const int take = beamTakes++;
        return beamRing.empty() ? nullptr : beamRing[static_cast<size_t>(take) % beamRing.size()];
    }
    void AddPangBombEffect(const engine::Vector3& at) override { bombBlasts.push_back(at); }
    void AddPangBombX2Effect(const engine::Vector3& at) override { bombX2Blasts.push_back(at); }
    void SettingPangBlock2Texture(engine::GameObject*, BlockType colour) override {
        lineTextures.push_back(colour);
    }
    void CheckMissionBlockEffect(MissionType m, BlockType, TileType tile,
                                 const engine::Vector3& at) override {
        missions.push_back({m, at, tile});
    }
    void PlayBubbleMoveEffect(const engine::Vector3& from, const engine::Vector3& to,
                              engine::ui::UISprite*) override {
        bubbles.push_back({from, to});
    }
    void HideColorBombBeams() override {}
    void OffAllEffect() override {}
    void ShakeCamera(float, float) override {}
    void StartShineTimer() override {}
    void CheckShake() override {}
    void CheckCombo() override {}
    void SettingComboPos(const engine::Vector3& local) override { comboPositions.push_back(local); }
    void ShineStart() override {}
    // The move trace.
    void Called(const char* entryPoint) override {
        if (std::string_view(entryPoint) == "SettingCellOutLine") ++outlines;
    }
    void RefillAsked(int iNo, int idx) override { refills.push_back({iNo, idx}); }

  private:
    engine::Ref<GameManager> mGm;
    SoundManager* mSound = nullptr;
};

// The cell code of a tile or block kind, as a map picture takes it.
inline std::string Code(TileType t) {
    return std::to_string(static_cast<int>(t));
}
inline std::string Code(BlockType b) {
    return std::to_string(static_cast<int>(b));
}

// A map picture of one layer ("front", "back", "blocks", ...) holding the given codes at (x, y) and the
// layer's default everywhere else.
struct CodeAt {
    int x, y;
    std::string code;
};
inline std::string LayerPicture(const char* layer, const std::vector<CodeAt>& codes) {
    std::string out = std::string(layer) + "\n";
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            std::string code = ".";
            for (const auto& c : codes)
                if (c.x == x && c.y == y) code = c.code;
            out += code + (x < 8 ? " " : "\n");
        }
    }
    return out;
}

// A test with an engine on a fixed frame (tweens plugged in), a board built from a picture and the log
// of what its hits sent out.
class HitFixture : public ::testing::Test {
  protected:
    explicit HitFixture(double step = 1.0 / 60.0) : eng(engine::Clock::Fixed(step)), mStep(step) {
        engine::tween::PlugIntoEngine(eng);
    }
    void Build(const std::string& picture, BoardFixture::Mode mode = BoardFixture::Mode::Headless) {
        board.AddMap(picture);
        log.reset();  // the log of a board before takes itself off first
        gm = &board.Build(mode);
        log = std::make_unique<HitLog>(*gm);
    }
    CellData* At(int x, int y) const { return board.Cell(0, x, y); }
    void RunSeconds(double s) { eng.RunFrames(static_cast<int64_t>(s / mStep + 0.5)); }

    engine::Engine eng;
    BoardFixture board;
    GameManager* gm = nullptr;
    std::unique_ptr<HitLog> log;

  private:
    double mStep;
};
