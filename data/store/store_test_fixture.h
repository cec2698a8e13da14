// Test support for the save stores: a temp save folder, raw file access and
// a recorder of one completion stream.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/save/save_storage.h"
#include "engine/save/scoped_temp_folder.h"

// Test-only helpers, private to each test file.
namespace {

template <class T>
class Recorded {
public:
    explicit Recorded(const engine::rx::Observable<T>& stream)
        : _sub(stream.Subscribe([this](const T& v) { values.push_back(v); })) {}
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    const T& last() const { return values.back(); }
    std::vector<T> values;

private:
    engine::rx::Subscription _sub;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStorage::Shared().SetFolder(_tmp.path()); }
    void TearDown() override { engine::SaveStorage::Shared().SetFolder(engine::SaveStorage::DefaultFolder()); }

    std::filesystem::path PathOf(const std::string& name) const { return _tmp.path() / name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json ReadRaw(const std::string& name) const {
        return nlohmann::json::parse(ReadBytes(name), nullptr, false);
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    // Writes a save file from (key, "__type", value) entries.
    void WriteEntries(const std::string& name, const nlohmann::json& entries) const {
        nlohmann::json file = nlohmann::json::object();
        for (const auto& e : entries) file[e[0].get<std::string>()] = {{"__type", e[1]}, {"value", e[2]}};
        WriteBytes(name, file.dump());
    }
    // The names in the folder other than `name` that start with its stem.
    std::vector<std::string> AsideCopies(const std::string& name) const {
        const std::string stem = std::filesystem::path(name).stem().string() + ".unreadable";
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(_tmp.path())) {
            const auto f = e.path().filename().string();
            if (f.rfind(stem, 0) == 0) out.push_back(f);
        }
        return out;
    }

    engine::ScopedTempFolder _tmp{"pom-stores"};
};

}  // namespace
