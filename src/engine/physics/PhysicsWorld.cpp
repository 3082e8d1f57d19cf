#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

/// One collider in the simulation. The serial orders events and survives rebuilds, so a rebuilt body stays inside
/// the triggers it was in.
struct Body {
    uint64_t serial = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; ///< the enabled one on the collider's object, when this collider carries it
    CharacterController* controller = nullptr; ///< when the collider is one: a body of its own
    int layer = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCompoundShape> root; ///< puts the shape at the collider's centre, when it is off the origin
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;

    bool Moves() const { return rigidbody || controller; }
    bool Dynamic() const { return controller || (rigidbody && !rigidbody->IsKinematic()); }
    btRigidBody* Rigid() const { return Moves() ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

const Body* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<const Body*>(object->getUserPointer()) : nullptr;
}

using Pair = std::pair<uint64_t, uint64_t>; // serials, lower first

constexpr float kCharacterMass = 70.0f;
constexpr float kLightestMass = 1e-4f;   // kg: what a body of no (or no usable) mass moves as
constexpr float kSleepSpeed = 0.2f;      // m/s: slower than this for a while, a resting body sleeps
constexpr float kSleepTurn = 0.3f;       // rad/s, likewise
constexpr float kGroundContact = 0.02f;  // metres: a contact this close holds a character up
constexpr float kGroundSlope = 0.5f;     // the up part of a contact normal that still counts as ground (60°)

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }

/// Drag is the rate at which speed decays, v' = -drag v; Bullet keeps (1 - damping)^dt of the speed per step.
float BulletDamping(float drag) { return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f; }

float UsableMass(float mass) { return std::isfinite(mass) ? std::max(mass, kLightestMass) : kLightestMass; }

/// World placements of transforms during one pass in which nothing moves, so that siblings share the work on their
/// parents. Each is computed by the same steps as Transform's own, so the results are the same to the bit.
class WorldPoses {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    /// Forget everything: transforms may have moved since.
    void Clear() { m_Parents.clear(); }

    Pose Of(const Transform& transform) {
        const Transform* parent = transform.Parent();
        if (!parent)
            return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
        const Frame& frame = FrameOf(*parent);
        return {glm::vec3(frame.matrix * glm::vec4(transform.LocalPosition(), 1.0f)),
                glm::normalize(frame.rotation * transform.LocalRotation()), frame.scale * transform.LocalScale()};
    }

private:
    struct Frame {
        const Transform* transform = nullptr;
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const Frame& FrameOf(const Transform& transform) {
        // Bodies come in the order they joined, so a parent just used is the likeliest to be asked for again.
        for (auto frame = m_Parents.rbegin(); frame != m_Parents.rend(); ++frame)
            if (frame->transform == &transform)
                return *frame;
        Frame made{&transform, transform.LocalMatrix(), transform.LocalRotation(), transform.LocalScale()};
        if (const Transform* parent = transform.Parent()) {
            const Frame above = FrameOf(*parent); // a copy: the list may grow below
            made.matrix = above.matrix * made.matrix;
            made.rotation = glm::normalize(above.rotation * made.rotation);
            made.scale = above.scale * made.scale;
        }
        m_Parents.push_back(made);
        return m_Parents.back();
    }

