// Sound-bank data: categories -> items -> sub-items -> clips, read from a JSON
// manifest. An item's name is the sound id that plays it.
//
// Manifest format (unknown fields are errors, so typos are caught):
//   {
//     "bank": "Stage_Common",              // required, the bank name
//     "stopFade": 0.1,                     // optional: default Stop() fade, seconds (0)
//     "categories": [{                     // required
//       "name": "SE",                      // required
//       "volume": 1.0,                     // optional, >= 0 (1)
//       "maxVoices": 8,                    // optional, >= 0; 0 = unlimited (0)
//       "items": [{                        // required
//         "name": "SE_GMK_Coin",           // required, unique in the bank, not "None"
//         "loop": false, "volume": 1.0,    // optional (false, 1)
//         "pitch": 1.0, "delay": 0.0,      // optional, pitch > 0, delay >= 0 (1, 0)
//         "stopFade": 0.2,                 // optional, overrides the bank's
//         "select": "random",              // optional: "random" | "sequence" ("random")
//         "subItems": [{                   // optional; none: the item plays silently
//           "clip": {"path": "se/coin.wav", "length": 0.4},  // optional; length > 0 s;
//                                             // "stream": true reads music as it plays
//           "volume": 1.0, "pitch": 1.0, "weight": 1.0       // optional, weight > 0
//         }]
//         // or, for a single sub-item: "clip": {"path": ..., "length": ...}
//       }]
//     }]
//   }
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct SoundClip {
    std::string path;
    float length = 0.0f;  // seconds at pitch 1
    bool stream = false;  // decoded while it plays (music) instead of when its bank loads
};

struct SoundSubItem {
    std::optional<SoundClip> clip;  // none: plays silently
    float volume = 1.0f;
    float pitch = 1.0f;
    float weight = 1.0f;  // chance under random selection
};

enum class SoundSelect { Random, Sequence };

struct SoundItem {
    std::string name;  // the sound id
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    float stopFade = 0.0f;
    SoundSelect select = SoundSelect::Random;
    std::vector<SoundSubItem> subItems;
};

struct SoundCategory {
    std::string name;
    float volume = 1.0f;
    int maxVoices = 0;  // 0: unlimited
    std::vector<SoundItem> items;
};

class SoundBankData {
public:
    struct ItemRef {
        const SoundCategory* category = nullptr;
        const SoundItem* item = nullptr;
        std::size_t categoryIndex = 0;
        explicit operator bool() const { return item != nullptr; }
    };

    // All return nullopt and fill *error (when given) with a message naming the
    // offending field, e.g. "categories[0].items[1].volume: expected a number >= 0".
    static std::optional<SoundBankData> Parse(std::string_view jsonText, std::string* error = nullptr);
    static std::optional<SoundBankData> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    static std::optional<SoundBankData> LoadFile(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return _name; }
    float stopFade() const { return _stopFade; }
    const std::vector<SoundCategory>& categories() const { return _categories; }
    std::size_t itemCount() const { return _index.size(); }

    ItemRef Find(std::string_view id) const;

private:
    std::string _name;
    float _stopFade = 0.0f;
    std::vector<SoundCategory> _categories;
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> _index;  // id -> (category, item)
};

}  // namespace engine
