// GoalFTParam: the goal fit's tuning, the base happy amounts of a centred and of
// an off-centre fit (before the combo rate). Values live in the asset.
#pragma once

namespace engine {
class Archive;
}

class GoalFTParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/GoalFTParam";

    void Serialize(engine::Archive& ar);

    int justFitScore() const { return _justFitScore; }
    int zureFitScore() const { return _zureFitScore; }
    void SetScores(int justFitScore, int zureFitScore) {
        _justFitScore = justFitScore;
        _zureFitScore = zureFitScore;
    }

    // The stage manager's asset, else the shipped one; null (logged) when neither loads.
    static const GoalFTParam* Current();

private:
    int _justFitScore = 0;
    int _zureFitScore = 0;
};
