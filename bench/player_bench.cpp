// One frame of the player's movement (the mover's step, the field sweep, the foot
// and fall-out rays) on a field of 200 pieces, through the real Player component,
// against the raw cost of the same casts made straight through Physics2D along
// the path the player took. Prints "player ratio: X.XX" (player / raw casts) on
// its last line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/collision/field_collision.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"

namespace {

using engine::Vector2;

constexpr int kPieces = 200;
constexpr int kFrames = 3000;
constexpr int kRounds = 10;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.0f;

struct Bench {
    engine::World world;
    Player* player = nullptr;
    PomButtonParam button;
    std::vector<Vector2> path;  // the player's position before each frame

    Bench() {
        world.CreateScene("Bench");
        // 200 pieces along x = 0..2000: flat blocks, ramps and low steps, some on StepField.
        for (int i = 0; i < kPieces; ++i) {
            engine::GameObject* o = world.CreateGameObject("Field");
            o->SetLayer(i % 7 == 3 ? Symbol::LayerShift::StepField : Symbol::LayerShift::Field);
            const float angle = (i % 5 == 2) ? 8.0f : (i % 5 == 4 ? -6.0f : 0.0f);
            const float y = -1.0f + static_cast<float>(i % 3) * 0.2f;
            o->transform().SetPosition({static_cast<float>(i) * 10.0f + 5.0f, y, 0.0f});
            o->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
            o->AddComponent<engine::BoxCollider2D>()->SetSize({9.8f, 2.0f});
        }
        engine::GameObject* o = world.CreateGameObject("Pom");
        o->SetTag("Player");
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetSize({2.0f * kRadius, kHeight});
        capsule->SetOffset({0.0f, kHeight * 0.5f});
        player = o->AddComponent<Player>();
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        if (forms != nullptr) forms->TryGet(PlayerType::Normal, button);
        world.Tick();  // start step
    }

    // A fresh run from the start of the field.
    void Restart() {
        player->SetPosition({2.0f, 1.5f});
        player->Initialize(PlayerType::Normal, button, nullptr, nullptr, nullptr);
        player->jumpStatus()->SetInJumpEnableArea(true);  // no stage hub here
        player->playerMove()->MoveStart();
    }

    // The player's own frame step, with a jump now and then to clear the steps.
    double RunPlayer(bool record) {
        Restart();
        if (record) path.clear();
        double sum = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            if (record) {
                const engine::Vector3 p = player->position();
                path.emplace_back(p.x, p.y);
            }
            if (i % 45 == 0) player->TryJump();
            player->Update();
            sum += player->position().x;
        }
        return sum;
    }

    // The same frames' casts, straight through the physics layer: the capsule
    // along the frame's move, two foot rays, the middle ray and the fall-out ray.
    double RunRaw() const {
        const std::uint32_t mask = FieldCollision::kFieldMask;
        const Vector2 size{2.0f * kRadius, kHeight};
        const Vector2 down{0.0f, -1.0f};
        double sum = 0.0;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const Vector2 p = path[i];
            const Vector2 move = path[i + 1] - p;
            const float d = std::max(move.magnitude(), 1e-4f);
            const Vector2 center{p.x, p.y + kHeight * 0.5f};
            const engine::ColliderHit2D hit = engine::Physics2D::CapsuleCast(
                center, size, engine::CapsuleDirection2D::Vertical, 0.0f, move / d, d, mask, false);
            if (hit) sum += hit.fraction;
            const Vector2 q = path[i + 1];
            const Vector2 rays[] = {{q.x + kRadius, q.y + kRadius}, {q.x - kRadius, q.y + kRadius}};
            for (const Vector2& r : rays) {
                if (engine::Physics2D::Raycast(r, down, 2.0f * kRadius, mask, false)) sum += 1.0;
            }
            if (engine::Physics2D::Raycast({q.x, q.y + kRadius}, down, engine::Physics2D::kInfinity, mask, false)) {
                sum += 1.0;
            }
            if (engine::Physics2D::Raycast(q, down, engine::Physics2D::kInfinity, mask, false)) sum += 1.0;
        }
        return sum;
    }
};

template <class F>
double BestMicros(F&& run, double& checksum) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        checksum = run();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return best;
}

}  // namespace

int main() {
    engine::Resources::SetAssetRoot(std::string(POM_SOURCE_DIR) + "/assets");
    Bench bench;
    bench.RunPlayer(true);
    const float reachedX = bench.player->position().x;
    double playerSum = 0.0, rawSum = 0.0;
    const double player = BestMicros([&] { return bench.RunPlayer(false); }, playerSum);
    const double raw = BestMicros([&] { return bench.RunRaw(); }, rawSum);
    const double perPlayer = player / kFrames;
    const double perRaw = raw / static_cast<double>(std::max<std::size_t>(bench.path.size() - 1, 1));
    std::printf("field pieces: %d, frames: %d, rounds: %d (best round), reached x %.1f\n", kPieces, kFrames,
                kRounds, static_cast<double>(reachedX));
    std::printf("player frame: %.3f us (checksum %.1f)\n", perPlayer, playerSum);
    std::printf("raw casts:    %.3f us (checksum %.1f)\n", perRaw, rawSum);
    std::printf("player ratio: %.2f\n", perPlayer / perRaw);
    return 0;
}
