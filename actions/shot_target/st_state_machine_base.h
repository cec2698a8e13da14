// ST_StateMachineBase<TKey>: the keyed states of a configurable shot target,
// walked in ascending key order. The states are components on child objects of
// the machine's object; the map is set on the object as [{"key", "value"}, ...].
#pragma once

#include <map>
#include <vector>

#include "actions/shot_target/st_state_changer.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"

template <class TKey>
class ST_StateMachineBase : public ST_StateChanger {
public:
    // Builds the sorted map from the scene data (references are resolved by now).
    void OnCreate() override { SyncFromEntries(); }

    // Clears the active state, puts the machine's object back at its local origin
    // unflipped, hides every state and enters the lowest key present. False when
    // the map holds no state.
    bool Relocate() {
        ClearActiveState();
        transform().SetLocalPosition(engine::Vector3{});
        SetIsFlip(false);
        bool found = false;
        TKey first{};
        for (const auto& [key, ref] : _stStateDictionary) {
            ST_StateBase* s = ref.Get();
            if (s == nullptr) continue;
            s->SetActive(false);
            if (!found) {
                first = key;
                found = true;
            }
        }
        if (found) ChangeState(first, true);
        return found;
    }

    ST_StateBase* GetState(TKey key) const {
        auto it = _stStateDictionary.find(key);
        return it != _stStateDictionary.end() ? it->second.Get() : nullptr;
    }
    bool HasState(TKey key) const { return GetState(key) != nullptr; }

    // A key without a state changes nothing and returns false.
    bool ChangeState(TKey key, bool relocate) {
        if (!ST_StateChanger::ChangeState(GetState(key), relocate)) return false;
        _activeStateKey = key;
        return true;
    }

    // The first state (ascending key) whose chain rules hold takes over.
    bool CheckChain() {
        for (const auto& [key, ref] : _stStateDictionary) {
            if (ST_StateChanger::CheckChain(ref.Get())) {
                _activeStateKey = key;
                return true;
            }
        }
        return false;
    }

    TKey activeStateKey() const { return _activeStateKey; }
    bool isFlip() const { return transform().localScale().x < 0.0f; }
    void SetIsFlip(bool flip) {
        if (flip != isFlip()) Flip();
    }
    void Flip() {
        engine::Vector3 s = transform().localScale();
        s.x = -s.x;
        transform().SetLocalScale(s);
    }

    // Adds or replaces the state of `key` (scenes built in code).
    void SetState(TKey key, ST_StateBase* state) { _stStateDictionary[key] = engine::Ref<ST_StateBase>(state); }
    const std::map<TKey, engine::Ref<ST_StateBase>>& states() const { return _stStateDictionary; }

    void Serialize(engine::Archive& ar) {
        if (!ar.isReading()) {
            _entries.clear();
            for (const auto& [key, ref] : _stStateDictionary) _entries.push_back(Entry{key, ref});
        }
        ar("_stStateDictionary", _entries);
    }

private:
    struct Entry {
        TKey key{};
        engine::Ref<ST_StateBase> value;
        void Serialize(engine::Archive& ar) {
            ar("key", key);
            ar("value", value);
        }
    };

    void SyncFromEntries() {
        for (const Entry& e : _entries) {
            if (!_stStateDictionary.emplace(e.key, e.value).second) {
                engine::Log::Dev("ST_StateMachine: '" + gameObject().name() + "' repeats a state key; the first is kept");
            }
        }
        _entries.clear();
    }

    TKey _activeStateKey{};
    std::map<TKey, engine::Ref<ST_StateBase>> _stStateDictionary;
    std::vector<Entry> _entries;  // the scene data until OnCreate
};
