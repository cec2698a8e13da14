/*
 * Shows a minigame's result and signals when the player may tap to go on. Entry activates the
 * object, starts the entry animation and fills in the texts; the animation's end is passed on
 * through _onShowNextToTap. Start hides the screen and arranges for each completed exit to hide it
 * again.
 */
#include "minigames/frame/mini_game_result_ui_view.h"

#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

std::string MiniGameResultUIView::FormatNumber(int value) {
    const bool negative = value < 0;
    // Widened to long long first, because negating the smallest int would overflow.
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: 1234567 has
        // seven, so commas precede index 1 (six left) and index 4 (three left).
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

void MiniGameResultUIView::OnCreate() {
    _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
}

void MiniGameResultUIView::Start() {
    gameObject().SetActive(false);
    onExitComplete().Subscribe([this](Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void MiniGameResultUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = nullptr;
    if (entryInfo.has_value()) {
        info = std::any_cast<EntryInfo>(&entryInfo);
        if (info == nullptr) {
            engine::Log::Warning("MiniGameResultUIView::Entry takes nothing or its own EntryInfo");
            return;
        }
    }
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get()) {
        // Subscribed before the animation starts so its end cannot be missed. First() limits it to
        // one signal per Entry.
        anm->onEntryComplete().First().Subscribe([this](Unit) { _onShowNextToTap.OnNext(Unit{}); }).AddTo(disposables());
        anm->Entry();
    } else {
        // With no animation to wait for, the signal goes out at once; otherwise the game would
        // wait for it forever.
        _onShowNextToTap.OnNext(Unit{});
    }
    // An empty value still shows the screen and signals, but leaves the texts as they are.
    if (info == nullptr) return;
    if (engine::ui::Text* t = _scoreText.Get()) t->SetText(FormatNumber(info->score()));
    if (engine::ui::Text* t = _scoreBonusText.Get()) t->SetText(FormatNumber(info->scoreBonus()));
    if (engine::ui::Text* t = _kaneeText.Get()) t->SetText(FormatNumber(info->kanee()));
    if (info->isNewRecord()) {
        // The delay runs from Entry, not from the end of the entry animation.
        engine::rx::Timer(_waitNewRecordAnm)
            .Subscribe([this](Unit) {
                if (engine::Animator* animator = _animatorNewRecord.Get()) animator->SetTrigger(NEW_RECORD_TRIGGER);
            })
            .AddTo(disposables());
    }
}

void MiniGameResultUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get()) anm->Exit();
}

void MiniGameResultUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<Unit> MiniGameResultUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> MiniGameResultUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<Unit>();
}
