/*
 * Gathers the mesh renderers under an object into two lists of references and switches them on
 * request. Both SetVisible forms run the same two loops; the short form passes a predicate that
 * accepts everything. Initialize must run first, or there is nothing to switch.
 */
#include "foundation/nu/mesh_visible_state.h"

namespace Nu {

void MeshVisibleState::Initialize(engine::GameObject& gameObject) {
    _skinnedMeshRenderers.clear();
    _meshRenderers.clear();
    for (auto* r : gameObject.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) _skinnedMeshRenderers.emplace_back(r);
    for (auto* r : gameObject.GetComponentsInChildren<engine::MeshRenderer>()) _meshRenderers.emplace_back(r);
}

void MeshVisibleState::SetVisible(bool visible, const Predicate& predicate) {
    auto apply = [&](engine::Renderer* r) {
        // The null test must precede the predicate, which takes a C++ reference. A refused
        // renderer keeps its present state rather than getting the opposite one.
        if (r != nullptr && predicate(*r)) r->SetEnabled(visible);
    };
    for (const auto& r : _skinnedMeshRenderers) apply(r.Get());
    for (const auto& r : _meshRenderers) apply(r.Get());
}

void MeshVisibleState::SetVisible(bool visible) { SetVisible(visible, AlwaysTrue()); }

bool MeshVisibleState::PredicateAlwaysTrue(engine::Renderer&) { return true; }

const MeshVisibleState::Predicate& MeshVisibleState::AlwaysTrue() {
    // Built once on first use, so a reference to it can be returned.
    static const Predicate always = &MeshVisibleState::PredicateAlwaysTrue;
    return always;
}

}  // namespace Nu