    std::vector<Frame> m_Parents; // kept between passes for its capacity
};

} // namespace

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::map<uint64_t, std::unique_ptr<Body>> bodies; // by serial: the order colliders joined
    std::unordered_map<const Collider*, Body*> byCollider;
    std::unordered_map<const Rigidbody*, Body*> byRigidbody;
    std::set<Pair> touching; // trigger pairs in contact after the last step
    std::array<uint32_t, LayerTable::kCount> ignored{}; // bit b of ignored[a]: layers a and b pass through
    uint64_t nextSerial = 1;
    WorldPoses poses;

    Impl() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(this);
    }

    ~Impl() override {
        for (auto& [serial, body] : bodies)
            RemoveFromWorld(*body);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool Ignored(int a, int b) const { return (ignored[static_cast<size_t>(a)] >> b & 1u) != 0; }

    /// Whether two bodies may touch at all: contacts need a dynamic body, trigger events a rigid body, and one
    /// object's own colliders never meet.
    bool Interacts(const Body& a, const Body& b) const {
        if (!a.Moves() && !b.Moves())
            return false;
        const bool trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
        if (!trigger && !a.Dynamic() && !b.Dynamic())
            return false;
        if (Ignored(a.layer, b.layer))
            return false;
        const Transform& ta = a.collider->GetTransform();
        const Transform& tb = b.collider->GetTransform();
        return !ta.IsChildOf(tb) && !tb.IsChildOf(ta);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Body* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return !a || !b || Interacts(*a, *b); // no body: a query shape, which filters for itself
    }

    void Build(Body& body, const Rigidbody* leaving) {
        Collider& collider = *body.collider;
        GameObject& owner = collider.Owner();
        const Transform& transform = owner.GetTransform();
        body.layer = owner.Layer();
        body.position = transform.Position();
        body.rotation = transform.Rotation();
        body.scale = transform.LossyScale();

        body.rigidbody = nullptr;
        body.controller = dynamic_cast<CharacterController*>(&collider);
        Rigidbody* rigidbody = body.controller ? nullptr : owner.GetComponent<Rigidbody>();
        if (rigidbody && rigidbody != leaving && rigidbody->IsActiveAndEnabled()) {
            auto carrier = byRigidbody.find(rigidbody);
            if (carrier == byRigidbody.end() || carrier->second == &body)
                body.rigidbody = rigidbody;
            else
                Log::Error("physics: '{}' has a rigid body and more than one collider; only the first moves with it",
                           owner.Name());
        }

        body.shape.reset(collider.MakeShape(Abs(body.scale)));
        // A compound only where the shape sits off the origin: a bare shape skips the compound collision pass.
        if (collider.Centre() != glm::vec3(0.0f)) {
            body.root = std::make_unique<btCompoundShape>(false, 1);
            btTransform offset = btTransform::getIdentity();
            offset.setOrigin(ToBullet(collider.Centre() * body.scale));
            body.root->addChildShape(offset, body.shape.get());
        }
        btCollisionShape* const placed = body.root ? static_cast<btCollisionShape*>(body.root.get()) : body.shape.get();
        const btTransform pose(ToBullet(body.rotation), ToBullet(body.position));

        if (body.controller) {
            body.motion = std::make_unique<btDefaultMotionState>(pose);
            btRigidBody::btRigidBodyConstructionInfo info(kCharacterMass, body.motion.get(), placed);
            info.m_friction = 0.0f; // walls slide it; the ground holds it by the caller's own gravity
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setAngularFactor(0.0f);
            rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid->setLinearVelocity(ToBullet(body.controller->m_Velocity));
            body.object = std::move(rigid);
        } else if (body.rigidbody) {
            const Rigidbody& r = *body.rigidbody;
            const float mass = r.IsKinematic() ? 0.0f : UsableMass(r.Mass());
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (mass > 0.0f)
                placed->calculateLocalInertia(mass, inertia);
            body.motion = std::make_unique<btDefaultMotionState>(pose);
            btRigidBody::btRigidBodyConstructionInfo info(mass, body.motion.get(), placed, inertia);
            info.m_linearDamping = BulletDamping(r.LinearDamping());
            info.m_angularDamping = BulletDamping(r.AngularDamping());
            info.m_linearSleepingThreshold = kSleepSpeed;
            info.m_angularSleepingThreshold = kSleepTurn;
            auto rigid = std::make_unique<btRigidBody>(info);
            if (r.IsKinematic())
                rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (r.FreezesRotation())
                rigid->setAngularFactor(0.0f);
            if (!r.UsesGravity())
                rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid->setLinearVelocity(ToBullet(r.m_Velocity));
            rigid->setAngularVelocity(ToBullet(r.m_AngularVelocity));
            body.object = std::move(rigid);
            byRigidbody[body.rigidbody] = &body;
        } else {
            body.object = std::make_unique<btCollisionObject>();
            body.object->setCollisionShape(placed);
            body.object->setWorldTransform(pose);
            body.object->setCollisionFlags(body.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        }
        if (collider.IsTrigger())
            body.object->setCollisionFlags(body.object->getCollisionFlags() |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body.object->setUserPointer(&body);
        // Solid dynamic bodies sleep once at rest, and solid static ones count as asleep, so a pair of a resting body
        // and the ground costs nothing. Everything else stays awake: a trigger keeps updating its contacts with a
        // sleeping body (so exits are exact once it wakes and leaves), and what game code drives is never asleep.
        if (collider.IsTrigger() || body.controller || (body.rigidbody && body.rigidbody->IsKinematic()))
            body.object->forceActivationState(DISABLE_DEACTIVATION);
        else if (!body.rigidbody)
            body.object->forceActivationState(ISLAND_SLEEPING);
        else
            body.object->forceActivationState(ACTIVE_TAG);
        if (btRigidBody* rigid = body.Rigid()) {
            world.addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            if (body.controller || !body.rigidbody->UsesGravity())
                rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        } else {
            world.addCollisionObject(body.object.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        }
    }

    /// Wakes the dynamic bodies in contact with this one: what rested on it must notice it moved or went.
    void WakeTouching(const Body& body) {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = dispatcher.getInternalManifoldPointer()[i];
            const btCollisionObject* other = manifold->getBody0() == body.object.get()   ? manifold->getBody1()
                                             : manifold->getBody1() == body.object.get() ? manifold->getBody0()
                                                                                         : nullptr;
            if (other && !other->isStaticOrKinematicObject())
                const_cast<btCollisionObject*>(other)->activate(true);
        }
    }

    void RemoveFromWorld(Body& body) {
        if (!body.object)
            return;
        WakeTouching(body);
        if (btRigidBody* rigid = body.Rigid())
            world.removeRigidBody(rigid);
        else
            world.removeCollisionObject(body.object.get());
    }

    /// Takes the body out of Bullet; `keepMotion` hands a dynamic body's velocities back to its component first (a
    /// kinematic one hands back none).
    void Teardown(Body& body, bool keepMotion) {
        if (btRigidBody* rigid = body.Rigid(); rigid && body.rigidbody) {
            // What a kinematic body moved at is where game code put it, not motion: switched to dynamic (a waiting
            // weight picked up) it starts at rest.
            if (keepMotion) {
                const bool moving = body.Dynamic();
                body.rigidbody->m_Velocity = moving ? FromBullet(rigid->getLinearVelocity()) : glm::vec3(0.0f);
                body.rigidbody->m_AngularVelocity = moving ? FromBullet(rigid->getAngularVelocity()) : glm::vec3(0.0f);
            }
            byRigidbody.erase(body.rigidbody);
        }
        RemoveFromWorld(body);
        body.object.reset();
        body.motion.reset();
        body.root.reset();
        body.shape.reset();
        body.rigidbody = nullptr;
        body.controller = nullptr;
    }

    void Rebuild(Body& body, const Rigidbody* leaving = nullptr) {
        Teardown(body, true);
        Build(body, leaving);
    }

    /// Moves what game code moved, and rebuilds what changed layer or scale.
    void PushTransforms() {
        poses.Clear();
        for (auto& [serial, entry] : bodies) {
            Body& body = *entry;
            const auto [position, rotation, scale] = poses.Of(body.collider->GetTransform());
            if (body.collider->Owner().Layer() != body.layer || scale != body.scale) {
                Rebuild(body);
                continue;
            }
            if (body.controller)
                body.Rigid()->setLinearVelocity(ToBullet(body.controller->m_Velocity));
            if (position == body.position && rotation == body.rotation)
                continue;
            body.position = position;
            body.rotation = rotation;
            const btTransform pose(ToBullet(rotation), ToBullet(position));
            if (btRigidBody* rigid = body.Rigid()) {
                // Kinematic bodies are read from their motion state, which lets Bullet give them a velocity.
                body.motion->setWorldTransform(pose);
                if (body.Dynamic()) {
                    rigid->setWorldTransform(pose);
                    rigid->setInterpolationWorldTransform(pose);
                    rigid->activate(true);
                }
            } else {
                WakeTouching(body);
                body.object->setWorldTransform(pose);
                world.updateSingleAabb(body.object.get());
            }
        }
    }

    void PullTransforms() {
        for (auto& [serial, entry] : bodies) {
            Body& body = *entry;
            if (!body.Dynamic() || !body.object->isActive())
                continue;
            const btTransform& pose = body.object->getWorldTransform();
            Transform& transform = body.collider->GetTransform();
            transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
            body.position = transform.Position();
            body.rotation = transform.Rotation();
        }
    }

    /// A character stands when a solid contact below it pushes up.
    void UpdateGrounded() {
        for (auto& [serial, body] : bodies)
            if (body->controller)
                body->controller->m_Grounded = false;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getInternalManifoldPointer()[i];
            const Body* a = BodyOf(manifold->getBody0());
            const Body* b = BodyOf(manifold->getBody1());
            if (!a || !b || a->collider->IsTrigger() || b->collider->IsTrigger())
                continue;
            for (const auto& [character, sign] : {std::pair{a, 1.0f}, std::pair{b, -1.0f}}) {
                if (!character->controller)
                    continue;
                for (int c = 0; c < manifold->getNumContacts(); ++c) {
                    const btManifoldPoint& point = manifold->getContactPoint(c);
                    // The normal on body 1 points towards body 0.
                    if (point.getDistance() <= kGroundContact && point.m_normalWorldOnB.y() * sign > kGroundSlope)
                        character->controller->m_Grounded = true;
                }
            }
        }
    }

    std::set<Pair> TouchingTriggers() {
        std::set<Pair> now;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getInternalManifoldPointer()[i];
            const Body* a = BodyOf(manifold->getBody0());
            const Body* b = BodyOf(manifold->getBody1());
            if (!a || !b || (!a->collider->IsTrigger() && !b->collider->IsTrigger()))
                continue;
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0.0f) {
                    now.insert(std::minmax(a->serial, b->serial));
                    break;
                }
        }
        return now;
    }

    Body* Find(uint64_t serial) const {
        auto found = bodies.find(serial);
        return found == bodies.end() ? nullptr : found->second.get();
    }
};

