#pragma once
#include "engine/Singleton.h"
#include "game/blocks/BlocksState.h"
#include "game/board/BoardState.h"
#include "game/core/CloudState.h"
#include "game/core/CoreState.h"
#include "game/core/GamesState.h"
#include "game/core/HubPart.h"
#include "game/core/PopupState.h"
#include "game/core/ProfileState.h"
#include "game/core/TicketState.h"
#include "game/data/DataState.h"
#include "game/ingame/StageScreenState.h"
#include "game/lobby/LobbyState.h"
#include "game/rules/RulesState.h"

// The game's hub: one component on the object "GameManager Instance", kept across scene loads. Each
// subsystem keeps its share of the hub's fields and operations in its own folder, as a state class the
// hub derives from (game/core/CoreState.h: scenes and start-up; game/core/ProfileState.h: the stored
// profile; game/core/TicketState.h: tickets and daily timers; game/core/GamesState.h: the games service;
// game/core/CloudState.h: the cloud save; game/data/DataState.h: the text and level tables;
// game/board/BoardState.h: the board model, pools and names; game/blocks/BlocksState.h: the blocks'
// movement, fall-path checks and their per-frame run; game/core/PopupState.h: the popup focus stack and
// openers; game/ingame/StageScreenState.h: the stage screen's clear logo and seams;
// game/lobby/LobbyState.h: the lobby screen it keeps); their names read as
// GameManager::Instance()->miMaxStageNo.
class GameManager final : public engine::RegisteredComponent<GameManager>,
                          public CoreState,
                          public ProfileState,
                          public TicketState,
                          public GamesState,
                          public CloudState,
                          public DataState,
                          public BoardState,
                          public BlocksState,
                          public PopupState,
                          public RulesState,
                          public StageScreenState,
                          public LobbyState {
  public:
    static constexpr const char* kObjectName = "GameManager Instance";

    // The registered manager; else the first one among the loaded objects; else a new
    // "GameManager Instance" with the manager. The one found or made is set up once (Init). Never made
    // while the application quits (nullptr, logged once).
    static GameManager* Instance() {
        GameManager* gm = engine::Registered<GameManager>::Get();
        return gm && gm->mbInitialised ? gm : FindOrMake();
    }

    // The manager's set-up, run by the accessor once per instance.
    void Init();
    bool Initialised() const { return mbInitialised; }

    void Awake() override;
    // First frame: the auto sign-in setting.
    void Start() override;
    // The frame step, in this order: the fall-direction arrow cycle, the board shake, the score roll,
    // the rewarded-advertisement hand-over, the work of the game state (game/rules/RulesState.h), then
    // every live block in list order.
    void Update() override;
    void OnDestroy() override;
    // Paused: the ticket countdown stops and the leave time is stored; resumed: the tickets of the time
    // away are credited and the countdown starts again.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    static GameManager* FindOrMake();
    bool mbInitialised = false;
};

template <class Part>
GameManager& HubPart<Part>::Hub() {
    return static_cast<GameManager&>(static_cast<Part&>(*this));
}

template <class Part>
const GameManager& HubPart<Part>::Hub() const {
    return static_cast<const GameManager&>(static_cast<const Part&>(*this));
}
