// One support-slot widget of the level-up view: locked with its unlock rank,
// open, or newly opened (played once the view's entry animation has ended).
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"

class ResultLevelUpSlotItem : public engine::Component {
public:
    class Data {
    public:
        enum class Status : int { Opened = 0, NewOpen = 1, Lock = 2 };
        static Data CreateOpened() { return Data(Status::Opened, 0); }
        static Data CreateNewOpen(int unLockLevel) { return Data(Status::NewOpen, unLockLevel); }
        static Data CreateLocked(int unLockLevel) { return Data(Status::Lock, unLockLevel); }
        Status status() const { return _status; }
        int unLockLevel() const { return _unLockLevel; }
        bool operator==(const Data&) const = default;

    private:
        Data(Status status, int unLockLevel) : _status(status), _unLockLevel(unLockLevel) {}
        Status _status;
        int _unLockLevel;
    };

    // NewOpen and Lock show "Lock" with the unlock rank; Opened shows "Opened".
    void Initialize(const Data& data);
    // Plays "NewOpen" on a slot initialised as newly opened.
    void TryNewOpen();
    bool newOpen() const { return _newOpen; }

    void Serialize(engine::Archive& ar) {
        ar("_lockText", _lockText);
        ar("_animator", _animator);
    }

    engine::Ref<engine::ui::Text> _lockText;
    engine::Ref<engine::Animator> _animator;

private:
    engine::Animator* animator();

    bool _newOpen = false;
};
