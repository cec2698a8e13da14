// One episode's stages and challenges. The stage "meta" holds the episode-wide
// challenges (the episode stars), not a playable stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

// Stages and challenges live in two separate dictionaries, each searched by its own id. Each
// StageData also carries its own challenge list, and nothing here checks that the two agree, so a
// data change has to keep them in step.
class MstEpisodeData {
public:
    static inline const std::string MetaStageId = "meta";

    class ChallengeData {
    public:
        // The numbers are fixed because Serialize passes the type to the archive; give a new type
        // a new number instead of renumbering. A new type also needs a case in ToChallengeText and
        // a decision in isStarChallenge.
        enum class Type : int {
            Happy = 0,
            TimeAttack = 1,
            ShotCombo = 2,
            NoDamage = 3,
            CompleteFit = 4,
            CompleteDown = 5,
            Clear = 6,
            EpisodeStar = 7,
            CompleteTreasure = 8,
            CompleteOmiyage = 9,
            NumDown = 10,
            PickupKan = 11,
            JumpCombo = 12,
            GyuuGoal = 13,
        };

        ChallengeData() = default;
        ChallengeData(std::string challengeId, Type type, std::int32_t param, std::string presentId = {})
            : _challengeId(std::move(challengeId)), _type(type), _param(param), _presentId(std::move(presentId)) {}

        // Stage id, "/", name.
        const std::string& challengeId() const { return _challengeId; }
        Type type() const { return _type; }
        std::int32_t param() const { return _param; }
        const std::string& presentId() const { return _presentId; }
        // An empty present id means the challenge gives no present; it is also the constructor's
        // default.
        bool hasPresent() const { return !_presentId.empty(); }
        // Every type counts except Clear and EpisodeStar: NoDamage gives true, Clear gives false.
        // A newly added type therefore counts as a star challenge unless it is excluded here.
        bool isStarChallenge() const { return _type != Type::Clear && _type != Type::EpisodeStar; }

        // Forwards to the static overload, so both forms give the same text.
        std::string ToChallengeText() const { return ToChallengeText(*this); }
        static std::string ToChallengeText(const ChallengeData& data);

        void Serialize(engine::Archive& ar) {
            ar("_challengeId", _challengeId);
            ar("_type", _type);
            ar("_param", _param);
            ar("_presentId", _presentId);
        }

    private:
        std::string _challengeId;
        // A default challenge is a plain Clear, which isStarChallenge does not count.
        Type _type = Type::Clear;
        std::int32_t _param = 0;
        std::string _presentId;
    };

    class StageData {
    public:
        // Stored as numbers through Serialize, so existing values must stay as they are.
        enum class Type : int { Meta = 0, Normal = 1, Boss = 2, Street = 3 };

        const std::string& stageId() const { return _stageId; }
        const std::string& stageTitle() const { return _stageTitle; }
        Type type() const { return _type; }
        std::int32_t experience() const { return _experience; }
        const std::string& treasureId() const { return _treasureId; }
        const std::vector<ChallengeData>& challenges() const { return _challenges; }
        const std::vector<std::string>& dependencyClearStages() const { return _dependencyClearStages; }
        const std::vector<std::string>& dependencyChallengeIds() const { return _dependencyChallengeIds; }

        void Serialize(engine::Archive& ar) {
            ar("_stageId", _stageId);
            ar("_stageTitle", _stageTitle);
            ar("_type", _type);
            ar("_experience", _experience);
            ar("_treasureId", _treasureId);
            // Passes the whole list to the archive; each element has its own Serialize.
            ar("_challenges", _challenges);
            ar("_dependencyClearStages", _dependencyClearStages);
            ar("_dependencyChallengeIds", _dependencyChallengeIds);
        }

    private:
        std::string _stageId;
        std::string _stageTitle;
        // A stage counts as Normal until loading sets its type, although the value 0 is Meta.
        Type _type = Type::Normal;
        std::int32_t _experience = 0;
        std::string _treasureId;
        std::vector<ChallengeData> _challenges;
        std::vector<std::string> _dependencyClearStages;
        std::vector<std::string> _dependencyChallengeIds;
    };

    using StageDictionary = engine::OrderedDictionary<std::string, StageData>;
    using ChallengeDictionary = engine::OrderedDictionary<std::string, ChallengeData>;

    MstEpisodeData() = default;
    // Members are initialised in declaration order, challenges before stages, whatever the
    // parameter order. That does no harm, since each one moves from its own parameter.
    MstEpisodeData(std::string episodeId, StageDictionary stages, ChallengeDictionary challenges)
        : _episodeId(std::move(episodeId)), _challenges(std::move(challenges)), _stages(std::move(stages)) {}

    const std::string& episodeId() const { return _episodeId; }

    // Null (and a development-log line) for an id the episode lacks.
    const ChallengeData* GetChallengeData(const std::string& challengeId) const;
    const StageData* GetStageData(const std::string& stageId) const;
    bool ContainsStage(const std::string& stageId) const { return _stages.Contains(stageId); }
    // Goes through GetStageData, so an episode without this stage also logs a miss; ask
    // HasMetaStageData first where its absence is expected.
    const StageData* GetMetaStageData() const { return GetStageData(MetaStageId); }
    bool HasMetaStageData() const { return _stages.Contains(MetaStageId); }

    std::vector<std::string> challengeIds() const;
    std::vector<std::string> stageIds() const;

private:
    std::string _episodeId;
    ChallengeDictionary _challenges;
    StageDictionary _stages;
};
