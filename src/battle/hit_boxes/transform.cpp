/*
 * Builds trees of placed hit-box shapes from JSON or from another tree, caches their world
 * placements and casts rays and segments against them. A move or a change of parent marks the node
 * and its subtree dirty, and the next read or cast works out world values from the parent
 * downwards. That order keeps the rule on which the shortcuts here rest: below a dirty node
 * everything is dirty. Casts bring the placements up to date first, then walk the subtree for the
 * nearest hit.
 */
#include "battle/hit_boxes/transform.h"

#include <nlohmann/json.hpp>

#include "engine/frame/runtime.h"
#include "engine/text/format.h"

namespace battle::simple_cast {
namespace {

/// Numbers the nodes made without a name, afresh in each run.
struct UnnamedCount {
    int _nameGenerator = 0;
};

}  // namespace

struct Transform::PoseReader {
    using Json = nlohmann::json;

    static Vec3 JsonToVector3(const Json& json) {
        return {json.at("x").get<float>(), json.at("y").get<float>(), json.at("z").get<float>()};
    }

    static Quat JsonToQuaternion(const Json& json) { return {json.at("w").get<float>(), JsonToVector3(json)}; }

    // A type other than these three leaves the node with no shape, as `Load` has already cleared
    // the old one.
    static void JsonToCollider(const Json& json, Transform& node) {
        const auto type = json.at("type").get<std::string>();
        if (type == "box") {
            node.SetCollider<BoxCollider>(JsonToVector3(json.at("size")));
        } else if (type == "sphere") {
            node.SetCollider<SphereCollider>(json.at("radius").get<float>());
        } else if (type == "capsule") {
            node.SetCollider<CapsuleCollider>(json.at("height").get<float>(), json.at("radius").get<float>());
        }
    }

    static void Load(const Json& json, Transform& node) {
        node.Clear();
        node.Name = json.at("name").get<std::string>();
        node.SetLocalPosition(JsonToVector3(json.at("pos")));
        node.SetLocalRotation(JsonToQuaternion(json.at("rot")));
        if (json.contains("collider")) JsonToCollider(json["collider"], node);
        node.Tag = json.value("tag", node.Tag);
        for (const Json& child : json.at("childs")) Load(child, node.AddChild());
    }
};

Transform::Transform(Transform* parent, Vec3 localPosition, Quat localRotation, std::string name)
    : Name(name.empty() ? "t" + std::to_string(Service<UnnamedCount>()._nameGenerator++) : std::move(name)),
      _localPosition(localPosition),
      _localRotation(localRotation) {
    SetParent(parent);
}

Transform::Transform(std::string_view text) : Transform() {
    LoadHierarchy(text);
}

Transform::~Transform() {
    Clear();
    SetParent(nullptr);
}

// Detaching a child takes it off `_childs`, which is what ends the loop. Children from `AddChild`
// then die with `_ownChilds`, while nodes owned elsewhere live on as roots instead of pointing to
// a parent that is gone.
void Transform::Clear() {
    while (!_childs.empty()) _childs.back()->SetParent(nullptr);
    _ownChilds.clear();
    Collider.reset();
}

// The local placement stays as it is, so under a new parent the node's world placement changes.
void Transform::SetParent(Transform* parent) {
    if (parent == _parent) return;
    if (_parent) std::erase(_parent->_childs, this);
    _parent = parent;
    if (_parent) _parent->_childs.push_back(this);
    SetDirtyHierarchy();
}

// The constructor enters the child in `_childs`; `_ownChilds` only holds its lifetime.
Transform& Transform::AddChild() {
    return *_ownChilds.emplace_back(std::make_unique<Transform>(this));
}

void Transform::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    SetDirtyHierarchy();
}

void Transform::SetLocalRotation(Quat rotation) {
    _localRotation = rotation;
    SetDirtyHierarchy();
}

Vec3 Transform::Position() const {
    ValidatePath();
    return _worldPosition;
}

void Transform::SetPosition(Vec3 position) {
    // Undoes what `ComposeWithParent` does: with an unrotated parent at (10, 0, 0), the world
    // position (12, 0, 0) is stored as (2, 0, 0).
    SetLocalPosition(_parent ? Inverse(_parent->Rotation()) * (position - _parent->Position()) : position);
}

