/*
 * Turns sound ids into timed voices and reports what happens to them as events to a sink. Start
 * finds the id in the registered banks, makes room where needed, fills a voice slot and announces
 * it, or leaves that to Update when the item has a delay. Update advances delays, fades and clip
 * times by the frame step, and EndVoice frees the slot. Slots are reused, so a handle carries
 * system id, slot and serial and acts only when they still match a live voice. Voices point into
 * bank data, so a bank's voices are ended before the bank is dropped.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {
namespace {

// Timers below this count as run out, so that sums of frame steps end on time.
constexpr double kTimeEpsilon = 1e-6;
// Room made at the start so that playing and ending sounds allocate nothing in play:
// voice slots, nesting depths of Emit, and the length of names from outside the
// banks (target names, missing ids) in the reused events.
constexpr std::size_t kReservedVoices = 64;
// Depth 0 serves events raised outside any sink callback, depths 1 to 3 those raised from nested
// callbacks; Event adds deeper ones on demand.
constexpr std::size_t kReservedEventDepths = 4;
// A starting size only: RegisterBank raises the events' room to the longest name or clip path it
// finds in the bank.
constexpr std::size_t kNameRoom = 64;
// Longer lines still fit, at the price of an allocation.
constexpr std::size_t kLineRoom = 256;

// Live systems by id, so that handles outliving their system resolve to nothing.
struct SystemEntry {
    // A counter value rather than the address, so that a new system built at a destroyed one's
    // address does not answer to its handles.
    std::uint32_t id;
    AudioSystem* system;
};
// A local static is built on first use, so a system made during static initialization finds the
// list ready.
std::vector<SystemEntry>& Systems() {
    static std::vector<SystemEntry> systems;
    return systems;
}
std::uint32_t g_nextSystemId = 1;

// The match is case-sensitive: "none" is looked up like an ordinary id. RegisterBank refuses bank
// names by the same test.
bool IsNoSound(std::string_view id) { return id.empty() || id == "None"; }

}  // namespace

// ---- SoundHandle ---------------------------------------------------------------

AudioSystem* SoundHandle::Resolve() const { return _serial == 0 ? nullptr : AudioSystem::Find(_system); }

// Get compares the serial before the slot is used, so a handle whose voice has ended returns false
// and cannot stop the slot's next voice.
bool SoundHandle::Stop() const {
    AudioSystem* s = Resolve();
    const AudioSystem::Voice* v = s ? s->Get(*this) : nullptr;
    return v && s->StopVoice(_slot, v->stopFade);
}

bool SoundHandle::Stop(float fadeSeconds) const {
    AudioSystem* s = Resolve();
    return s && s->Get(*this) && s->StopVoice(_slot, fadeSeconds);
}

// False for a dead voice and also for one already paused, as PauseVoice reports a change, not a
// state.
bool SoundHandle::Pause() const {
    AudioSystem* s = Resolve();
    return s && s->Get(*this) && s->PauseVoice(_slot, true);
}

bool SoundHandle::Resume() const {
    AudioSystem* s = Resolve();
    return s && s->Get(*this) && s->PauseVoice(_slot, false);
}

// On an attached voice this also cuts the tie to its target, so later moves of the target no
// longer count.
bool SoundHandle::SetPosition(Vector3 position) const {
    AudioSystem* s = Resolve();
    return s && s->Get(*this) && s->MoveVoice(_slot, position);
}

bool SoundHandle::isAlive() const {
    const AudioSystem* s = Resolve();
    return s && s->Get(*this);
}

// Looks at the pause flag alone: a voice waiting out its delay or fading out counts as playing.
bool SoundHandle::isPlaying() const {
    const AudioSystem* s = Resolve();
    const AudioSystem::Voice* v = s ? s->Get(*this) : nullptr;
    return v && !v->paused;
}

bool SoundHandle::isPaused() const {
    const AudioSystem* s = Resolve();
    const AudioSystem::Voice* v = s ? s->Get(*this) : nullptr;
    return v && v->paused;
}

// An empty result means either a dead handle or a live voice without a position (flat or music);
// isAlive tells them apart.
std::optional<Vector3> SoundHandle::position() const {
    const AudioSystem* s = Resolve();
    const AudioSystem::Voice* v = s ? s->Get(*this) : nullptr;
    return v ? v->position : std::nullopt;
}

// ---- AudioSystem: set-up -------------------------------------------------------

AudioSystem::AudioSystem(IAudioSink* sink) : _systemId(g_nextSystemId++), _sink(sink) {
    Systems().push_back({_systemId, this});
    // The reserved slots exist from the start, each with room for a target's name,
    // and are handed out lowest first, as slots made on demand would be.
    _voices.resize(kReservedVoices);
    for (Voice& v : _voices) v.target.name.reserve(kNameRoom);
    _free.reserve(kReservedVoices);
    // Pushed from 63 down to 0, because TakeSlot pops from the back and so hands out slot 0 first.
    for (std::size_t i = kReservedVoices; i-- > 0;) _free.push_back(static_cast<std::uint32_t>(i));
    // Must come before ReserveEventRoom, which reaches only the depths that exist.
    _events.resize(kReservedEventDepths);
    ReserveEventRoom(kNameRoom);
    _line.reserve(kLineRoom);
}

// Taking the entry out is what kills the remaining handles, since Resolve then finds no system
// under their id. Voices still alive get no End event.
AudioSystem::~AudioSystem() {
    auto& systems = Systems();
    systems.erase(std::remove_if(systems.begin(), systems.end(),
                                 [this](const SystemEntry& e) { return e.system == this; }),
                  systems.end());
}

AudioSystem* AudioSystem::Find(std::uint32_t systemId) {
    for (const SystemEntry& e : Systems())
        if (e.id == systemId) return e.system;
    return nullptr;
}

// An empty function brings back the output to standard error, as Log tests for one on each line.
void AudioSystem::SetLogger(LogFn log) { _log = std::move(log); }

// Zero is replaced because xorshift never leaves a zero state: each draw would be 0.
void AudioSystem::SetRandomSeed(std::uint32_t seed) { _rng = seed != 0 ? seed : 0x9E3779B9u; }

void AudioSystem::Log(const std::string& line) const {
    if (_log) _log(line);
    else std::cerr << "[audio] " << line << '\n';
}

// _emitting counts the callbacks now running, and Event uses it as the index of the buffer to
// fill. An event raised inside the callback therefore lands one depth further and leaves e intact.
// Without a sink nothing is reported, but voices run as usual.
void AudioSystem::Emit(const AudioEvent& e) {
    if (!_sink) return;
    ++_emitting;
    _sink->OnAudioEvent(e);
    --_emitting;
}

// The largest length so far is kept, so that depths added later by Event get the same room and a
// shorter request lowers nothing.
void AudioSystem::ReserveEventRoom(std::size_t length) {
    _eventRoom = std::max(_eventRoom, length);
    for (AudioEvent& e : _events) {
        for (std::string* s : {&e.id, &e.bank, &e.category, &e.clip, &e.target, &e.note}) s->reserve(_eventRoom);
    }
}

// The buffer still holds the last event of this depth, so each field is reset before the caller
// fills in what applies. The next Event call at the same depth overwrites it: fill and emit it
// before asking for another.
AudioEvent& AudioSystem::Event(AudioOp op, const Voice* v) {
    // A sink may play sounds while it handles an event: each depth has its own.
    if (_events.size() <= _emitting) {
        // A deque grown at its end keeps its elements in place, so the events that outer callbacks
        // are still reading stay valid.
        _events.resize(_emitting + 1);
        ReserveEventRoom(_eventRoom);
    }
    AudioEvent& e = _events[_emitting];
    e.time = _time;
    e.frame = _frame;
    e.op = op;
    // Voice serials start at 1, so 0 marks an event that belongs to no voice, such as Missing or
    // Listener.
    e.voice = v ? v->serial : 0;
    if (v) e.id.assign(v->item->name);
    else e.id.clear();
    e.bank.clear();
    e.category.clear();
    e.clip.clear();
    e.position.reset();
    e.target.clear();
    e.volume = 1.0f;
    e.pitch = 1.0f;
    e.fade = 0.0f;
    e.loop = false;
    e.note.clear();
    return e;
}

std::uint32_t AudioSystem::NextRandom() {
    // xorshift32: deterministic for a given seed.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return _rng;
}

// ---- banks ---------------------------------------------------------------------

bool AudioSystem::RegisterBank(const std::string& name, const SoundBankData* bank) {
    if (IsNoSound(name) || !bank) {
        Log("cannot register bank '" + name + "': " + (bank ? "reserved name" : "no data"));
        return false;
    }
    if (IsBankRegistered(name)) {
        Log("bank '" + name + "' is already registered");
        return false;
    }
    // List elements keep their address when other banks come and go, which the bank pointers in
    // the voices rely on.
    _banks.push_back({name, bank});
    // Room for this bank's names in the events, and a counter for each sequence item.
    std::size_t longest = name.size();
    for (const SoundCategory& cat : bank->categories()) {
        longest = std::max(longest, cat.name.size());
        for (const SoundItem& item : cat.items) {
            longest = std::max(longest, item.name.size());
            for (const SoundSubItem& sub : item.subItems)
                if (sub.clip) longest = std::max(longest, sub.clip->path.size());
            // Items with one sub-item need no counter, since PickSubItem returns 0 before it looks
            // at _sequence. The key is the item's address, so the bank data must not move while it
            // is registered.
            if (item.select == SoundSelect::Sequence && item.subItems.size() > 1) _sequence.try_emplace(&item, 0);
        }
    }
    ReserveEventRoom(longest);
    return true;
}

// The order matters: voices end first, while their item names can still be read for the End
// events, then the sequence counters go, then the bank entry itself.
bool AudioSystem::UnregisterBank(std::string_view name) {
    auto it = std::find_if(_banks.begin(), _banks.end(), [&](const Bank& b) { return b.name == name; });
    if (it == _banks.end()) {
        Log("cannot unregister bank '" + std::string(name) + "': not registered");
        return false;
    }
    // The bank's clips go with it.
    for (std::uint32_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].serial != 0 && _voices[i].bank == &*it) EndVoice(i, "bank unloaded");
    // The counters are keyed by address, so none may stay behind for data that its owner is now
    // free to destroy. A bank registered again starts its sequences over.
    for (const SoundCategory& cat : it->data->categories())
        for (const SoundItem& item : cat.items) _sequence.erase(&item);
    _banks.erase(it);
    // Sent whether or not LoadBankClips was called before, so a sink must accept an unload without
    // a load.
    if (_sink && _clipsEnabled) _sink->OnUnloadClips(std::string(name));
    return true;
}

// True means that the bank is registered, not that the sink got its clips: without a sink or with
// clips off nothing is handed over.
bool AudioSystem::LoadBankClips(std::string_view name) {
    auto it = std::find_if(_banks.begin(), _banks.end(), [&](const Bank& b) { return b.name == name; });
    if (it == _banks.end()) return false;
    if (_sink && _clipsEnabled) _sink->OnLoadClips(it->name, *it->data);
    return true;
}

bool AudioSystem::IsBankRegistered(std::string_view name) const {
    return std::any_of(_banks.begin(), _banks.end(), [&](const Bank& b) { return b.name == name; });
}

// ---- playing -------------------------------------------------------------------

SoundHandle AudioSystem::Play(std::string_view id) { return Start(Kind::Flat, id, std::nullopt, nullptr); }

SoundHandle AudioSystem::PlayAt(std::string_view id, Vector3 position) {
    return Start(Kind::At, id, position, nullptr);
}

SoundHandle AudioSystem::PlayAttached(std::string_view id, const SoundTarget& target) {
    return Start(Kind::Attached, id, std::nullopt, &target);
}

SoundHandle AudioSystem::PlayMusic(std::string_view id) { return Start(Kind::Music, id, std::nullopt, nullptr); }

// Returns 0 for an empty list as well, so the caller must test for that before indexing, as Start
// does.
std::size_t AudioSystem::PickSubItem(const Bank& /*bank*/, const SoundItem& item) {
    const std::size_t n = item.subItems.size();
    if (n <= 1) return 0;
    if (item.select == SoundSelect::Sequence) {
        // With three sub-items the picks run 0, 1, 2, 0: the counter reaches 3 and the modulo
        // wraps it.
        std::size_t& next = _sequence[&item];
        std::size_t pick = next % n;
        next = pick + 1;
        return pick;
    }
    double total = 0.0;
    for (const SoundSubItem& s : item.subItems) total += s.weight;
    // The division by 2^32 gives r from 0 up to, but not including, total. With weights 1 and 3, a
    // draw of 0.2 makes r 0.8, and taking off 1 turns it negative: index 0. A draw of 0.5 makes r
    // 2, which goes to 1 and then -2: index 1.
    double r = (NextRandom() / 4294967296.0) * total;
    for (std::size_t i = 0; i < n; ++i) {
        r -= item.subItems[i].weight;
        if (r < 0.0) return i;
    }
    // Reached when rounding leaves r at zero or just above, or when the weights add up to zero.
    return n - 1;
}

