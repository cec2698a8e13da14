/*
 * Turns a JSON timeline into owned tracks, clips and clip assets. ReadAsset walks the document
 * from the outside in and asks the registry's two name-to-factory maps for each track and clip
 * asset. Kinds must therefore be registered before a timeline that names them is read. The first
 * structural error is reported to the context and ends the read.
 */
#include "engine/timeline/timeline_asset.h"

namespace engine::timeline {

// A function-local static is built on first use, so kinds can be registered even while other
// static objects are still being initialised.
std::map<std::string, TimelineRegistry::TrackFactory>& TimelineRegistry::tracks() {
    static std::map<std::string, TrackFactory> map;
    return map;
}

std::map<std::string, TimelineRegistry::AssetFactory>& TimelineRegistry::assets() {
    static std::map<std::string, AssetFactory> map;
    return map;
}

std::unique_ptr<TrackAsset> TimelineRegistry::CreateTrack(const std::string& name) {
    auto it = tracks().find(name);
    return it == tracks().end() ? nullptr : it->second();
}

std::unique_ptr<PlayableAsset> TimelineRegistry::CreateAsset(const std::string& name) {
    auto it = assets().find(name);
    return it == assets().end() ? nullptr : it->second();
}

namespace {

// A missing key counts as success and leaves out at its default; only a value that is present but
// not a number fails.
bool ReadNumber(const Json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<double>();
    return true;
}

}  // namespace

// Tracks are appended and fields are set as they are read, so call this on a fresh asset and use
// the result only when it returns true.
bool TimelineAsset::ReadAsset(const Json& j, SerializationContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a timeline is an object");
        return false;
    }
    _name = j.value("name", std::string());
    if (!ReadNumber(j, "duration", _duration) || _duration < 0.0) {
        ctx.Error("'duration' must be a number of seconds, 0 or more");
        return false;
    }
    const Json tracks = j.value("tracks", Json::array());
    if (!tracks.is_array()) {
        ctx.Error("'tracks' must be an array");
        return false;
    }
    for (const Json& t : tracks) {
        const std::string type = t.is_object() ? t.value("type", std::string()) : std::string();
        std::unique_ptr<TrackAsset> track = TimelineRegistry::CreateTrack(type);
        if (track == nullptr) {
            ctx.Error("no track kind named '" + type + "'");
            return false;
        }
        track->_typeName = type;
        track->_name = t.value("name", type);
        const Json clips = t.value("clips", Json::array());
        if (!clips.is_array()) {
            ctx.Error("track '" + track->_name + "': 'clips' must be an array");
            return false;
        }
        for (const Json& c : clips) {
            TimelineClip clip;
            // The object test must come first because ReadNumber looks up keys. Equal ends are
            // accepted, while a clip with only a start of 1 keeps the default end 0 and is
            // rejected.
            if (!c.is_object() || !ReadNumber(c, "start", clip.start) || !ReadNumber(c, "end", clip.end) ||
                clip.end < clip.start) {
                ctx.Error("track '" + track->_name + "': a clip needs numbers 'start' <= 'end'");
                return false;
            }
            const Json asset = c.value("asset", Json::object());
            const std::string assetType = asset.is_object() ? asset.value("type", std::string()) : std::string();
            clip.asset = TimelineRegistry::CreateAsset(assetType);
            if (clip.asset == nullptr) {
                ctx.Error("track '" + track->_name + "': no clip asset kind named '" + assetType + "'");
                return false;
            }
            clip.asset->_typeName = assetType;
            // The track's name stays on the context's field stack only while the clip asset reads
            // itself, so each push needs its pop.
            ctx.PushField(track->_name);
            Archive ar = Archive::Reader(asset, ctx);
            clip.asset->Serialize(ar);
            ctx.RunFixups();
            ctx.PopField();
            track->_clips.push_back(std::move(clip));
        }
        _tracks.push_back(std::move(track));
    }
    // Serialize returns nothing, so field errors show up only in this count. Errors already in the
    // context on entry also make the result false.
    return ctx.errors == 0;
}

}  // namespace engine::timeline
