// The device's unique id: a random UUID made once and kept in a file of the
// platform's config folder. The id is secret-ish: nothing here logs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class DeviceIdStore {
public:
    using RandomFn = std::function<std::uint64_t()>;

    // folder empty: DefaultFolder().
    explicit DeviceIdStore(std::string folder = {}, RandomFn random = {});

    // The stored id; made and stored when there is none (or it is not a UUID).
    // When it cannot be stored the id still holds for this run and error says why.
    std::string LoadOrCreate(std::string* error = nullptr);

    const std::string& folder() const { return _folder; }
    std::string filePath() const;

    // $XDG_CONFIG_HOME/pom, else $HOME/.config/pom, else empty.
    static std::string DefaultFolder();
    // A version-4 UUID in lower-case hex from the random function.
    static std::string MakeUuid(const RandomFn& random);
    static bool IsUuid(const std::string& s);

private:
    std::string _folder;
    RandomFn _random;
};

}  // namespace engine
