// Constant tables naming the engine-side things the game refers to: episodes,
// shader properties, physics layers and masks, sorting layers, tags, enemy
// kinds, cut-scenes and the fit-album ids of the collections' master data.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/render/shader.h"

namespace Symbol {

namespace Episode {
// The strings are the ids themselves and their numbering is uneven: the first two have no leading
// zero, the later ones have two digits. An id built from a number with one fixed format would
// therefore miss some of them; use the constants.
inline constexpr std::string_view Park = "episode1";
inline constexpr std::string_view Shop = "episode2";
inline constexpr std::string_view Beach = "episode03";
inline constexpr std::string_view Hunted = "episode04";
inline constexpr std::string_view Amuse = "episode05";
inline constexpr std::string_view Zoo = "episode06";
inline constexpr std::string_view City = "episode07";
inline constexpr std::string_view Edo = "episode08";
inline constexpr std::string_view SnowMt = "episode09";
inline constexpr std::string_view Museum = "episode10";
inline constexpr std::string_view Festival = "episode11";
inline constexpr std::string_view KIVRelease = "episodeKIVRelease";
inline constexpr std::string_view KIVDemo = "episodeKIVDemo";
// The order here is the declaration order, and the size is written out. When adding an episode,
// raise 13 as well: too many entries fail to compile, while a size larger than the list leaves
// empty ids at the end. SymbolTest pins the size, the first id and the last id.
inline constexpr std::array<std::string_view, 13> Ids = {Park, Shop,   Beach,  Hunted,   Amuse,      Zoo,    City,
                                                         Edo,  SnowMt, Museum, Festival, KIVRelease, KIVDemo};
}  // namespace Episode

// Shader-property ids, each taken from the engine once, when first used.
struct ShaderProperty {
    // Inline static members have one definition shared by every source that includes the header,
    // so the lookup result is the same everywhere. The ids are run-time values from the engine;
    // refer to the member instead of storing its number in data.
    static inline const int _BaseColorID = engine::Shader::PropertyToID("_BaseColor");
    // The quoted string is what the engine looks up, and it need not match the member's name.
    // Changing the string changes which shader property is addressed, while renaming the member
    // affects C++ callers only.
    static inline const int _1stSahdeColorID = engine::Shader::PropertyToID("_1st_ShadeColor");
    static inline const int _2ndShadeColorID = engine::Shader::PropertyToID("_2nd_ShadeColor");
    static inline const int _ColorMultiply0 = engine::Shader::PropertyToID("_ColorMultiply0");
    static inline const int _Color = engine::Shader::PropertyToID("_Color");
    static inline const int _WLPTMatrix = engine::Shader::PropertyToID("_WLPTMatrix");
    static inline const int _HoleMaskTex = engine::Shader::PropertyToID("_HoleMaskTex");
    static inline const int _EmissionColor = engine::Shader::PropertyToID("_EmissionColor");
    static inline const int _DitherAlpha = engine::Shader::PropertyToID("_DitherAlpha");
    static inline const int _SoftEdgeMax = engine::Shader::PropertyToID("_SoftEdgeMax");
    static inline const int _EdgeThresholdMin = engine::Shader::PropertyToID("_EdgeThresholdMin");
    static inline const int _EdgeThreshold = engine::Shader::PropertyToID("_EdgeThreshold");
    static inline const int _EdgeSharpness = engine::Shader::PropertyToID("_EdgeSharpness");
};

namespace LayerShift {
// These are bit positions from 0 to 31, not masks. Passing one where a mask is expected selects
// the wrong layers: Field is 10, which read as a mask is binary 1010, the bits of TransparentFX
// and of the unnamed position 3.
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
// Position 3 has no name here, and neither do 6, 7 and 24 to 30. The values are therefore written
// out one by one and must not be renumbered to close the gaps.
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int ShotFT = 8;
inline constexpr int Gimmick = 9;
inline constexpr int Field = 10;
inline constexpr int Player = 11;
inline constexpr int Enemy = 12;
inline constexpr int GoalFT = 13;
inline constexpr int EventSwitch = 14;
inline constexpr int MinigameJumpFT = 15;
inline constexpr int FieldPhysicsEnemy = 16;
inline constexpr int IgnoreProjector = 17;
inline constexpr int EnemyEventSwitch = 18;
inline constexpr int StepField = 19;
inline constexpr int ShotFitField = 20;
inline constexpr int VirtualCamera = 21;
inline constexpr int LetterBox = 22;
inline constexpr int CamControllField = 23;
// The highest position a 32-bit mask can hold; its mask uses the sign bit.
inline constexpr int DebugConsole = 31;
}  // namespace LayerShift

namespace LayerMask {
// Turns a bit position into a one-bit mask. The shift is done on an unsigned 1 so that position 31
// is well defined, giving 0x80000000 before the cast to a signed value. The shift must lie in 0 to
// 31; anything else is undefined, and is rejected by the compiler when used in a constant like
// those below.
inline constexpr std::int32_t Of(int shift) { return static_cast<std::int32_t>(std::uint32_t{1} << shift); }
// Position 0 gives mask 1, not 0. A mask of 0 selects no layer at all, so the two must not be
// confused.
inline constexpr std::int32_t Default = Of(LayerShift::Default);
inline constexpr std::int32_t TransparentFX = Of(LayerShift::TransparentFX);
inline constexpr std::int32_t IgnoreRaycast = Of(LayerShift::IgnoreRaycast);
inline constexpr std::int32_t Water = Of(LayerShift::Water);
inline constexpr std::int32_t UI = Of(LayerShift::UI);
inline constexpr std::int32_t ShotFT = Of(LayerShift::ShotFT);
inline constexpr std::int32_t Gimmick = Of(LayerShift::Gimmick);
inline constexpr std::int32_t Field = Of(LayerShift::Field);
inline constexpr std::int32_t Player = Of(LayerShift::Player);
inline constexpr std::int32_t Enemy = Of(LayerShift::Enemy);
inline constexpr std::int32_t GoalFT = Of(LayerShift::GoalFT);
inline constexpr std::int32_t EventSwitch = Of(LayerShift::EventSwitch);
inline constexpr std::int32_t MinigameJumpFT = Of(LayerShift::MinigameJumpFT);
inline constexpr std::int32_t FieldPhysicsEnemy = Of(LayerShift::FieldPhysicsEnemy);
inline constexpr std::int32_t IgnoreProjector = Of(LayerShift::IgnoreProjector);
inline constexpr std::int32_t EnemyEventSwitch = Of(LayerShift::EnemyEventSwitch);
inline constexpr std::int32_t StepField = Of(LayerShift::StepField);
inline constexpr std::int32_t ShotFitField = Of(LayerShift::ShotFitField);
inline constexpr std::int32_t VirtualCamera = Of(LayerShift::VirtualCamera);
inline constexpr std::int32_t LetterBox = Of(LayerShift::LetterBox);
inline constexpr std::int32_t CamControllField = Of(LayerShift::CamControllField);
// As a signed number this is -2147483648. Test a masked result with != 0, not > 0, or this layer
// will look absent.
inline constexpr std::int32_t DebugConsole = Of(LayerShift::DebugConsole);
}  // namespace LayerMask

namespace LayerPreset {
// Presets join masks with a bitwise or, so a layer matches if it is any of those named. Here bits
// 10 and 19 give 1024 + 524288 = 525312. ShotFitField is left out, so a query with this preset
// does not include it.
inline constexpr std::int32_t FieldForFrontChara = LayerMask::Field | LayerMask::StepField;
// Shares Field with the preset above but takes bit 20 in place of bit 19: 1024 + 1048576 =
// 1049600. StepField is not part of it.
inline constexpr std::int32_t FieldForShotFT = LayerMask::Field | LayerMask::ShotFitField;
// Bits 12 and 16, 4096 + 65536 = 69632. This is wider than LayerMask::Enemy, which holds bit 12
// alone, so choosing between the two decides whether FieldPhysicsEnemy is included. The LayerMask
// qualifier is required: a bare Enemy in the initialiser would name the constant being defined.
inline constexpr std::int32_t Enemy = LayerMask::Enemy | LayerMask::FieldPhysicsEnemy;
}  // namespace LayerPreset

namespace SortingLayer {
// Sorting layers are named by text, unlike the physics layers above, which are numbers.
// LayerShift::Default and this Default are unrelated values.
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view ForFade = "ForFade";
inline constexpr std::string_view System = "System";
inline constexpr std::string_view ForDebugDisp = "ForDebugDisp";
}  // namespace SortingLayer

namespace Tag {
// Tags are plain strings, separate from layers even where the names agree: Tag::Player is the text
// "Player", LayerShift::Player is position 11 and LayerMask::Player is 2048. Setting or testing
// one says nothing about the other.
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Respawn = "Respawn";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view EditorOnly = "EditorOnly";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view FieldCollision = "FieldCollision";
inline constexpr std::string_view JumpFT = "JumpFT";
inline constexpr std::string_view KenobashiTarget = "KenobashiTarget";
inline constexpr std::string_view ShotTarget = "ShotTarget";
inline constexpr std::string_view UIController = "UIController";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view MiddleFT = "MiddleFT";
inline constexpr std::string_view SpecialFieldCollision = "SpecialFieldCollision";
inline constexpr std::string_view Step = "Step";
inline constexpr std::string_view Pond = "Pond";
inline constexpr std::string_view KedamaCollision = "KedamaCollision";
}  // namespace Tag

namespace Enemy {
// Each constant is spelled exactly like its string, including case and prefix, and the prefixes
// vary from entry to entry. Copy the spelling as it stands, since comparing string views is
// case-sensitive.
inline constexpr std::string_view EnemyCrow = "EnemyCrow";
inline constexpr std::string_view EnemyCat = "EnemyCat";
inline constexpr std::string_view IkinariMogura = "IkinariMogura";
inline constexpr std::string_view TsukkomiKarasu = "TsukkomiKarasu";
inline constexpr std::string_view DottiKaeru = "DottiKaeru";
inline constexpr std::string_view BP_Crab = "BP_Crab";
inline constexpr std::string_view EP_nomove_crab = "EP_nomove_crab";
inline constexpr std::string_view EP_nomove_uni = "EP_nomove_uni";
inline constexpr std::string_view EP_pig_m = "EP_pig_m";
inline constexpr std::string_view FTRP_ninja_boss = "FTRP_ninja_boss";
inline constexpr std::string_view FTRP_ninja_zako = "FTRP_ninja_zako";
inline constexpr std::string_view EP_cat_02 = "EP_cat_02";
inline constexpr std::string_view EP_arumajiro = "EP_arumajiro";
inline constexpr std::string_view EP_monkey = "EP_monkey";
inline constexpr std::string_view EP_fighting_frog = "EP_fighting_frog";
inline constexpr std::string_view EP_karakuri = "EP_karakuri";
inline constexpr std::string_view EP_ghost = "EP_ghost";
inline constexpr std::string_view EP_owl = "EP_owl";
inline constexpr std::string_view EP_which_crow = "EP_which_crow";
inline constexpr std::string_view EP_king_mole = "EP_king_mole";
}  // namespace Enemy

namespace Scenario {
// The strings are all lower case while the constants are capitalised, so Park_Op stands for
// "park_op". Turning a constant's name into text would not give the id.
inline constexpr std::string_view Park_Op = "park_op";
inline constexpr std::string_view Park_01_1 = "park_01_1";
inline constexpr std::string_view Park_01_2 = "park_01_2";
inline constexpr std::string_view Park_01_3 = "park_01_3";
inline constexpr std::string_view Park_Ed = "park_ed";
inline constexpr std::string_view Shop_Op = "shop_op";
inline constexpr std::string_view Shop_01 = "shop_01";
inline constexpr std::string_view Shop_02 = "shop_02";
inline constexpr std::string_view Shop_03 = "shop_03";
inline constexpr std::string_view Shop_04 = "shop_04";
inline constexpr std::string_view Shop_Ed = "shop_ed";
}  // namespace Scenario

// The fit-album entry ids of the collections' master data
// (KIVDatabase/MstFitAlbumData).
namespace FitAlbum {
// Constant and id are spelled alike here. An id has to stay equal to its entry in the master data,
// so a change on one side needs the same change on the other.
inline constexpr std::string_view fitalbum_release_goal_01 = "fitalbum_release_goal_01";
inline constexpr std::string_view fitalbum_release_goal_02 = "fitalbum_release_goal_02";
inline constexpr std::string_view fitalbum_release_goal_03 = "fitalbum_release_goal_03";
inline constexpr std::string_view fitalbum_release_goal_04 = "fitalbum_release_goal_04";
inline constexpr std::string_view fitalbum_release_balloon = "fitalbum_release_balloon";
inline constexpr std::string_view fitalbum_demo_goal_01 = "fitalbum_demo_goal_01";
inline constexpr std::string_view fitalbum_demo_crab = "fitalbum_demo_crab";
// Holds each id declared above once, release entries before demo entries. The size 7 is explicit,
// so a new id needs its constant, its place in this list and a larger size.
inline constexpr std::array<std::string_view, 7> Ids = {fitalbum_release_goal_01, fitalbum_release_goal_02,
                                                        fitalbum_release_goal_03, fitalbum_release_goal_04,
                                                        fitalbum_release_balloon, fitalbum_demo_goal_01,
                                                        fitalbum_demo_crab};
}  // namespace FitAlbum

}  // namespace Symbol
