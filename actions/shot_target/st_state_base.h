// ST_StateBase: one state of a configurable shot target. While it is the active
// state its settings say whether and where a kedama fits the target (bullet
// circle), where a kedama is stopped (failure box), where the target can be aimed
// at (cursor box), whether the player's approach changes the state (chain box),
// whether it moves, and which combination of other states makes it take over.
// Its visible content is its object's children, shown and hidden with the state.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class ST_StateBase : public engine::Component {
public:
    // States (of any target) that must all be active at once.
    struct AndChains {
        std::vector<engine::Ref<ST_StateBase>> _list;
        // Not empty and every entry present and active.
        bool CheckAllActive() const;
        void Serialize(engine::Archive& ar);
    };

    ST_StateBase();

    // Wake: remembers the placement the state returns to.
    void OnCreate() override;
    // Takes the stage's player; a state without `_isSpeedInfluence` still knows
    // it (for the states that follow it), its speed influence stays 1.
    void Start() override;

    virtual void Relocate();
    // Puts the parent (the machine's object) where this state stands, less its
    // initial local position: the next state appears where this one moved to.
    virtual void SetCalcParentPosition();
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    // Shows or hides the state's children (the object itself stays active).
    virtual void SetActive(bool flag);
    // True when `_isChain` and at least one rule holds.
    virtual bool CheckChain() const;
    // True when the state moved this frame.
    virtual bool Move() { return false; }
    virtual engine::Transform* fitParticlePos() const;
    virtual engine::Transform* fitTextPos() const;
    virtual engine::Vector3 playerChainCenter() const;

    // ---- derived values (world space)
    engine::Vector3 fitSTCenter() const;
    float fitSTRadius() const { return _fitSTRadius; }
    engine::Vector3 fitCursorCenter() const;
    engine::Bounds fitCursorBounds() const { return engine::Bounds(fitCursorCenter(), _fitCursorSize); }
    engine::Vector3 fitFTCenter() const;
    engine::Bounds fitFTBounds() const { return engine::Bounds(fitFTCenter(), _fitFTSize); }
    engine::Bounds playerChainBounds() const { return engine::Bounds(playerChainCenter(), _playerChainSize); }
    // The player's move-speed ratio (never below 0) when `_isSpeedInfluence`, else 1.
    float speedInfluence() const;
    int fitScore() const { return _fitScore; }
    // The stage player's world position; zero without a player.
    engine::Vector3 playerPosition() const;
    bool hasPlayer() const;

    void SetFitSCCenter(const engine::Vector3& worldPos);
    void SetFitCursorCenter(const engine::Vector3& worldPos);
    void AddPlayerChainCenterOfsX(float x) { _playerChainCenterOfs.x += x; }

    // ---- settings
    bool isActive() const { return _isActive; }
    const engine::Vector3& initLocalPosition() const { return _initLocalPosition; }
    bool isFitSuccessTarget() const { return _isFitSuccessTarget; }
    bool isFitFailureTarget() const { return _isFitFailureTarget; }
    bool fitFTRejectEffect() const { return _fitFTRejectEffect; }
    bool isFitCursorTarget() const { return _isFitCursorTarget; }
    bool isPlayerChain() const { return _isPlayerChain; }
    bool isMove() const { return _isMove; }
    bool isSpeedInfluence() const { return _isSpeedInfluence; }
    bool isChain() const { return _isChain; }
    const std::vector<AndChains>& chainList() const { return _chainList; }
    const engine::Vector3& fitSTCenterOfs() const { return _fitSTCenterOfs; }
    const engine::Vector3& fitCursorCenterOfs() const { return _fitCursorCenterOfs; }
    const engine::Vector3& fitCursorSize() const { return _fitCursorSize; }
    const engine::Vector3& fitFTCenterOfs() const { return _fitFTCenterOfs; }
    const engine::Vector3& fitFTSize() const { return _fitFTSize; }
    const engine::Vector3& playerChainCenterOfs() const { return _playerChainCenterOfs; }
    const engine::Vector3& playerChainSize() const { return _playerChainSize; }
    const std::string& fitSuccessSE() const { return _fitSuccessSE; }
    const std::string& fitFailureSE() const { return _fitFailureSE; }
    const std::string& fitPossibleSE() const { return _fitPossibleSE; }
    const std::string& moveSE() const { return _MoveSE; }
    const std::string& fitChainSE() const { return _fitChainSE; }
    int chainScore() const { return _chainScore; }

    void Serialize(engine::Archive& ar);

protected:
    // The fields a variant adds are read after these.
    void SerializeBase(engine::Archive& ar);
    float frameTime() const;

    bool _isActive = true;
    engine::Vector3 _initLocalPosition;
    engine::Ref<engine::GameObject> _player;

    bool _isFitSuccessTarget = true;
    engine::Vector3 _fitSTCenterOfs{0.0f, 1.0f, 0.0f};
    float _fitSTRadius = 0.5f;
    engine::Ref<engine::GameObject> _fitParticlePos;
    engine::Ref<engine::GameObject> _fitTextPos;
    int _fitScore = 0;
    std::string _fitSuccessSE = "None";
    engine::Color _fitSTGizmoColor;

    bool _isFitFailureTarget = false;
    engine::Vector3 _fitFTCenterOfs{0.0f, 1.0f, 0.0f};
    engine::Vector3 _fitFTSize{1.0f, 1.0f, 1.0f};
    bool _fitFTRejectEffect = true;
    std::string _fitFailureSE = "None";
    engine::Color _fitFTGizmoColor;

    bool _isFitCursorTarget = true;
    engine::Vector3 _fitCursorCenterOfs{0.0f, 1.0f, 0.0f};
    engine::Vector3 _fitCursorSize{2.0f, 2.0f, 2.0f};
    engine::Color _fitCursorGizmoColor;

    bool _isPlayerChain = false;
    engine::Vector3 _playerChainCenterOfs{-2.0f, 1.0f, 0.0f};
    engine::Vector3 _playerChainSize{1.0f, 4.0f, 1.0f};
    std::string _fitPossibleSE = "None";
    engine::Color _playerChainGizmoColor;

    bool _isMove = false;
    bool _isSpeedInfluence = false;
    std::string _MoveSE = "None";

    bool _isChain = false;
    std::vector<AndChains> _chainList;
    int _chainScore = 0;
    std::string _fitChainSE = "None";
};
