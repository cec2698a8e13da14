/*
 * Pays out coins when a set of drums agrees. Each frame it compares every drum's own active flag
 * with whether the drum stands, then makes shown drums stand and hidden ones reel. If a drum was
 * due to stand in that frame, it looks for the picture common to all drums and drops the coin
 * templates listed for it. The picture data is loaded in Start, and without it no drum is told to
 * stand and nothing drops.
 */
#include "actions/shot_target/st_fit_slot.h"

#include "actions/shot_target/st_fit_slot_dram.h"
#include "actions/shot_target/st_fit_slot_param.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/nu/transform_util.h"
#include "foundation/nu/web_color.h"

void ST_FitSlot::Serialize(engine::Archive& ar) {
    ar("_stFitSlotParam", _paramPath);
    ar("_stFitSlotDrams", _stFitSlotDrams);
    ar("_dropRangeRadius", _dropRangeRadius);
    ar("_dropRangeGizmoColor", _dropRangeGizmoColor);
}

ST_FitSlot::ST_FitSlot() : _dropRangeGizmoColor(WebColor::silver()) {}

void ST_FitSlot::Start() {
    if (_paramPath.empty()) return;
    _stFitSlotParam = engine::Resources::Load<ST_FitSlotParam>(_paramPath);
    if (_stFitSlotParam == nullptr) engine::Log::Dev("ST_FitSlot: no picture parameter '" + _paramPath + "'");
}

void ST_FitSlot::Update() {
    bool stopped = false;
    for (const auto& r : _stFitSlotDrams) {
        ST_FitSlotDram* d = r.Get();
        if (d == nullptr) continue;
        const bool shown = d->gameObject().activeSelf();
        if (shown && !d->isStop()) {
            // Without pictures the drum never stands.
            if (_stFitSlotParam != nullptr) d->Stop(*_stFitSlotParam);
            stopped = true;
        } else if (!shown && d->isStop()) {
            d->Reel();
        }
    }
    // Without the check on stopped, a line-up would drop its coins again in every frame it remains
    // standing.
    if (!stopped || _stFitSlotParam == nullptr) return;
    const std::optional<int> bingo = CheckBingo();
    if (!bingo.has_value()) return;
    if (const ST_FitSlotParam::Picture* p = _stFitSlotParam->GetPicture(*bingo)) {
        for (const std::string& k : p->_kaneeTemplates) DropKanee(k);
    }
}

std::optional<int> ST_FitSlot::CheckBingo() const {
    // Drawn ids are indices from 0, so -1 can mark that no drum has been read yet. Ids 2, 2, 2
    // give 2, while 2, 2, 1 give none at the third drum. A null reference or an empty list also
    // gives none.
    int common = -1;
    for (const auto& r : _stFitSlotDrams) {
        const ST_FitSlotDram* d = r.Get();
        if (d == nullptr || !d->isStop()) return std::nullopt;
        if (common >= 0 && *d->pictureID() != common) return std::nullopt;
        common = *d->pictureID();
    }
    if (common < 0) return std::nullopt;
    return common;
}

// An empty list counts as all standing here, unlike in CheckBingo.
bool ST_FitSlot::isAllDramStop() const {
    for (const auto& r : _stFitSlotDrams) {
        const ST_FitSlotDram* d = r.Get();
        if (d == nullptr || !d->isStop()) return false;
    }
    return true;
}

void ST_FitSlot::DropKanee(const std::string& kaneeTemplate) {
    if (kaneeTemplate.empty()) return;
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(kaneeTemplate);
    if (t == nullptr) {
        engine::Log::Dev("ST_FitSlot: no coin template '" + kaneeTemplate + "'");
        return;
    }
    engine::GameObject* coin = engine::Instantiate(*t, &transform());
    if (coin == nullptr) return;
    coin->SetName(t->name());
    Nu::TransformUtil::ResetLocal(coin->transform());
    // The shift is applied to the world position, so coins spread along world X even under a
    // turned slot.
    engine::Vector3 p = coin->transform().position();
    p.x += world().random().Range(-_dropRangeRadius, _dropRangeRadius);
    coin->transform().SetPosition(p);
}
