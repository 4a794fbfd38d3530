#pragma once

#include <nlohmann/json_fwd.hpp>

#include "battle/hit_boxes/collider.h"

namespace battle::simple_cast {

/// A node of a hit-box tree: a placement relative to its parent, and perhaps a shape.
/// World placements are cached, and worked out again only where something has moved: a cast works out the whole
/// subtree of the topmost moved node at once, a read of one node only the way down to it.
class Transform : Pinned {
public:
    using Filter = std::function<bool(const Transform&)>;

    /// Without a name the node gets a generated one.
    explicit Transform(Transform* parent = nullptr, Vec3 localPosition = {}, Quat localRotation = {},
                       std::string name = {});
    /// Reads a tree from pose text.
    explicit Transform(std::string_view text);
    ~Transform();

    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent);
    std::span<Transform* const> Childs() const { return _childs; }
    /// Makes a child that lives as long as this node, or until the hierarchy is loaded anew.
    Transform& AddChild();

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    /// Works out the world placements of the topmost moved node above (or at) this one and of its whole subtree.
    void Revalidate() const;

    template <class Shape, class... Sizes>
    Shape& SetCollider(Sizes... sizes) {
        Collider = std::make_unique<Shape>(sizes..., *this);
        return static_cast<Shape&>(*Collider);
    }

    class ParentEnumerator;
    class ChildEnumerator;
    /// The node's ancestors, nearest first.
    ParentEnumerator EnumerateUpward(bool includeSelf, Filter filter = {});
    /// The node's descendants, depth first, each before its children.
    ChildEnumerator EnumerateDownward(bool includeSelf, Filter filter = {});

    /// Replaces name, placement, shape, tag and children with those of a JSON pose text.
    void LoadHierarchy(std::string_view text);
    /// The same from the text's parsed tree. (A template, so that a text is never taken for a tree.)
    template <std::same_as<nlohmann::json> Tree>
    void LoadHierarchy(const Tree& tree) {
        LoadTree(tree);
    }
    /// The same from a node that was loaded already: what loading its text gives, without reading the text again.
    void LoadHierarchy(const Transform& source);
    /// Takes over the local placements of a tree of the same shape; the colliders stay.
    void CopyPose(const Transform& source);

    // The nearest hit in the subtree; of two equally near, the first in depth-first order.
    std::optional<HitResult> RaycastHierarchy(const Ray& ray) const;
    std::optional<HitResult> LinecastHierarchy(const Segment& segment) const;

    std::string ToString() const;

    std::string Name;
    std::unique_ptr<simple_cast::Collider> Collider;
    int Tag = 0;  // the body part that the node stands for

private:
    struct PoseReader;

    void LoadTree(const nlohmann::json& tree);
    void Clear();
    void SetDirtyHierarchy();
    /// Its world placement from its parent's, which must be up to date.
    void ComposeWithParent() const;
    /// Works out this node's world placement from its parent's, which is up to date, then its children's in order.
    void ValidateHierarchy() const;
    /// Works out the way from the topmost moved node down to this one, and nothing beside it.
    void ValidatePath() const;
    const Transform& TopmostDirty() const;
    template <class Cast>
    void FindNearest(const Cast& cast, std::optional<HitResult>& best) const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _childs;
    std::vector<std::unique_ptr<Transform>> _ownChilds;
    Vec3 _localPosition;
    Quat _localRotation;
    mutable Vec3 _worldPosition;
    mutable Quat _worldRotation;
    mutable bool _isDirty = true;  // when set, so is every descendant's
};

/// Walks a node's ancestors without making a list. `MoveNext` then `Current`, or a range for.
class Transform::ParentEnumerator {
public:
    ParentEnumerator(Transform* first, Filter filter) : _next(first), _filter(std::move(filter)) {}

    bool MoveNext() {
        for (; _next; _next = _next->_parent) {
            if (_filter && !_filter(*_next)) continue;
            Current = std::exchange(_next, _next->_parent);
            return true;
        }
        return false;
    }

    // A walk is made for one use and holds nothing to give back.
    void Reset() {}
    void Dispose() {}

    Transform* Current = nullptr;

private:
    Transform* _next;
    Filter _filter;
};

/// Walks a subtree depth first, each node before its children, without making a list. It keeps, for each level
/// below the first node, the place of the node it is at among its siblings: 29 levels of at most 255 children; a
/// deeper or wider tree fails the walk.
class Transform::ChildEnumerator {
public:
    static constexpr size_t kLevels = 30;  // the first node's own level, 0, holds no counter

    ChildEnumerator(Transform& root, bool includeSelf, Filter filter)
        : _root(&root), _filter(std::move(filter)), _startsAtRoot(includeSelf) {}

    bool MoveNext() {
        while (Advance()) {
            if (!_filter || _filter(*_at)) {
                Current = _at;
                return true;
            }
        }
        return false;
    }

    // A walk is made for one use and holds nothing to give back.
    void Reset() {}
    void Dispose() {}

    Transform* Current = nullptr;

private:
    /// To the next node in depth-first order, within the first node's subtree.
    bool Advance() {
        if (!_at) {
            if (_done) return false;
            _at = _root;
            if (_startsAtRoot) return true;
        }
        if (!_at->_childs.empty()) {
            Enter(_level + 1, 0);
            _at = _at->_childs.front();
            return true;
        }
        for (; _level > 0; --_level) {
            const auto& siblings = _at->_parent->_childs;
            const size_t next = _counters.at(_level);  // the place after this node's
            if (next < siblings.size()) {
                Enter(_level, next);
                _at = siblings[next];
                return true;
            }
            _at = _at->_parent;
        }
        _done = true;
        return false;
    }

    void Enter(size_t level, size_t place) {
        if (place >= UINT8_MAX) throw std::length_error("A hit-box node has more than 255 children");
        _counters.at(level) = static_cast<uint8_t>(place + 1);
        _level = level;
    }

    Transform* _root;
    Transform* _at = nullptr;
    Filter _filter;
    std::array<uint8_t, kLevels> _counters{};  // by level: how many of its siblings the walk has come to there
    size_t _level = 0;                         // of `_at`, below the first node
    bool _startsAtRoot;
    bool _done = false;
};

}  // namespace battle::simple_cast
