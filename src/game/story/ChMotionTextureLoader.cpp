/*
 * Builds a name-to-path lookup for the character textures and splits two motion tables into full
 * and "sd_" maps. Instance fills a loader it has just found or made: TextureLoad lists a resource
 * folder, reads each texture and records its path, then SettingMotion takes the tables from the
 * game manager. SetTexture later only looks a name up and hands the stored path to the widget, so
 * a texture whose read failed counts as missing.
 */
#include "game/story/ChMotionTextureLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/core/GameManager.h"
#include "game/data/CharacterMotionTable.h"
#include "ui/UITexture.h"

ChMotionTextureLoader* ChMotionTextureLoader::Instance() {
    engine::InstanceOrigin origin = engine::InstanceOrigin::None;
    ChMotionTextureLoader* loader =
        engine::FindOrCreateInstance<ChMotionTextureLoader>(kObjectName, true, &origin);
    // A loader that was already registered comes back with another origin and keeps its maps, so
    // repeated calls do not read the folder again.
    if (loader && (origin == engine::InstanceOrigin::Found || origin == engine::InstanceOrigin::Created)) {
        loader->TextureLoad();
        loader->SettingMotion();
    }
    return loader;
}

void ChMotionTextureLoader::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ChMotionTextureLoader::TextureLoad() {
    const std::vector<std::string> paths = engine::Resources::List(texturePath);
    if (paths.empty())
        engine::LogError(std::string("character pictures: no texture in \"") + texturePath + "\"");
    TextureLoad(paths);
}

void ChMotionTextureLoader::TextureLoad(const std::vector<std::string>& paths) {
    motionTextures.clear();
    _texturenDic.clear();
    // Forgotten together with the old list, so a name still missing after a reload is logged once
    // more.
    mMissingLogged.clear();
    for (const std::string& path : paths) {
        // The name is what follows the last slash: "a/b/body_1" is stored as "body_1", and a path
        // without a slash is its own name.
        const size_t slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (_texturenDic.count(name)) {
            engine::LogError("character pictures: a second texture named \"" + name + "\" (" + path +
                             ") is left out; \"" + _texturenDic[name] + "\" is kept");
            continue;
        }
        // Skipped before the name is taken, so a later path with the same name can still fill it.
        if (!engine::Resources::LoadBytes(path)) continue;  // logged by the resources
        motionTextures.push_back(path);
        _texturenDic.emplace(name, path);
    }
}

void ChMotionTextureLoader::SettingMotion() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->motionTable_Tavrin || !gm->motionTable_Nerel) {
        engine::LogError("character pictures: the motion tables are not loaded; no motion is known");
        // Old motions do not outlive a failed fill; CharacterSheet::Start takes two empty full
        // maps as its cue to read the tables itself.
        motion_tavrin.clear();
        motion_nerel.clear();
        motion_sd_tavrin.clear();
        motion_sd_nerel.clear();
        return;
    }
    SettingMotion(*gm->motionTable_Tavrin, *gm->motionTable_Nerel);
}

void ChMotionTextureLoader::SettingMotion(const CharacterMotionTable& tavrin,
                                          const CharacterMotionTable& nerel) {
    auto split = [](const CharacterMotionTable& table, std::map<std::string, std::string>& full,
                    std::map<std::string, std::string>& sd) {
        full.clear();
        sd.clear();
        for (const auto& [name, row] : table.GetDic())
            (name.find("sd_") != std::string::npos ? sd : full)[name] = row.mMotion;
    };
    split(tavrin, motion_tavrin, motion_sd_tavrin);
    split(nerel, motion_nerel, motion_sd_nerel);
}

bool ChMotionTextureLoader::SetTexture(engine::GameObject* layer, const std::string& textureName) {
    if (!layer) return false;
    auto* widget = layer->GetComponent<engine::ui::UITexture>();
    if (!widget) {
        engine::LogError("character pictures: " + layer->Path() + " has no texture widget");
        return false;
    }
    auto it = _texturenDic.find(textureName);
    if (it == _texturenDic.end()) {
        if (mMissingLogged.insert(textureName).second)
            engine::LogError("character pictures: no texture \"" + textureName + "\"; " + layer->Path() +
                             " keeps its picture");
        return false;
    }
    widget->SetTexture(it->second);
    return true;
}
