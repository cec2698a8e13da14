// Field serialization: a type declares its fields once,
//
//   void Serialize(engine::Archive& ar) { ar("_speed", _speed); ar("_target", _target); }
//
// and the same declaration reads it from JSON and writes it back (copying a live
// object is a write followed by a read). A missing field keeps its default; a field
// of the wrong type is reported with its name and keeps its default.
//
// Value forms:
//   int / float / bool / string     JSON number / number / bool / string
//   enum                            its underlying integer
//   Vector2/3/4                     [x, y(, z, w)] or {"x", "y", ...}
//   Quaternion                      [x, y, z] or {"x","y","z"}: Euler degrees;
//                                   [x, y, z, w] or {"x","y","z","w"}: components
//                                   (written as [x, y, z, w])
//   Color                           [r, g, b(, a)] or {"r","g","b","a"} (a defaults to 1)
//   std::vector<T>                  array
//   record with Serialize           object
//   Ref<T>                          the local id of an object or component in the
//                                   same file (number or string), or null
// Other types join by declaring ReadValue / WriteValue overloads in their own
// namespace (found by argument-dependent lookup).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

using Json = nlohmann::json;

// Shared state of one read or write pass: where we are (for messages), the local
// ids of the file, deferred reference fixups and the error count.
class SerializationContext {
public:
    // "file: object 'A/B': component 'Mover'" — the prefix of every message.
    std::string where;
    int errors = 0;

    // Reading: local id → object or component built from it.
    std::map<std::string, Object*> localObjects;
    // Writing: instance id → local id of an object inside the subtree being written.
    std::map<std::int64_t, Json> localIds;

    // Reports "<where>: field '<path>': <message>" to the development log.
    void Error(std::string_view message);
    // The dotted path of the field being read ("_items[2]._speed").
    std::string fieldPath() const;
    void PushField(std::string_view name);
    void PopField();

    // Reference fixups run once every object of the file exists.
    void Defer(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
    void RunFixups();

    // The key a local id is stored under (numbers and strings both allowed).
    static bool LocalKey(const Json& id, std::string& key);

private:
    std::vector<std::string> _path;
    std::vector<std::function<void()>> _fixups;
};

class Archive {
public:
    // The archive refers to `node`: keep it alive while the archive is used.
    static Archive Reader(const Json& node, SerializationContext& ctx) { return Archive(&node, nullptr, ctx); }
    static Archive Reader(const Json&& node, SerializationContext& ctx) = delete;
    static Archive Writer(Json& node, SerializationContext& ctx) { return Archive(nullptr, &node, ctx); }

    bool isReading() const { return _in != nullptr; }
    SerializationContext& context() const { return *_ctx; }

    template <class T>
    Archive& operator()(std::string_view name, T& value);

private:
    Archive(const Json* in, Json* out, SerializationContext& ctx) : _in(in), _out(out), _ctx(&ctx) {}
    const Json* _in;
    Json* _out;
    SerializationContext* _ctx;
};

template <class T>
concept Serializable = requires(T& t, Archive& ar) { t.Serialize(ar); };

// ---------------------------------------------------------------- value readers
// Each returns false with `error` set when the JSON value does not fit.

const char* JsonTypeName(const Json& j);

bool ReadValue(SerializationContext& ctx, const Json& j, bool& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, std::string& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, float& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, double& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, Vector2& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, Vector3& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, Vector4& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, Quaternion& v, std::string& error);
bool ReadValue(SerializationContext& ctx, const Json& j, Color& v, std::string& error);
bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out, std::string& error);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
bool ReadValue(SerializationContext&, const Json& j, T& v, std::string& error) {
    long long out = 0;
    if (!ReadInteger(j, static_cast<long long>(std::numeric_limits<T>::min()),
                     static_cast<unsigned long long>(std::numeric_limits<T>::max()), out, error)) {
        return false;
    }
    v = static_cast<T>(out);
    return true;
}

template <class T>
    requires std::is_enum_v<T>
bool ReadValue(SerializationContext& ctx, const Json& j, T& v, std::string& error) {
    std::underlying_type_t<T> raw{};
    if (!ReadValue(ctx, j, raw, error)) return false;
    v = static_cast<T>(raw);
    return true;
}

template <Serializable T>
bool ReadValue(SerializationContext& ctx, const Json& j, T& v, std::string& error) {
    if (!j.is_object()) {
        error = std::string("expected an object, got ") + JsonTypeName(j);
        return false;
    }
    Archive ar = Archive::Reader(j, ctx);
    v.Serialize(ar);  // inner fields report their own errors
    return true;
}

template <class T>
bool ReadValue(SerializationContext& ctx, const Json& j, std::vector<T>& v, std::string& error);

