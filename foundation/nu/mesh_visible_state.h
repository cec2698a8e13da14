// Shows or hides every mesh renderer under an object: Initialize collects the
// skinned and the plain mesh renderers of the object and its active descendants;
// SetVisible enables or disables those that the predicate accepts, skinned ones
// first. Renderers destroyed since Initialize are skipped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace Nu {

class MeshVisibleState {
public:
    using Predicate = std::function<bool(engine::Renderer&)>;

    // Replaces any earlier lists.
    void Initialize(engine::GameObject& gameObject);
    void SetVisible(bool visible, const Predicate& predicate);
    void SetVisible(bool visible);
    static bool PredicateAlwaysTrue(engine::Renderer& renderer);

    int skinnedMeshRendererCount() const { return static_cast<int>(_skinnedMeshRenderers.size()); }
    int meshRendererCount() const { return static_cast<int>(_meshRenderers.size()); }

private:
    static const Predicate& AlwaysTrue();

    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skinnedMeshRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

}  // namespace Nu
