/*
 * Turns physics contacts into landing notices: OnCollisionEnter2D filters with IsLanding, and
 * Invoke then tells the code observers first and the scene's named handlers after them, in list
 * order.
 */
#include "stage/field_marker/on_field_collision.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/field_marker/special_field_collision.h"

bool OnFieldCollision::IsLanding(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (other == nullptr) return false;
    if (!other->CompareTag(FIELD_TAG) && !other->CompareTag(SpecialFieldCollision::TAG)) return false;
    for (const engine::ContactPoint2D& contact : collision.contacts) {
        // One upward normal is enough, however slight: (0.3, 0.7) counts, while (-1, 0) and (0,
        // -1) do not.
        if (contact.normal.y > 0.0f) return true;
    }
    return false;
}

void OnFieldCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsLanding(collision)) Invoke();
}

void OnFieldCollision::Invoke() {
    _onFieldSubject.OnNext();
    if (_onField.empty()) return;
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    for (const std::string& name : _onField) {
        engine::AnimationEventNotice notice;
        notice.function = name;
        // A name without a handler is only logged, so the remaining names are still dispatched.
        if (!events.Dispatch(notice)) engine::Log::Dev("OnFieldCollision '" + this->name() + "': no handler '" + name + "'");
    }
}
