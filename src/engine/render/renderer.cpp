/*
 * Keeps track of the enabled renderers and turns each one's mesh into draw items, one for each
 * sub-mesh that has a material. The base class settles materials, visibility and the shared fields
 * of an item; the two mesh classes add their matrices and bounds through AddSubMeshes. A skinned
 * renderer first resolves its bones by joint name, then derives both its pose and its bounds from
 * them in PosedBounds.
 */
#include "engine/render/renderer.h"

#include "engine/scene/enabled_list.h"
#include "engine/types/type_builder.h"

namespace engine {
namespace {

/// What a mesh without materials is drawn in.
struct PlainMaterials {
    // Holds one material, so the fallback list is never empty; SharedMaterial and AddSubMeshes
    // count on that.
    MaterialList List{std::make_shared<Material>()};
};

const MaterialList& MaterialsOf(const std::shared_ptr<Mesh>& mesh) {
    return mesh && !mesh->Materials.empty() ? mesh->Materials : Service<PlainMaterials>().List;
}

/// A mesh often has the name of the bone that it covers, so objects that hold a skin do not count.
Object* FindBoneUnder(Object& object, std::string_view name) {
    if (object.Name() == name && !object.Get<SkinnedMeshRenderer>()) return &object;
    for (Object* child : object.Children()) {
        if (Object* bone = FindBoneUnder(*child, name)) return bone;
    }
    return nullptr;
}

// Searches the subtree of `from`, then that of its parent and so on up to the root, so the match
// under the closest ancestor wins. Returns null if the whole tree has none.
Object* FindNearestBone(Object& from, std::string_view name) {
    Object* bone = FindBoneUnder(from, name);
    return bone || !from.Parent() ? bone : FindNearestBone(*from.Parent(), name);
}

}  // namespace

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("material", &Renderer::_materials)
        .Field("static", &Renderer::IsStatic)
        .Field("castShadows", &Renderer::CastShadows);
}

const std::vector<Renderer*>& Renderer::All() {
    return EnabledList<Renderer>::All();
}

void Renderer::OnEnable() {
    EnabledList<Renderer>::Add(this);
}

void Renderer::OnDisable() {
    EnabledList<Renderer>::Remove(this);
}

void Renderer::SetSharedMaterials(MaterialList materials) {
    _materials = std::move(materials);
    // The new list belongs to others again, so the next OwnMaterials must make fresh copies.
    _ownsMaterials = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return SharedMaterials().front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A null material becomes an empty list, which brings the default materials back, rather than
    // a list with a null entry.
    SetSharedMaterials(material ? MaterialList{std::move(material)} : MaterialList{});
}

const MaterialList& Renderer::OwnMaterials() {
    if (_ownsMaterials) return _materials;
    // The copies are gathered in a list of their own because SharedMaterials may return
    // `_materials` itself. A null entry is replaced by a plain material, so each entry can be
    // changed.
    MaterialList copies;
    for (const auto& shared : SharedMaterials())
        copies.push_back(std::make_shared<Material>(shared ? *shared : Material()));
    _materials = std::move(copies);
    _ownsMaterials = true;
    return _materials;
}

bool Renderer::IsShownIn(const Viewpoint& view) const {
    // Unselected is the only state that hides a renderer; one that is in no LodGroup passes this
    // test.
    return _detail != Detail::Unselected && view.Shows(Owner().Layer());
}

void Renderer::AddSubMeshes(const Mesh& mesh, DrawItem base, std::vector<DrawItem>& items) const {
    const MaterialList& materials = SharedMaterials();
    base.Shape = &mesh;
    base.Overrides = Properties.IsEmpty() ? nullptr : &Properties;
    base.Layer = Owner().Layer();
    base.CastsShadows = CastShadows;
    for (size_t i = 0; i < mesh.SubMeshes.size(); ++i) {
        base.Range = mesh.SubMeshes[i];
        // The last material serves the surplus: three sub-meshes with two materials use 0, 1 and
        // 1. The list is never empty, so the subtraction cannot wrap around.
        base.Surface = materials[std::min(i, materials.size() - 1)].get();
        if (base.Surface) items.push_back(base);
    }
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>().Field("mesh", &MeshRenderer::_mesh);
}

