// Typed values of the save files.
//
// A save file maps string keys to typed values. On disk every entry is
// {"__type": T, "value": v}; the type names below are part of the file format
// and never change. A record is a small named object (a settings block) whose
// members are 32-bit integers, booleans or strings; its type name is chosen by
// the code that stores it and is checked when it is read back.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class SaveType { Int32, Bool, String, Record };

// The "__type" names of the built-in types.
struct SaveTypeNames {
    static constexpr std::string_view Int32 = "int32";
    static constexpr std::string_view Bool = "bool";
    static constexpr std::string_view String = "string";
    // True for the names above (a record may not use them).
    static bool IsBuiltIn(std::string_view name);
};

class SaveRecord {
public:
    using Member = std::variant<std::int32_t, bool, std::string>;

    // An empty or built-in type name makes the record unstorable (Save fails).
    explicit SaveRecord(std::string typeName = {});

    const std::string& typeName() const { return _typeName; }
    bool isValid() const;
    const std::map<std::string, Member>& members() const { return _members; }

    void SetInt32(const std::string& name, std::int32_t v) { _members[name] = v; }
    void SetBool(const std::string& name, bool v) { _members[name] = v; }
    void SetString(const std::string& name, std::string v) { _members[name] = std::move(v); }

    // None when the member is missing or holds another type.
    std::optional<std::int32_t> GetInt32(const std::string& name) const;
    std::optional<bool> GetBool(const std::string& name) const;
    std::optional<std::string> GetString(const std::string& name) const;

    bool operator==(const SaveRecord&) const = default;

private:
    std::string _typeName;
    std::map<std::string, Member> _members;
};

class SaveValue {
public:
    SaveValue() : _v(std::int32_t{0}) {}
    SaveValue(std::int32_t v) : _v(v) {}
    SaveValue(bool v) : _v(v) {}
    SaveValue(std::string v) : _v(std::move(v)) {}
    SaveValue(const char* v) : _v(std::string(v)) {}
    SaveValue(SaveRecord v) : _v(std::move(v)) {}

    SaveType type() const { return static_cast<SaveType>(_v.index()); }
    // The name written under "__type".
    std::string typeName() const;

    // None when the value holds another type.
    std::optional<std::int32_t> AsInt32() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;
    std::optional<SaveRecord> AsRecord() const;

    // Typed access for templates: T is std::int32_t, bool, std::string or SaveRecord.
    template <class T>
    std::optional<T> As() const {
        if (const T* p = std::get_if<T>(&_v)) return *p;
        return std::nullopt;
    }

    // The entry object {"__type":..., "value":...}; none for an invalid record.
    std::optional<nlohmann::json> ToEntry() const;
    // Reads an entry object; none when it is malformed or of an unknown shape.
    static std::optional<SaveValue> FromEntry(const nlohmann::json& entry);

    bool operator==(const SaveValue&) const = default;

private:
    std::variant<std::int32_t, bool, std::string, SaveRecord> _v;
};

}  // namespace engine