PhysicsWorld::PhysicsWorld(World& world) : PerWorld(world), m_World(world), m_Impl(std::make_unique<Impl>()) {
    m_World.AddSystem(*this);
    // Colliders that were enabled before physics existed join now.
    std::vector<Collider*> existing;
    for (GameObject* root : m_World.Roots())
        root->GetComponentsInChildren(existing);
    for (Collider* collider : existing)
        if (collider->IsActiveAndEnabled())
            Attach(*collider);
}

PhysicsWorld::~PhysicsWorld() { m_World.RemoveSystem(*this); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { m_Impl->world.setGravity(ToBullet(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    HH_ASSERT(layerA >= 0 && layerA < LayerTable::kCount && layerB >= 0 && layerB < LayerTable::kCount,
              "layer ids are 0..31");
    if (IsLayerCollisionIgnored(layerA, layerB) == ignore)
        return;
    for (auto [a, b] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
        const uint32_t bit = 1u << b;
        m_Impl->ignored[static_cast<size_t>(a)] = ignore ? m_Impl->ignored[static_cast<size_t>(a)] | bit
                                                         : m_Impl->ignored[static_cast<size_t>(a)] & ~bit;
    }
    // Pairs are filtered when they form: re-forming every pair applies the new rule to bodies already touching.
    for (auto& [serial, body] : m_Impl->bodies)
        m_Impl->Rebuild(*body);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const { return m_Impl->Ignored(layerA, layerB); }

size_t PhysicsWorld::ColliderCount() const { return m_Impl->bodies.size(); }

size_t PhysicsWorld::PairCount() const {
    return static_cast<size_t>(m_Impl->world.getPairCache()->getNumOverlappingPairs());
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask) const {
    struct Gather final : btCollisionWorld::ContactResultCallback {
        uint32_t mask = 0;
        std::set<uint64_t> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Body* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return body && (mask >> body->layer & 1u) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() <= 0.0f)
                for (const btCollisionObjectWrapper* wrapper : {a, b})
                    if (const Body* body = BodyOf(wrapper->getCollisionObject()))
                        found.insert(body->serial);
            return 0.0f;
        }
    };
    btBoxShape box(ToBullet(glm::max(halfExtents, glm::vec3(1e-4f))));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(centre)));
    Gather gather;
    gather.mask = layerMask;
    m_Impl->world.contactTest(&query, gather);
    std::vector<Collider*> colliders;
    for (uint64_t serial : gather.found)
        if (const Body* body = m_Impl->Find(serial))
            colliders.push_back(body->collider);
    return colliders;
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    Impl& impl = *m_Impl;
    impl.PushTransforms();
    impl.world.stepSimulation(fixedDelta, 0, fixedDelta);
    impl.PullTransforms();
    impl.UpdateGrounded();

    std::set<Pair> now = impl.TouchingTriggers();
    std::vector<Pair> exits, enters;
    std::set_difference(impl.touching.begin(), impl.touching.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), impl.touching.begin(), impl.touching.end(), std::back_inserter(enters));
    impl.touching = std::move(now);
    // Handlers may disable, destroy or create colliders: every pair is looked up again before it is told.
    for (const auto& [events, enter] : {std::pair{&exits, false}, std::pair{&enters, true}})
        for (const Pair& pair : *events) {
            Body* a = impl.Find(pair.first);
            Body* b = impl.Find(pair.second);
            if (!a || !b)
                continue;
            Collider& colliderA = *a->collider;
            Collider& colliderB = *b->collider;
            if (enter) {
                m_World.SendTriggerEnter(colliderA.Owner(), colliderB);
                if (impl.Find(pair.first) && impl.Find(pair.second))
                    m_World.SendTriggerEnter(colliderB.Owner(), colliderA);
            } else {
                m_World.SendTriggerExit(colliderA.Owner(), colliderB);
                if (impl.Find(pair.first) && impl.Find(pair.second))
                    m_World.SendTriggerExit(colliderB.Owner(), colliderA);
            }
        }
}

