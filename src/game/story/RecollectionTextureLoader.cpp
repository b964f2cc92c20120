/*
 * Fills one shared set of key-to-path maps from a coroutine and answers static lookups from it.
 * StartObject lowers the done flag and starts Co_Preload, which replaces the stores, loads the
 * pictures and raises the flag a frame later. The lookups do not test that flag, so before the
 * first preload they find nothing.
 */
#include "game/story/RecollectionTextureLoader.h"

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

namespace {

using Store = std::map<std::string, std::string>;

struct Stores {
    std::array<std::map<int, std::string>, 12> Epsode_Texture;  // slide sets 1..12
    Store Epsode_Texture_other;
    Store Panel_Spin_LightEffectTexture;
    Store Panel_Spin_CenterNerelTexture;
    Store MoveCountTexture;
    std::map<int, std::string> FakeLoadingTex;
};

// The stores are built on the first call and belong to no loader object, so the static lookups
// work without an instance.
Stores& S() {
    static Stores stores;
    return stores;
}

// The texture at a resource path, read once so later users find it cached; empty when missing.
std::string Load(const std::string& path) {
    if (!engine::Resources::LoadBytes(path)) {
        engine::LogError("texture preloader: no texture \"" + path + "\"");
        return {};
    }
    return path;
}

// Only an absent key is logged here. A key whose picture failed to load is present with an empty
// path and is returned silently, since Load has already logged it.
std::string Lookup(const Store& store, const std::string& key, const char* what) {
    auto it = store.find(key);
    if (it != store.end()) return it->second;
    engine::LogError(std::string("texture preloader: no ") + what + " \"" + key + "\"");
    return {};
}

}  // namespace

RecollectionTextureLoader* RecollectionTextureLoader::Instance() {
    return engine::FindOrCreateInstance<RecollectionTextureLoader>(kObjectName);
}

void RecollectionTextureLoader::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void RecollectionTextureLoader::StartObject() {
    TextureLoadComplete = false;
    StartCoroutine("Co_Preload", Co_Preload());
}

engine::Routine RecollectionTextureLoader::Co_Preload() {
    Stores& s = S();
    // Starting from empty stores keeps a repeated preload from leaving old keys behind.
    s = Stores{};
    for (const std::string& path : engine::Resources::List("tarsel_texture/music panel")) {
        const size_t slash = path.find_last_of('/');
        // The key is the part after the last slash, so "a/b/cover" is stored under "cover"; if two
        // paths end alike, the later one replaces the earlier.
        s.Epsode_Texture_other[slash == std::string::npos ? path : path.substr(slash + 1)] = Load(path);
    }
    s.Panel_Spin_LightEffectTexture["on"] = Load("tarsel_texture/ui_texture/spin_on");
    s.Panel_Spin_LightEffectTexture["off"] = Load("tarsel_texture/ui_texture/spin_off");
    s.Panel_Spin_CenterNerelTexture["Rolling"] = Load("tarsel_texture/ui_texture/popup_character_03");
    s.Panel_Spin_CenterNerelTexture["GoBack"] = Load("tarsel_texture/ui_texture/popup_character_03_1");
    s.MoveCountTexture["Move5"] = Load("tarsel_texture/ingame_bg/ingame_move_01");
    s.MoveCountTexture["Move6_10"] = Load("tarsel_texture/ingame_bg/ingame_move_02");
    s.MoveCountTexture["Move11"] = Load("tarsel_texture/ingame_bg/ingame_move_03");
    // Slot 0 is set 1, and keys count from 0 while file names count from 1: TexDate(1, 0) answers
    // the path ending in "Epsode_01_1". The other eleven sets stay empty.
    for (int i = 0; i < 5; ++i)
        s.Epsode_Texture[0][i] =
            Load("tarsel_texture/RecollectionTextureTestDelYes/Epsode_01/Epsode_01_" + std::to_string(i + 1));
    // Here key and file number agree, from Loading_00 to Loading_07.
    for (int i = 0; i < 8; ++i)
        s.FakeLoadingTex[i] = Load("tarsel_texture/LoadingTexture/Loading_0" + std::to_string(i));
    co_await engine::NextFrame();
    TextureLoadComplete = true;
}

std::string RecollectionTextureLoader::TexDate(int EpsodeNumber, int TextureNumber) {
    // The range test must come before the subtraction below: set 0 would otherwise turn into a
    // huge array index.
    if (TextureNumber > 4 || TextureNumber < 0 || EpsodeNumber < 1 || EpsodeNumber > 12) return {};
    const auto& set = S().Epsode_Texture[static_cast<size_t>(EpsodeNumber - 1)];
    auto it = set.find(TextureNumber);
    return it == set.end() ? std::string() : it->second;
}

std::string RecollectionTextureLoader::TexDataOther(const std::string& Key) {
    return Lookup(S().Epsode_Texture_other, Key, "episode texture");
}

std::string RecollectionTextureLoader::FieldUI_TopTexture(const std::string& Key) {
    return Lookup(S().MoveCountTexture, Key, "moves banner");
}

std::string RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture(const std::string& Key) {
    return Lookup(S().Panel_Spin_CenterNerelTexture, Key, "roulette picture");
}

std::string RecollectionTextureLoader::EffectLight_PanelSpin(const std::string& Key) {
    return Lookup(S().Panel_Spin_LightEffectTexture, Key, "roulette light");
}

std::string RecollectionTextureLoader::FakeLoadingTexture(int Index) {
    auto it = S().FakeLoadingTex.find(Index);
    return it == S().FakeLoadingTex.end() ? std::string() : it->second;
}

// Counts entries, not pictures found: a missing file still holds its key, so a finished preload
// gives 8.
int RecollectionTextureLoader::FakeLoadingCount() {
    return static_cast<int>(S().FakeLoadingTex.size());
}