// Resolves a local id once the whole file exists; a component type also accepts
// the id of an object and takes its first component of that type.
template <class T>
bool ReadValue(SerializationContext& ctx, const Json& j, Ref<T>& v, std::string& error) {
    v.Reset();
    if (j.is_null()) return true;
    if (j.is_object() && j.contains("$handle")) {
        // Written by a copy for a target outside the copied subtree.
        const Json& h = j["$handle"];
        if (!h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || !h[1].is_number_unsigned()) {
            error = "malformed $handle";
            return false;
        }
        Handle handle{h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>()};
        Object* o = HandleTable::Resolve(handle);
        if (o == nullptr) return true;  // the target is gone: the copy's ref reads null too
        if (auto* t = dynamic_cast<T*>(o)) v = Ref<T>(t);
        return true;
    }
    std::string key;
    if (!SerializationContext::LocalKey(j, key)) {
        error = std::string("expected a local id (number or string) or null, got ") + JsonTypeName(j);
        return false;
    }
    Ref<T>* target = &v;
    std::string field = ctx.fieldPath();
    std::string where = ctx.where;
    ctx.Defer([&ctx, target, key, field, where] {
        auto it = ctx.localObjects.find(key);
        auto fail = [&](std::string_view why) {
            std::string saved = std::exchange(ctx.where, where);
            ctx.PushField(field);
            ctx.Error(why);
            ctx.PopField();
            ctx.where = std::move(saved);
        };
        if (it == ctx.localObjects.end()) {
            fail("no object or component with local id " + key);
            return;
        }
        T* t = dynamic_cast<T*>(it->second);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (t == nullptr) {
                if (auto* go = dynamic_cast<GameObject*>(it->second)) t = go->GetComponent<T>();
            }
        }
        if (t == nullptr) {
            fail("local id " + key + " is not of the field's type");
            return;
        }
        *target = Ref<T>(t);
    });
    return true;
}

// ---------------------------------------------------------------- value writers

void WriteValue(SerializationContext& ctx, Json& j, const bool& v);
void WriteValue(SerializationContext& ctx, Json& j, const std::string& v);
void WriteValue(SerializationContext& ctx, Json& j, const float& v);
void WriteValue(SerializationContext& ctx, Json& j, const double& v);
void WriteValue(SerializationContext& ctx, Json& j, const Vector2& v);
void WriteValue(SerializationContext& ctx, Json& j, const Vector3& v);
void WriteValue(SerializationContext& ctx, Json& j, const Vector4& v);
void WriteValue(SerializationContext& ctx, Json& j, const Quaternion& v);
void WriteValue(SerializationContext& ctx, Json& j, const Color& v);
void WriteObjectRef(SerializationContext& ctx, Json& j, const Object* target);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void WriteValue(SerializationContext&, Json& j, const T& v) {
    j = v;
}

template <class T>
    requires std::is_enum_v<T>
void WriteValue(SerializationContext&, Json& j, const T& v) {
    j = static_cast<std::underlying_type_t<T>>(v);
}

template <Serializable T>
void WriteValue(SerializationContext& ctx, Json& j, const T& v) {
    j = Json::object();
    Archive ar = Archive::Writer(j, ctx);
    const_cast<T&>(v).Serialize(ar);  // Serialize only reads the fields when writing
}

template <class T>
void WriteValue(SerializationContext& ctx, Json& j, const std::vector<T>& v);

template <class T>
void WriteValue(SerializationContext& ctx, Json& j, const Ref<T>& v) {
    T* t = v.Get();
    const Object* o = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        o = t;
    } else {
        o = dynamic_cast<const Object*>(t);
    }
    WriteObjectRef(ctx, j, o);
}

// ---------------------------------------------------------------- containers and the archive

template <class T>
bool ReadValue(SerializationContext& ctx, const Json& j, std::vector<T>& v, std::string& error) {
    if (!j.is_array()) {
        error = std::string("expected an array, got ") + JsonTypeName(j);
        return false;
    }
    // Read in place: deferred Ref fixups point at the elements. An element of the
    // wrong type stops the read and leaves the elements read so far.
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.PushField("[" + std::to_string(i) + "]");
        bool ok = ReadValue(ctx, j[i], v[i], error);
        ctx.PopField();
        if (!ok) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
    }
    return true;
}

template <class T>
void WriteValue(SerializationContext& ctx, Json& j, const std::vector<T>& v) {
    j = Json::array();
    for (const T& e : v) {
        Json item;
        WriteValue(ctx, item, e);
        j.push_back(std::move(item));
    }
}

template <class T>
Archive& Archive::operator()(std::string_view name, T& value) {
    _ctx->PushField(name);
    if (_in != nullptr) {
        auto it = _in->find(name);
        if (it != _in->end()) {
            std::string error;
            if (!ReadValue(*_ctx, *it, value, error)) _ctx->Error(error);
        }
    } else {
        WriteValue(*_ctx, (*_out)[std::string(name)], static_cast<const T&>(value));
    }
    _ctx->PopField();
    return *this;
}

}  // namespace engine
