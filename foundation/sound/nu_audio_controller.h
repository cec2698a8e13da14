// The component of a sound-bank object: it owns the bank's data (categories,
// items, sub-items, clips) read from its "_bank" field in the sound-bank manifest
// format, registers it with the world's audio system while it exists, and tells
// the sound-bank registry when it is destroyed. "_dontDestroyOnLoad" keeps the
// bank object across scene loads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_bank.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"

// A serialized field holding a sound-bank manifest.
struct SoundBankManifest {
    std::optional<engine::SoundBankData> data;
    engine::Json source;  // as read, for copies
};
bool ReadValue(engine::SerializationContext& ctx, const engine::Json& j, SoundBankManifest& v, std::string& error);
void WriteValue(engine::SerializationContext& ctx, engine::Json& j, const SoundBankManifest& v);

class NuAudioController : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void OnCreate() override;
    void OnDestroy() override;

    const std::string& bankSymbol() const { return _bankSymbol; }
    void SetSoundBankSymbol(std::string bank) { _bankSymbol = std::move(bank); }

    // The bank data, or null when the manifest is missing or invalid.
    const engine::SoundBankData* bank() const { return _bank.data ? &*_bank.data : nullptr; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    // Registered with the world's audio system.
    bool isRegistered() const { return _registered; }

    // Asks every clip of the bank to load its audio data (the world's sound output
    // decodes them now); returns the clip count.
    int LoadAllClips() const;

    // The current music's name equals the id.
    static bool IsPlayingMusic(std::string_view symbol);

private:
    SoundBankManifest _bank;
    bool _dontDestroyOnLoad = false;
    std::string _bankSymbol;
    bool _registered = false;
};
