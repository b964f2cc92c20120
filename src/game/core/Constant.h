/*
 * Fixed numbers shared across the game: rewards and prices, block speeds, effect timings, the
 * design screen and board sizes, ring limits and two colours. Everything is static and the
 * constructor is deleted, so values are read through the class name and no object or start-up call
 * is needed.
 */
#pragma once
#include "ui/Color.h"

// The game's named constants. Never instantiated.
class Constant {
  public:
    Constant() = delete;

    static constexpr int StarGoalCount = 50;
    static constexpr int MaxStarCount = 300;
    static constexpr int RewardCoin = 100;
    static constexpr float mfDeathDelayTime = 0.3f;
    static constexpr int BlockAccel = 900;
    static constexpr int BlockSpeed = 1500;
    static constexpr int BlockSwapSpeed = 600;
    static constexpr int BlockMoveSpeed = 1200;
    static constexpr int LinePangSpeed = 1300;
    static constexpr float Speed_BombPang = 0.0f;
    static constexpr float Speed_ChangeSBlock = 0.2f;
    static constexpr float Speed_ChangeSBlockDone = 0.1f;
    static constexpr float Speed_LastBomb = 0.0f;
    static constexpr float Time_LinebombEnd = 0.8f;
    static constexpr int StageOpenCnt = 300;
    static constexpr int MaxStage = 200;
    static constexpr const char* APP_VERSION = "1.0.0";
    static constexpr float SCREEN_WIDTH = 720.0f;
    static constexpr float SCREEN_HEIGHT = 1280.0f;
    // Maps UI units to world units: half the 1280 design height, 640 units, spans 1 world unit.
    // CoreState::WorldToUIScreenPos divides by it when there is no main camera.
    static constexpr float UIROOT_SCALE = 0.0015625f;  // 1 / 640
    static constexpr int CELL_WIDTH = 75;
    static constexpr int CELL_HEIGHT = 75;
    static constexpr int CELL_X = 9;
    static constexpr int CELL_Y = 9;
    // Written out, not computed: 9 cells of 75 units make 675. A change to the cell size or count
    // must be carried into both map sizes by hand.
    static constexpr int MAP_WIDTH = 675;
    static constexpr int MAP_HEIGHT = 675;
    static constexpr int MAX_RING_BLOCKDATA = 270;
    static constexpr int MAX_RING_PBLOCKDATA = 180;
    static constexpr int MAX_RING_PBLOCK2DATA = 8;
    static constexpr int MAX_RING_PBOMBDATA = 100;
    static constexpr int MAX_RING_PBOMB2DATA = 4;
    static constexpr int MAX_STAGE_NO = 500;
    static constexpr float TIME_SHOWHINT_DELAY = 0.3f;
    static constexpr float CONVEYOR_MOVE_SPEED = 0.3f;
    static constexpr int PRICE_BUY_MOVECOUNT_1 = 200;
    static constexpr int PRICE_BUY_MOVECOUNT_2 = 200;
    static constexpr int PRICE_BUY_MOVECOUNT_3 = 200;
    static constexpr int PRICE_BUY_BOOST_1 = 300;
    static constexpr int PRICE_BUY_BOOST_2 = 200;
    static constexpr int PRICE_BUY_BOOST_3 = 400;
    static constexpr int PRICE_BUY_ITEM_1 = 300;
    static constexpr int PRICE_BUY_ITEM_2 = 500;
    static constexpr int PRICE_BUY_ITEM_3 = 600;
    static constexpr int PRICE_BUY_ITEM_4 = 400;
    static constexpr int PRICE_BUY_NOFLOWER = 300;
    static constexpr float COLORBOMB_INTERVAL = 0.1f;
    static constexpr float COLORBOMB_INTERVAL_MULTIPLIER = 0.9f;
    static constexpr float COLORBOMB_DELAY = 1.8f;

    // Held as inline const objects, so every source file including this header shares one
    // definition of each colour.
    static inline const engine::ui::Color StageTopGradiant{1.0f, 0.8549f, 0.749f, 1.0f};
    static inline const engine::ui::Color StageNoTopGradiant{0.7568f, 0.7254f, 0.545f, 1.0f};
};
