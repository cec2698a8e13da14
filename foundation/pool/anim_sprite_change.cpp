/*
 * Start gathers candidate sprite paths from a folder and turns the replaceInfo list into a lookup
 * from old to new name prefix. LateUpdate then checks the image's current sprite and sets the path
 * that FindReplacement yields, if there is one. A change to replaceInfo after Start has no effect
 * until BuildReplaceDictionary runs again.
 */
#include "foundation/pool/anim_sprite_change.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/ui/graphic.h"

namespace animSprite {

void ReplaceInfo::Serialize(engine::Archive& ar) {
    ar("fromName", fromName);
    ar("toName", toName);
}

void AnimSpriteChange::Serialize(engine::Archive& ar) {
    ar("spriteResourcePath", spriteResourcePath);
    ar("replaceInfo", replaceInfo);
}

void AnimSpriteChange::OnCreate() {
    engine::ui::Image* image = gameObject().GetComponent<engine::ui::Image>();
    if (image == nullptr) image = gameObject().AddComponent<engine::ui::Image>();
    sr = engine::Ref<engine::ui::Image>(image);
}

void AnimSpriteChange::Start() {
    // Sprites given through SetSprites before Start are kept, and the folder is then not read.
    if (resSprArr.empty()) LoadSprites();
    BuildReplaceDictionary();
}

void AnimSpriteChange::LoadSprites() {
    if (spriteResourcePath.empty()) return;
    std::string key, error;
    if (!engine::Resources::NormalizePath(spriteResourcePath, key, error)) {
        engine::Log::Dev("AnimSpriteChange '" + name() + "': " + error);
        return;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(engine::Resources::assetRoot()) / key;
    // With the error code, a folder that can't be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // stem() drops the extension, so a file walk_03.png is listed as key + "/walk_03".
        if (entry.is_regular_file()) resSprArr.push_back(key + "/" + entry.path().stem().string());
    }
    std::sort(resSprArr.begin(), resSprArr.end());  // directory order is not stable
}

void AnimSpriteChange::BuildReplaceDictionary() {
    repDic.clear();
    for (const ReplaceInfo& info : replaceInfo) {
        // emplace leaves an existing entry alone, so the first mapping of a repeated fromName wins
        // and the later one is only logged.
        if (!repDic.emplace(info.fromName, info.toName).second) {
            engine::Log::Dev("AnimSpriteChange '" + name() + "': '" + info.fromName + "' is replaced twice");
        }
    }
}

std::string_view AnimSpriteChange::SpriteName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> AnimSpriteChange::FindReplacement(
    std::string_view current, const std::map<std::string, std::string, std::less<>>& repDic,
    const std::vector<std::string>& sprites) {
    std::string_view n = SpriteName(current);
    std::size_t k = n.rfind('_');
    if (k == std::string_view::npos) return std::nullopt;
    auto it = repDic.find(n.substr(0, k));
    if (it == repDic.end()) return std::nullopt;
    // The suffix keeps its underscore: with pom_run -> pom_dash, "Anim/pom_run_03" gives the key
    // "pom_run" and the wanted name "pom_dash_03".
    const std::string wanted = it->second + std::string(n.substr(k));
    for (const std::string& s : sprites) {
        if (SpriteName(s) == wanted) return s;
    }
    return std::nullopt;
}

void AnimSpriteChange::LateUpdate() {
    engine::ui::Image* image = sr.Get();
    if (image == nullptr) return;
    if (auto replacement = FindReplacement(image->sprite(), repDic, resSprArr)) image->SetSprite(*replacement);
}

}  // namespace animSprite
