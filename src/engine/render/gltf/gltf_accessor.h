#pragma once

#include "engine/math/math.h"

namespace tinygltf {
class Model;
}

namespace engine {

/// A checked view of one glTF accessor, whatever its component type.
class GltfAccessor {
public:
    /// Throws if the accessor reaches outside its buffer.
    GltfAccessor(const tinygltf::Model& file, int index);

    size_t Count() const { return _count; }
    /// Components that the accessor lacks come from `fallback`.
    Vec4 Vector(size_t element, Vec4 fallback = Vec4(0)) const;
    uint32_t Integer(size_t element, int component = 0) const;
    Mat4 Matrix(size_t element) const;

private:
    float Number(size_t element, int component) const;
    template <class T>
    T Read(size_t element, int component) const;

    std::span<const uint8_t> _bytes;
    size_t _count = 0;
    size_t _stride = 0;
    int _components = 0;
    int _componentType = 0;
};

}  // namespace engine
