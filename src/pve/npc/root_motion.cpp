#include "pve/npc/root_motion.h"

#include "battle/movement/navmesh_move_data.h"
#include "battle/movement/navmesh_system.h"
#include "battle/world/entities_world.h"
#include "engine/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "pve/npc/mission_server.h"

namespace pve {
namespace {

constexpr AnimatorId kMoveSpeedMult = "MoveSpeedMult";

}  // namespace

bool RootMotionLocomotor::Overshoots(Vec3 from, Vec3 to, Vec3 pathEnd) {
    constexpr float kNearTheEnd = 1;  // metres
    const float before = Length(Flat(from - pathEnd));
    return before < kNearTheEnd && Length(Flat(to - pathEnd)) > before;
}

void RootMotionLocomotor::Describe(TypeBuilder<RootMotionLocomotor>& type) {
    type.Field("SlowRadius", &RootMotionLocomotor::SlowRadius)
        .With(HeaderAttribute("Autobraking settings"))
        .With(UnitsAttribute(UnitKind::m))
        .Field("SlowMult", &RootMotionLocomotor::SlowMult)
        .Field("TestDestination", &RootMotionLocomotor::TestDestination)
        .With(HeaderAttribute("Debug"))
        .Callable("TestMove", &RootMotionLocomotor::TestMove)
        .With(ExposeMethodAttribute{});
}

void RootMotionLocomotor::Awake() {
    _animator = Owner().GetInChildren<Animator>();
    _animator->ApplyRootMotion = true;
    _view = Owner().GetInParent<NpcView>();
}

Task<> RootMotionLocomotor::TakeOverAgent() {
    co_await WaitUntil([this] { return _view->IsValid(); });
    _serverManager = MissionServer::Manager();
    _clientManager = EntitiesWorld::GetEntityManager(MobId::ClientSessionId);
    _serverEntity = MissionServer::TwinOf(_view->Data().Id);
    _clientEntity = _view->Entity();
    _navMeshSystem = _serverManager.RequireWorld().GetExistingSystem<Movement_NavmeshSystem>();
    _agent = _navMeshSystem->GetNavAgent(_serverEntity);
    // Without an agent nothing moves by root motion, and the start says so once; the frame steps then stay out, where
    // touching the missing agent would log the same failure every frame.
    if (!_agent) throw std::runtime_error(Format("No navigation agent moves {0}", Owner().Name()));
    // Our agents never tilt their object to the mesh, so there is no up-axis update to switch off beside these.
    _agent->UpdatePosition = _agent->UpdateRotation = _agent->AutoBraking = false;
}

NavmeshMoveData* RootMotionLocomotor::Move() const {
    return _agent && _view->IsValid() ? _serverManager.TryGetComponent<NavmeshMoveData>(_serverEntity) : nullptr;
}

bool RootMotionLocomotor::IsNavigationMoving() const {
    constexpr float kArrivalMargin = 0.1f;
    if (!_agent || _agent->IsStopped) return false;
    if (_agent->PathPending()) return true;
    return _agent->HasPath() && _agent->RemainingDistance() > _agent->StoppingDistance + kArrivalMargin;
}

void RootMotionLocomotor::TestMove() {
    if (Move() && TestDestination) Move()->MoveTo(TestDestination->Position(), NavmeshMoveData::EMoveType::Run);
}

void RootMotionLocomotor::Update() {
    const NavmeshMoveData* move = Move();
    if (!move) return;
    float pace = 1;
    if (move->IsMoving()) {
        const Vec3 heading = Normalized(Flat(move->ActualVelocity));
        if (heading != Vec3()) _view->Owner().SetRotation(LookRotation(heading));
        pace = Lerp(1.0f, SlowMult, InverseLerp(SlowRadius, 0, move->RemainingDistance));
    }
    _animator->SetFloat(kMoveSpeedMult, pace);
}

void RootMotionLocomotor::OnAnimatorMove() {
    constexpr float kStandstill = 1e-6f;  // of the squared speed, and of the squared turning speed
    NavmeshMoveData* move = Move();
    if (!move) return;
    Vec3 position = _animator->RootPosition();
    if (move->IsMoving()) {
        if (Overshoots(position - _animator->DeltaPosition(), position, move->PathEnd)) move->Stop();
        _agent->Speed = Length(_animator->Velocity());
        position.y = _agent->NextPosition().y;
    }
    const Quat rotation = _animator->RootRotation();
    _view->Owner().SetPositionAndRotation(position, rotation);
    _agent->SetNextPosition(position);

    // A turn on the spot moves it too.
    const bool hasMoved =
        SqrLength(_animator->Velocity()) > kStandstill || SqrLength(_animator->AngularVelocity()) > kStandstill;
    if (!hasMoved) return;  // each world's clean-up clears the flag at its tick, and the view then glides
    for (auto* place : {&_serverManager.GetComponentData<TransformData>(_serverEntity),
                        &_clientManager.GetComponentData<TransformData>(_clientEntity)}) {
        *place = {position, rotation};
        place->RootMotionUsed = true;
    }
}

void DefaultRootMotion::OnAnimatorMove() {
    auto& animator = Owner().Require<Animator>();
    animator.ApplyBuiltinRootMotion();
    EngineLog::Info(Format("Object {0} delta {1:N3}", Owner().Name(), Length(animator.DeltaPosition())));
}

}  // namespace pve
