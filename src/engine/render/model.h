#pragma once

#include "engine/render/model_asset.h"
#include "engine/scene/component.h"

namespace engine {

/// Builds the nodes of a model file as children of its object.
class Model final : public Component {
public:
    static void Describe(TypeBuilder<Model>& type);

    /// Does for code what the component does for a scene file.
    void Build(std::string source);
    const std::string& Source() const { return _source; }

    void OnLoaded() override;

private:
    void BuildNodes(std::span<const ModelNode> nodes, Object& parent) const;
    void AddRenderer(const std::shared_ptr<Mesh>& mesh, Object& object) const;

    std::string _source;
    std::string _node;  // only this node's branch, if given
    bool _static = false;
    bool _castShadows = true;
    bool _built = false;
};

}  // namespace engine
