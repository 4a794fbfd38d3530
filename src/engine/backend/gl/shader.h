#pragma once

#include "engine/backend/gl/gl_object.h"

namespace engine {

/// The switches that a shader is compiled with; each is a macro of the same name in its source.
enum ShaderFeature : uint32_t {
    kSkinned = 1 << 0,
    kTextured = 1 << 1,
    kLit = 1 << 2,
    kShadowed = 1 << 3,
    kCutout = 1 << 4,
    kBlended = 1 << 5,
    kDepthOnly = 1 << 6,
    kClouds = 1 << 7,
    kStars = 1 << 8,
    kRefracted = 1 << 9,
    kFlashing = 1 << 10,
    kFlaring = 1 << 11,
};

inline constexpr GLuint kImageUnit = 0;
inline constexpr GLuint kShadowUnit = 1;
inline constexpr GLuint kViewBinding = 0;

/// A linked program and the places of its uniforms; -1, which GL ignores, for those that it lacks.
struct ShaderProgram {
    GLuint Name;
    GLint World, Joints, Color, Emission, Glow, Options, FogColor, Recolour;
};

/// One pair of sources, compiled for each set of features when it is first used.
class Shader : Pinned {
public:
    Shader(const char* vertex, const char* fragment) : _vertex(vertex), _fragment(fragment) {}
    ~Shader();

    /// Makes the program current. Throws with the compiler's message if it does not build.
    const ShaderProgram& Use(uint32_t features);

private:
    ShaderProgram Build(uint32_t features) const;

    const char* _vertex;
    const char* _fragment;
    std::unordered_map<uint32_t, ShaderProgram> _programs;
};

}  // namespace engine
