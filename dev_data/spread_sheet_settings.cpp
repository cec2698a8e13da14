/*
 * Builds the sheet reader's settings in two passes and tells which one a request still lacks. The
 * JSON file is applied first and environment variables are written over it, so the order of the
 * passes decides who wins. Both passes walk one fixed list of document names, which means an
 * unknown name in the file is dropped. A value of the wrong kind is skipped and leaves the earlier
 * one standing.
 */
#include "dev_data/spread_sheet_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"

namespace {

// An empty variable counts as unset, so it cannot blank out a value the file gave.
const char* Env(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v != nullptr && *v != '\0' ? v : nullptr;
}

template <class N>
void ReadNumber(const char* text, N& out, const std::string& name) {
    N value{};
    const char* end = text + std::char_traits<char>::length(text);
    auto [p, ec] = std::from_chars(text, end, value);
    // The parse must reach the end of the text: "500ms" stops at the m and is refused. So are "0"
    // and a number too large for N; out then keeps its earlier value.
    if (ec != std::errc() || p != end || value <= 0) {
        engine::Log::Dev("spreadsheet settings: " + name + " is not a positive whole number; it is ignored");
        return;
    }
    out = value;
}

// Holds addresses and not copies, so building the array reads no string that might still await
// initialisation.
const std::string* Documents[] = {
    &SpreadSheetSettings::Growth,     &SpreadSheetSettings::Items,    &SpreadSheetSettings::ButtonGrowth,
    &SpreadSheetSettings::LevelParam, &SpreadSheetSettings::Episode0, &SpreadSheetSettings::Episode1,
    &SpreadSheetSettings::Episode2,   &SpreadSheetSettings::Lottery,  &SpreadSheetSettings::Present,
    &SpreadSheetSettings::FirstRun,
};

}  // namespace

SpreadSheetSettings SpreadSheetSettings::Load(const std::string& file) {
    SpreadSheetSettings s;
    if (std::ifstream in(file); in) {
        // With exceptions switched off, malformed text gives a discarded value, which the next
        // test catches.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            engine::Log::Dev("spreadsheet settings: '" + file + "' is not a JSON object; it is ignored");
        } else {
            auto text = [&](const char* key, std::string& out) {
                if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
            };
            text("host", s.host);
            text("apiKey", s.apiKey);
            if (j.contains("timeoutMs") && j["timeoutMs"].is_number_unsigned()) s.transfer.timeoutMs = j["timeoutMs"];
            if (j.contains("maxBytes") && j["maxBytes"].is_number_unsigned()) s.transfer.maxBytes = j["maxBytes"];
            if (j.contains("documents") && j["documents"].is_object()) {
                for (const std::string* d : Documents) {
                    const auto& docs = j["documents"];
                    if (docs.contains(*d) && docs[*d].is_string()) s.documents[*d] = docs[*d].get<std::string>();
                }
            }
        }
    }
    if (const char* v = Env("POM_SHEET_HOST")) s.host = v;
    if (const char* v = Env("POM_SHEET_API_KEY")) s.apiKey = v;
    if (const char* v = Env("POM_SHEET_TIMEOUT_MS")) ReadNumber(v, s.transfer.timeoutMs, "POM_SHEET_TIMEOUT_MS");
    if (const char* v = Env("POM_SHEET_MAX_BYTES")) ReadNumber(v, s.transfer.maxBytes, "POM_SHEET_MAX_BYTES");
    for (const std::string* d : Documents) {
        std::string name = "POM_SHEET_DOC_" + *d;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        if (const char* v = Env(name)) s.documents[*d] = v;
    }
    return s;
}

std::string SpreadSheetSettings::Missing(const std::string& document) const {
    // The order decides the answer when several are lacking: host, then key, then document. An
    // empty document id counts as lacking.
    if (host.empty()) return "host";
    if (apiKey.empty()) return "apiKey";
    auto it = documents.find(document);
    if (it == documents.end() || it->second.empty()) return "documents." + document;
    return {};
}