// The checks that can refuse a sound come first, so a missing id or a gone target neither ends
// another voice nor stops the music. The voice is then built as a local and stored in its slot
// before the sink hears of it.
SoundHandle AudioSystem::Start(Kind kind, std::string_view id, std::optional<Vector3> position,
                               const SoundTarget* target) {
    if (IsNoSound(id)) return {};

    const Bank* bank = nullptr;
    SoundBankData::ItemRef ref;
    for (const Bank& b : _banks) {
        ref = b.data->Find(id);
        if (ref) {
            bank = &b;
            break;
        }
    }
    if (!bank) {
        _line.assign("sound '").append(id).append("' is in no registered bank");
        LogLine();
        AudioEvent& e = Event(AudioOp::Missing, nullptr);
        // Event had no item to take the id from, so the requested one is filled in here.
        e.id.assign(id);
        Emit(e);
        return {};
    }
    if (kind == Kind::Attached) {
        // Asked here so that the start already has a position; Update asks again on each frame in
        // which the voice is not paused.
        position = target->Query();
        if (!position) {
            _line.assign("sound '").append(id).append("' not played: its target '").append(target->name).append(
                "' is gone");
            LogLine();
            return {};
        }
    }

    const SoundCategory& cat = *ref.category;
    const SoundItem& item = *ref.item;
    const bool music = kind == Kind::Music;

    // Music is neither limited nor counted, and a maxVoices of 0 or less means no limit.
    if (!music && cat.maxVoices > 0) {
        // At the category's limit the oldest voice makes room.
        int count = 0;
        std::uint32_t oldest = 0;
        for (std::uint32_t i = 0; i < _voices.size(); ++i) {
            const Voice& v = _voices[i];
            if (v.serial == 0 || v.music || v.category != &cat) continue;
            // Serials grow with each start, so the smallest is the oldest voice. Slot order says
            // nothing, since slots are reused.
            if (count == 0 || v.serial < _voices[oldest].serial) oldest = i;
            ++count;
        }
        if (count >= cat.maxVoices) EndVoice(oldest, "voice limit");
    }
    // The same track asked for again is replaced too, and so restarts. A track already fading out
    // is not touched: StopVoice took it out of _music, so it overlaps the new one.
    if (music && _music.isAlive()) {
        Voice* old = Get(_music);
        Emit(Event(AudioOp::StopMusic, old));
        EndVoice(_music._slot, "replaced");
    }

    Voice v;
    v.serial = _nextSerial++;
    v.music = music;
    v.loop = item.loop;
    v.item = &item;
    v.bank = bank;
    v.category = &cat;
    v.stopFade = item.stopFade;
    v.volume = cat.volume * item.volume;
    v.pitch = item.pitch;
    if (!item.subItems.empty()) {
        const SoundSubItem& sub = item.subItems[PickSubItem(*bank, item)];
        v.volume *= sub.volume;
        v.pitch *= sub.pitch;
        if (sub.clip && _clipsEnabled) {
            v.clip = &*sub.clip;
            // Pitch scales the running time: a clip of 1 s at pitch 2 lasts 0.5 s.
            v.clipLeft = sub.clip->length / v.pitch;
        }
    }
    // A clip with an empty path is silent but keeps its length as running time. Without a clip,
    // clipLeft stays 0, and a voice that does not loop ends on the first update that gets to its
    // clip time.
    v.silent = v.clip == nullptr || v.clip->path.empty();
    v.delayLeft = music ? 0.0 : item.delay;
    v.phase = v.delayLeft > kTimeEpsilon ? Phase::Delayed : Phase::Playing;
    v.position = position;
    v.attached = kind == Kind::Attached;
    if (v.silent && _clipsEnabled) {
        // The bank's name is part of the key, so equal ids in two banks are reported separately.
        _line.assign(bank->name).append("/").append(item.name);
        if (_silentLogged.find(_line) == _silentLogged.end()) {
            _silentLogged.insert(_line);
            _line.assign("sound '").append(item.name).append("' of bank '").append(bank->name).append(
                "' has no clip: it plays silently");
            LogLine();
        }
    }

    const std::uint32_t slot = TakeSlot();
    _voices[slot] = std::move(v);  // the slot keeps its name room: v's target is empty
    if (kind == Kind::Attached) {
        _voices[slot].target.name.assign(target->name);
        _voices[slot].target.position = target->position;
    }
    SoundHandle handle(_systemId, slot, _voices[slot].serial);
    // Set before BeginVoice, so that a sink asking from its callback already sees the new track as
    // current.
    if (music) _music = handle;
    // A delayed voice is announced by Update once its delay has run out.
    if (_voices[slot].phase == Phase::Playing) BeginVoice(slot);
    return handle;
}

