// Resources by path: "Game/Param/PomDefaultParamObj" is the file
// <asset root>/Game/Param/PomDefaultParamObj.json.
//
// Load<T> reads and caches a typed asset (one instance per normalised path and
// type); a missing file, a parse error or a field of the wrong type gives null and
// a development-log line naming the path and the field. A type T is read by, in
// order of preference:
//   bool ReadAsset(const Json&, SerializationContext&)   its own reader
//   void Serialize(Archive&)                              declared fields
//   from_json(const Json&, T&)                            nlohmann (see JsonField)
// then, when present, `void PostLoad()` runs and `bool Validate(std::string& reason)`
// may reject the file. Load<Json> gives the raw document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/serialization.h"

namespace engine {

// Thrown by JsonField inside a from_json; Resources reports it with the field name.
struct AssetFieldError {
    std::string field;
    std::string message;
};

// For from_json readers: a missing field keeps `out`; a wrong type throws AssetFieldError.
template <class T>
void JsonField(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    SerializationContext ctx;
    std::string error;
    T value = out;
    if (!ReadValue(ctx, *it, value, error)) throw AssetFieldError{name, error};
    out = std::move(value);
}

class ResourceRequestBase : public IAsyncOperation {
public:
    ResourceRequestBase(const ResourceRequestBase&) = delete;
    ResourceRequestBase& operator=(const ResourceRequestBase&) = delete;
    ~ResourceRequestBase() override;

    bool isDone() const override { return _done; }
    virtual bool ok() const = 0;
    const std::string& path() const { return _path; }
    float progress() const { return _done ? 1.0f : 0.0f; }

protected:
    explicit ResourceRequestBase(std::string path) : _path(std::move(path)) {}
    friend class Resources;
    virtual void Complete() = 0;

    std::string _path;
    std::int64_t _dueFrame = 0;
    bool _done = false;
};

template <class T>
class ResourceRequest final : public ResourceRequestBase {
public:
    explicit ResourceRequest(std::string path) : ResourceRequestBase(std::move(path)) {}
    // Null until done, and null when the load failed.
    const T* asset() const { return _asset; }
    bool ok() const override { return _asset != nullptr; }

private:
    void Complete() override;
    const T* _asset = nullptr;
};

class Resources {
public:
    // Default: the first "assets" folder found beside the executable or above it.
    static void SetAssetRoot(std::string root);
    static const std::string& assetRoot();
    // The file of a normalised path.
    static std::string FilePath(std::string_view normalisedPath);

    // "a\\b/./c.json" → "a/b/c". Rejects empty, absolute and ".." paths.
    static bool NormalizePath(std::string_view path, std::string& out, std::string& error);
    static bool Exists(std::string_view path);

    // Raw document, cached.
    static const Json* LoadJson(std::string_view path);

    template <class T>
    static const T* Load(std::string_view path);

    // Completes `asyncFrames()` frames later in the world's AfterFlush phase (at once
    // when that is 0 or no world runs). The request may be dropped at any time.
    template <class T>
    static std::unique_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);

    static void SetAsyncFrames(int frames);
    static int asyncFrames();

    static void ClearCache();
    // The normalised paths of the raw documents read so far (the cache's keys, sorted).
    static std::vector<std::string> CachedJsonPaths();

private:
    struct CacheBase {
        virtual ~CacheBase() = default;
        virtual const void* get() const = 0;
    };
    template <class T>
    struct CacheEntry final : CacheBase {
        std::unique_ptr<T> value;
        const void* get() const override { return value.get(); }
    };
    static std::map<std::pair<std::type_index, std::string>, std::unique_ptr<CacheBase>>& typedCache();

    static const void* FindCached(std::type_index type, const std::string& key);
    static void StoreCached(std::type_index type, const std::string& key, std::unique_ptr<CacheBase> entry);
    // Cached values by the path as the caller wrote it: a hit neither normalises
    // nor allocates.
    static const void* FindCachedByPath(std::type_index type, std::string_view path);
    static void RememberPath(std::type_index type, std::string_view path, const void* value);
    static bool Normalize(std::string_view path, std::string& key);
    static void Enqueue(ResourceRequestBase* request);
    static void Forget(ResourceRequestBase* request);
    static void ReportRejected(const std::string& key, std::string_view reason);
    static void ReportFieldError(const std::string& key, std::string_view field, std::string_view message);
    friend class ResourceRequestBase;

    template <class T>
    static bool ReadAssetValue(const Json& j, T& value, const std::string& key);
};

// ---------------------------------------------------------------- templates

template <class T>
bool Resources::ReadAssetValue(const Json& j, T& value, const std::string& key) {
    SerializationContext ctx;
    ctx.where = key;
    if constexpr (requires(T& t, SerializationContext& c) { { t.ReadAsset(j, c) } -> std::convertible_to<bool>; }) {
        if (!value.ReadAsset(j, ctx) || ctx.errors > 0) return false;
    } else if constexpr (Serializable<T>) {
        if (!j.is_object()) {
            ctx.Error(std::string("expected an object, got ") + JsonTypeName(j));
            return false;
        }
        Archive ar = Archive::Reader(j, ctx);
        value.Serialize(ar);
        if (ctx.errors > 0) return false;
    } else {
        try {
            from_json(j, value);
        } catch (const AssetFieldError& e) {
            ReportFieldError(key, e.field, e.message);
            return false;
        } catch (const nlohmann::json::exception& e) {
            ReportRejected(key, e.what());
            return false;
        }
    }
    if constexpr (requires(T& t) { t.PostLoad(); }) value.PostLoad();
    if constexpr (requires(const T& t, std::string& r) { { t.Validate(r) } -> std::convertible_to<bool>; }) {
        std::string reason;
        if (!value.Validate(reason)) {
            ReportRejected(key, "rejected: " + reason);
            return false;
        }
    }
    return true;
}

template <class T>
const T* Resources::Load(std::string_view path) {
    if constexpr (std::is_same_v<T, Json>) {
        return LoadJson(path);
    } else {
        const std::type_index type(typeid(T));
        if (const void* hit = FindCachedByPath(type, path)) return static_cast<const T*>(hit);
        std::string key;
        if (!Normalize(path, key)) return nullptr;
        if (const void* cached = FindCached(type, key)) {
            RememberPath(type, path, cached);
            return static_cast<const T*>(cached);
        }
        const Json* j = LoadJson(key);
        if (j == nullptr) return nullptr;
        auto value = std::make_unique<T>();
        if (!ReadAssetValue(*j, *value, key)) return nullptr;
        auto entry = std::make_unique<CacheEntry<T>>();
        const T* out = value.get();
        entry->value = std::move(value);
        StoreCached(type, key, std::move(entry));
        RememberPath(type, path, out);
        return out;
    }
}

template <class T>
std::unique_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_unique<ResourceRequest<T>>(std::string(path));
    Enqueue(request.get());
    return request;
}

template <class T>
void ResourceRequest<T>::Complete() {
    _asset = Resources::Load<T>(_path);
    _done = true;
}

}  // namespace engine
