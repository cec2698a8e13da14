/*
 * Turns discharge and lamp events into two published values, the cave colour and the wipe size.
 * The event handlers change only the state, its clock and the lamp list; Update then works out the
 * darkness for the state, subtracts the power of the listed lamps and publishes the colour. A
 * discharge runs Discharge, then ToDark, then None.
 */
#include "stage/cave/bili_bili_cave_info.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/cave/bili_bili_light.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void BiliBiliCaveInfo::Serialize(engine::Archive& ar) { ar("_param", _paramPath); }

// Falls back to a shared default set, so callers can use the result without a null test even when
// loading failed.
const BiliBiliCaveParam& BiliBiliCaveInfo::Param() const {
    static const BiliBiliCaveParam defaults;
    return _param != nullptr ? *_param : defaults;
}

void BiliBiliCaveInfo::LoadParam() {
    // Both OnCreate and Bind call this; once an asset is loaded, further calls do nothing.
    if (_param != nullptr || _paramPath.empty()) return;
    _param = engine::Resources::Load<BiliBiliCaveParam>(_paramPath);
    if (_param == nullptr) engine::Log::Dev("BiliBiliCaveInfo '" + name() + "': no cave parameters at " + _paramPath);
}

void BiliBiliCaveInfo::OnCreate() {
    LoadParam();
    _wipeSize.SetValue(Param().defaultWipeSize());
    _caveColor.SetValue(Param().defaultCaveColor());
}

void BiliBiliCaveInfo::Bind(engine::rx::Observable<engine::rx::Unit> onDischarge,
                            engine::rx::Observable<BiliBiliLight*> onLight,
                            engine::rx::Observable<BiliBiliLight*> offLight) {
    LoadParam();
    _subscriptions.Add(onDischarge.Subscribe([this](engine::rx::Unit) { BeginStateDischarge(); }));
    _subscriptions.Add(onLight.Subscribe([this](BiliBiliLight* light) {
        if (light == nullptr) return;
        // A lamp hit by a second discharge while still on announces itself again. Listed twice, a
        // power of 0.5 would remove 1.0 of the darkness.
        const bool listed = std::any_of(_activeLightList.begin(), _activeLightList.end(),
                                        [light](const engine::Ref<BiliBiliLight>& l) { return l.Get() == light; });
        if (!listed) _activeLightList.emplace_back(light);
    }));
    _subscriptions.Add(offLight.Subscribe([this](BiliBiliLight* light) {
        std::erase_if(_activeLightList, [light](const engine::Ref<BiliBiliLight>& l) { return l.Get() == light; });
    }));
}

// Accepted in any state: a discharge during an earlier one, or while the dark returns, restarts
// the clock and fades from the default alpha again.
void BiliBiliCaveInfo::BeginStateDischarge() {
    engine::Trace::Write("gimmick", name() + " discharge");
    _state = State::Discharge;
    _stateElapsedTime = 0.0f;
}

void BiliBiliCaveInfo::BeginStateToDark() {
    engine::Trace::Write("gimmick", name() + " to dark");
    _state = State::ToDark;
    _stateElapsedTime = 0.0f;
    _wipeSize.SetValue(Param().defaultWipeSize());
}

void BiliBiliCaveInfo::Update() {
    const BiliBiliCaveParam& p = Param();
    const float dt = world().clock().deltaTime();
    const float defaultAlpha = p.defaultCaveColor().a;
    // Starting from the last published colour does not pile up lamp subtractions, because both
    // other states overwrite its alpha below.
    engine::Color color = _state == State::None ? p.defaultCaveColor() : _caveColor.value();
    if (_state == State::Discharge) {
        _stateElapsedTime += dt;
        const float e = _stateElapsedTime;
        // With default alpha 1 and a time of 2 s, 0.5 s gives 0.75. A time of zero fails the
        // comparison and yields 0 without dividing.
        color.a = e < p.timeToTransparencyZero() ? Lerp(defaultAlpha, 0.0f, e / p.timeToTransparencyZero()) : 0.0f;
        _wipeSize.SetValue(e < p.timeToMaxWipeSize()
                               ? Lerp(p.defaultWipeSize(), p.maxWipeSize(), e / p.timeToMaxWipeSize())
                               : p.maxWipeSize());
        // Fade and sustain share one clock: 2 s and 3 s switch over after 5 s. BeginStateToDark
        // replaces the wipe size just set, so the circle returns to its default at once while the
        // darkness fades in.
        if (e > p.timeToTransparencyZero() + p.transparencyZeroSustainTime()) BeginStateToDark();
    } else if (_state == State::ToDark) {
        _stateElapsedTime += dt;
        if (_stateElapsedTime < p.timeToOpaque()) {
            color.a = Lerp(0.0f, defaultAlpha, _stateElapsedTime / p.timeToOpaque());
        } else {
            color.a = defaultAlpha;
            _state = State::None;
            engine::Trace::Write("gimmick", name() + " dark");
        }
    }
    // Must precede the loop, which uses each lamp without a null test.
    std::erase_if(_activeLightList, [](const engine::Ref<BiliBiliLight>& l) { return l.Get() == nullptr; });
    for (const auto& l : _activeLightList) color.a -= l.Get()->lightPower();
    // Several lamps can remove more than there is: 1 - 0.6 - 0.7 would give -0.3.
    color.a = std::max(0.0f, color.a);
    _caveColor.SetValue(color);
}

void BiliBiliCaveInfo::OnDestroy() {
    _activeLightList.clear();
    _subscriptions.Clear();
}