std::uint32_t AudioSystem::TakeSlot() {
    if (!_free.empty()) {
        const std::uint32_t slot = _free.back();
        _free.pop_back();
        return slot;
    }
    _voices.emplace_back().target.name.reserve(kNameRoom);
    _free.reserve(_voices.capacity());  // so that ending a voice never allocates
    return static_cast<std::uint32_t>(_voices.size() - 1);
}

void AudioSystem::BeginVoice(std::uint32_t slot) {
    const Voice& v = _voices[slot];
    // Music is tested first: a track without a clip is still reported as Music, with an empty clip
    // field.
    AudioEvent& e = Event(v.music ? AudioOp::Music : v.silent ? AudioOp::Silent : AudioOp::Play, &v);
    e.bank.assign(v.bank->name);
    e.category.assign(v.category->name);
    if (v.clip) e.clip.assign(v.clip->path);
    e.position = v.position;
    if (v.attached) e.target.assign(v.target.name);
    e.volume = v.volume;
    e.pitch = v.pitch;
    e.loop = v.loop;
    Emit(e);
}

// The End event goes out while the slot is still filled, since it takes serial and name from it.
// The slot joins the free list only afterwards, so a sound started from the callback cannot take
// it.
void AudioSystem::EndVoice(std::uint32_t slot, std::string_view note) {
    Voice& v = _voices[slot];
    AudioEvent& e = Event(AudioOp::End, &v);
    e.note.assign(note);
    Emit(e);
    // A track that is fading out is no longer in _music, so its end leaves the handle of a newer
    // track alone.
    if (_music._slot == slot && _music._serial == v.serial) _music.Reset();
    v = Voice{};
    _free.push_back(slot);
}

