// The score, coins, time or distance, quota, rank and experience of one run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/master/mst_enemy_data.h"
#include "data/master/mst_episode_data.h"

class StageResult {
public:
    static StageResult CreateNormalStageResult(int rawScore, float scoreRate, int rawKanee, float kaneeRate,
                                               float clearTime);
    static StageResult CreateFitStreetResult(int rawScore, float scoreRate, int rawKanee, float kaneeRate,
                                             int normaScore, float distance, int maxSpeed, int limitSpeed);
    // truncate(amount × rate), computed in single precision.
    static int ToActualScoreOrKanee(int amount, float rate);

    int actualScore() const { return ToActualScoreOrKanee(_rawScore, _scoreRate); }
    int actualKanee() const { return ToActualScoreOrKanee(_rawKanee, _kaneeRate); }
    int addScore() const { return actualScore() - _rawScore; }
    bool clearFitStreetNorma() const { return actualScore() >= _fitStreetStageNorma; }

    // The Happy thresholds after the first (the quota) that the score reaches,
    // in stored order, up to the first one missed.
    void SetFitStreetRank(const std::vector<MstEpisodeData::ChallengeData>& challenges);
    // The stage's experience plus each downed enemy's, none below the quota. An
    // enemy the table lacks for the episode adds nothing and is reported.
    void SetEarnExp(const MstEpisodeData::StageData& stage, const MstEnemyData& enemies,
                    const std::map<std::string, int>& enemyDownInfo, const std::string& episodeId);

    bool forFitStreet() const { return _forFitStreet; }
    int rawScore() const { return _rawScore; }
    float scoreRate() const { return _scoreRate; }
    int rawKanee() const { return _rawKanee; }
    float kaneeRate() const { return _kaneeRate; }
    int earnExp() const { return _earnExp; }
    int fitStreetNorma() const { return _fitStreetStageNorma; }
    int fitStreetRank() const { return _fitStreetRank; }
    int maxSpeed() const { return _maxSpeed; }
    int limitSpeed() const { return _limitSpeed; }
    float clearTime() const { return _distOrTime; }
    float distance() const { return _distOrTime; }
    bool isMaxSpeed() const { return _maxSpeed >= _limitSpeed; }

private:
    bool _forFitStreet = false;
    int _rawScore = 0;
    float _scoreRate = 1.0f;
    int _rawKanee = 0;
    float _kaneeRate = 1.0f;
    int _fitStreetStageNorma = 0;
    int _fitStreetRank = 0;
    int _maxSpeed = 0;
    int _limitSpeed = 0;
    float _distOrTime = 0.0f;
    int _earnExp = 0;
};
