/*
 * Looks up and draws the slot's pictures, and switches a drum between standing and reeling.
 * Standing stores the drawn index and spawns the picture's template under the drum. Reeling
 * destroys that object and clears the index, which is what allows the next draw.
 */
#include "actions/shot_target/st_fit_slot_dram.h"

#include "actions/shot_target/st_fit_slot_param.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/nu/transform_util.h"

const ST_FitSlotParam::Picture* ST_FitSlotParam::GetPicture(int id) const {
    if (id < 0 || id >= static_cast<int>(_pictures.size())) return nullptr;
    return &_pictures[id];
}

int ST_FitSlotParam::randomPictureID(engine::Random& random) const {
    return random.Range(0, static_cast<int>(_pictures.size()));
}

std::optional<int> ST_FitSlotDram::Stop(const ST_FitSlotParam& param) {
    if (_pictureID.has_value()) return std::nullopt;
    const int id = param.randomPictureID(world().random());
    const ST_FitSlotParam::Picture* picture = param.GetPicture(id);
    // With no pictures the draw gives 0, which is already past the end of the empty list.
    if (picture == nullptr) {
        Reel();
        return std::nullopt;
    }
    // Set before the template is loaded, so a drum whose template is missing still stands and
    // counts towards a line-up.
    _pictureID = id;
    if (!picture->_pictureTemplate.empty()) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(picture->_pictureTemplate);
        if (t == nullptr) {
            engine::Log::Dev("ST_FitSlotDram: no picture template '" + picture->_pictureTemplate + "'");
        } else if (engine::GameObject* go = engine::Instantiate(*t, &transform())) {
            go->SetName(t->name());
            Nu::TransformUtil::ResetLocal(go->transform());
            _pictureGO = engine::Ref<engine::GameObject>(go);
        }
    }
    return id;
}

void ST_FitSlotDram::Reel() {
    if (engine::GameObject* go = _pictureGO.Get()) world().Destroy(go);
    _pictureGO = {};
    _pictureID.reset();
}
