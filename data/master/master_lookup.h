// Reports a look-up of a key that a master table lacks: the look-up answers
// none and the data error shows in the development log.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

inline void ReportMasterLookupMiss(std::string_view table, std::string_view key) {
    engine::Log::Dev("master data: " + std::string(table) + " has no row '" + std::string(key) + "'");
}
