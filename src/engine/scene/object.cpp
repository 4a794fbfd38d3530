/*
 * Implements the node of the scene tree: ownership of children and components, activation, lookup
 * by name and path, and the transform. Placing a node in the tree is left to SceneGraph::Place,
 * and a change that may wake or disable components is followed by SceneGraph::Refresh. Transform
 * setters only mark the cached world matrix and rotation stale, for the object and all under it.
 * The next read of either recomputes them, parents first.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene_graph.h"
#include "engine/text/strings.h"
#include "engine/types/meta_type.h"

namespace engine {
namespace {

Task<> DestroyWhenDue(Handle<Object> object, float seconds) {
    co_await Delay(seconds);
    object->Destroy();
}

}  // namespace

Object& Object::Create(std::string name, Object* parent, bool active) {
    SceneGraph& graph = Service<SceneGraph>();
    auto* object = new Object();  // owned by its parent or scene from here on
    object->_name = std::move(name);
    object->_layer = parent ? parent->_layer : 0;
    object->_activeSelf = active;
    object->_activeInHierarchy = active && (!parent || parent->_activeInHierarchy);
    // No Refresh is needed, because the object has no components yet; Attach sees to each one as
    // it comes.
    graph.Place(*object, parent, parent ? nullptr : &graph.ActiveScene());
    return *object;
}

Object::~Object() {
    // Both lists are emptied before their members are deleted, so a destructor that looks back at
    // this object does not meet deleted entries. Children go before components, and components go
    // last to first.
    for (Object* child : std::exchange(_children, {})) delete child;
    for (auto components = std::exchange(_components, {}); !components.empty();) components.pop_back();
}

void Object::Destroy() {
    // The flag lets only the first call queue the object.
    if (!std::exchange(_destroyPending, true)) Service<SceneGraph>().DestroyLater(*this);
}

void Object::DestroyAfter(float seconds) {
    Spawn(DestroyWhenDue(this, seconds));
}

void Object::DestroyImmediate() {
    Service<SceneGraph>().DestroyNow(*this);
}

std::string Object::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void Object::SetLayerRecursively(int layer) {
    Visit([&](Object& object) { object._layer = layer; });
}

void Object::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return;
    SceneGraph::NotifyChildrenChanged(_parent);
    Service<SceneGraph>().Refresh(*this);
}

Object& Object::Root() {
    return _parent ? _parent->Root() : *this;
}

Scene& Object::OwnerScene() const {
    return _parent ? _parent->OwnerScene() : *Handle<Scene>(_scene);
}

void Object::SetParent(Object* parent, bool keepWorldTransform) {
    if (parent == _parent || _destroyed) return;
    // An object counts as inside itself, so making it its own parent throws too.
    if (parent && parent->IsInside(*this)) throw std::invalid_argument(Path() + " cannot go under its own child");
    SceneGraph& graph = Service<SceneGraph>();
    // The world values are read before Place, since afterwards they would follow from the new
    // parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    // Root() is evaluated while the object still hangs in its old tree. An object that leaves its
    // parent thus stays in the scene it was in, and the active scene serves only when there is
    // none.
    graph.Place(*this, parent, Root()._scene ? Root()._scene : &graph.ActiveScene());
    if (keepWorldTransform) {
        SetPositionAndRotation(position, rotation);
        const Vec3 inherited = parent ? parent->WorldScale() : Vec3(1);
        // A world scale of 6 under a parent scaled by 2 gives a local scale of 3. A parent that is
        // flat on any axis cannot be divided by, so the local scale then stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(scale / inherited);
    }
    // The new parent may be active where the old one was not, or the reverse.
    graph.Refresh(*this);
}

std::vector<Object*>& Object::Siblings() const {
    return _parent ? _parent->_children : OwnerScene()._roots;
}

int Object::SiblingIndex() const {
    const std::vector<Object*>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>& siblings = Siblings();
    // The clamp is what lets SetAsLastSibling pass the largest int: among 4 siblings it becomes 3.
    index = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this) return;
    std::erase(siblings, this);
    // The index counts in the list without this object. Moving A to 2 in A, B, C leaves B, C after
    // the erase, and the insert gives B, C, A.
    siblings.insert(siblings.begin() + index, this);
    SceneGraph::NotifyChildrenChanged(_parent);
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

Object* Object::Find(std::string_view path) {
    // An empty path gives the object itself. A step that finds nothing, or ".." at a root, ends
    // the walk with null. Among children of the same name the first one wins.
    Object* at = this;
    for (const std::string& step : Split(path, '/', ESplit::SkipEmpty)) {
        if (step == "..") {
            at = at->_parent;
        } else if (step != ".") {
            const auto named = [&](const Object* child) { return child->_name == step; };
            const auto child = std::find_if(at->_children.begin(), at->_children.end(), named);
            at = child == at->_children.end() ? nullptr : *child;
        }
        if (!at) break;
    }
    return at;
}

Object* Object::FindDeep(std::string_view name) {
    // The search goes depth first: the whole subtree of one child comes before the next child.
    if (_name == name) return this;
    for (Object* child : _children) {
        if (Object* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    // The owner and the place in the list must be set before Refresh, as the hooks of the
    // component may use both.
    component->_owner = this;
    Component& attached = *_components.emplace_back(std::move(component));
    ++_componentsVersion;
    if (_activeInHierarchy) Service<SceneGraph>().Refresh(attached);
    return attached;
}

void Object::Visit(const std::function<void(Object&)>& visit, bool includeInactive) const {
    // The starting object is visited even when it is inactive itself. Without includeInactive, an
    // inactive child hides everything below it.
    visit(const_cast<Object&>(*this));
    for (const Object* child : _children) {
        if (includeInactive || child->_activeSelf) child->Visit(visit, includeInactive);
    }
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(Path() + " has no " + ShortTypeName(type));
}

void Object::SetLocalPosition(Vec3 position) {
    // Setting the value it already has keeps the cached world values and the transform version.
    if (std::exchange(_localPosition, position) != position) InvalidateWorld();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(_localRotation, rotation) != rotation) InvalidateWorld();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale) InvalidateWorld();
}

Vec3 Object::Position() const {
    return Vec3(WorldMatrix()[3]);
}

Quat Object::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

Vec3 Object::WorldScale() const {
    return _parent ? _parent->WorldScale() * _localScale : _localScale;
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from building up over repeated calls.
    SetLocalRotation(glm::normalize(_parent ? Inverse(_parent->Rotation()) * rotation : rotation));
}

void Object::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Object::LookAt(Vec3 point, Vec3 up) {
    // From its own position there is no direction to look in, so the rotation stays.
    if (point != Position()) SetRotation(LookRotation(point - Position(), up));
}

Vec3 Object::TransformPoint(Vec3 local) const {
    return MultiplyPoint(WorldMatrix(), local);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    const Vec3 local = MultiplyPoint(Inverse(WorldMatrix()), world);
    return std::isfinite(SqrLength(local)) ? local : Vec3();  // a scale of zero has no inverse
}

const Mat4& Object::WorldMatrix() const {
    RefreshWorld();
    return _world;
}

uint32_t Object::TransformVersion() const {
    // The version moves only in RefreshWorld, so it must run first. Three moves with no world read
    // among them raise the version by 1.
    RefreshWorld();
    return _worldVersion;
}

void Object::InvalidateWorld() {
    // The early return relies on RefreshWorld bringing the parent up to date before the child, so
    // that a refresh cannot leave a fresh object under a stale one.
    if (std::exchange(_worldStale, true)) return;  // then so is all under it
    for (Object* child : _children) child->InvalidateWorld();
}

void Object::RefreshWorld() const {
    if (!_worldStale) return;
    const Mat4 local = ComposeMatrix(_localPosition, _localRotation, _localScale);
    _world = _parent ? _parent->WorldMatrix() * local : local;
    // The parent's rotation can be read straight from the field because WorldMatrix() on the line
    // before has just refreshed it. The two lines must keep this order.
    _worldRotation = _parent ? _parent->_worldRotation * _localRotation : _localRotation;
    _worldStale = false;
    ++_worldVersion;
}

}  // namespace engine
