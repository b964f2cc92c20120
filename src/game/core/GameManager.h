#pragma once
#include "engine/Component.h"
#include "game/data/DataState.h"

// The game's hub: one component on the object "GameManager Instance", kept across scene loads. Each
// subsystem keeps its share of the hub's fields and operations in its own folder, as a state class the
// hub derives from (game/data/DataState.h: the text and level tables); the spec'd names stay reachable as
// GameManager::Instance()->miMaxStageNo.
class GameManager final : public engine::Component, public DataState {
  public:
    static constexpr const char* kObjectName = "GameManager Instance";

    // The registered manager; else the first one among the loaded objects; else a new
    // "GameManager Instance" with the manager. The one found or made is set up once (Init). Never made
    // while the application quits (nullptr, logged once).
    static GameManager* Instance();

    // The manager's set-up, run by the accessor once per instance.
    void Init();
    bool Initialised() const { return mbInitialised; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    bool mbInitialised = false;
};
