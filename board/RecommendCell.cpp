/*
 * Keeps the marker's waiting time and visibility. The game object's active flag is the only record
 * of being shown, so Show and Hide test it before they act.
 */
#include "board/RecommendCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

void RecommendCell::Init(bool activate, int waitTick) {
    activate_ = activate;
    waitTick_ = waitTick;
    Hide();
}

bool RecommendCell::IsShown() const { return gameObject().activeSelf(); }

bool RecommendCell::IsRecommendable() const {
    // With a start tick of 5000 and a wait of 10000 ms this turns true at tick 15000.
    return activate_ && !IsShown() && engine::Time::TickCount() >= startWaitTick_ + waitTick_;
}

void RecommendCell::Show(engine::Vector3 pos) {
    if (IsShown())
        return;
    engine::Transform& t = transform();
    t.SetPosition({pos.x, pos.y, t.position().z});
    gameObject().SetActive(true);
    if (engine::ParticleSystem* ps = Particle())
        ps->Play();
}

void RecommendCell::Hide() {
    if (IsShown())
        gameObject().SetActive(false);
}

engine::ParticleSystem* RecommendCell::Particle() {
    // A found system is kept, so the search runs again only while there is none.
    if (!particle_)
        particle_ = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    return particle_;
}
