// Plays sounds by id from the registered sound banks: flat, at a world position,
// attached to a target that it follows, and one music track at a time. Time is
// unscaled: the game's time scale never slows, pauses or stops sounds.
//
// A sound id in no registered bank plays nothing (null handle plus a log line);
// "None" and the empty id are no sound and play nothing silently. An item without
// a clip plays silently: it gets a handle, runs its course and is logged once per id.
//
// Clips are off until a sound output that plays them turns them on: until then the
// system records sound ids only; every item plays as one without a clip (silent,
// over by the next frame), nothing is handed out to decode and nothing is logged.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_sink.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_handle.h"
#include "engine/audio/sound_target.h"
#include "engine/math/vector.h"

namespace engine {

class AudioSystem {
public:
    using LogFn = std::function<void(const std::string&)>;

    explicit AudioSystem(IAudioSink* sink = nullptr);  // the sink is not owned
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void SetSink(IAudioSink* sink) { _sink = sink; }
    void SetLogger(LogFn log);  // development log; default: standard error
    void SetRandomSeed(std::uint32_t seed);

    // A bank registers under its name while it exists; the data must outlive the
    // registration. Sounds of a bank end when it is unregistered. Lookup goes
    // through the banks in registration order.
    bool RegisterBank(const std::string& name, const SoundBankData* bank);
    bool UnregisterBank(std::string_view name);
    bool IsBankRegistered(std::string_view name) const;
    // Hands a registered bank's clips to the sink to decode (when the bank is
    // ready); false for a bank not registered. Unregistering releases them.
    bool LoadBankClips(std::string_view name);

    void SetClipsEnabled(bool on) { _clipsEnabled = on; }
    bool clipsEnabled() const { return _clipsEnabled; }

    SoundHandle Play(std::string_view id);
    SoundHandle PlayAt(std::string_view id, Vector3 position);
    SoundHandle PlayAttached(std::string_view id, const SoundTarget& target);

    // Volume 1, no delay, from the start; replaces the current music at once.
    SoundHandle PlayMusic(std::string_view id);
    bool StopMusic();  // with the music item's default fade
    bool StopMusic(float fadeSeconds);
    const std::string& currentMusicName() const;  // empty when no music
    bool IsPlayingMusic(std::string_view id) const;
    SoundHandle currentMusic() const { return _music; }

    void SetListenerPosition(Vector3 position);
    Vector3 listenerPosition() const { return _listener; }

    // Advances delays, clips and fades by unscaled seconds and follows attached targets.
    void Update(float unscaledDt);

    double time() const { return _time; }
    std::int64_t frame() const { return _frame; }
    std::size_t activeVoiceCount() const;

private:
    friend class SoundHandle;
    struct Bank {
        std::string name;
        const SoundBankData* data = nullptr;
    };
    enum class Phase { Delayed, Playing, Stopping };
    struct Voice {
        std::uint32_t serial = 0;  // 0: free slot
        Phase phase = Phase::Playing;
        bool paused = false;
        bool music = false;
        bool loop = false;
        bool silent = false;
        bool attached = false;
        // Into the registered bank's data, which outlives the voice.
        const Bank* bank = nullptr;
        const SoundCategory* category = nullptr;
        const SoundItem* item = nullptr;
        const SoundClip* clip = nullptr;  // none: silent
        float volume = 1.0f, pitch = 1.0f, stopFade = 0.0f;
        double delayLeft = 0.0, clipLeft = 0.0, fadeLeft = 0.0;
        std::optional<Vector3> position;
        SoundTarget target;
    };
    enum class Kind { Flat, At, Attached, Music };

    static AudioSystem* Find(std::uint32_t systemId);
    // target: set for Kind::Attached only.
    SoundHandle Start(Kind kind, std::string_view id, std::optional<Vector3> position, const SoundTarget* target);
    Voice* Get(const SoundHandle& h);
    const Voice* Get(const SoundHandle& h) const;
    bool StopVoice(std::uint32_t slot, float fade);
    bool PauseVoice(std::uint32_t slot, bool pause);
    bool MoveVoice(std::uint32_t slot, Vector3 position);
    void BeginVoice(std::uint32_t slot);
    void EndVoice(std::uint32_t slot, std::string_view note);
    std::size_t PickSubItem(const Bank& bank, const SoundItem& item);
    // An event to fill and emit, reused so that its strings keep their capacity.
    AudioEvent& Event(AudioOp op, const Voice* v);
    // Gives every event depth's strings room for names of up to `length` characters.
    void ReserveEventRoom(std::size_t length);
    // Makes the next voice slot: a kept free one, else a new one with a free-list
    // place ready for its release.
    std::uint32_t TakeSlot();
    void Emit(const AudioEvent& e);
    void Log(const std::string& line) const;
    // Logs the kept line built by the caller.
    void LogLine() const { Log(_line); }
    std::uint32_t NextRandom();

    std::uint32_t _systemId;
    IAudioSink* _sink;
    LogFn _log;
    std::list<Bank> _banks;  // voices point at their bank
    std::vector<Voice> _voices;  // room for kReservedVoices from the start
    std::vector<std::uint32_t> _free;  // room for every voice slot
    std::uint32_t _nextSerial = 1;
    std::map<const SoundItem*, std::size_t> _sequence;  // next sub-item of a sequence item
    std::uint32_t _rng = 0x9E3779B9u;
    bool _clipsEnabled = false;
    std::set<std::string, std::less<>> _silentLogged;  // "bank/id" already reported
    SoundHandle _music;
    std::deque<AudioEvent> _events;  // one per nesting depth of Emit
    std::size_t _eventRoom = 0;  // name length every event depth has room for
    std::string _line;  // log lines and silent-item keys, built in place
    std::size_t _emitting = 0;
    Vector3 _listener;
    double _time = 0.0;
    std::int64_t _frame = 0;
};

}  // namespace engine