// The test for serial 0 is needed on its own: free slots hold 0 as well, so a null handle would
// otherwise match one.
AudioSystem::Voice* AudioSystem::Get(const SoundHandle& h) {
    if (h._system != _systemId || h._serial == 0 || h._slot >= _voices.size()) return nullptr;
    Voice& v = _voices[h._slot];
    return v.serial == h._serial ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Get(const SoundHandle& h) const {
    return const_cast<AudioSystem*>(this)->Get(h);
}

// ---- voice operations ----------------------------------------------------------

bool AudioSystem::StopVoice(std::uint32_t slot, float fade) {
    Voice& v = _voices[slot];
    // Negative values and NaN fail the comparison and become 0, an immediate end.
    const double f = fade > 0.0f ? fade : 0.0;
    // With 0.5 s left, a request for 2 s changes nothing, while one for 0.125 s goes on and
    // shortens the fade.
    if (v.phase == Phase::Stopping && f >= v.fadeLeft) return true;  // already fading out sooner
    AudioEvent& e = Event(v.music ? AudioOp::StopMusic : AudioOp::Stop, &v);
    e.fade = static_cast<float>(f);
    Emit(e);
    if (_music._slot == slot && _music._serial == v.serial) _music.Reset();  // no longer current
    // A voice that is not sounding (paused, or still in its delay) has nothing to fade.
    if (f <= kTimeEpsilon || v.paused || v.phase == Phase::Delayed) {
        EndVoice(slot, "");
        return true;
    }
    v.phase = Phase::Stopping;
    v.fadeLeft = f;
    return true;
}

// Setting the flag is enough to hold the voice: Update skips it, so delay, clip and fade times
// stand still and an attached target is not asked.
bool AudioSystem::PauseVoice(std::uint32_t slot, bool pause) {
    Voice& v = _voices[slot];
    if (v.paused == pause) return false;
    v.paused = pause;
    Emit(Event(pause ? AudioOp::Pause : AudioOp::Resume, &v));
    return true;
}

bool AudioSystem::MoveVoice(std::uint32_t slot, Vector3 position) {
    Voice& v = _voices[slot];
    v.attached = false;
    v.target.name.clear();
    v.target.position = nullptr;
    v.position = position;
    // A delayed voice has not been announced yet; its start event will carry the new position.
    if (v.phase != Phase::Delayed) {
        AudioEvent& e = Event(AudioOp::Move, &v);
        e.position = position;
        Emit(e);
    }
    return true;
}

// ---- music and listener ---------------------------------------------------------

bool AudioSystem::StopMusic() {
    const Voice* v = Get(_music);
    return v && StopVoice(_music._slot, v->stopFade);
}

bool AudioSystem::StopMusic(float fadeSeconds) { return Get(_music) && StopVoice(_music._slot, fadeSeconds); }

const std::string& AudioSystem::currentMusicName() const {
    // Gives the returned reference something to refer to when no music plays.
    static const std::string kNone;
    const Voice* v = Get(_music);
    return v ? v->item->name : kNone;
}

bool AudioSystem::IsPlayingMusic(std::string_view id) const {
    const Voice* v = Get(_music);
    return v && !IsNoSound(id) && v->item->name == id;
}

void AudioSystem::SetListenerPosition(Vector3 position) {
    // The first call is compared with the initial _listener, so setting that same value reports
    // nothing.
    if (position == _listener) return;
    _listener = position;
    AudioEvent& e = Event(AudioOp::Listener, nullptr);
    e.position = position;
    Emit(e);
}

// Counts occupied slots, so delayed, paused and fading voices are included.
std::size_t AudioSystem::activeVoiceCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.serial != 0; }));
}

