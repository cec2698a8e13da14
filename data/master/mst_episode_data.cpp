/*
 * Builds the display text of a challenge from its type and parameter, and looks up an episode's
 * challenges and stages by id. Lookups return pointers into the episode's own dictionaries and
 * report a miss with the episode id, so the log line shows which episode was asked.
 */
#include "data/master/mst_episode_data.h"

#include "data/master/master_lookup.h"

namespace {

// Replaces the first {0} with the number and returns text without the mark unchanged. With param
// 30, "{0} 秒以内にゴールする" becomes "30 秒以内にゴールする".
std::string WithParam(std::string text, std::int32_t param) {
    auto at = text.find("{0}");
    // 3 is the length of "{0}".
    if (at != std::string::npos) text.replace(at, 3, std::to_string(param));
    return text;
}

}  // namespace

std::string MstEpisodeData::ChallengeData::ToChallengeText(const ChallengeData& data) {
    switch (data.type()) {
        case Type::Happy: return WithParam("ステージスコア {0} 以上でクリアする", data.param());
        case Type::TimeAttack: return WithParam("{0} 秒以内にゴールする", data.param());
        case Type::ShotCombo: return WithParam("ケダマショットを外さず {0} 連続フィット", data.param());
        case Type::NoDamage: return "ダメージをうけないでクリアする";
        case Type::CompleteFit: return "みんなにフィットする";
        case Type::CompleteDown: return "テキをのこらずヤッつける";
        case Type::Clear: return "ステージクリア";
        case Type::CompleteTreasure: return "すべてのオタカラを手にいれる";
        case Type::CompleteOmiyage: return "すべてのおみやげを手にいれる";
        case Type::NumDown: return WithParam("テキを {0} ヤッつける", data.param());
        case Type::PickupKan: return "あきカンを全てゴミばこに入れる";
        case Type::JumpCombo: return WithParam("ハードルを {0} 連続でとぶ", data.param());
        case Type::GyuuGoal: return "ギュウギュウボタンでゴールする";
        // An episode star has no text of its own; it shares the fallback below with values outside
        // the enumeration.
        case Type::EpisodeStar: break;
    }
    return "不明なチャレンジ";
}

const MstEpisodeData::ChallengeData* MstEpisodeData::GetChallengeData(const std::string& challengeId) const {
    const ChallengeData* c = _challenges.Find(challengeId);
    if (c == nullptr) ReportMasterLookupMiss("MstEpisodeData " + _episodeId + " challenges", challengeId);
    return c;
}

const MstEpisodeData::StageData* MstEpisodeData::GetStageData(const std::string& stageId) const {
    const StageData* s = _stages.Find(stageId);
    if (s == nullptr) ReportMasterLookupMiss("MstEpisodeData " + _episodeId + " stages", stageId);
    return s;
}

// Ids come out in the dictionary's iteration order, as copies the caller may keep.
std::vector<std::string> MstEpisodeData::challengeIds() const {
    std::vector<std::string> out;
    for (const auto& [id, c] : _challenges) out.push_back(id);
    return out;
}

std::vector<std::string> MstEpisodeData::stageIds() const {
    std::vector<std::string> out;
    for (const auto& [id, s] : _stages) out.push_back(id);
    return out;
}