void PhysicsWorld::Attach(Collider& collider) {
    if (m_Impl->byCollider.contains(&collider))
        return;
    auto body = std::make_unique<Body>();
    body->serial = m_Impl->nextSerial++;
    body->collider = &collider;
    Body& added = *body;
    m_Impl->bodies.emplace(added.serial, std::move(body));
    m_Impl->byCollider[&collider] = &added;
    m_Impl->Build(added, nullptr);
}

void PhysicsWorld::Detach(Collider& collider) {
    auto found = m_Impl->byCollider.find(&collider);
    if (found == m_Impl->byCollider.end())
        return;
    Body& body = *found->second;
    const uint64_t serial = body.serial;
    m_Impl->Teardown(body, false);
    std::erase_if(m_Impl->touching, [serial](const Pair& p) { return p.first == serial || p.second == serial; });
    m_Impl->byCollider.erase(found);
    m_Impl->bodies.erase(serial);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    if (auto found = m_Impl->byCollider.find(&collider); found != m_Impl->byCollider.end())
        m_Impl->Rebuild(*found->second);
}

void PhysicsWorld::RebuildObject(GameObject& object, const Rigidbody* leaving) {
    for (auto& [serial, body] : m_Impl->bodies)
        if (&body->collider->Owner() == &object)
            m_Impl->Rebuild(*body, leaving);
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rigidbody, bool angular) const {
    auto found = m_Impl->byRigidbody.find(&rigidbody);
    if (found == m_Impl->byRigidbody.end())
        return angular ? rigidbody.m_AngularVelocity : rigidbody.m_Velocity;
    const btRigidBody& rigid = *found->second->Rigid();
    return FromBullet(angular ? rigid.getAngularVelocity() : rigid.getLinearVelocity());
}

