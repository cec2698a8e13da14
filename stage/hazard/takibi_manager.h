// A bonfire: shows one of its fires by the player's distance (TakibiParam) and can
// be put out for good until its loop part is placed again (Relocate).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"
#include "stage/hazard/takibi_param.h"
#include "stage/field/i_takibi_fire.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine
class Takibi;

class TakibiManager : public engine::Component, public IRelocatable, public ITakibiFire {
public:
    void Relocate() override;
    void DeleteFire() override;
    void FireOn();
    void FireOff();
    bool CheckAliveFire() const;
    void SetAllRigidBodyVisible(bool visible);

    TakibiParam::Level visibleLevel() const { return _prevVisibleLevel; }
    bool isDeleteFire() const { return _isDeleteFire; }
    Takibi* takibi(TakibiParam::Level level) const;
    const TakibiParam* param() const { return _param; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    void ShowLevel(TakibiParam::Level level);

    std::vector<engine::Ref<Takibi>> _takibis;
    std::string _paramPath;
    const TakibiParam* _param = nullptr;
    engine::Ref<engine::GameObject> _fireOn;
    engine::Ref<engine::GameObject> _fireOff;
    TakibiParam::Level _prevVisibleLevel = TakibiParam::Level::Lv1;
    bool _isDeleteFire = false;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};
