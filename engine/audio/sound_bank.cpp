/*
 * Turns a JSON manifest into a bank that can be searched by sound id, or into one error message.
 * LoadFile reads the text, Parse builds the JSON document, and FromJson walks it down through
 * categories, items, sub-items and clips, with a FieldReader for each object. The readers of one
 * load share a single error string: once it is set, further field reads fail at once and the whole
 * bank is dropped. When the tree is complete, FromJson indexes the items by name, and Find looks
 * ids up in that index.
 */
#include "engine/audio/sound_bank.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Reads the fields of one JSON object; the first problem found is kept with the
// dotted path of the field that caused it.
class FieldReader {
public:
    // The object and the error string are held by reference and must outlive the reader. An empty
    // path stands for the document root.
    FieldReader(const json& obj, std::string path, std::string& error)
        : _obj(obj), _path(std::move(path)), _error(error) {}

    bool ok() const { return _error.empty(); }

    // Call this before reading fields. On a non-object, contains() is false for every key, so
    // optional fields would pass as absent instead of failing.
    bool CheckObject(std::initializer_list<std::string_view> known) {
        if (!ok()) return false;
        if (!_obj.is_object()) return Fail(_path.empty() ? "document" : _path, "expected an object");
        for (const auto& [key, value] : _obj.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) return Fail(FieldPath(key), "unknown field");
        }
        return true;
    }

    bool Has(const char* key) const { return _obj.contains(key); }
    std::string FieldPath(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // An absent optional field returns true and leaves out untouched, so the caller's default
    // stands. Bool, Number and Int treat absent optional fields the same way.
    bool String(const char* key, std::string& out, bool required) {
        if (!ok()) return false;
        if (!_obj.contains(key)) return required ? Fail(FieldPath(key), "missing") : true;
        // The const operator[] must not be given a missing key, so the contains() test has to come
        // first.
        const json& v = _obj[key];
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            return Fail(FieldPath(key), "expected a non-empty string");
        out = v.get<std::string>();
        return true;
    }

    bool Bool(const char* key, bool& out) {
        if (!ok()) return false;
        if (!_obj.contains(key)) return true;
        if (!_obj[key].is_boolean()) return Fail(FieldPath(key), "expected true or false");
        out = _obj[key].get<bool>();
        return true;
    }

    // min is inclusive unless strictlyAbove is set.
    bool Number(const char* key, float& out, bool required, float min, bool strictlyAbove) {
        if (!ok()) return false;
        if (!_obj.contains(key)) return required ? Fail(FieldPath(key), "missing") : true;
        const json& v = _obj[key];
        if (!v.is_number()) return Fail(FieldPath(key), "expected a number");
        double d = v.get<double>();
        // Range checks run on the double, before the narrowing to float. Infinity and NaN cannot
        // come from JSON text, but a document built in code can hold them.
        if (!std::isfinite(d) || d > 1e6) return Fail(FieldPath(key), "expected a number <= 1000000");
        // With min 0, a value of 0 passes for volume but fails for pitch, which sets
        // strictlyAbove.
        bool inRange = strictlyAbove ? d > min : d >= min;
        if (!inRange) {
            std::ostringstream msg;
            msg << "expected a number " << (strictlyAbove ? "> " : ">= ") << min;
            return Fail(FieldPath(key), msg.str());
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Int(const char* key, int& out, int min) {
        if (!ok()) return false;
        if (!_obj.contains(key)) return true;
        const json& v = _obj[key];
        // Compared as long long so that 3000000000 is refused before it could be narrowed to int.
        // A number written 8.0 is a float to the library and is refused too.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1000000)
            return Fail(FieldPath(key), "expected an integer >= " + std::to_string(min));
        out = v.get<int>();
        return true;
    }

    // Null means either an absent optional array or a failure; ok() tells them apart. The pointer
    // refers into the document and is valid only as long as that is.
    const json* Array(const char* key, bool required) {
        if (!ok()) return nullptr;
        if (!_obj.contains(key)) {
            if (required) Fail(FieldPath(key), "missing");
            return nullptr;
        }
        if (!_obj[key].is_array()) {
            Fail(FieldPath(key), "expected an array");
            return nullptr;
        }
        return &_obj[key];
    }

    // Keeps only the first message, and returns false so that callers can report and leave in one
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (_error.empty()) _error = where + ": " + what;
        return false;
    }

private:
    const json& _obj;
    std::string _path;
    std::string& _error;
};

std::string Indexed(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

bool ReadClip(const json& j, const std::string& path, std::string& error, SoundClip& clip) {
    FieldReader r(j, path, error);
    if (!r.CheckObject({"path", "length", "stream"})) return false;
    return r.String("path", clip.path, true) && r.Number("length", clip.length, true, 0.0f, true) &&
           r.Bool("stream", clip.stream);
}

bool ReadSubItem(const json& j, const std::string& path, std::string& error, SoundSubItem& sub) {
    FieldReader r(j, path, error);
    if (!r.CheckObject({"clip", "volume", "pitch", "weight"})) return false;
    if (r.Has("clip")) {
        // The clip is created first so that ReadClip can fill it in place. Without the field the
        // optional stays empty.
        sub.clip.emplace();
        if (!ReadClip(j["clip"], r.FieldPath("clip"), error, *sub.clip)) return false;
    }
    return r.Number("volume", sub.volume, false, 0.0f, false) && r.Number("pitch", sub.pitch, false, 0.0f, true) &&
           r.Number("weight", sub.weight, false, 0.0f, true);
}

bool ReadItem(const json& j, const std::string& path, float bankFade, std::string& error, SoundItem& item) {
    FieldReader r(j, path, error);
    if (!r.CheckObject({"name", "loop", "volume", "pitch", "delay", "stopFade", "select", "subItems", "clip"}))
        return false;
    // Set before the fields are read, because Number leaves it alone when the item has no
    // stopFade. With a bank fade of 0.1, an item giving 0.2 gets 0.2 and one giving nothing gets
    // 0.1.
    item.stopFade = bankFade;
    std::string select = "random";
    if (!(r.String("name", item.name, true) && r.Bool("loop", item.loop) &&
          r.Number("volume", item.volume, false, 0.0f, false) && r.Number("pitch", item.pitch, false, 0.0f, true) &&
          r.Number("delay", item.delay, false, 0.0f, false) &&
          r.Number("stopFade", item.stopFade, false, 0.0f, false) && r.String("select", select, false)))
        return false;
    if (item.name == "None") return r.Fail(r.FieldPath("name"), "\"None\" is reserved for no sound");
    if (select == "random") item.select = SoundSelect::Random;
    else if (select == "sequence") item.select = SoundSelect::Sequence;
    else return r.Fail(r.FieldPath("select"), "expected \"random\" or \"sequence\"");

    // Presence alone counts, so even an empty subItems array beside a clip is refused.
    if (r.Has("clip") && r.Has("subItems")) return r.Fail(r.FieldPath("clip"), "give either clip or subItems");
    if (r.Has("clip")) {
        // The short form becomes one sub-item with default volume, pitch and weight, so users of
        // the item deal with subItems only.
        SoundSubItem sub;
        sub.clip.emplace();
        if (!ReadClip(j["clip"], r.FieldPath("clip"), error, *sub.clip)) return false;
        item.subItems.push_back(std::move(sub));
        return true;
    }
    if (const json* subs = r.Array("subItems", false)) {
        for (std::size_t i = 0; i < subs->size(); ++i) {
            SoundSubItem sub;
            if (!ReadSubItem((*subs)[i], Indexed(r.FieldPath("subItems"), i), error, sub)) return false;
            item.subItems.push_back(std::move(sub));
        }
    }
    // Array gives null for a missing subItems and for one of the wrong type. The first is valid
    // and leaves the list empty; ok() catches the second.
    return r.ok();
}

bool ReadCategory(const json& j, const std::string& path, float bankFade, std::string& error, SoundCategory& cat) {
    FieldReader r(j, path, error);
    if (!r.CheckObject({"name", "volume", "maxVoices", "items"})) return false;
    if (!(r.String("name", cat.name, true) && r.Number("volume", cat.volume, false, 0.0f, false) &&
          r.Int("maxVoices", cat.maxVoices, 0)))
        return false;
    const json* items = r.Array("items", true);
    // The array is required, so null here is always a failure. An empty array is accepted.
    if (!items) return false;
    for (std::size_t i = 0; i < items->size(); ++i) {
        SoundItem item;
        if (!ReadItem((*items)[i], Indexed(r.FieldPath("items"), i), bankFade, error, item)) return false;
        cat.items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

std::optional<SoundBankData> SoundBankData::Parse(std::string_view jsonText, std::string* error) {
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    json doc = json::parse(jsonText.begin(), jsonText.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "document: not valid JSON";
        return std::nullopt;
    }
    return FromJson(doc, error);
}

std::optional<SoundBankData> SoundBankData::FromJson(const json& doc, std::string* error) {
    // Kept apart from the caller's string, which may be null or already hold text that the reader
    // would take for a failure.
    std::string err;
    SoundBankData bank;
    FieldReader r(doc, "", err);
    // stopFade has to be read before the categories, since it is handed down as the default for
    // their items.
    if (r.CheckObject({"bank", "stopFade", "categories"}) && r.String("bank", bank._name, true) &&
        r.Number("stopFade", bank._stopFade, false, 0.0f, false)) {
        if (const json* cats = r.Array("categories", true)) {
            for (std::size_t i = 0; i < cats->size() && err.empty(); ++i) {
                SoundCategory cat;
                if (ReadCategory((*cats)[i], Indexed("categories", i), bank._stopFade, err, cat))
                    bank._categories.push_back(std::move(cat));
            }
        }
    }
    if (err.empty()) {
        // Item names are sound ids and must be unique within the bank.
        for (std::size_t c = 0; c < bank._categories.size() && err.empty(); ++c) {
            const auto& items = bank._categories[c].items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                // emplace keeps the existing entry and reports false for a repeated name, so the
                // error points at the later item. The index holds positions, not pointers, so it
                // stays correct when the bank is copied or moved.
                if (!bank._index.emplace(items[i].name, std::make_pair(c, i)).second) {
                    err = Indexed(Indexed("categories", c) + ".items", i) + ".name: duplicate sound id \"" +
                          items[i].name + "\"";
                    // Leaves only the inner loop; the outer one ends on its err.empty() test.
                    break;
                }
            }
        }
    }
    if (!err.empty()) {
        if (error) *error = err;
        return std::nullopt;
    }
    return bank;
}

std::optional<SoundBankData> SoundBankData::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string err;
    // Collected locally so that the file path can be put in front. An empty file gives empty text,
    // which Parse refuses as invalid JSON.
    auto bank = Parse(text.str(), &err);
    if (!bank && error) *error = path + ": " + err;
    return bank;
}

// An unknown id gives an empty ref, which tests false. Otherwise the pointers refer into this
// bank's own vectors and must not outlive it.
SoundBankData::ItemRef SoundBankData::Find(std::string_view id) const {
    auto it = _index.find(id);
    if (it == _index.end()) return {};
    const SoundCategory& cat = _categories[it->second.first];
    return {&cat, &cat.items[it->second.second], it->second.first};
}

}  // namespace engine
