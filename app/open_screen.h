// --open: a play-testing start that opens one screen after the logo (and the
// save backend's initialisation) instead of the KIV top, through the screen
// manager's own load operation. A stage opens with the StageBootInfo the KIV
// top's data model builds for that stage, in the form asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_scenes.h"
#include "common/player_type.h"

struct OpenScreen {
    GameScenes scene = GameScenes::KIV_TopUIManager;
    PlayerType form = PlayerType::Normal;
    // A stage's record: set for stage scenes only.
    std::string episodeId;
    std::string stageId;
};

// The form of a Player::Type member name (exact case).
std::optional<PlayerType> ParsePlayerTypeName(std::string_view name);
std::string_view PlayerTypeName(PlayerType type);

// Resolves `--open <scene> [--form <form>]` against the screens this build can
// open (read from the assets: the stage scenes come from their stage records).
// False with a usage message listing the known screens or forms.
bool ResolveOpenScreen(const std::string& sceneName, const std::string& formName, OpenScreen& out,
                       std::string& error);

// Replaces the logo's leave for the KIV top with opening `screen`.
void InstallOpenScreen(const OpenScreen& screen);
// The screen could not be opened (the run quits with an error).
bool OpenScreenFailed();
