#include "game/data/TextAsset.h"

TextAsset TextAsset::Load(std::string_view path) {
    return TextAsset{std::string(path), engine::Resources::LoadBytes(path)};
}

TextAsset TextAsset::FromBytes(std::string path, engine::Bytes bytes) {
    return TextAsset{std::move(path), std::make_shared<const engine::Bytes>(std::move(bytes))};
}
