/*
 * Converts JSON values to engine field values and back, and builds the messages that tell which
 * field failed. Archive pushes the field's name on the context path and calls a ReadValue
 * overload; when that returns false, its error text goes to SerializationContext::Error, which
 * adds the place and path. The readers here assign their target only on success, which is how a
 * bad field keeps its default. References are settled last, by RunFixups, once the objects of the
 * file are registered.
 */
#include "engine/core/serialization.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

// ---------------------------------------------------------------- context

void SerializationContext::Error(std::string_view message) {
    ++errors;
    // With `where` "file: object 'A'" and path "_speed", the line becomes "file: object 'A': field
    // '_speed': expected a number, got a string".
    std::string line = where;
    std::string field = fieldPath();
    if (!field.empty()) {
        line += line.empty() ? "" : ": ";
        line += "field '" + field + "'";
    }
    line += ": ";
    line.append(message);
    Log::Dev(line);
}

std::string SerializationContext::fieldPath() const {
    std::string out;
    for (const std::string& p : _path) {
        // Index pieces such as "[2]" attach without a dot. The empty test also keeps front() from
        // being called on an empty string.
        if (!out.empty() && !p.empty() && p.front() != '[') out += '.';
        out += p;
    }
    return out;
}

void SerializationContext::PushField(std::string_view name) { _path.emplace_back(name); }

void SerializationContext::PopField() {
    if (!_path.empty()) _path.pop_back();
}

void SerializationContext::RunFixups() {
    std::vector<std::function<void()>> fixups;
    // Swapped out first, so a fixup that calls Defer cannot grow the vector being looped over;
    // what it adds waits for another RunFixups. It also means that no fixup runs twice.
    fixups.swap(_fixups);
    for (auto& f : fixups) f();
}

// The number 7 and the string "7" give the same key, so a file cannot use them as two different
// ids. An empty string, a fraction or any other type returns false.
bool SerializationContext::LocalKey(const Json& id, std::string& key) {
    if (id.is_string()) {
        key = id.get<std::string>();
        return !key.empty();
    }
    if (id.is_number_integer()) {
        key = std::to_string(id.get<long long>());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- readers

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

namespace {

// Returns false in all cases, so a reader can set the error and fail in one return statement.
bool Expected(const char* what, const Json& j, std::string& error) {
    error = std::string("expected ") + what + ", got " + JsonTypeName(j);
    return false;
}

bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Reads n floats from [a, b, ...] (exactly n, or between min and n) or from an
// object with the given keys (missing keys keep their value).
bool Floats(const Json& j, float* out, const char* const* keys, std::size_t min, std::size_t n,
            std::string& error, const char* what) {
    if (j.is_array()) {
        if (j.size() < min || j.size() > n) return Expected(what, j, error);
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A failure can leave `out` half written: [1, 2, "x"] stores 1 and 2 before it stops.
            // Callers therefore pass a scratch array and copy it over only on success.
            if (!Number(j[i], out[i])) return Expected(what, j, error);
        }
        return true;
    }
    if (j.is_object()) {
        // `min` applies to arrays alone. Reading {"y": 5} over a Vector3 of (1, 2, 3) gives (1, 5,
        // 3), and keys not in the list are ignored.
        for (std::size_t i = 0; i < n; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!Number(*it, out[i])) {
                error = std::string("'") + keys[i] + "' must be a number";
                return false;
            }
        }
        return true;
    }
    return Expected(what, j, error);
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

}  // namespace

bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out, std::string& error) {
    // Tested first because is_number_integer is also true for unsigned values. A value above the
    // long long range leaves as a negative `out` and is restored by the caller's cast: the largest
    // 64-bit unsigned value travels as -1. `lo` needs no check here, as the integer template
    // passes a minimum of 0 or less.
    if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        if (u > hi) {
            error = "integer out of range";
            return false;
        }
        out = static_cast<long long>(u);
        return true;
    }
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // The `v > 0` test keeps negatives out of the unsigned comparison, where -5 would turn
        // into a huge number and exceed any smaller `hi`.
        if (v < lo || (v > 0 && static_cast<unsigned long long>(v) > hi)) {
            error = "integer out of range";
            return false;
        }
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole floats count as integers: 3.0 reads as 3, while 2.5 is refused. A whole float
        // outside the range also ends in the "expected an integer" message, not the range one.
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(lo) &&
            d <= static_cast<double>(hi)) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return Expected("an integer", j, error);
}

