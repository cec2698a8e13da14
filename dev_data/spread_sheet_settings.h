// Settings of the development spreadsheet reader: the service's host, its API
// key and the ten document ids, with the transfer limits. They come from the
// untracked file "dev_settings.json" (see README) and from environment
// variables, which win. The key is never written to a log or a trace.
#pragma once

#include <map>
#include <string>

#include "engine/net/web_requests.h"

struct SpreadSheetSettings {
    // The documents, by setting name.
    static inline const std::string Growth = "growth";
    static inline const std::string Items = "items";
    static inline const std::string ButtonGrowth = "buttonGrowth";
    static inline const std::string LevelParam = "levelParam";
    static inline const std::string Episode0 = "episode0";
    static inline const std::string Episode1 = "episode1";
    static inline const std::string Episode2 = "episode2";
    static inline const std::string Lottery = "lottery";
    static inline const std::string Present = "present";
    static inline const std::string FirstRun = "firstRun";

    static inline const std::string DefaultFile = "dev_settings.json";

    std::string host;  // scheme and host, such as "https://sheets.example"
    std::string apiKey;
    std::map<std::string, std::string> documents;  // setting name → document id
    engine::net::WebRequestOptions transfer;

    // The file's values (a missing or unreadable file gives none), then the
    // environment: POM_SHEET_HOST, POM_SHEET_API_KEY, POM_SHEET_TIMEOUT_MS,
    // POM_SHEET_MAX_BYTES and POM_SHEET_DOC_<NAME> (the setting name in upper
    // case, such as POM_SHEET_DOC_BUTTONGROWTH).
    static SpreadSheetSettings Load(const std::string& file = DefaultFile);

    // The name of the first setting a request to `document` lacks, or empty.
    std::string Missing(const std::string& document) const;
};
