// Sound ids, bank names and bank paths. Every id is a string equal to its name:
// "BGM_" + name for music, "SE_<area>_" + name for effects, "VO_<area>_" + name for
// voices.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Symbol {
namespace Sound {

// BGM
inline constexpr std::string_view BGM_Stage = "BGM_Stage";
// The constants are views of string literals, which last for the whole program, so they can be
// stored or captured without a copy. Being constexpr, they can also be used while other files are
// still initializing their globals.
inline constexpr std::string_view BGM_Title = "BGM_Title";
inline constexpr std::string_view BGM_Toy = "BGM_Toy";
// The area part is absent from music ids: what follows "BGM_" is the whole name, so code that
// expects a second underscore would not find one here.
inline constexpr std::string_view BGM_StageClear = "BGM_StageClear";
// Fifth and last music id. The groups stand in the same order in allIds, so music takes its
// indexes 0 to 4.
inline constexpr std::string_view BGM_Menu = "BGM_Menu";

// SE_UI
inline constexpr std::string_view SE_UI_Decision = "SE_UI_Decision";
// The looping test uses this id for its entry that does not loop and follows its object.
inline constexpr std::string_view SE_UI_Cancel = "SE_UI_Cancel";
// Capitals are part of the id. Ids are compared as plain text, so "SE_UI_BtnIn" would be a
// different, unknown id.
inline constexpr std::string_view SE_UI_BTNIn = "SE_UI_BTNIn";
inline constexpr std::string_view SE_UI_BTNOut = "SE_UI_BTNOut";
// Begins with the full text of SE_UI_Treasure, so a search by prefix for that id would find this
// one too. Compare ids whole.
inline constexpr std::string_view SE_UI_TreasureBox = "SE_UI_TreasureBox";
inline constexpr std::string_view SE_UI_Clear = "SE_UI_Clear";
inline constexpr std::string_view SE_UI_Miss = "SE_UI_Miss";
inline constexpr std::string_view SE_UI_GetStar = "SE_UI_GetStar";
inline constexpr std::string_view SE_UI_NewRecord = "SE_UI_NewRecord";
// The registry test plays this id after loading the Menu bank.
inline constexpr std::string_view SE_UI_LevelUp = "SE_UI_LevelUp";
inline constexpr std::string_view SE_UI_CountUp = "SE_UI_CountUp";
inline constexpr std::string_view SE_UI_Treasure = "SE_UI_Treasure";
// Last of 13 interface ids, so allIds holds 5 + 13 = 18 entries up to here. Such running totals
// help to find a slip when the array length no longer matches.
inline constexpr std::string_view SE_UI_GetItem = "SE_UI_GetItem";

// SE_MG
inline constexpr std::string_view SE_MG_Ahoge_Swing = "SE_MG_Ahoge_Swing";
// The 24 ids of this group fall into five sets, Ahoge, Common, Jump, Kematome and Rocket, and each
// set has an "MG_" bank of the same name.
inline constexpr std::string_view SE_MG_Ahoge_Release = "SE_MG_Ahoge_Release";
inline constexpr std::string_view SE_MG_Ahoge_Stretch = "SE_MG_Ahoge_Stretch";
inline constexpr std::string_view SE_MG_Ahoge_Shorten = "SE_MG_Ahoge_Shorten";
inline constexpr std::string_view SE_MG_Common_PutButton = "SE_MG_Common_PutButton";
inline constexpr std::string_view SE_MG_Common_ReleaseButton = "SE_MG_Common_ReleaseButton";
// "Common" is part of the area here, as in the bank name MG_Common; it does not refer to the bank
// Stage_Common.
inline constexpr std::string_view SE_MG_Common_Success = "SE_MG_Common_Success";
inline constexpr std::string_view SE_MG_Jump_Run = "SE_MG_Jump_Run";
// The doubled word is intended by the naming rule: the first "Jump" belongs to the area MG_Jump
// and the second is the name of the sound.
inline constexpr std::string_view SE_MG_Jump_Jump = "SE_MG_Jump_Jump";
inline constexpr std::string_view SE_MG_Jump_Bound = "SE_MG_Jump_Bound";
inline constexpr std::string_view SE_MG_Jump_Landing = "SE_MG_Jump_Landing";
// The three Fit ids of this set have fixed endings and no plain "SE_MG_Jump_Fit" exists, so code
// has to pick one of them.
inline constexpr std::string_view SE_MG_Jump_FitYoichi = "SE_MG_Jump_FitYoichi";
inline constexpr std::string_view SE_MG_Jump_FitJizou = "SE_MG_Jump_FitJizou";
inline constexpr std::string_view SE_MG_Jump_FitPylon = "SE_MG_Jump_FitPylon";
inline constexpr std::string_view SE_MG_Kematome_TornadoS = "SE_MG_Kematome_TornadoS";
// Differs from the id above only in its last letter. The test that counts distinct ids would catch
// the two strings being made equal by a copying slip.
inline constexpr std::string_view SE_MG_Kematome_TornadoL = "SE_MG_Kematome_TornadoL";
inline constexpr std::string_view SE_MG_Kematome_Appear = "SE_MG_Kematome_Appear";
inline constexpr std::string_view SE_MG_Rocket_GasLeak = "SE_MG_Rocket_GasLeak";
inline constexpr std::string_view SE_MG_Rocket_LiftOff = "SE_MG_Rocket_LiftOff";
inline constexpr std::string_view SE_MG_Rocket_Stall = "SE_MG_Rocket_Stall";
inline constexpr std::string_view SE_MG_Rocket_Fall = "SE_MG_Rocket_Fall";
inline constexpr std::string_view SE_MG_Rocket_Countdown = "SE_MG_Rocket_Countdown";
inline constexpr std::string_view SE_MG_Rocket_Launch = "SE_MG_Rocket_Launch";
// Ends the group at 18 + 24 = 42 entries.
inline constexpr std::string_view SE_MG_Rocket_Overflow = "SE_MG_Rocket_Overflow";

// SE_STAGECMN
inline constexpr std::string_view SE_STAGECMN_StartChanceTime = "SE_STAGECMN_StartChanceTime";
// No bank is called STAGECMN, so the bank that holds these ids cannot be found by cutting the id
// apart; the bank data decides it.
inline constexpr std::string_view SE_STAGECMN_ChargeChanceGauge = "SE_STAGECMN_ChargeChanceGauge";
inline constexpr std::string_view SE_STAGECMN_CompChanceGauge = "SE_STAGECMN_CompChanceGauge";
inline constexpr std::string_view SE_STAGECMN_HitChanceAttack = "SE_STAGECMN_HitChanceAttack";
inline constexpr std::string_view SE_STAGECMN_Barrier = "SE_STAGECMN_Barrier";
inline constexpr std::string_view SE_STAGECMN_UnkeLand = "SE_STAGECMN_UnkeLand";
inline constexpr std::string_view SE_STAGECMN_Muteki = "SE_STAGECMN_Muteki";
inline constexpr std::string_view SE_STAGECMN_Heal = "SE_STAGECMN_Heal";
inline constexpr std::string_view SE_STAGECMN_Revive = "SE_STAGECMN_Revive";
// The spelling is part of the key. The asset test compares these strings with the item names in
// the bank templates, so an id can be respelled only together with that data.
inline constexpr std::string_view SE_STAGECMN_Cameback = "SE_STAGECMN_Cameback";
// Eleven effects and the one voice below bring the total to 42 + 12 = 54.
inline constexpr std::string_view SE_STAGECMN_PowerUp = "SE_STAGECMN_PowerUp";

// VO_STAGECMN
inline constexpr std::string_view VO_STAGECMN_ChanceCutIn = "VO_STAGECMN_ChanceCutIn";

// SE_E
inline constexpr std::string_view SE_E_Arumajiro_Move = "SE_E_Arumajiro_Move";
// For the "SE_E_" ids the text between "SE_" and the last part is mostly the bank name: this one
// gives E_Arumajiro.
inline constexpr std::string_view SE_E_Arumajiro_Atk = "SE_E_Arumajiro_Atk";
inline constexpr std::string_view SE_E_Arumajiro_Down = "SE_E_Arumajiro_Down";
inline constexpr std::string_view SE_E_Arumajiro_Rebound = "SE_E_Arumajiro_Rebound";
// The longest set so far among the "SE_E_" ids, with six sounds; the bank is E_BossKani.
inline constexpr std::string_view SE_E_BossKani_Move = "SE_E_BossKani_Move";
inline constexpr std::string_view SE_E_BossKani_Hasami = "SE_E_BossKani_Hasami";
inline constexpr std::string_view SE_E_BossKani_AwaShot = "SE_E_BossKani_AwaShot";
inline constexpr std::string_view SE_E_BossKani_AwaHit = "SE_E_BossKani_AwaHit";
inline constexpr std::string_view SE_E_BossKani_Down = "SE_E_BossKani_Down";
inline constexpr std::string_view SE_E_BossKani_Dead = "SE_E_BossKani_Dead";
// The registry test uses this id as one whose bank is not loaded at start-up: playing it returns a
// null handle and records a Missing event.
inline constexpr std::string_view SE_E_Cat_Down = "SE_E_Cat_Down";
// Playable only while E_Cat is loaded: the scene test gets a live handle after the load and a null
// one once the scene has taken the bank away.
inline constexpr std::string_view SE_E_Cat_Atk = "SE_E_Cat_Atk";
// "SE_E_Cat_" is also the start of this id, although it belongs with the bank E_Cat_02. A prefix
// test for E_Cat would take in both sets; the same holds for Crow and Mole.
inline constexpr std::string_view SE_E_Cat_02_Down = "SE_E_Cat_02_Down";
inline constexpr std::string_view SE_E_Cat_02_Jump = "SE_E_Cat_02_Jump";
inline constexpr std::string_view SE_E_Cat_02_Throw = "SE_E_Cat_02_Throw";
// Has one part more than its neighbours. Cutting at the last underscore gives "E_Cat_02_FishBone",
// which is no bank name, so a bank cannot be derived from an id by that rule.
inline constexpr std::string_view SE_E_Cat_02_FishBone_Move = "SE_E_Cat_02_FishBone_Move";
inline constexpr std::string_view SE_E_Cat_02_Atk = "SE_E_Cat_02_Atk";
inline constexpr std::string_view SE_E_Crab_Down = "SE_E_Crab_Down";
inline constexpr std::string_view SE_E_Crab_Move = "SE_E_Crab_Move";
inline constexpr std::string_view SE_E_Crab_Atk = "SE_E_Crab_Atk";
inline constexpr std::string_view SE_E_Crow_Down = "SE_E_Crow_Down";
inline constexpr std::string_view SE_E_Crow_Atk = "SE_E_Crow_Atk";
// E_Crow, E_Crow_02 and E_Crow_03 are three separate banks; having one loaded does not make the
// ids of the others playable.
inline constexpr std::string_view SE_E_Crow_02_Down = "SE_E_Crow_02_Down";
inline constexpr std::string_view SE_E_Crow_02_Omen = "SE_E_Crow_02_Omen";
inline constexpr std::string_view SE_E_Crow_02_Rush = "SE_E_Crow_02_Rush";
inline constexpr std::string_view SE_E_Crow_03_Down = "SE_E_Crow_03_Down";
inline constexpr std::string_view SE_E_Crow_03_Move = "SE_E_Crow_03_Move";
inline constexpr std::string_view SE_E_Crow_03_Atk = "SE_E_Crow_03_Atk";
// Five ids that share their endings Land, Down, Fall and Atk with the Frog_02 set below; only the
// middle part tells them apart.
inline constexpr std::string_view SE_E_Debuneko_Land = "SE_E_Debuneko_Land";
inline constexpr std::string_view SE_E_Debuneko_Down = "SE_E_Debuneko_Down";
inline constexpr std::string_view SE_E_Debuneko_Fall = "SE_E_Debuneko_Fall";
inline constexpr std::string_view SE_E_Debuneko_Bounce = "SE_E_Debuneko_Bounce";
inline constexpr std::string_view SE_E_Debuneko_Atk = "SE_E_Debuneko_Atk";
// There is no set or bank without the number here: "E_Frog" is not in the bank table and would get
// an empty path.
inline constexpr std::string_view SE_E_Frog_02_Down = "SE_E_Frog_02_Down";
inline constexpr std::string_view SE_E_Frog_02_Jump = "SE_E_Frog_02_Jump";
inline constexpr std::string_view SE_E_Frog_02_Land = "SE_E_Frog_02_Land";
inline constexpr std::string_view SE_E_Frog_02_Fall = "SE_E_Frog_02_Fall";
inline constexpr std::string_view SE_E_Frog_02_Atk = "SE_E_Frog_02_Atk";
inline constexpr std::string_view SE_E_Ghost_Atk = "SE_E_Ghost_Atk";
inline constexpr std::string_view SE_E_Ghost_Appear = "SE_E_Ghost_Appear";
inline constexpr std::string_view SE_E_Ghost_Vanish = "SE_E_Ghost_Vanish";
inline constexpr std::string_view SE_E_Ghost_Down = "SE_E_Ghost_Down";
// The endings Down, Jump, Land and Atk also occur in the Frog_02 set, but these ids have a bank of
// their own, E_Kaeru.
inline constexpr std::string_view SE_E_Kaeru_Down = "SE_E_Kaeru_Down";
inline constexpr std::string_view SE_E_Kaeru_Jump = "SE_E_Kaeru_Jump";
inline constexpr std::string_view SE_E_Kaeru_Land = "SE_E_Kaeru_Land";
inline constexpr std::string_view SE_E_Kaeru_Atk = "SE_E_Kaeru_Atk";
inline constexpr std::string_view SE_E_Karakuri_Move = "SE_E_Karakuri_Move";
inline constexpr std::string_view SE_E_Karakuri_Bomb = "SE_E_Karakuri_Bomb";
inline constexpr std::string_view SE_E_Karakuri_Down = "SE_E_Karakuri_Down";
inline constexpr std::string_view SE_E_Mole_Down = "SE_E_Mole_Down";
inline constexpr std::string_view SE_E_Mole_Appear = "SE_E_Mole_Appear";
inline constexpr std::string_view SE_E_Mole_Atk = "SE_E_Mole_Atk";
// Separate from the three Mole ids above, with the same three endings; the bank is E_Mole_02.
inline constexpr std::string_view SE_E_Mole_02_Down = "SE_E_Mole_02_Down";
inline constexpr std::string_view SE_E_Mole_02_Appear = "SE_E_Mole_02_Appear";
inline constexpr std::string_view SE_E_Mole_02_Atk = "SE_E_Mole_02_Atk";
// The largest set of this group, with eight ids.
inline constexpr std::string_view SE_E_Monkey_Kanee = "SE_E_Monkey_Kanee";
inline constexpr std::string_view SE_E_Monkey_Jump = "SE_E_Monkey_Jump";
inline constexpr std::string_view SE_E_Monkey_Walk = "SE_E_Monkey_Walk";
inline constexpr std::string_view SE_E_Monkey_Down = "SE_E_Monkey_Down";
inline constexpr std::string_view SE_E_Monkey_Wait = "SE_E_Monkey_Wait";
inline constexpr std::string_view SE_E_Monkey_Bruised = "SE_E_Monkey_Bruised";
inline constexpr std::string_view SE_E_Monkey_Atk = "SE_E_Monkey_Atk";
inline constexpr std::string_view SE_E_Monkey_Getaway = "SE_E_Monkey_Getaway";
inline constexpr std::string_view SE_E_Owl_Down = "SE_E_Owl_Down";
inline constexpr std::string_view SE_E_Owl_Move = "SE_E_Owl_Move";
inline constexpr std::string_view SE_E_Owl_Atk = "SE_E_Owl_Atk";
// The sets do not share one list of endings: this one has no Atk and the Uni set below has no
// Down. An id put together from a set name and an ending may therefore not exist.
inline constexpr std::string_view SE_E_Pig_Down = "SE_E_Pig_Down";
inline constexpr std::string_view SE_E_Pig_Move = "SE_E_Pig_Move";
inline constexpr std::string_view SE_E_Uni_Move = "SE_E_Uni_Move";
// Ends the 70 "SE_E_" ids, for a total of 54 + 70 = 124.
inline constexpr std::string_view SE_E_Uni_Atk = "SE_E_Uni_Atk";

// SE_POM
inline constexpr std::string_view SE_POM_Adhesive_Cling = "SE_POM_Adhesive_Cling";
// Of the 48 ids in this group, 23 carry the name of one of the six "POM_" banks; the other 25 have
// no bank of their own name.
inline constexpr std::string_view SE_POM_Adhesive_Move = "SE_POM_Adhesive_Move";
inline constexpr std::string_view SE_POM_Bomb_Fire = "SE_POM_Bomb_Fire";
// Only the ending separates this id from SE_POM_Bomb_Fire, and both are real ids, so a mix-up
// compiles and is not caught by the id test.
inline constexpr std::string_view SE_POM_Bomb_Firing = "SE_POM_Bomb_Firing";
inline constexpr std::string_view SE_POM_Bomb_Explosion = "SE_POM_Bomb_Explosion";
inline constexpr std::string_view SE_POM_Fluffy_Swell = "SE_POM_Fluffy_Swell";
inline constexpr std::string_view SE_POM_Fluffy_Deflate = "SE_POM_Fluffy_Deflate";
inline constexpr std::string_view SE_POM_Fluffy_AirFlow = "SE_POM_Fluffy_AirFlow";
// The id writes GOMO in capitals while the bank is named POM_Gomo. Lookups are case-sensitive, so
// the bank name cannot be cut out of the id.
inline constexpr std::string_view SE_POM_GOMO_Walk = "SE_POM_GOMO_Walk";
inline constexpr std::string_view SE_POM_GOMO_Jump = "SE_POM_GOMO_Jump";
inline constexpr std::string_view SE_POM_GOMO_Land = "SE_POM_GOMO_Land";
inline constexpr std::string_view SE_POM_GOMO_Head = "SE_POM_GOMO_Head";
inline constexpr std::string_view SE_POM_GOMO_Fall = "SE_POM_GOMO_Fall";
// As with GOMO, the case differs from the bank name, which is POM_Macho.
inline constexpr std::string_view SE_POM_MACHO_Walk = "SE_POM_MACHO_Walk";
inline constexpr std::string_view SE_POM_MACHO_Jump = "SE_POM_MACHO_Jump";
inline constexpr std::string_view SE_POM_MACHO_Land = "SE_POM_MACHO_Land";
inline constexpr std::string_view SE_POM_MACHO_Tackle = "SE_POM_MACHO_Tackle";
// Starts with the whole text of SE_POM_MACHO_Tackle, another pair that needs a full comparison.
inline constexpr std::string_view SE_POM_MACHO_TackleHit = "SE_POM_MACHO_TackleHit";
inline constexpr std::string_view SE_POM_MACHO_Change1 = "SE_POM_MACHO_Change1";
// This set stops at 2 while the CMN set goes on to 3, so code that adds a number to the id needs a
// separate limit for each.
inline constexpr std::string_view SE_POM_MACHO_Change2 = "SE_POM_MACHO_Change2";
inline constexpr std::string_view SE_POM_Spring_Charge = "SE_POM_Spring_Charge";
inline constexpr std::string_view SE_POM_Spring_Jump = "SE_POM_Spring_Jump";
inline constexpr std::string_view SE_POM_Spring_Land = "SE_POM_Spring_Land";
// CMN is not a bank name. The ten ids with this part stand in two runs, seven here and three at
// the end of the group.
inline constexpr std::string_view SE_POM_CMN_Jump = "SE_POM_CMN_Jump";
inline constexpr std::string_view SE_POM_CMN_Onala = "SE_POM_CMN_Onala";
inline constexpr std::string_view SE_POM_CMN_GoalFit = "SE_POM_CMN_GoalFit";
inline constexpr std::string_view SE_POM_CMN_KedamaShot = "SE_POM_CMN_KedamaShot";
// Extends the id above by "Fit"; both exist.
inline constexpr std::string_view SE_POM_CMN_KedamaShotFit = "SE_POM_CMN_KedamaShotFit";
inline constexpr std::string_view SE_POM_CMN_Walk = "SE_POM_CMN_Walk";
inline constexpr std::string_view SE_POM_CMN_StompEnemy = "SE_POM_CMN_StompEnemy";
// Has no set name between the area and the sound, unlike SE_POM_GOMO_Land or SE_POM_Spring_Land,
// which are different ids.
inline constexpr std::string_view SE_POM_Land = "SE_POM_Land";
inline constexpr std::string_view SE_POM_FartBomb = "SE_POM_FartBomb";
// The Dash and Slow ids come in threes, Walk, Jump and Land; their Walk ids stand here and the
// other four further down.
inline constexpr std::string_view SE_POM_Dash_Walk = "SE_POM_Dash_Walk";
inline constexpr std::string_view SE_POM_Slow_Walk = "SE_POM_Slow_Walk";
inline constexpr std::string_view SE_POM_FartSP01 = "SE_POM_FartSP01";
inline constexpr std::string_view SE_POM_Damage = "SE_POM_Damage";
inline constexpr std::string_view SE_POM_LifeZero = "SE_POM_LifeZero";
// The numbers are two digits with a leading zero and run from 02 to 04; no Fit01 is defined, so a
// counter must start at 2.
inline constexpr std::string_view SE_POM_Fit02 = "SE_POM_Fit02";
inline constexpr std::string_view SE_POM_Fit03 = "SE_POM_Fit03";
inline constexpr std::string_view SE_POM_Fit04 = "SE_POM_Fit04";
inline constexpr std::string_view SE_POM_Repelled = "SE_POM_Repelled";
inline constexpr std::string_view SE_POM_Slow_Jump = "SE_POM_Slow_Jump";
inline constexpr std::string_view SE_POM_Slow_Land = "SE_POM_Slow_Land";
inline constexpr std::string_view SE_POM_Dash_Jump = "SE_POM_Dash_Jump";
inline constexpr std::string_view SE_POM_Dash_Land = "SE_POM_Dash_Land";
inline constexpr std::string_view SE_POM_CMN_Change1 = "SE_POM_CMN_Change1";
inline constexpr std::string_view SE_POM_CMN_Change2 = "SE_POM_CMN_Change2";
// Ends the group at 124 + 48 = 172.
inline constexpr std::string_view SE_POM_CMN_Change3 = "SE_POM_CMN_Change3";

// SE_RFT
inline constexpr std::string_view SE_RFT_Balloon_Up = "SE_RFT_Balloon_Up";
// The Balloon and Dog sets match the banks RFT_Balloon and RFT_Dog.
inline constexpr std::string_view SE_RFT_Balloon_Down = "SE_RFT_Balloon_Down";
inline constexpr std::string_view SE_RFT_Balloon_Burst = "SE_RFT_Balloon_Burst";
inline constexpr std::string_view SE_RFT_Dog_Noar1 = "SE_RFT_Dog_Noar1";
inline constexpr std::string_view SE_RFT_Dog_Noar2 = "SE_RFT_Dog_Noar2";
inline constexpr std::string_view SE_RFT_Dog_Bye = "SE_RFT_Dog_Bye";
// The only id of this group without a bank of its own name: there is no RFT_CMN.
inline constexpr std::string_view SE_RFT_CMN_Fit = "SE_RFT_CMN_Fit";

// SE_SFT
inline constexpr std::string_view SE_SFT_Baseball = "SE_SFT_Baseball";
// "Dance_Awa" is one name with an underscore inside, and the bank SFT_Dance_Awa has it too. The
// number of parts in an id says nothing about the number of sets.
inline constexpr std::string_view SE_SFT_Dance_Awa = "SE_SFT_Dance_Awa";
inline constexpr std::string_view SE_SFT_FlyingMan = "SE_SFT_FlyingMan";
inline constexpr std::string_view SE_SFT_Guiter = "SE_SFT_Guiter";
// The one name in this group with two sounds, both under the bank name SFT_Hammock. That is why 18
// ids stand against 17 "SFT_" banks.
inline constexpr std::string_view SE_SFT_Hammock_Falling = "SE_SFT_Hammock_Falling";
inline constexpr std::string_view SE_SFT_Hammock_Crash = "SE_SFT_Hammock_Crash";
inline constexpr std::string_view SE_SFT_HikyakuBike = "SE_SFT_HikyakuBike";
inline constexpr std::string_view SE_SFT_Kangfu = "SE_SFT_Kangfu";
inline constexpr std::string_view SE_SFT_LocalIdle = "SE_SFT_LocalIdle";
inline constexpr std::string_view SE_SFT_Mermaid = "SE_SFT_Mermaid";
inline constexpr std::string_view SE_SFT_PowerRangers = "SE_SFT_PowerRangers";
// Spelled "Father" here and "Feather" in the bank name SFT_PropellaFeather. Use the two constants
// as they are and do not build one from the other.
inline constexpr std::string_view SE_SFT_PropellaFather = "SE_SFT_PropellaFather";
inline constexpr std::string_view SE_SFT_SamuraiCut = "SE_SFT_SamuraiCut";
inline constexpr std::string_view SE_SFT_Seagull = "SE_SFT_Seagull";
inline constexpr std::string_view SE_SFT_ShyOni = "SE_SFT_ShyOni";
inline constexpr std::string_view SE_SFT_Sombrero = "SE_SFT_Sombrero";
inline constexpr std::string_view SE_SFT_Sumo = "SE_SFT_Sumo";
// Ends the group at 172 + 7 + 18 = 197, counting the seven "SE_RFT_" ids before it.
inline constexpr std::string_view SE_SFT_Vball_Beach = "SE_SFT_Vball_Beach";

// SE_ITM
inline constexpr std::string_view SE_ITM_Treasure_Get = "SE_ITM_Treasure_Get";
// The number stands inside the id, before "_Get", and runs from 01 to 03.
inline constexpr std::string_view SE_ITM_Kanee01_Get = "SE_ITM_Kanee01_Get";
inline constexpr std::string_view SE_ITM_Kanee02_Get = "SE_ITM_Kanee02_Get";
// Last of the four item ids, for a total of 201. No bank name contains ITM.
inline constexpr std::string_view SE_ITM_Kanee03_Get = "SE_ITM_Kanee03_Get";

// SE_GMK
inline constexpr std::string_view SE_GMK_Hook_Jump = "SE_GMK_Hook_Jump";
// The 44 "SE_GMK_" ids have no bank called GMK. One of them, SE_GMK_Hook_Jump, is played in the
// registry test from Stage_Common with just the start-up banks loaded.
inline constexpr std::string_view SE_GMK_Fire_Hit = "SE_GMK_Fire_Hit";
inline constexpr std::string_view SE_GMK_Water_Tread = "SE_GMK_Water_Tread";
inline constexpr std::string_view SE_GMK_Pond_Drop = "SE_GMK_Pond_Drop";
// Ids of one set do not have to stand together: the Hook sounds are split between the first line
// of the group and these two.
inline constexpr std::string_view SE_GMK_Hook_Stick = "SE_GMK_Hook_Stick";
inline constexpr std::string_view SE_GMK_Hook_Swing = "SE_GMK_Hook_Swing";
inline constexpr std::string_view SE_GMK_Pole_Move = "SE_GMK_Pole_Move";
inline constexpr std::string_view SE_GMK_Pole_GetOff = "SE_GMK_Pole_GetOff";
inline constexpr std::string_view SE_GMK_Dash_SPDUp = "SE_GMK_Dash_SPDUp";
inline constexpr std::string_view SE_GMK_Dash_Roll = "SE_GMK_Dash_Roll";
inline constexpr std::string_view SE_GMK_Fire_Idling = "SE_GMK_Fire_Idling";
// Not to be confused with SE_POM_Bomb_Firing: the area after "SE_" is what keeps such endings
// apart.
inline constexpr std::string_view SE_GMK_Fire_Firing = "SE_GMK_Fire_Firing";
inline constexpr std::string_view SE_GMK_Fire_Vanish = "SE_GMK_Fire_Vanish";
inline constexpr std::string_view SE_GMK_Water_Move = "SE_GMK_Water_Move";
inline constexpr std::string_view SE_GMK_Pond_Jump = "SE_GMK_Pond_Jump";
inline constexpr std::string_view SE_GMK_RollPole_Roll = "SE_GMK_RollPole_Roll";
inline constexpr std::string_view SE_GMK_RollPole_Jump = "SE_GMK_RollPole_Jump";
inline constexpr std::string_view SE_GMK_Wire_Hook = "SE_GMK_Wire_Hook";
inline constexpr std::string_view SE_GMK_Wire_GetOff = "SE_GMK_Wire_GetOff";
inline constexpr std::string_view SE_GMK_WallBox_Break = "SE_GMK_WallBox_Break";
inline constexpr std::string_view SE_GMK_Lock_Open = "SE_GMK_Lock_Open";
// Shares the start "SE_GMK_Toge" with SE_GMK_Toge_Hit further down; only the underscore after
// "Toge" tells the two sets apart.
inline constexpr std::string_view SE_GMK_TogeFloor_Trample = "SE_GMK_TogeFloor_Trample";
inline constexpr std::string_view SE_GMK_JumpingBoard_Jump = "SE_GMK_JumpingBoard_Jump";
inline constexpr std::string_view SE_GMK_Stepdrop_Fall = "SE_GMK_Stepdrop_Fall";
inline constexpr std::string_view SE_GMK_Can_Kick = "SE_GMK_Can_Kick";
inline constexpr std::string_view SE_GMK_Can_Bounce = "SE_GMK_Can_Bounce";
inline constexpr std::string_view SE_GMK_Can_Goal = "SE_GMK_Can_Goal";
inline constexpr std::string_view SE_GMK_Hurdle_Hit = "SE_GMK_Hurdle_Hit";
inline constexpr std::string_view SE_GMK_Toge_Hit = "SE_GMK_Toge_Hit";
inline constexpr std::string_view SE_GMK_Banana_Hit = "SE_GMK_Banana_Hit";
// The BombBox and BombBall sets both have a Fire and a Bomb sound; BombBall adds a Land sound.
inline constexpr std::string_view SE_GMK_BombBox_Fire = "SE_GMK_BombBox_Fire";
inline constexpr std::string_view SE_GMK_BombBox_Bomb = "SE_GMK_BombBox_Bomb";
inline constexpr std::string_view SE_GMK_Wind_Wind = "SE_GMK_Wind_Wind";
inline constexpr std::string_view SE_GMK_AirFlow_Carry = "SE_GMK_AirFlow_Carry";
inline constexpr std::string_view SE_GMK_FuttobiFlont_Hit = "SE_GMK_FuttobiFlont_Hit";
// WarpOn and WarpOff are two separate ids; nothing in this table links the one to the other.
inline constexpr std::string_view SE_GMK_Totem_WarpOn = "SE_GMK_Totem_WarpOn";
inline constexpr std::string_view SE_GMK_Totem_WarpOff = "SE_GMK_Totem_WarpOff";
inline constexpr std::string_view SE_GMK_TimeLift_On = "SE_GMK_TimeLift_On";
inline constexpr std::string_view SE_GMK_TimeLift_Off = "SE_GMK_TimeLift_Off";
inline constexpr std::string_view SE_GMK_TimeLift_Omen = "SE_GMK_TimeLift_Omen";
inline constexpr std::string_view SE_GMK_TimeLift_Vanish = "SE_GMK_TimeLift_Vanish";
inline constexpr std::string_view SE_GMK_BombBall_Fire = "SE_GMK_BombBall_Fire";
inline constexpr std::string_view SE_GMK_BombBall_Bomb = "SE_GMK_BombBall_Bomb";
// Ends the effects: 201 + 44 = 245 entries, of which 5 are music and 1 is a voice.
inline constexpr std::string_view SE_GMK_BombBall_Land = "SE_GMK_BombBall_Land";

// VO_GMK
inline constexpr std::string_view VO_GMK_Hell_FUGYA = "VO_GMK_Hell_FUGYA";
// Last id, at index 246. A new id needs its constant, a line in allIds, a larger array length and
// an item in exactly one bank, and the tests count 247. A line without the larger length does not
// compile; a larger length without the line leaves an empty view at the end, which the category
// test rejects.
inline constexpr std::string_view VO_GMK_Pond_BUKUBUKU = "VO_GMK_Pond_BUKUBUKU";

// Every id in constant order.
inline constexpr std::array<std::string_view, 247> allIds = {
    BGM_Stage,
    BGM_Title,
    BGM_Toy,
    BGM_StageClear,
    BGM_Menu,
    SE_UI_Decision,
    SE_UI_Cancel,
    SE_UI_BTNIn,
    SE_UI_BTNOut,
    SE_UI_TreasureBox,
    SE_UI_Clear,
    SE_UI_Miss,
    SE_UI_GetStar,
    SE_UI_NewRecord,
    SE_UI_LevelUp,
    SE_UI_CountUp,
    SE_UI_Treasure,
    SE_UI_GetItem,
    SE_MG_Ahoge_Swing,
    SE_MG_Ahoge_Release,
    SE_MG_Ahoge_Stretch,
    SE_MG_Ahoge_Shorten,
    SE_MG_Common_PutButton,
    SE_MG_Common_ReleaseButton,
    SE_MG_Common_Success,
    SE_MG_Jump_Run,
    SE_MG_Jump_Jump,
    SE_MG_Jump_Bound,
    SE_MG_Jump_Landing,
    SE_MG_Jump_FitYoichi,
    SE_MG_Jump_FitJizou,
    SE_MG_Jump_FitPylon,
    SE_MG_Kematome_TornadoS,
    SE_MG_Kematome_TornadoL,
    SE_MG_Kematome_Appear,
    SE_MG_Rocket_GasLeak,
    SE_MG_Rocket_LiftOff,
    SE_MG_Rocket_Stall,
    SE_MG_Rocket_Fall,
    SE_MG_Rocket_Countdown,
    SE_MG_Rocket_Launch,
    SE_MG_Rocket_Overflow,
    SE_STAGECMN_StartChanceTime,
    SE_STAGECMN_ChargeChanceGauge,
    SE_STAGECMN_CompChanceGauge,
    SE_STAGECMN_HitChanceAttack,
    SE_STAGECMN_Barrier,
    SE_STAGECMN_UnkeLand,
    SE_STAGECMN_Muteki,
    SE_STAGECMN_Heal,
    SE_STAGECMN_Revive,
    SE_STAGECMN_Cameback,
    SE_STAGECMN_PowerUp,
    VO_STAGECMN_ChanceCutIn,
    SE_E_Arumajiro_Move,
    SE_E_Arumajiro_Atk,
    SE_E_Arumajiro_Down,
    SE_E_Arumajiro_Rebound,
    SE_E_BossKani_Move,
    SE_E_BossKani_Hasami,
    SE_E_BossKani_AwaShot,
    SE_E_BossKani_AwaHit,
    SE_E_BossKani_Down,
    SE_E_BossKani_Dead,
    SE_E_Cat_Down,
    SE_E_Cat_Atk,
    SE_E_Cat_02_Down,
    SE_E_Cat_02_Jump,
    SE_E_Cat_02_Throw,
    SE_E_Cat_02_FishBone_Move,
    SE_E_Cat_02_Atk,
    SE_E_Crab_Down,
    SE_E_Crab_Move,
    SE_E_Crab_Atk,
    SE_E_Crow_Down,
    SE_E_Crow_Atk,
    SE_E_Crow_02_Down,
    SE_E_Crow_02_Omen,
    SE_E_Crow_02_Rush,
    SE_E_Crow_03_Down,
    SE_E_Crow_03_Move,
    SE_E_Crow_03_Atk,
    SE_E_Debuneko_Land,
    SE_E_Debuneko_Down,
    SE_E_Debuneko_Fall,
    SE_E_Debuneko_Bounce,
    SE_E_Debuneko_Atk,
    SE_E_Frog_02_Down,
    SE_E_Frog_02_Jump,
    SE_E_Frog_02_Land,
    SE_E_Frog_02_Fall,
    SE_E_Frog_02_Atk,
    SE_E_Ghost_Atk,
    SE_E_Ghost_Appear,
    SE_E_Ghost_Vanish,
    SE_E_Ghost_Down,
    SE_E_Kaeru_Down,
    SE_E_Kaeru_Jump,
    SE_E_Kaeru_Land,
    SE_E_Kaeru_Atk,
    SE_E_Karakuri_Move,
    SE_E_Karakuri_Bomb,
    SE_E_Karakuri_Down,
    SE_E_Mole_Down,
    SE_E_Mole_Appear,
    SE_E_Mole_Atk,
    SE_E_Mole_02_Down,
    SE_E_Mole_02_Appear,
    SE_E_Mole_02_Atk,
    SE_E_Monkey_Kanee,
    SE_E_Monkey_Jump,
    SE_E_Monkey_Walk,
    SE_E_Monkey_Down,
    SE_E_Monkey_Wait,
    SE_E_Monkey_Bruised,
    SE_E_Monkey_Atk,
    SE_E_Monkey_Getaway,
    SE_E_Owl_Down,
    SE_E_Owl_Move,
    SE_E_Owl_Atk,
    SE_E_Pig_Down,
    SE_E_Pig_Move,
    SE_E_Uni_Move,
    SE_E_Uni_Atk,
    SE_POM_Adhesive_Cling,
    SE_POM_Adhesive_Move,
    SE_POM_Bomb_Fire,
    SE_POM_Bomb_Firing,
    SE_POM_Bomb_Explosion,
    SE_POM_Fluffy_Swell,
    SE_POM_Fluffy_Deflate,
    SE_POM_Fluffy_AirFlow,
    SE_POM_GOMO_Walk,
    SE_POM_GOMO_Jump,
    SE_POM_GOMO_Land,
    SE_POM_GOMO_Head,
    SE_POM_GOMO_Fall,
    SE_POM_MACHO_Walk,
    SE_POM_MACHO_Jump,
    SE_POM_MACHO_Land,
    SE_POM_MACHO_Tackle,
    SE_POM_MACHO_TackleHit,
    SE_POM_MACHO_Change1,
    SE_POM_MACHO_Change2,
    SE_POM_Spring_Charge,
    SE_POM_Spring_Jump,
    SE_POM_Spring_Land,
    SE_POM_CMN_Jump,
    SE_POM_CMN_Onala,
    SE_POM_CMN_GoalFit,
    SE_POM_CMN_KedamaShot,
    SE_POM_CMN_KedamaShotFit,
    SE_POM_CMN_Walk,
    SE_POM_CMN_StompEnemy,
    SE_POM_Land,
    SE_POM_FartBomb,
    SE_POM_Dash_Walk,
    SE_POM_Slow_Walk,
    SE_POM_FartSP01,
    SE_POM_Damage,
    SE_POM_LifeZero,
    SE_POM_Fit02,
    SE_POM_Fit03,
    SE_POM_Fit04,
    SE_POM_Repelled,
    SE_POM_Slow_Jump,
    SE_POM_Slow_Land,
    SE_POM_Dash_Jump,
    SE_POM_Dash_Land,
    SE_POM_CMN_Change1,
    SE_POM_CMN_Change2,
    SE_POM_CMN_Change3,
    SE_RFT_Balloon_Up,
    SE_RFT_Balloon_Down,
    SE_RFT_Balloon_Burst,
    SE_RFT_Dog_Noar1,
    SE_RFT_Dog_Noar2,
    SE_RFT_Dog_Bye,
    SE_RFT_CMN_Fit,
    SE_SFT_Baseball,
    SE_SFT_Dance_Awa,
    SE_SFT_FlyingMan,
    SE_SFT_Guiter,
    SE_SFT_Hammock_Falling,
    SE_SFT_Hammock_Crash,
    SE_SFT_HikyakuBike,
    SE_SFT_Kangfu,
    SE_SFT_LocalIdle,
    SE_SFT_Mermaid,
    SE_SFT_PowerRangers,
    SE_SFT_PropellaFather,
    SE_SFT_SamuraiCut,
    SE_SFT_Seagull,
    SE_SFT_ShyOni,
    SE_SFT_Sombrero,
    SE_SFT_Sumo,
    SE_SFT_Vball_Beach,
    SE_ITM_Treasure_Get,
    SE_ITM_Kanee01_Get,
    SE_ITM_Kanee02_Get,
    SE_ITM_Kanee03_Get,
    SE_GMK_Hook_Jump,
    SE_GMK_Fire_Hit,
    SE_GMK_Water_Tread,
    SE_GMK_Pond_Drop,
    SE_GMK_Hook_Stick,
    SE_GMK_Hook_Swing,
    SE_GMK_Pole_Move,
    SE_GMK_Pole_GetOff,
    SE_GMK_Dash_SPDUp,
    SE_GMK_Dash_Roll,
    SE_GMK_Fire_Idling,
    SE_GMK_Fire_Firing,
    SE_GMK_Fire_Vanish,
    SE_GMK_Water_Move,
    SE_GMK_Pond_Jump,
    SE_GMK_RollPole_Roll,
    SE_GMK_RollPole_Jump,
    SE_GMK_Wire_Hook,
    SE_GMK_Wire_GetOff,
    SE_GMK_WallBox_Break,
    SE_GMK_Lock_Open,
    SE_GMK_TogeFloor_Trample,
    SE_GMK_JumpingBoard_Jump,
    SE_GMK_Stepdrop_Fall,
    SE_GMK_Can_Kick,
    SE_GMK_Can_Bounce,
    SE_GMK_Can_Goal,
    SE_GMK_Hurdle_Hit,
    SE_GMK_Toge_Hit,
    SE_GMK_Banana_Hit,
    SE_GMK_BombBox_Fire,
    SE_GMK_BombBox_Bomb,
    SE_GMK_Wind_Wind,
    SE_GMK_AirFlow_Carry,
    SE_GMK_FuttobiFlont_Hit,
    SE_GMK_Totem_WarpOn,
    SE_GMK_Totem_WarpOff,
    SE_GMK_TimeLift_On,
    SE_GMK_TimeLift_Off,
    SE_GMK_TimeLift_Omen,
    SE_GMK_TimeLift_Vanish,
    SE_GMK_BombBall_Fire,
    SE_GMK_BombBall_Bomb,
    SE_GMK_BombBall_Land,
    VO_GMK_Hell_FUGYA,
    VO_GMK_Pond_BUKUBUKU,
};

namespace Bank {
// Listed like the other banks so that the table has an entry for it, with an empty path. The load
// functions return early for it and register nothing.
inline constexpr std::string_view None = "None";
// The one bank directly under "Sound/SoundBank/". It is loaded first when the registry is created
// and stays across scene changes.
inline constexpr std::string_view System = "System";
// Shares the Menu folder with Result: the paths are "Sound/SoundBank/Menu/SoundBank_Menu" and
// "Sound/SoundBank/Menu/SoundBank_Result".
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Result = "Result";
// The five "MG_" banks are named one by one in the path rule and go to the MiniGame folder, as in
// "Sound/SoundBank/MiniGame/SoundBank_MG_Ahoge".
inline constexpr std::string_view MG_Ahoge = "MG_Ahoge";
inline constexpr std::string_view MG_Common = "MG_Common";
inline constexpr std::string_view MG_Jump = "MG_Jump";
inline constexpr std::string_view MG_Kematome = "MG_Kematome";
inline constexpr std::string_view MG_Rocket = "MG_Rocket";
// Has no path rule of its own, so it falls to the Stage folder. Unlike Stage_Common it is not
// loaded when the registry is created and has to be requested.
inline constexpr std::string_view BossStage_Common = "BossStage_Common";
// From here to the end the names use the general path rule, which puts them in the Stage folder
// without a change to the path code. The 19 "E_" banks come first.
inline constexpr std::string_view E_Arumajiro = "E_Arumajiro";
inline constexpr std::string_view E_BossKani = "E_BossKani";
inline constexpr std::string_view E_Cat = "E_Cat";
// A bank in its own right and not a variant of E_Cat: it has its own path, its own registry entry
// and its own load.
inline constexpr std::string_view E_Cat_02 = "E_Cat_02";
inline constexpr std::string_view E_Crab = "E_Crab";
inline constexpr std::string_view E_Crow = "E_Crow";
inline constexpr std::string_view E_Crow_02 = "E_Crow_02";
inline constexpr std::string_view E_Crow_03 = "E_Crow_03";
inline constexpr std::string_view E_Debuneko = "E_Debuneko";
inline constexpr std::string_view E_Frog_02 = "E_Frog_02";
inline constexpr std::string_view E_Ghost = "E_Ghost";
inline constexpr std::string_view E_Kaeru = "E_Kaeru";
inline constexpr std::string_view E_Karakuri = "E_Karakuri";
inline constexpr std::string_view E_Mole = "E_Mole";
inline constexpr std::string_view E_Mole_02 = "E_Mole_02";
inline constexpr std::string_view E_Monkey = "E_Monkey";
inline constexpr std::string_view E_Owl = "E_Owl";
inline constexpr std::string_view E_Pig = "E_Pig";
inline constexpr std::string_view E_Uni = "E_Uni";
inline constexpr std::string_view POM_Adhesive = "POM_Adhesive";
inline constexpr std::string_view POM_Bomb = "POM_Bomb";
inline constexpr std::string_view POM_Fluffy = "POM_Fluffy";
// Lower case after the first letter, where the ids have GOMO. The registry compares names exactly,
// so "POM_GOMO" would be an unknown bank and its load would fail.
inline constexpr std::string_view POM_Gomo = "POM_Gomo";
inline constexpr std::string_view POM_Macho = "POM_Macho";
inline constexpr std::string_view POM_Spring = "POM_Spring";
// RFT_Balloon and RFT_Dog are the only two banks of this kind.
inline constexpr std::string_view RFT_Balloon = "RFT_Balloon";
inline constexpr std::string_view RFT_Dog = "RFT_Dog";
inline constexpr std::string_view SFT_Baseball = "SFT_Baseball";
inline constexpr std::string_view SFT_Dance_Awa = "SFT_Dance_Awa";
inline constexpr std::string_view SFT_FlyingMan = "SFT_FlyingMan";
inline constexpr std::string_view SFT_Guiter = "SFT_Guiter";
// Named without the ending of its sounds, Falling and Crash, which both carry this name.
inline constexpr std::string_view SFT_Hammock = "SFT_Hammock";
inline constexpr std::string_view SFT_HikyakuBike = "SFT_HikyakuBike";
inline constexpr std::string_view SFT_Kangfu = "SFT_Kangfu";
inline constexpr std::string_view SFT_LocalIdle = "SFT_LocalIdle";
inline constexpr std::string_view SFT_Mermaid = "SFT_Mermaid";
inline constexpr std::string_view SFT_PowerRangers = "SFT_PowerRangers";
// The path is built from this exact text, "Sound/SoundBank/Stage/SoundBank_SFT_PropellaFeather",
// so the template file has to use the same spelling.
inline constexpr std::string_view SFT_PropellaFeather = "SFT_PropellaFeather";
inline constexpr std::string_view SFT_SamuraiCut = "SFT_SamuraiCut";
inline constexpr std::string_view SFT_Seagull = "SFT_Seagull";
inline constexpr std::string_view SFT_ShyOni = "SFT_ShyOni";
inline constexpr std::string_view SFT_Sombrero = "SFT_Sombrero";
inline constexpr std::string_view SFT_Sumo = "SFT_Sumo";
inline constexpr std::string_view SFT_Vball_Beach = "SFT_Vball_Beach";
// Loaded right after System when the registry is created, and kept across scenes. It stands last
// in names, and a test relies on that. A new bank needs its constant, an entry in names and a
// longer array, and the test that expects 55 paths must follow.
inline constexpr std::string_view Stage_Common = "Stage_Common";
// The bank names in table order.
inline constexpr std::array<std::string_view, 55> names = {
    None,
    System,
    Menu,
    Result,
    MG_Ahoge,
    MG_Common,
    MG_Jump,
    MG_Kematome,
    MG_Rocket,
    BossStage_Common,
    E_Arumajiro,
    E_BossKani,
    E_Cat,
    E_Cat_02,
    E_Crab,
    E_Crow,
    E_Crow_02,
    E_Crow_03,
    E_Debuneko,
    E_Frog_02,
    E_Ghost,
    E_Kaeru,
    E_Karakuri,
    E_Mole,
    E_Mole_02,
    E_Monkey,
    E_Owl,
    E_Pig,
    E_Uni,
    POM_Adhesive,
    POM_Bomb,
    POM_Fluffy,
    POM_Gomo,
    POM_Macho,
    POM_Spring,
    RFT_Balloon,
    RFT_Dog,
    SFT_Baseball,
    SFT_Dance_Awa,
    SFT_FlyingMan,
    SFT_Guiter,
    SFT_Hammock,
    SFT_HikyakuBike,
    SFT_Kangfu,
    SFT_LocalIdle,
    SFT_Mermaid,
    SFT_PowerRangers,
    SFT_PropellaFeather,
    SFT_SamuraiCut,
    SFT_Seagull,
    SFT_ShyOni,
    SFT_Sombrero,
    SFT_Sumo,
    SFT_Vball_Beach,
    Stage_Common,
};
}  // namespace Bank

namespace Category {
// A category is the text of an id before its first underscore, without the underscore itself. The
// asset test also expects each category name in a bank to be the start of its item names.
inline constexpr std::string_view BGM = "BGM";
// By far the largest category: 247 ids less 5 for music and 3 for voices leaves 239.
inline constexpr std::string_view SE = "SE";
// Used by three ids: VO_STAGECMN_ChanceCutIn, VO_GMK_Hell_FUGYA and VO_GMK_Pond_BUKUBUKU.
inline constexpr std::string_view VO = "VO";
}  // namespace Category

// Bank name -> resource path of its bank object, one entry per bank name.
const std::map<std::string, std::string, std::less<>>& bankPathTable();
// The path of a bank name, or the empty string for a name not in the table (and "None").
std::string GetBankPrefabPath(std::string_view key);
// The name is exactly "None": no bank, no sound.
inline bool IsNone(std::string_view name) { return name == "None"; }

}  // namespace Sound
}  // namespace Symbol
