/*
 * Reads typed elements out of a glTF buffer with bounds checks. The constructor narrows the buffer
 * to the bytes of one accessor and notes their layout; Integer and Number then pick the stored
 * type and go through Read, which checks each access. Vector and Matrix are built from Number.
 */
#include "engine/render/gltf/gltf_accessor.h"

#include <cstring>

#include <tiny_gltf.h>

namespace engine {

GltfAccessor::GltfAccessor(const tinygltf::Model& file, int index) {
    const auto& accessor = file.accessors.at(index);
    if (accessor.sparse.isSparse) throw std::runtime_error("sparse accessors are not supported");
    const auto& view = file.bufferViews.at(accessor.bufferView);
    const std::span<const uint8_t> buffer = file.buffers.at(view.buffer).data;
    const int stride = accessor.ByteStride(view);
    // The offset is tested before it is subtracted, since the unsigned difference would wrap
    // otherwise. The count is held to the view's length in bytes, so a forged count cannot make a
    // caller reserve far more than the file holds.
    if (stride <= 0 || view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
        accessor.byteOffset > view.byteLength || accessor.count > view.byteLength) {
        throw std::runtime_error("an accessor reaches outside its buffer");
    }
    _bytes = buffer.subspan(view.byteOffset, view.byteLength).subspan(accessor.byteOffset);
    _count = accessor.count;
    _stride = stride;
    _components = tinygltf::GetNumComponentsInType(accessor.type);
    _componentType = accessor.componentType;
}

template <class T>
T GltfAccessor::Read(size_t element, int component) const {
    const size_t offset = element * _stride + component * sizeof(T);
    // The last component must fit as a whole: a float at offset 10 needs 14 bytes.
    if (element >= _count || component >= _components || offset + sizeof(T) > _bytes.size()) {
        throw std::runtime_error("an accessor is too short");
    }
    T value;
    // Copied bytewise because the file's data need not be aligned for T.
    std::memcpy(&value, _bytes.data() + offset, sizeof(T));
    return value;
}

uint32_t GltfAccessor::Integer(size_t element, int component) const {
    switch (_componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(element, component);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(element, component);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<uint32_t>(element, component);
        default: throw std::runtime_error("indices and joints must be unsigned integers");
    }
}

float GltfAccessor::Number(size_t element, int component) const {
    switch (_componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(element, component);
        case TINYGLTF_COMPONENT_TYPE_BYTE: return Read<int8_t>(element, component) / float{INT8_MAX};
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(element, component) / float{UINT8_MAX};
        case TINYGLTF_COMPONENT_TYPE_SHORT: return Read<int16_t>(element, component) / float{INT16_MAX};
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(element, component) / float{UINT16_MAX};
        default: throw std::runtime_error("an accessor has an unusable component type");
    }
}

Vec4 GltfAccessor::Vector(size_t element, Vec4 fallback) const {
    // An RGB colour read with a fallback of Vec4(1) gets its three channels from the file and an
    // alpha of 1.
    for (int i = 0; i < std::min(_components, 4); ++i) fallback[i] = Number(element, i);
    return fallback;
}

Mat4 GltfAccessor::Matrix(size_t element) const {
    Mat4 matrix;
    // Both glTF and glm store columns one after another, so number 13 goes to column 3, row 1. An
    // accessor with fewer than 16 components makes Read throw.
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = Number(element, i);
    return matrix;
}

}  // namespace engine
