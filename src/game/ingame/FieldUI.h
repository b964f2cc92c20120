#pragma once
#include "game/board/BoardSite.h"

class BlockData;

// The stage screen on "UI Root/FieldUI" of the "Game" scene: the site the stage's board is built on
// ("Center/Block/List/CellList", "Center/Block/List/BlockList", "StartPoint/StartPoint1".."9"). A
// cold start straight into the game goes through the start-up scenes first.
class FieldUI : public BoardSite {
  public:
    void Awake() override;

    // The board's construction, outline and spawning on this screen (the game manager's).
    void CreateCellBlockData();
    void SettingCellOutLine();
    void CreateNewBlockData(int idx);
    void CheckCreateArtifact(BlockData* _block);
    bool CheckLineForArtifact(int _index) const;
};
