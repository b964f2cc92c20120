// tq_atlas: packs sprite PNGs into an atlas.
//   tq_atlas --png OUT.png --json OUT.json --texture RESOURCE [--meta atlas.json] sprite.png...
// Each sprite is named after its file; the meta file gives pixelsPerUnit and nine-slice borders
// (left, top, right, bottom in pixels) by sprite name.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AtlasPacker.h"

namespace {
// The largest texture side the game counts on every renderer to take.
constexpr int kMaxSheet = 4096;

// Returns 1, so a caller can return it from main at once or keep it as the status and clean up
// first.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tq_atlas: %s\n", message.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::string pngOut, jsonOut, texture, metaPath;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it again as a sprite file. At the end of the arguments it returns false and
        // leaves v unchanged.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        if (a == "--png") {
            if (!next(pngOut)) return Fail("--png needs a file");
        } else if (a == "--json") {
            if (!next(jsonOut)) return Fail("--json needs a file");
        } else if (a == "--texture") {
            if (!next(texture)) return Fail("--texture needs a resource path");
        } else if (a == "--meta") {
            if (!next(metaPath)) return Fail("--meta needs a file");
        } else {
            inputs.push_back(a);
        }
    }
    if (pngOut.empty() || jsonOut.empty() || texture.empty() || inputs.empty())
        return Fail(
            "usage: tq_atlas --png OUT.png --json OUT.json --texture RESOURCE [--meta FILE] sprite.png...");

    nlohmann::json meta = nlohmann::json::object();
    if (!metaPath.empty()) {
        std::ifstream in(metaPath);
        // With exceptions off, a file that is missing, empty or malformed gives a discarded value,
        // which the next check turns into an error.
        meta = nlohmann::json::parse(in, nullptr, false);
        if (meta.is_discarded() || !meta.is_object()) return Fail("cannot read meta file " + metaPath);
    }

    if (IMG_Init(IMG_INIT_PNG) == 0) return Fail(std::string("cannot start PNG support: ") + IMG_GetError());
    std::map<std::string, SDL_Surface*> surfaces;
    std::vector<AtlasPacker::Rect> rects;
    // From here on a failure sets status and skips the later stages instead of returning, so the
    // surfaces loaded so far are still freed at the end.
    int status = 0;
    for (const auto& file : inputs) {
        // Folder and extension are dropped: a/hero.png and b/hero.png are both "hero". The name is
        // the key of the surface and of the JSON entry, so a second one has to be refused.
        const std::string name = std::filesystem::path(file).stem().string();
        if (surfaces.count(name)) {
            status = Fail("two sprites named " + name);
            break;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            status = Fail("cannot load " + file + ": " + IMG_GetError());
            break;
        }
        // The conversion makes a separate surface, so the loaded one can be freed before the
        // result is checked.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            status = Fail("cannot convert " + file);
            break;
        }
        surfaces[name] = rgba;
        rects.push_back({name, rgba->w, rgba->h, 0, 0});
    }

    AtlasPacker packer;
    // Pack fills in x and y, which the blit and the JSON entry below both read, so the two agree.
    if (status == 0 && !packer.Pack(rects, kMaxSheet, 2)) status = Fail(packer.Error());
    SDL_Surface* sheet = nullptr;
    if (status == 0) {
        sheet =
            SDL_CreateRGBSurfaceWithFormat(0, packer.Width(), packer.Height(), 32, SDL_PIXELFORMAT_RGBA32);
        if (!sheet) status = Fail("cannot make the sheet");
    }
    nlohmann::json out;
    if (status == 0) {
        SDL_FillRect(sheet, nullptr, 0);
        const auto& borders = meta.contains("borders") ? meta["borders"] : nlohmann::json::object();
        out["texture"] = texture;
        out["width"] = packer.Width();
        out["height"] = packer.Height();
        out["pixelsPerUnit"] = meta.value("pixelsPerUnit", 1.0);
        nlohmann::json sprites = nlohmann::json::object();
        for (const auto& r : rects) {
            SDL_Surface* s = surfaces[r.name];
            // Copies colour and alpha unchanged. Blending onto the clear sheet would scale the
            // colours by alpha: a red of 200 at alpha 128 would land as about 100.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{r.x, r.y, r.w, r.h};
            SDL_BlitSurface(s, nullptr, sheet, &dst);
            nlohmann::json entry = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
            if (borders.contains(r.name)) entry["border"] = borders[r.name];
            sprites[r.name] = entry;
        }
        out["sprites"] = sprites;
        // Saved before the JSON, so a failed image leaves no new JSON describing it.
        if (IMG_SavePNG(sheet, pngOut.c_str()) != 0) status = Fail("cannot write " + pngOut);
    }
    if (status == 0) {
        std::ofstream json(jsonOut, std::ios::trunc);
        json << out.dump(1) << "\n";
        if (!json) status = Fail("cannot write " + jsonOut);
    }
    if (sheet) SDL_FreeSurface(sheet);
    for (auto& [name, s] : surfaces) SDL_FreeSurface(s);
    IMG_Quit();
    return status;
}
