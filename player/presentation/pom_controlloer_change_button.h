// PomControlloer_ChangeButton: on the Normal model made for the form-change
// sequence at the start of a stage. It shows the model in its first pose and
// reports the start and the end of the change pose.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class PomControlloer_ChangeButton : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // Shows the model; both animators play the first pose.
    void StartChangeButton();

    engine::rx::Observable<engine::rx::Unit> onCompleteChangeButton() const {
        return _onCompleteChangeButton.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> onStartChangeAnm() const { return _onStartChangeAnm.AsObservable(); }
    engine::GameObject* mdlObj() const { return _mdlObj.Get(); }

private:
    engine::Ref<engine::Animator> _bodyAnm;
    engine::Ref<engine::Animator> _faceAnm;
    engine::Ref<engine::GameObject> _mdlObj;
    engine::rx::Subject<engine::rx::Unit> _onCompleteChangeButton;
    engine::rx::Subject<engine::rx::Unit> _onStartChangeAnm;
    engine::rx::DisposeBag _disposers;
};