Quat Transform::Rotation() const {
    ValidatePath();
    return _worldRotation;
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetDirtyHierarchy() {
    // A node that is already dirty has a dirty subtree, so several moves between two reads walk it
    // once.
    if (_isDirty) return;
    _isDirty = true;
    for (Transform* child : _childs) child->SetDirtyHierarchy();
}

void Transform::Revalidate() const {
    if (_isDirty) TopmostDirty().ValidateHierarchy();
}

const Transform& Transform::TopmostDirty() const {
    // Above a clean node all are clean: a dirty node's descendants are all dirty.
    const Transform* topmost = this;
    while (topmost->_parent && topmost->_parent->_isDirty) topmost = topmost->_parent;
    return *topmost;
}

void Transform::ComposeWithParent() const {
    if (_parent) {
        // Normalizing at each level keeps rounding errors from building up down a long chain.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldPosition = _parent->_worldPosition + _parent->_worldRotation * _localPosition;
    } else {
        _worldRotation = _localRotation;
        _worldPosition = _localPosition;
    }
    // Cleared only once the parent is up to date: a clean node under a dirty one would miss later
    // moves, as `SetDirtyHierarchy` stops at the dirty node.
    _isDirty = false;
}

// The parent is up to date here: it is above the topmost dirty node, or it has just been worked out.
void Transform::ValidateHierarchy() const {
    ComposeWithParent();
    for (const Transform* child : _childs) child->ValidateHierarchy();
}

// A read of one node leaves its siblings' subtrees dirty, where revalidating the topmost dirty node would work them out
// too: each node's values are the same either way (a test compares them), and a bot's look at two limbs of a tree
// that moves every tick costs only their ways from the root.
void Transform::ValidatePath() const {
    if (!_isDirty) return;
    if (_parent) _parent->ValidatePath();
    ComposeWithParent();
}

Transform::ParentEnumerator Transform::EnumerateUpward(bool includeSelf, Filter filter) {
    // For a root without `includeSelf` this starts at null, and the walk is empty.
    return {includeSelf ? this : _parent, std::move(filter)};
}

Transform::ChildEnumerator Transform::EnumerateDownward(bool includeSelf, Filter filter) {
    return {*this, includeSelf, std::move(filter)};
}

void Transform::LoadHierarchy(std::string_view text) {
    LoadTree(nlohmann::json::parse(text));
}

void Transform::LoadTree(const nlohmann::json& tree) {
    PoseReader::Load(tree, *this);
}

// The source must be neither this node nor one below it, since `Clear` runs before its children
// are read.
void Transform::LoadHierarchy(const Transform& source) {
    Clear();
    Name = source.Name;
    Tag = source.Tag;
    SetLocalPosition(source._localPosition);
    SetLocalRotation(source._localRotation);
    if (source.Collider) source.Collider->CopyTo(*this);
    for (const Transform* child : source._childs) AddChild().LoadHierarchy(*child);
}

void Transform::CopyPose(const Transform& source) {
    SetLocalPosition(source._localPosition);
    SetLocalRotation(source._localRotation);
    // Children are paired by place, not by name. A source with fewer children throws
    // `std::out_of_range` after part of the pose has been taken over; a surplus in the source is
    // ignored.
    for (size_t i = 0; i < _childs.size(); ++i) _childs[i]->CopyPose(*source._childs.at(i));
}

template <class Cast>
void Transform::FindNearest(const Cast& cast, std::optional<HitResult>& best) const {
    // A subtree that moved under a node that did not is worked out as a whole when the walk comes to it.
    if (_isDirty) ValidateHierarchy();
    if (Collider) {
        const auto hit = cast(*Collider);
        // Strictly less, so that of equals the first stays: hits at 5, 3 and 3 in walk order give
        // the second.
        if (hit && hit->Distance < (best ? best->Distance : std::numeric_limits<float>::max())) best = hit;
    }
    for (const Transform* child : _childs) child->FindNearest(cast, best);
}

std::optional<HitResult> Transform::RaycastHierarchy(const Ray& ray) const {
    // Brings the ancestors up to date as well: the walk starts at this node and composes from its
    // parent's cached values.
    Revalidate();
    std::optional<HitResult> best;
    FindNearest([&](const simple_cast::Collider& shape) { return shape.Raycast(ray); }, best);
    return best;
}

std::optional<HitResult> Transform::LinecastHierarchy(const Segment& segment) const {
    Revalidate();
    std::optional<HitResult> best;
    FindNearest([&](const simple_cast::Collider& shape) { return shape.Linecast(segment); }, best);
    return best;
}

std::string Transform::ToString() const {
    const auto placement = Format("{0}: pos {1}, rot {2}", Name, Position(), EulerAngles(Rotation()));
    return Collider ? placement + "+" + Collider->ToString() : placement;
}

}  // namespace battle::simple_cast
