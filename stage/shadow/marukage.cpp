/*
 * Places and shades a blob shadow on the ground under its caster. Cast runs Init, finds the ground
 * with a downward ray or takes the one kept from the last cast, then turns the caster's height
 * above it into an opacity that either hides the object or shows, places and colours it. Cast also
 * records where the shadow was, and moveFromCastPos compares against that so a caller can tell
 * when to cast again. Without a caster and parameters a cast changes nothing on screen.
 */
#include "stage/shadow/marukage.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/renderer.h"
#include "foundation/symbol.h"
#include "stage/shadow/marukage_param.h"

namespace {

constexpr std::uint32_t kGroundMask =
    static_cast<std::uint32_t>(Symbol::LayerMask::Field | Symbol::LayerMask::StepField);

}  // namespace

void Marukage::Serialize(engine::Archive& ar) {
    ar("_param", _paramPath);
    ar("_shadowRenderer", _shadowRenderer);
    ar("_shadowCaster", _shadowCaster);
}

Marukage::Marukage() {
    _matProperty.SetFloat(Symbol::ShaderProperty::_SoftEdgeMax, 0.0f);
    _matProperty.SetColor(Symbol::ShaderProperty::_Color, engine::Color{});
}

void Marukage::SetShadowCaster(engine::GameObject* caster) { _shadowCaster = engine::Ref<engine::GameObject>(caster); }

void Marukage::SetShadowRenderer(engine::Renderer* renderer) {
    _shadowRenderer = engine::Ref<engine::Renderer>(renderer);
}

void Marukage::OnCreate() {
    if (_param == nullptr && !_paramPath.empty()) _param = engine::Resources::Load<MarukageParam>(_paramPath);
}

void Marukage::Start() {
    Init();
    Cast(true);
}

void Marukage::Init() {
    if (_initialized) return;
    _initialized = true;
    // Tried again here in case OnCreate had no path yet or has not run; a param given by SetParam
    // is kept.
    if (_param == nullptr && !_paramPath.empty()) _param = engine::Resources::Load<MarukageParam>(_paramPath);
    const engine::Vector3 pos = transform().position();
    _prevCastPos = pos + engine::Vector3{1.0f, 1.0f, 1.0f};  // the first cast casts a ray
    if (engine::GameObject* caster = _shadowCaster.Get()) {
        // Measured once, so the caster must be set before the first Start or Cast: a shadow at x
        // 90.5 under a caster at x 90 keeps the offset 0.5.
        const engine::Vector3 c = caster->transform().position();
        _offsetFromShadowCasterXZ = {pos.x - c.x, 0.0f, pos.z - c.z};
    }
}

// Cast records the position from before it moves the shadow, so a cast that shifts the shadow
// leaves this true until another cast finds it in place.
bool Marukage::moveFromCastPos() const {
    // The world position is read again only after its transform or an ancestor changed.
    const engine::Transform& t = transform();
    if (!_readPosKnown || t.hierarchyStamp() > _readPosCount) {
        _readPos = t.position();
        _readPosCount = engine::Transform::changeCount();
        _readPosKnown = true;
    }
    // Positions closer than 1e-5 count as equal.
    return (_readPos - _prevCastPos).sqrMagnitude() >= 9.99999944e-11f;
}

void Marukage::PrepareRenderer() {
    engine::Renderer* renderer = _shadowRenderer.Get();
    if (renderer == nullptr || renderer->HasPropertyBlock()) return;
    const engine::Renderer& r = *renderer;  // read as drawn: no own material copy is made
    const int softEdge = Symbol::ShaderProperty::_SoftEdgeMax;
    const int colorId = Symbol::ShaderProperty::_Color;
    engine::MaterialPropertyBlock block;
    block.SetFloat(softEdge, r.EffectiveFloat(softEdge));
    // Without a colour of its material the renderer draws untinted: white tints the same.
    const engine::Material* m = r.material();
    block.SetColor(colorId,
                   m != nullptr && m->values().HasColor(colorId) ? r.EffectiveColor(colorId) : engine::Color::white());
    renderer->SetPropertyBlock(block);
}

// Until a cast has decided otherwise the remembered state is shown.
void Marukage::OnRelocate() { gameObject().SetActive(_activeSelf); }

void Marukage::Cast(bool useCache) {
    Init();
    engine::GameObject* caster = _shadowCaster.Get();
    if (caster == nullptr || _param == nullptr) {
        if (!_reportedNoSetup) {
            _reportedNoSetup = true;
            engine::Log::Dev("Marukage '" + name() + "': no shadow caster or no parameters; the shadow is not cast");
        }
        return;
    }
    const float prevX = _prevCastPos.x;
    // Read before the shadow is moved below, as the cache test needs the x it arrived with.
    const engine::Vector3 shadowPos = transform().position();
    _prevCastPos = shadowPos;
    const engine::Vector3 c = caster->transform().position();

    // Only x decides whether the ground is kept: a caster going straight up fades by its new
    // height without another ray.
    if (!(useCache && _hasGroundCache && shadowPos.x == prevX)) {
        // Starting from the caster's x plus the start offset, not the shadow's own x, keeps the
        // shift along a tilted normal from adding up over casts.
        const engine::Vector2 origin{c.x + _offsetFromShadowCasterXZ.x, c.y};
        const engine::ColliderHit2D hit = engine::Physics2D::Raycast(origin, {0.0f, -1.0f}, engine::Physics2D::kInfinity,
                                                                     kGroundMask, false);
        if (!hit) {
            // Forgotten, so that the next cast sends a ray even at the same x.
            _hasGroundCache = false;
            gameObject().SetActive(false);
            _activeSelf = false;
            return;
        }
        _castPointYCache = hit.point.y;
        _castHitNormalCache = {hit.normal.x, hit.normal.y, 0.0f};
        _hasGroundCache = true;
    }

    const float alpha = _param->GetTransparencyValue(c.y - _castPointYCache);
    // The ground stays cached here, unlike in the case with no hit.
    if (alpha < _param->dispOffThretholdTransparency()) {
        gameObject().SetActive(false);
        _activeSelf = false;
        return;
    }
    gameObject().SetActive(true);
    _activeSelf = true;
    // The lift goes along the normal: on a slope with normal (-0.5, 0.866) a lift of 0.1 moves the
    // shadow by (-0.05, 0.087).
    transform().SetPositionAndRotation(
        engine::Vector3{c.x + _offsetFromShadowCasterXZ.x, _castPointYCache, c.z + _offsetFromShadowCasterXZ.z} +
            _castHitNormalCache * _param->groundOfsY(),
        engine::Quaternion::FromToRotation(engine::Vector3::up(), _castHitNormalCache));

    if (engine::Renderer* r = _shadowRenderer.Get()) {
        const engine::Vector3 scale = transform().lossyScale();
        _matProperty.SetFloat(Symbol::ShaderProperty::_SoftEdgeMax, _param->GetSoftEdgeValue(scale.x, scale.y));
        engine::Color color = _param->shadowColorRGB();
        // The opacity from the height replaces whatever alpha the tuned colour has.
        color.a = alpha;
        _matProperty.SetColor(Symbol::ShaderProperty::_Color, color);
        r->SetPropertyBlock(_matProperty);
    }
}