// ---- per frame ------------------------------------------------------------------

void AudioSystem::Update(float unscaledDt) {
    const double dt = unscaledDt > 0.0f ? unscaledDt : 0.0;
    _time += dt;
    ++_frame;
    // Voices started during this pass (by a target's query) wait for the next frame.
    const std::size_t count = _voices.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        // Compared after the query to tell whether the slot still holds the same voice.
        const std::uint32_t serial = _voices[i].serial;
        if (serial == 0 || _voices[i].paused) continue;

        if (_voices[i].attached) {
            // The query may play or stop sounds, so the target is moved out while it
            // runs and the voice is looked up again afterwards.
            SoundTarget target = std::move(_voices[i].target);
            std::optional<Vector3> pos = target.Query();
            // The voice ended during the query, and the slot may be free or hold another sound,
            // which must keep its own target.
            if (_voices[i].serial != serial) continue;
            _voices[i].target = std::move(target);
            if (!pos) {
                EndVoice(i, "target lost");
                continue;
            }
            Voice& v = _voices[i];
            if (pos != v.position) {
                v.position = pos;
                if (v.phase != Phase::Delayed) {
                    AudioEvent& e = Event(AudioOp::Move, &v);
                    e.position = pos;
                    Emit(e);
                }
            }
        }

        Voice& v = _voices[i];
        double step = dt;
        if (v.phase == Phase::Delayed) {
            v.delayLeft -= step;
            if (v.delayLeft > kTimeEpsilon) continue;
            // With a delay of 0.25 s and steps of 0.1 s, the third step leaves delayLeft at -0.05,
            // so 0.05 s already count towards the clip.
            step = -v.delayLeft;  // the part of the frame after the delay ran out
            v.delayLeft = 0.0;
            v.phase = Phase::Playing;
            BeginVoice(i);
        }
        if (v.phase == Phase::Stopping) {
            v.fadeLeft -= step;
            if (v.fadeLeft <= kTimeEpsilon) {
                EndVoice(i, "");
                continue;
            }
        }
        // Fading voices get here too, so a clip that runs out before its fade ends the voice.
        if (!v.loop) {
            v.clipLeft -= step;
            if (v.clipLeft <= kTimeEpsilon) {
                EndVoice(i, "");
            }
        }
    }
}

}  // namespace engine
