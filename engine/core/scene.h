// A loaded scene: owns its GameObjects and keeps the order of its roots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    bool isPersistent() const { return _persistent; }
    // Root objects in root order (scene order, then the order they became roots).
    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    int objectCount() const { return static_cast<int>(_objects.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    Scene(World* world, std::string name, bool persistent);

    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);

    World* _world;
    std::string _name;
    bool _persistent;
    bool _loaded = true;
    bool _unloadPending = false;
    std::uint64_t _order = 0;  // creation order among scenes; the persistent scene is 0
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<GameObject*> _roots;
};

}  // namespace engine