void PhysicsWorld::SetVelocity(const Rigidbody& rigidbody, const glm::vec3& velocity, bool angular) {
    if (auto found = m_Impl->byRigidbody.find(&rigidbody); found != m_Impl->byRigidbody.end()) {
        btRigidBody& rigid = *found->second->Rigid();
        rigid.activate(true);
        if (angular)
            rigid.setAngularVelocity(ToBullet(velocity));
        else
            rigid.setLinearVelocity(ToBullet(velocity));
    }
}

bool PhysicsWorld::Sleeping(const Rigidbody& rigidbody) const {
    auto found = m_Impl->byRigidbody.find(&rigidbody);
    return found != m_Impl->byRigidbody.end() && found->second->Dynamic() &&
           found->second->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(const Rigidbody& rigidbody) {
    if (auto found = m_Impl->byRigidbody.find(&rigidbody); found != m_Impl->byRigidbody.end())
        found->second->object->activate(true);
}

void PhysicsWorld::AddForce(const Rigidbody& rigidbody, const glm::vec3& force, ForceMode mode) {
    auto found = m_Impl->byRigidbody.find(&rigidbody);
    if (found == m_Impl->byRigidbody.end() || !found->second->Dynamic())
        return;
    btRigidBody& rigid = *found->second->Rigid();
    rigid.activate(true);
    switch (mode) {
    case ForceMode::Force: rigid.applyCentralForce(ToBullet(force)); break;
    case ForceMode::Impulse: rigid.applyCentralImpulse(ToBullet(force)); break;
    case ForceMode::VelocityChange: rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBullet(force)); break;
    }
}

} // namespace hh
