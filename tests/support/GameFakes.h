#pragma once
// Fakes of the interfaces through which the game reaches parts built elsewhere (the heads-up display,
// the boosts, the effects, the talk, the blocks' points and flinch) and a recorder of
// the move trace. Each puts itself in place on the game manager when made and takes itself off when it goes,
// and records every call it gets in a call list, as "Name arg arg". Fakes given one shared list record into
// it in call order, so a test sees the order across them.
//
//   fakes::CallList calls;
//   fakes::Hud hud(*gm, &calls);
//   fakes::Talk talk(*gm, &calls);
//   field.StartStage();
//   EXPECT_EQ(calls.calls, (std::vector<std::string>{"ClearMissionSlots", ..., "GameResetDialogData"}));
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "game/core/GameManager.h"

namespace fakes {

struct CallList {
    std::vector<std::string> calls;
    // Also told of each call as it is recorded (e.g. to note the time); may be empty.
    std::function<void(const std::string&)> onCall;

    void Add(std::string call) {
        if (onCall) onCall(call);
        calls.push_back(std::move(call));
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

// The base of every fake: its list (its own unless one is given) and the manager it is installed on.
template <class Interface>
class Fake : public Interface {
  public:
    // Puts the fake (or, with nullptr, the production one) in place on the manager.
    using Install = void (*)(GameManager&, Interface*);
    Fake(GameManager& gm, Install install, CallList* list)
        : mGm(&gm), mInstall(install), mList(list ? list : &mOwn) {
        install(gm, this);
    }
    ~Fake() override {
        if (GameManager* gm = mGm.Get()) mInstall(*gm, nullptr);
    }
    Fake(const Fake&) = delete;
    Fake& operator=(const Fake&) = delete;

    CallList& List() { return *mList; }
    const std::vector<std::string>& Calls() const { return mList->calls; }

  protected:
    void Add(std::string call) { mList->Add(std::move(call)); }
    static std::string Args(std::initializer_list<int> args) {
        std::string out;
        for (int a : args) out += " " + std::to_string(a);
        return out;
    }

  private:
    engine::Ref<GameManager> mGm;
    Install mInstall;
    CallList mOwn;
    CallList* mList;
};

class Hud final : public Fake<HeadsUpDisplay> {
  public:
    explicit Hud(GameManager& gm, CallList* list = nullptr)
        : Fake(
              gm, [](GameManager& g, HeadsUpDisplay* i) { g.UseHud(i); }, list) {}
    // The goal slots shown (mission index, adjustment) and the grids the banner icons were asked to go
    // into, in call order.
    std::vector<std::pair<int, int>> missionTexts;
    std::vector<engine::GameObject*> grids;

    void ClearMissionSlots() override { Add("ClearMissionSlots"); }
    void SettingMissionText() override { Add("SettingMissionText"); }
    void UpdateText() override { Add("UpdateText"); }
    void UpdateMissionText(int missionIndex, int adjustment) override {
        missionTexts.emplace_back(missionIndex, adjustment);
        Add("UpdateMissionText" + Args({missionIndex, adjustment}));
    }
    void SettingMissionPopUpIcon(int missionIndex, engine::GameObject* grid) override {
        grids.push_back(grid);
        Add("SettingMissionPopUpIcon" + Args({missionIndex}));
    }
    void SettingMissionClear(int missionIndex) override { Add("SettingMissionClear" + Args({missionIndex})); }
    // Unset, the display has no goal icons: the fixed point of the slot.
    std::function<engine::Vector3(int)> goalPosition;
    engine::Vector3 GetGoalPositionByMissionIndex(int missionIndex) override {
        return goalPosition ? goalPosition(missionIndex) : FixedGoalPosition(missionIndex);
    }
};

class Boosts final : public Fake<StageBoosts> {
  public:
    explicit Boosts(GameManager& gm, CallList* list = nullptr)
        : Fake(
              gm, [](GameManager& g, StageBoosts* i) { g.UseBoosts(i); }, list) {}
    void Co_BoostOne() override { Add("Co_BoostOne"); }
};

class Talk final : public Fake<StageTalk> {
  public:
    explicit Talk(GameManager& gm, CallList* list = nullptr)
        : Fake(
              gm, [](GameManager& g, StageTalk* i) { g.UseTalk(i); }, list) {}
    void GameResetDialogData() override { Add("GameResetDialogData"); }
    void Game_StartTalk() override { Add("Game_StartTalk"); }
    void GameAllStopDialog() override { Add("GameAllStopDialog"); }
    void ChangeSceneStopTalk() override { Add("ChangeSceneStopTalk"); }
    void CheckChainGimmic() override { Add("CheckChainGimmic"); }
    void StartFiveMove() override { Add("StartFiveMove"); }
    void StartFieldTalk() override { Add("StartFieldTalk"); }
};

class Effects final : public Fake<StageEffects> {
  public:
    explicit Effects(GameManager& gm, CallList* list = nullptr)
        : Fake(
              gm, [](GameManager& g, StageEffects* i) { g.UseEffects(i); }, list) {}

    struct Burst {
        SBlockType kind = SBlockType::None;  // a special's burst
        TileType tile = TileType::None;      // a tile's burst
        engine::Vector3 at;
        float scale = 0.0f;
        BlockType block = BlockType::None;  // a block kind's burst
    };
    struct Mission {
        MissionType type;
        BlockType block;
        TileType paint;
        engine::Vector3 at;
    };
    struct Flight {
        engine::Vector3 from, to;
    };
    std::vector<Burst> bursts;
    std::vector<engine::Vector3> colorColorBombs;
    std::vector<engine::Vector3> bombBlasts, bombX2Blasts;  // world positions
    std::vector<BlockType> lineTextures;                    // the colour of each wide texture asked for
    std::vector<engine::Vector3> comboPositions;            // local positions
    std::vector<Mission> missions;
    std::vector<Flight> bubbles;
    std::vector<std::pair<float, float>> shakes;  // duration, amount
    std::vector<int> gifts;

    void AddPangEffect(SBlockType kind, const engine::Vector3& world, float scale) override {
        bursts.push_back({kind, TileType::None, world, scale});
        Add("AddPangEffect special " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(scale));
    }
    void AddPangEffect(BlockType block, const engine::Vector3& world, float scale) override {
        bursts.push_back({SBlockType::None, TileType::None, world, scale, block});
        Add("AddPangEffect block " + std::to_string(static_cast<int>(block)) + " " + std::to_string(scale));
    }
    void AddPangEffect(TileType tile, const engine::Vector3& world, float scale) override {
        bursts.push_back({SBlockType::None, tile, world, scale});
        Add("AddPangEffect tile " + std::to_string(static_cast<int>(tile)) + " " + std::to_string(scale));
    }
    void AddColorColorBombEffect(const engine::Vector3& world) override {
        colorColorBombs.push_back(world);
        Add("AddColorColorBombEffect");
    }
    void AddPangBombEffect(const engine::Vector3& world) override {
        bombBlasts.push_back(world);
        Add("AddPangBombEffect");
    }
    void AddPangBombX2Effect(const engine::Vector3& world) override {
        bombX2Blasts.push_back(world);
        Add("AddPangBombX2Effect");
    }
    void SettingPangBlock2Texture(engine::GameObject*, BlockType colour) override {
        lineTextures.push_back(colour);
        Add("SettingPangBlock2Texture" + Args({static_cast<int>(colour)}));
    }
    void CheckMissionBlockEffect(MissionType type, BlockType block, TileType paint,
                                 const engine::Vector3& world) override {
        missions.push_back({type, block, paint, world});
        Add("CheckMissionBlockEffect" + Args({static_cast<int>(type)}));
    }
    void PlayBubbleMoveEffect(const engine::Vector3& from, const engine::Vector3& to,
                              engine::ui::UISprite*) override {
        bubbles.push_back({from, to});
        Add("PlayBubbleMoveEffect");
    }
    void HideColorBombBeams() override { Add("HideColorBombBeams"); }
    void OffAllEffect() override { Add("OffAllEffect"); }
    void ShakeCamera(float duration, float amount) override {
        shakes.emplace_back(duration, amount);
        Add("ShakeCamera");
    }
    void StartShineTimer() override { Add("StartShineTimer"); }
    // The loop's feedback: the shake's step runs every frame (counted, not listed).
    int shakeSteps = 0;
    void CheckShake() override { ++shakeSteps; }
    void CheckCombo() override { Add("CheckCombo"); }
    void SettingComboPos(const engine::Vector3& local) override {
        comboPositions.push_back(local);
        Add("SettingComboPos");
    }
    void ShineStart() override { Add("ShineStart"); }
};

class Feedback final : public Fake<BlockFeedback> {
  public:
    explicit Feedback(GameManager& gm, CallList* list = nullptr)
        : Fake(
              gm, [](GameManager& g, BlockFeedback* i) { g.UseFeedback(i); }, list) {}
    // The flinch: listed.
    void FlinchBlockScaleSBlock(BlockData*) override { Add("FlinchBlockScaleSBlock"); }
};

// The move trace: the entry points in the order they ran, and the refills asked.
class Trace final : public MoveTrace {
  public:
    explicit Trace(GameManager& gm) : mGm(&gm) { gm.SetMoveTrace(this); }
    ~Trace() override {
        if (GameManager* gm = mGm.Get()) gm->SetMoveTrace(nullptr);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    struct Refill {
        int iNo, idx;
        bool operator==(const Refill&) const = default;
    };
    std::vector<std::string> steps;
    std::vector<Refill> refills;

    void Called(const char* entryPoint) override { steps.emplace_back(entryPoint); }
    void RefillAsked(int iNo, int idx) override { refills.push_back({iNo, idx}); }

  private:
    engine::Ref<GameManager> mGm;
};

}  // namespace fakes
