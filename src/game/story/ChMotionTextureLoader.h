#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Singleton.h"

class CharacterMotionTable;
namespace engine {
class GameObject;
}

// The characters' picture layers and motions ("ChMotionTextureLoader Instance", kept across scenes):
// every texture of the illustration folder by its name, and each character's motions split into full
// illustrations and "sd_" portraits (name -> code). Made and filled once, at the loading screen, after
// the motion tables; a texture is its resource path and is read into the resource cache then, so
// showing a motion later loads nothing.
class ChMotionTextureLoader : public engine::RegisteredComponent<ChMotionTextureLoader> {
  public:
    static constexpr const char* kObjectName = "ChMotionTextureLoader Instance";
    static constexpr const char* texturePath = "tarsel_texture/character_illust/illust_motion/";

    // The registered loader; else the first in the loaded scenes; else a new one. One found or made is
    // filled at once (TextureLoad, SettingMotion). None while quitting.
    static ChMotionTextureLoader* Instance();
    // Nothing more: the loading screen calls it through Instance, which makes and fills the loader.
    void StartObject() {}

    const std::map<std::string, std::string>& tavrin_Dic() const { return motion_tavrin; }
    const std::map<std::string, std::string>& nerel_Dic() const { return motion_nerel; }
    const std::map<std::string, std::string>& tavrin_sd_Dic() const { return motion_sd_tavrin; }
    const std::map<std::string, std::string>& nerel_sd_Dic() const { return motion_sd_nerel; }
    // Texture name -> resource path.
    const std::map<std::string, std::string>& TextureDic() const { return _texturenDic; }

    // Every texture of the folder under its own name, in listing order.
    void TextureLoad();
    // The same for a list of resource paths: the first texture of a name is kept, a later one of the
    // same name is left out with a logged error.
    void TextureLoad(const std::vector<std::string>& paths);
    // The motions of the game manager's two motion tables (logged when they are not loaded).
    void SettingMotion();
    // The motions of two tables: a name holding "sd_" is a portrait motion, any other a full one.
    void SettingMotion(const CharacterMotionTable& tavrin, const CharacterMotionTable& nerel);

    // Gives the layer's texture widget the texture of that name. A name the folder lacks leaves the
    // layer as it was and is logged, once per name; false then, or when the layer has no texture widget.
    bool SetTexture(engine::GameObject* layer, const std::string& textureName);

    void Start() override;

    std::map<std::string, std::string> motion_tavrin, motion_nerel, motion_sd_tavrin, motion_sd_nerel;
    std::vector<std::string> motionTextures;  // resource paths, in load order
    std::map<std::string, std::string> _texturenDic;

  private:
    std::set<std::string> mMissingLogged;
};
