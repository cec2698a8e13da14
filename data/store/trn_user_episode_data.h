// TrnUserEpisodeData: one episode's saved progress (stages, their best
// results and map-animation flags, and one cleared flag per challenge), as
// built by TrnUserEpisodeDataSave. The episode model owns it and changes it
// through the editable accessors; screens see the read-only views.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class IReadOnlyTrnUserEpisodeStageChallengeData {
public:
    virtual ~IReadOnlyTrnUserEpisodeStageChallengeData() = default;
    virtual const std::string& stageId() const = 0;
    virtual const std::string& challengeId() const = 0;
    virtual bool isCleared() const = 0;
};

class IReadOnlyTrnUserEpisodeStageData {
public:
    virtual ~IReadOnlyTrnUserEpisodeStageData() = default;
    virtual const std::string& episodeId() const = 0;
    virtual const std::string& stageId() const = 0;
    virtual bool isPlayable() const = 0;
    virtual bool isCleared() const = 0;
    virtual std::int32_t bestHappyScore() const = 0;
    virtual std::int32_t bestTimeMilliSec() const = 0;
    virtual std::int32_t bestMoveDist() const = 0;
    // Null when the stage has no such challenge.
    virtual const IReadOnlyTrnUserEpisodeStageChallengeData* GetChallengeData(const std::string& challengeId) const = 0;
    virtual int challengeDataNum() const = 0;
    virtual std::vector<std::string> challengeIds() const = 0;
    virtual bool unlockStageAnimPlayed() const = 0;
    virtual bool clearStageAnimPlayed() const = 0;
    virtual bool clearAllChallengeAnimPlayed() const = 0;
};

// What the star count needs of the episode's master data (the area model
// answers it). None: the master data has no such record.
class IEpisodeMasterLookup {
public:
    virtual ~IEpisodeMasterLookup() = default;
    virtual std::optional<bool> IsBossStage(const std::string& episodeId, const std::string& stageId) const = 0;
    virtual std::optional<bool> IsClearChallenge(const std::string& episodeId,
                                                 const std::string& challengeId) const = 0;
};

class IReadOnlyTrnUserEpisodeData {
public:
    virtual ~IReadOnlyTrnUserEpisodeData() = default;
    virtual const std::string& episodeId() const = 0;
    // Null for a stage the record does not hold.
    virtual const IReadOnlyTrnUserEpisodeStageData* GetStageData(const std::string& stageId) const = 0;
    virtual int CalculateClearedStageCount() const = 0;
    // Recounts the stars (see TrnUserEpisodeData) and returns the total.
    virtual int CalculateStarCount() const = 0;
    // The last count's stars of one stage; 0 for a stage without stars and
    // before any count.
    virtual int GetStarCount(const std::string& stageId) const = 0;
};

class TrnUserEpisodeData : public IReadOnlyTrnUserEpisodeData {
public:
    class ChallengeData : public IReadOnlyTrnUserEpisodeStageChallengeData {
    public:
        // The key of the episode's star total in the star table.
        static inline const std::string TotalId = "total";

        ChallengeData(std::string stageId, std::string challengeId, bool isCleared)
            : _stageId(std::move(stageId)), _challengeId(std::move(challengeId)), _isCleared(isCleared) {}

        const std::string& stageId() const override { return _stageId; }
        const std::string& challengeId() const override { return _challengeId; }
        bool isCleared() const override { return _isCleared; }
        void SetCleared() { _isCleared = true; }

    private:
        std::string _stageId;
        std::string _challengeId;
        bool _isCleared = false;
    };

    class StageData : public IReadOnlyTrnUserEpisodeStageData {
    public:
        StageData(std::string episodeId, std::string stageId, bool isPlayable, bool isCleared,
                  std::int32_t bestHappyScore, std::int32_t bestTimeMilliSec, std::int32_t bestMoveDist,
                  std::map<std::string, ChallengeData> challengeData, bool unlockStageAnimPlayed,
                  bool clearStageAnimPlayed, bool clearAllChallengeAnimPlayed);

        const std::string& episodeId() const override { return _episodeId; }
        const std::string& stageId() const override { return _stageId; }
        bool isPlayable() const override { return _isPlayable; }
        bool isCleared() const override { return _isCleared; }
        std::int32_t bestHappyScore() const override { return _bestHappyScore; }
        std::int32_t bestTimeMilliSec() const override { return _bestTimeMilliSec; }
        std::int32_t bestMoveDist() const override { return _bestMoveDist; }
        const IReadOnlyTrnUserEpisodeStageChallengeData* GetChallengeData(
            const std::string& challengeId) const override;
        int challengeDataNum() const override { return static_cast<int>(_challengeData.size()); }
        std::vector<std::string> challengeIds() const override;
        bool unlockStageAnimPlayed() const override { return _unlockStageAnimPlayed; }
        bool clearStageAnimPlayed() const override { return _clearStageAnimPlayed; }
        bool clearAllChallengeAnimPlayed() const override { return _clearAllChallengeAnimPlayed; }

        void MakePlayable() { _isPlayable = true; }
        void FlgOnUnlockStageAnimPlayed() { _unlockStageAnimPlayed = true; }
        void FlgOnClearStageAnimPlayed() { _clearStageAnimPlayed = true; }
        void FlgOnClearAllChallengeAnimPlayed() { _clearAllChallengeAnimPlayed = true; }
        // A clear keeps the best (smallest) time, the first clear's time being
        // taken as it is; every play keeps the best score and distance.
        void SetPlayResult(bool clear, std::int32_t happyScore, std::int32_t clearTimeMilliSec,
                           std::int32_t moveDist);
        ChallengeData* GetEditableChallengeData(const std::string& challengeId);
        const std::map<std::string, ChallengeData>& challenges() const { return _challengeData; }

    private:
        std::string _episodeId;
        std::string _stageId;
        bool _isPlayable = false;
        bool _isCleared = false;
        std::int32_t _bestHappyScore = 0;
        std::int32_t _bestTimeMilliSec = 0;
        std::int32_t _bestMoveDist = 0;
        std::map<std::string, ChallengeData> _challengeData;
        bool _unlockStageAnimPlayed = false;
        bool _clearStageAnimPlayed = false;
        bool _clearAllChallengeAnimPlayed = false;
    };

    // The lookup is not owned; it may be null (then no challenge counts a star).
    TrnUserEpisodeData(std::string episodeId, std::map<std::string, StageData> stageData,
                       const IEpisodeMasterLookup* areaDataBaseModel);

    const std::string& episodeId() const override { return _episodeId; }
    const IReadOnlyTrnUserEpisodeStageData* GetStageData(const std::string& stageId) const override;
    int CalculateClearedStageCount() const override;
    // A challenge counts one star for its stage and the total when its stage
    // is cleared, is not an unplayable boss stage, and the challenge is not of
    // the Clear type; its own cleared flag is not consulted.
    int CalculateStarCount() const override;
    int GetStarCount(const std::string& stageId) const override;

    StageData* GetEditableStageData(const std::string& stageId);
    // By challenge id, across all stages; null when no stage holds it.
    const IReadOnlyTrnUserEpisodeStageChallengeData* GetChallengeData(const std::string& challengeId) const;
    ChallengeData* GetEditableChallengeData(const std::string& challengeId);
    std::vector<std::string> stageIds() const;

private:
    std::string _episodeId;
    std::map<std::string, StageData> _stageData;
    std::map<std::string, std::string> _challengeStage;  // challenge id -> stage id
    mutable std::map<std::string, int> _starCount;
    const IEpisodeMasterLookup* _areaDataBaseModel = nullptr;
};
