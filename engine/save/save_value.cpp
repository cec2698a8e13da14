/*
 * Translates typed save values to and from the JSON entries of a save file. ToEntry writes a value
 * under its type name, and FromEntry uses that name to choose how to read it back, treating any
 * name that is not built in as a record. Whatever does not fit exactly gives an empty optional
 * instead of a converted value.
 */
#include "engine/save/save_value.h"

#include <limits>

namespace engine {

namespace {

// Shared by ToEntry and FromEntry; with another spelling, entries already on disk would no longer
// be recognized.
constexpr const char* kTypeKey = "__type";
constexpr const char* kValueKey = "value";

std::optional<std::int32_t> ReadInt32(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

bool SaveTypeNames::IsBuiltIn(std::string_view name) {
    return name == Int32 || name == Bool || name == String;
}

SaveRecord::SaveRecord(std::string typeName) : _typeName(std::move(typeName)) {}

// A record named "int32" would be taken for an integer by FromEntry.
bool SaveRecord::isValid() const {
    return !_typeName.empty() && !SaveTypeNames::IsBuiltIn(_typeName);
}

std::optional<std::int32_t> SaveRecord::GetInt32(const std::string& name) const {
    auto it = _members.find(name);
    if (it == _members.end()) return std::nullopt;
    // Matches only the type actually held: a member set to true does not read as 1.
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<bool> SaveRecord::GetBool(const std::string& name) const {
    auto it = _members.find(name);
    if (it == _members.end()) return std::nullopt;
    if (const auto* v = std::get_if<bool>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> SaveRecord::GetString(const std::string& name) const {
    auto it = _members.find(name);
    if (it == _members.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

std::string SaveValue::typeName() const {
    // type() is the variant's index cast to SaveType, so the enumerators and the alternatives of
    // _v must keep the same order.
    switch (type()) {
        case SaveType::Int32: return std::string(SaveTypeNames::Int32);
        case SaveType::Bool: return std::string(SaveTypeNames::Bool);
        case SaveType::String: return std::string(SaveTypeNames::String);
        case SaveType::Record: return std::get<SaveRecord>(_v).typeName();
    }
    return {};
}

std::optional<std::int32_t> SaveValue::AsInt32() const { return As<std::int32_t>(); }
std::optional<bool> SaveValue::AsBool() const { return As<bool>(); }
std::optional<std::string> SaveValue::AsString() const { return As<std::string>(); }
std::optional<SaveRecord> SaveValue::AsRecord() const { return As<SaveRecord>(); }

std::optional<nlohmann::json> SaveValue::ToEntry() const {
    nlohmann::json entry = nlohmann::json::object();
    switch (type()) {
        case SaveType::Int32: entry[kValueKey] = std::get<std::int32_t>(_v); break;
        case SaveType::Bool: entry[kValueKey] = std::get<bool>(_v); break;
        case SaveType::String: entry[kValueKey] = std::get<std::string>(_v); break;
        case SaveType::Record: {
            const auto& rec = std::get<SaveRecord>(_v);
            if (!rec.isValid()) return std::nullopt;
            nlohmann::json members = nlohmann::json::object();
            for (const auto& [name, m] : rec.members()) {
                // Members carry no type name of their own; the kind of JSON value alone tells
                // FromEntry which setter to use.
                std::visit([&](const auto& v) { members[name] = v; }, m);
            }
            entry[kValueKey] = std::move(members);
            break;
        }
    }
    entry[kTypeKey] = typeName();
    return entry;
}

std::optional<SaveValue> SaveValue::FromEntry(const nlohmann::json& entry) {
    // Exactly two fields are allowed, so an entry with an extra one is refused.
    if (!entry.is_object() || entry.size() != 2) return std::nullopt;
    auto t = entry.find(kTypeKey);
    auto v = entry.find(kValueKey);
    if (t == entry.end() || v == entry.end() || !t->is_string()) return std::nullopt;
    // Refers into entry without copying; get_ref needs the string check made just before.
    const auto& name = t->get_ref<const std::string&>();
    if (name == SaveTypeNames::Int32) {
        if (auto i = ReadInt32(*v)) return SaveValue(*i);
        return std::nullopt;
    }
    if (name == SaveTypeNames::Bool) {
        if (v->is_boolean()) return SaveValue(v->get<bool>());
        return std::nullopt;
    }
    if (name == SaveTypeNames::String) {
        if (v->is_string()) return SaveValue(v->get<std::string>());
        return std::nullopt;
    }
    if (name.empty() || !v->is_object()) return std::nullopt;
    // Built-in names have returned by now and empty ones were refused, so this record is always
    // valid.
    SaveRecord rec(name);
    for (const auto& [member, mv] : v->items()) {
        if (mv.is_boolean()) {
            rec.SetBool(member, mv.get<bool>());
        } else if (mv.is_string()) {
            rec.SetString(member, mv.get<std::string>());
        } else if (auto i = ReadInt32(mv)) {
            rec.SetInt32(member, *i);
        } else {
            // One unsupported member, such as null, 1.5 or a nested object, fails the whole
            // record, so no setting is dropped silently.
            return std::nullopt;
        }
    }
    return SaveValue(std::move(rec));
}

}  // namespace engine
