#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"
#include "ui/UIWidget.h"

namespace engine::ui {

// A whole texture (a picture, a downloaded banner) by resource path, or from encoded bytes in memory,
// over the widget's rectangle; uvRect picks a part (0..1).
class UITexture : public UIWidget {
  public:
    float uvX = 0, uvY = 0, uvW = 1, uvH = 1;

    const std::string& TexturePath() const { return path_; }
    void SetTexture(std::string resourcePath);
    // A picture decoded from PNG/JPEG bytes, under a name; setting it again marks it changed.
    void SetTextureBytes(const std::string& name, std::vector<uint8_t> encoded);
    void Fill(UIDrawContext& ctx, float alpha) override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    std::string path_;
    platform::TextureId id_ = platform::kNoTexture;
};

}  // namespace engine::ui