bool ReadValue(SerializationContext&, const Json& j, bool& v, std::string& error) {
    if (!j.is_boolean()) return Expected("a bool", j, error);
    v = j.get<bool>();
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, std::string& v, std::string& error) {
    if (!j.is_string()) return Expected("a string", j, error);
    v = j.get<std::string>();
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, float& v, std::string& error) {
    if (!Number(j, v)) return Expected("a number", j, error);
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, double& v, std::string& error) {
    if (!j.is_number()) return Expected("a number", j, error);
    v = j.get<double>();
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, Vector2& v, std::string& error) {
    // Starts from the current value so that keys missing from an object keep it; the other vector
    // readers do the same.
    float f[2] = {v.x, v.y};
    if (!Floats(j, f, kXyzw, 2, 2, error, "a Vector2 ([x, y] or {x, y})")) return false;
    v = {f[0], f[1]};
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, Vector3& v, std::string& error) {
    float f[3] = {v.x, v.y, v.z};
    if (!Floats(j, f, kXyzw, 3, 3, error, "a Vector3 ([x, y, z] or {x, y, z})")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, Vector4& v, std::string& error) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!Floats(j, f, kXyzw, 4, 4, error, "a Vector4 ([x, y, z, w] or {x, y, z, w})")) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, Quaternion& v, std::string& error) {
    const char* what = "a rotation (Euler degrees [x, y, z] or quaternion [x, y, z, w])";
    // Four elements or a "w" key select components; anything else is tried as Euler degrees. An
    // object without "w" is thus read as angles: {"y": 90} is a 90 degree turn about y.
    bool components = (j.is_array() && j.size() == 4) || (j.is_object() && j.contains("w"));
    if (components) {
        float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (!Floats(j, f, kXyzw, 4, 4, error, what)) return false;
        Quaternion q(f[0], f[1], f[2], f[3]);
        // The length is checked before normalising, since a zero quaternion has no direction to
        // keep. Other lengths are accepted: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        float n = std::sqrt(Quaternion::Dot(q, q));
        if (n < 1e-6f) {
            error = "quaternion of length 0";
            return false;
        }
        v = Quaternion::Normalize(q);
        return true;
    }
    // Starts from zero rather than from `v`, whose x, y and z are quaternion components and not
    // degrees.
    float f[3] = {0.0f, 0.0f, 0.0f};
    if (!Floats(j, f, kXyzw, 3, 3, error, what)) return false;
    v = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool ReadValue(SerializationContext&, const Json& j, Color& v, std::string& error) {
    // Alpha starts at 1 and not at v.a, so [0.2, 0.4, 0.6] reads as opaque whatever the old alpha
    // was. In object form a missing r, g or b keeps its current value.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (j.is_object() && !j.contains("a")) f[3] = 1.0f;
    if (!Floats(j, f, kRgba, 3, 4, error, "a colour ([r, g, b, a] or {r, g, b, a})")) return false;
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}

// ---------------------------------------------------------------- writers

void WriteValue(SerializationContext&, Json& j, const bool& v) { j = v; }
void WriteValue(SerializationContext&, Json& j, const std::string& v) { j = v; }
void WriteValue(SerializationContext&, Json& j, const float& v) { j = v; }
void WriteValue(SerializationContext&, Json& j, const double& v) { j = v; }
void WriteValue(SerializationContext&, Json& j, const Vector2& v) { j = Json::array({v.x, v.y}); }
void WriteValue(SerializationContext&, Json& j, const Vector3& v) { j = Json::array({v.x, v.y, v.z}); }
void WriteValue(SerializationContext&, Json& j, const Vector4& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
// Four elements send the reader down its component branch; three would come back as Euler degrees.
void WriteValue(SerializationContext&, Json& j, const Quaternion& v) { j = Json::array({v.x, v.y, v.z, v.w}); }
void WriteValue(SerializationContext&, Json& j, const Color& v) { j = Json::array({v.r, v.g, v.b, v.a}); }

void WriteObjectRef(SerializationContext& ctx, Json& j, const Object* target) {
    if (target == nullptr) {
        j = nullptr;
        return;
    }
    // A target inside the subtree being written goes out as its local id, so the copy refers to
    // its own counterpart. One outside falls through to the handle form, which reads back as the
    // same live object, or as null if that is gone by then.
    auto it = ctx.localIds.find(target->instanceId());
    if (it != ctx.localIds.end()) {
        j = it->second;
        return;
    }
    Handle h = target->handle();
    // The Ref reader accepts this form only as an array of exactly two unsigned numbers, index
    // first, so both sides must change together.
    j = Json{{"$handle", Json::array({h.index, h.generation})}};
}

}  // namespace engine
