// QueryCompletion<R>: the completion stream of one save-store request.
//
// A store owns one per request (QueryX) and exposes it as onCompleteQueryX.
// The save files answer inside the call, so Publish runs before QueryX
// returns: a client subscribes first. After Dispose nothing is published and
// the stream is empty.
#pragma once

#include <memory>

#include "engine/rx/subject.h"

template <class R>
class QueryCompletion {
public:
    QueryCompletion() : _subject(std::make_unique<engine::rx::Subject<R>>()) {}

    engine::rx::Observable<R> AsObservable() const {
        return _subject ? _subject->AsObservable() : engine::rx::Observable<R>();
    }
    void Publish(const R& result) {
        if (_subject) _subject->OnNext(result);
    }
    void Dispose() {
        if (!_subject) return;
        auto s = std::move(_subject);
        s->OnCompleted();
    }
    bool isDisposed() const { return !_subject; }

private:
    std::unique_ptr<engine::rx::Subject<R>> _subject;
};
