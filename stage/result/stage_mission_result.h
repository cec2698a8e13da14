// What the player achieved in one stage run, and the test of one stage
// challenge against it.
#pragma once

#include "data/master/mst_episode_data.h"

// A plain record: the constructor and setters store what they are given without range checks, and
// no field is derived from another. CheckClear only reads it, so a run can be tested against
// several challenges.
class StageMissionResult {
public:
    // An empty run has every flag false and every number 0. It still meets a TimeAttack challenge
    // of 0 or more, since 0 seconds is within the limit.
    StageMissionResult() = default;
    // The order matters: bool and int convert into each other silently, so swapped arguments would
    // still compile. isCompleteOmiyage comes last, apart from the other flags.
    StageMissionResult(bool isClear, int maxShotCombo, bool isNoDamage, bool isCompleteDown, bool isCompleteFit,
                       bool isCompleteTreasure, int fitSuccessCount, int playTimeMilliSec, int actualHappyScore,
                       int moveDist, int enemyDownNum, bool isCompleteOmiyage)
        : _isClear(isClear),
          _maxShotCombo(maxShotCombo),
          _isNoDamage(isNoDamage),
          _isCompleteDown(isCompleteDown),
          _isCompleteFit(isCompleteFit),
          _isCompleteTreasure(isCompleteTreasure),
          _fitSuccessCount(fitSuccessCount),
          _playTimeMilliSec(playTimeMilliSec),
          _actualHappyScore(actualHappyScore),
          _moveDist(moveDist),
          _enemyDownNum(enemyDownNum),
          _isCompleteOmiyage(isCompleteOmiyage) {}

    // The play time as whole seconds in milliseconds: 12.9 s gives 12000.
    static int ToPlayTimeMilliSec(float playTimeSeconds);

    // Whether this run meets the challenge.
    bool CheckClear(const MstEpisodeData::ChallengeData& challenge) const;

    bool isClear() const { return _isClear; }
    void SetIsClear(bool v) { _isClear = v; }
    int maxShotCombo() const { return _maxShotCombo; }
    void SetMaxShotCombo(int v) { _maxShotCombo = v; }
    bool isNoDamage() const { return _isNoDamage; }
    void SetIsNoDamage(bool v) { _isNoDamage = v; }
    bool isCompleteDown() const { return _isCompleteDown; }
    void SetIsCompleteDown(bool v) { _isCompleteDown = v; }
    bool isCompleteFit() const { return _isCompleteFit; }
    void SetIsCompleteFit(bool v) { _isCompleteFit = v; }
    bool isCompleteTreasure() const { return _isCompleteTreasure; }
    void SetIsCompleteTreasure(bool v) { _isCompleteTreasure = v; }
    int fitSuccessCount() const { return _fitSuccessCount; }
    void SetFitSuccessCount(int v) { _fitSuccessCount = v; }
    int playTimeMilliSec() const { return _playTimeMilliSec; }
    // Stores the value without cutting it to whole seconds; ToPlayTimeMilliSec does that
    // beforehand.
    void SetPlayTimeMilliSec(int v) { _playTimeMilliSec = v; }
    int actualHappyScore() const { return _actualHappyScore; }
    void SetActualHappyScore(int v) { _actualHappyScore = v; }
    int moveDist() const { return _moveDist; }
    void SetMoveDist(int v) { _moveDist = v; }
    int enemyDownNum() const { return _enemyDownNum; }
    void SetEnemyDownNum(int v) { _enemyDownNum = v; }
    bool isCompleteOmiyage() const { return _isCompleteOmiyage; }
    void SetIsCompleteOmiyage(bool v) { _isCompleteOmiyage = v; }

private:
    bool _isClear = false;
    // Meets a ShotCombo challenge at equality: 5 passes a param of 5, 4 does not.
    int _maxShotCombo = 0;
    bool _isNoDamage = false;
    // Set on its own and not worked out from _enemyDownNum, which serves the NumDown challenge.
    bool _isCompleteDown = false;
    bool _isCompleteFit = false;
    bool _isCompleteTreasure = false;
    // CheckClear does not read this count.
    int _fitSuccessCount = 0;
    // A remainder below one second does not affect CheckClear, which divides by 1000 first.
    int _playTimeMilliSec = 0;
    int _actualHappyScore = 0;
    // Not read by CheckClear either.
    int _moveDist = 0;
    int _enemyDownNum = 0;
    bool _isCompleteOmiyage = false;
};
