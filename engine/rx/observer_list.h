// The subscriber list behind every multicasting stream. Delivery walks the
// subscribers present at its start, so subscribers added during a delivery
// miss it; removal during a delivery leaves a tombstone that is unlinked once
// no delivery is running. Entries are linked nodes that never move while a
// callback runs; removed ones go to a pool shared by every list of the same
// node size, so steady subscribing and disposing allocates nothing, nor does
// delivering a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/rx/observer.h"

namespace engine::rx::detail {

// Storage for nodes of one size, kept once freed and handed to the next list
// that needs one. When none is free it adds as many as it holds already, in one
// block, so outgrowing an earlier peak is rare and cheap. It lives for the whole
// run (blocks are never given back), so lists destroyed at exit still find it.
// Streams are used from the main thread only.
template <std::size_t Size>
class NodePool {
public:
    static void* Take() {
        Free*& head = Head();
        if (head == nullptr) Grow();
        Free* f = head;
        head = f->next;
        f->~Free();
        return f;
    }
    static void Give(void* node) {
        Free*& head = Head();
        head = ::new (node) Free{head};
    }

private:
    struct Free {
        Free* next;
    };
    static_assert(Size >= sizeof(Free) && Size % alignof(Free) == 0);
    static constexpr std::size_t kFirstBlock = 64;

    static void Grow() {
        static std::size_t total = 0;
        const std::size_t n = total < kFirstBlock ? kFirstBlock : total;
        auto* block = static_cast<unsigned char*>(::operator new(n * Size));
        for (std::size_t i = n; i-- > 0;) Give(block + i * Size);
        total += n;
    }
    static Free*& Head() {
        static Free* head = nullptr;
        return head;
    }
};

template <class T>
class ObserverList {
public:
    using Id = std::uint64_t;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() {
        Entry* e = std::exchange(_head, nullptr);
        _tail = nullptr;
        ReleaseChain(e);
    }

    Id Add(Observer<T> observer) {
        Id id = _nextId++;
        void* storage = Pool::Take();
        Entry* e = ::new (storage) Entry{id, std::move(observer), nullptr, true};
        if (_tail == nullptr) {
            _head = e;
        } else {
            _tail->next = e;
        }
        _tail = e;
        ++_alive;
        return id;
    }

    void Remove(Id id) {
        Entry* prev = nullptr;
        Entry* e = Find(id, &prev);
        if (e == nullptr || !e->alive) return;
        e->alive = false;
        --_alive;
        if (_depth > 0) {
            _hasTombstones = true;
            return;
        }
        Unlink(e, prev);
        e->next = nullptr;
        ReleaseChain(e);
    }

    // Delivers to every live subscriber present at the start; `stop` is asked
    // before each one and ends the delivery early when it returns true.
    template <class Stop>
    void Next(const T& value, Stop&& stop) {
        Entry* last = _tail;
        if (last == nullptr) return;
        ++_depth;
        // Nothing is unlinked while _depth > 0, so the walk's nodes stay put.
        for (Entry* e = _head;; e = e->next) {
            if (stop()) break;
            if (e->alive) e->observer.OnNext(value);
            if (e == last) break;
        }
        Leave();
    }
    void Next(const T& value) {
        Next(value, [] { return false; });
    }

    // Delivers to one subscriber only (replay of a held value).
    void NextOne(Id id, const T& value) {
        Entry* e = Find(id, nullptr);
        if (e == nullptr || !e->alive) return;
        ++_depth;
        e->observer.OnNext(value);
        Leave();
    }

    // Ends every current subscriber: each is removed, then told it completed.
    void CompleteAll() {
        Entry* last = _tail;
        if (last == nullptr) return;
        ++_depth;
        for (Entry* e = _head;; e = e->next) {
            if (e->alive) {
                e->alive = false;
                --_alive;
                _hasTombstones = true;
                e->observer.OnCompleted();
            }
            if (e == last) break;
        }
        Leave();
    }

    std::size_t count() const { return _alive; }

private:
    struct Entry {
        Id id;
        Observer<T> observer;
        Entry* next;
        bool alive;
    };
    using Pool = NodePool<sizeof(Entry)>;  // the same size for every T
    static_assert(alignof(Entry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    // Ids grow along the list, so the walk stops at the first larger one.
    Entry* Find(Id id, Entry** prevOut) {
        Entry* prev = nullptr;
        for (Entry* e = _head; e != nullptr && e->id <= id; prev = e, e = e->next) {
            if (e->id == id) {
                if (prevOut != nullptr) *prevOut = prev;
                return e;
            }
        }
        return nullptr;
    }

    void Unlink(Entry* e, Entry* prev) {
        if (prev == nullptr) {
            _head = e->next;
        } else {
            prev->next = e->next;
        }
        if (_tail == e) _tail = prev;
    }

    void Leave() {
        if (--_depth == 0 && _hasTombstones) Compact();
    }

    // Unlinks the tombstones, keeping the order of the rest.
    void Compact() {
        _hasTombstones = false;
        Entry* dead = nullptr;
        Entry* deadTail = nullptr;
        Entry* prev = nullptr;
        for (Entry* e = _head; e != nullptr;) {
            Entry* next = e->next;
            if (e->alive) {
                prev = e;
            } else {
                Unlink(e, prev);
                e->next = nullptr;
                if (deadTail == nullptr) {
                    dead = e;
                } else {
                    deadTail->next = e;
                }
                deadTail = e;
            }
            e = next;
        }
        ReleaseChain(dead);
    }

    // Destroys the observers of unlinked nodes, in order, and pools the nodes.
    // Called once the list is consistent: an observer's captures may dispose
    // (or add) other subscriptions of this list.
    static void ReleaseChain(Entry* e) {
        while (e != nullptr) {
            Entry* next = e->next;
            Observer<T> gone = std::move(e->observer);
            e->~Entry();
            Pool::Give(e);
            e = next;
        }
    }

    Entry* _head = nullptr;
    Entry* _tail = nullptr;
    Id _nextId = 1;
    std::size_t _alive = 0;
    int _depth = 0;
    bool _hasTombstones = false;
};

}  // namespace engine::rx::detail
