// Swaps the frames of a sprite animation for another set: after the animation has
// set this frame's sprite "walk_03", a mapping walk -> walkRed shows "walkRed_03"
// when that sprite was loaded. Sprites are the image's sprite paths; a sprite's
// name is the last segment of its path. The replacement sprites are the files
// under the resource folder `spriteResourcePath`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Archive;
namespace ui {
class Image;
}
}  // namespace engine

namespace animSprite {

struct ReplaceInfo {
    std::string fromName;
    std::string toName;
    void Serialize(engine::Archive& ar);
};

class AnimSpriteChange : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    // Takes (or adds) the object's image; the image is required.
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;

    // Sprite paths to choose from (normally loaded from spriteResourcePath).
    void SetSprites(std::vector<std::string> sprites) { resSprArr = std::move(sprites); }
    std::vector<ReplaceInfo>& replaceInfos() { return replaceInfo; }
    void BuildReplaceDictionary();

    // The sprite that replaces `current`, if any.
    static std::optional<std::string> FindReplacement(std::string_view current,
                                                      const std::map<std::string, std::string, std::less<>>& repDic,
                                                      const std::vector<std::string>& sprites);
    static std::string_view SpriteName(std::string_view path);

    std::string spriteResourcePath;
    std::vector<ReplaceInfo> replaceInfo;

private:
    void LoadSprites();

    engine::Ref<engine::ui::Image> sr;
    std::vector<std::string> resSprArr;
    std::map<std::string, std::string, std::less<>> repDic;
};

}  // namespace animSprite
