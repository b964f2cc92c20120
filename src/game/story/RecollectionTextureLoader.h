#pragma once
#include <map>
#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"

// The shared-texture preloader ("TextureLoader Instance"): loads once, at the loading screen, the
// pictures several screens show (the curtain illustrations, the moves banners, the episode covers,
// the roulette pictures, the first slideshow) into class-wide stores, and reports when it is done. A
// texture is its resource path; one whose resource is missing is kept empty (logged).
class RecollectionTextureLoader : public engine::RegisteredComponent<RecollectionTextureLoader> {
  public:
    static constexpr const char* kObjectName = "TextureLoader Instance";

    // The registered loader; else the first in the loaded scenes; else a new one. None while quitting.
    static RecollectionTextureLoader* Instance();

    // False from the start of a preload until it has finished (one frame later).
    bool TextureLoadComplete = false;

    // Clears TextureLoadComplete and starts the preload.
    void StartObject();
    void Init() {}

    // Picture `TextureNumber` (0..4) of slide set `EpsodeNumber` (1..12); empty above 4 or when unset.
    static std::string TexDate(int EpsodeNumber, int TextureNumber);
    // Entries of the stores by key; a key a store lacks is logged and answers empty.
    static std::string TexDataOther(const std::string& Key);
    static std::string FieldUI_TopTexture(const std::string& Key);
    static std::string Spin_Panel_Nerel_CenterTexture(const std::string& Key);
    static std::string EffectLight_PanelSpin(const std::string& Key);
    // Curtain illustration `Index` (0..7); empty before the preload.
    static std::string FakeLoadingTexture(int Index);
    static int FakeLoadingCount();

    void Start() override;

  private:
    engine::Routine Co_Preload();
};
