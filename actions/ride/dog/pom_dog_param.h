// PomDogParam: tuning of the dog ride, "Game/Param/Ride/PomDogParam". Every value
// is asset data.
#pragma once

#include <string>

namespace engine {
class Archive;
}

class PomDogParam {
public:
    static constexpr const char* DEFAULT_PATH = "Game/Param/Ride/PomDogParam";

    float speed() const { return _speed; }
    float attackCoolTime() const { return _attackCoolTime; }
    int score() const { return _score; }

    void Serialize(engine::Archive& ar);
    bool Validate(std::string& reason) const;

    float _speed = 0.0f;           // run speed, units per second
    float _attackCoolTime = 0.0f;  // seconds after a bark before a tap barks again
    int _score = 0;
};
