#pragma once

#include <GLES3/gl3.h>

#include "engine/basics.h"

namespace engine {

/// Counts the GL contexts that have ended. Assets may outlive a context, and their names then mean nothing.
inline uint32_t& GlGeneration() {
    static uint32_t generation = 0;
    return generation;
}

/// Owns one GL name.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject : Pinned {
public:
    GlObject() { Generate(1, &_name); }
    ~GlObject() {
        if (IsAlive()) Delete(1, &_name);
    }

    bool IsAlive() const { return _generation == GlGeneration(); }
    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
    uint32_t _generation = GlGeneration();
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlSampler = GlObject<glGenSamplers, glDeleteSamplers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

inline void SetGlFlag(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

/// GL takes offsets into a bound buffer as pointers.
inline const void* GlOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): as GL asks
}

}  // namespace engine