const MaterialList& MeshRenderer::DefaultMaterials() const {
    return MaterialsOf(_mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return (_mesh ? _mesh->LocalBounds : Bounds()).Transformed(Owner().WorldMatrix());
}

void MeshRenderer::AddDrawItems(const Viewpoint&, std::vector<DrawItem>& items) {
    if (_mesh) AddSubMeshes(*_mesh, {.World = Owner().WorldMatrix(), .Reach = WorldBounds()}, items);
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>().Field("mesh", &SkinnedMeshRenderer::_mesh).Field("bones", &SkinnedMeshRenderer::_bones);
}

const MaterialList& SkinnedMeshRenderer::DefaultMaterials() const {
    return MaterialsOf(_mesh);
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    // Bones are dropped only if the new mesh names joints, and other ones than before; Bones then
    // looks them up again. A mesh without joint names keeps the bones given through SetBones.
    if (mesh && !mesh->JointNames.empty() && (!_mesh || _mesh->JointNames != mesh->JointNames)) _bones.clear();
    _mesh = std::move(mesh);
}

// Looks the bones up on first use and keeps them. A name that is not found still takes its place
// as an empty handle, so that indices go on matching the joints.
const std::vector<Handle<Object>>& SkinnedMeshRenderer::Bones() const {
    if (_bones.empty() && _mesh) {
        for (const std::string& name : _mesh->JointNames) _bones.emplace_back(FindNearestBone(Owner(), name));
    }
    return _bones;
}

Mat4 SkinnedMeshRenderer::JointMatrix(size_t joint) const {
    const Object* bone = joint < _bones.size() ? _bones[joint].Get() : nullptr;
    // A joint whose bone is missing or gone moves with the renderer's own object.
    return bone ? bone->WorldMatrix() * _mesh->BindPoses[joint] : Owner().WorldMatrix();
}

// Without a pose to fill, only the joints that carry a part of the mesh are posed: the name plates ask for the
// bounds of every figure in sight each frame, and most joints of a rig carry none.
Bounds SkinnedMeshRenderer::PosedBounds(std::vector<Mat4>* pose) const {
    if (!_mesh) return Bounds().Transformed(Owner().WorldMatrix());
    // JointMatrix reads `_bones` directly, so they must be resolved before the loop.
    Bones();
    const auto jointBounds = _mesh->JointBounds();
    // The smallest count keeps the index valid in both of the mesh's lists and the pose within
    // kMaxJoints.
    const size_t joints = std::min({jointBounds.size(), _mesh->BindPoses.size(), Mesh::kMaxJoints});
    std::optional<Bounds> all;
    for (size_t joint = 0; joint < joints; ++joint) {
        if (!pose && !jointBounds[joint]) continue;
        const Mat4 matrix = JointMatrix(joint);
        if (pose) pose->push_back(matrix);
        if (!jointBounds[joint]) continue;
        const Bounds part = jointBounds[joint]->Transformed(matrix);
        if (!all) all = part;
        all->Encapsulate(part);
    }
    // No joint has bounds of its own, so the mesh's unposed box is used at the object.
    return all ? *all : _mesh->LocalBounds.Transformed(Owner().WorldMatrix());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    return PosedBounds(nullptr);
}

void SkinnedMeshRenderer::AddDrawItems(const Viewpoint&, std::vector<DrawItem>& items) {
    // PosedBounds appends, so the last draw's matrices have to go first.
    _pose.clear();
    const Bounds reach = PosedBounds(&_pose);
    if (_mesh) AddSubMeshes(*_mesh, {.World = Owner().WorldMatrix(), .Joints = _pose, .Reach = reach}, items);
}

}  // namespace engine
