/*
 * Cuts slash-path keys into their parts and finds stored values by the whole, unsplit key.
 */
#include "data/store/save_keys.h"

std::vector<std::string> SaveKeys::Split(const std::string& key) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto slash = key.find('/', start);
        if (slash == std::string::npos) {
            // The tail after the last slash may be empty: "a/" gives {"a", ""}.
            parts.push_back(key.substr(start));
            return parts;
        }
        parts.push_back(key.substr(start, slash - start));
        start = slash + 1;
    }
}

const engine::SaveValue* SaveKeys::Find(const LDUtil::Dictionary& d, const std::string& key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}
