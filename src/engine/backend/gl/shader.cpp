/*
 * Builds GLSL programs on demand from one pair of sources and a set of feature bits. Use looks the
 * set up, builds it on first sight and makes it current. Build gives both stages the same
 * preamble, compiles and links them, and sets the texture units and the uniform block's binding
 * once, as they stay the same for the program's life.
 */
#include "engine/backend/gl/shader.h"

#include <fmt/format.h>

#include "engine/backend/gl/shader_sources.h"

namespace engine {
namespace {

// The order of the names must match the bits of ShaderFeature: features 5, bits 0 and 2, defines
// SKINNED and LIT. The version directive has to open the text, so the sources must not bring their
// own.
std::string Preamble(uint32_t features) {
    static constexpr std::array kMacros{"SKINNED",    "TEXTURED", "LIT",   "SHADOWED",  "CUTOUT",   "BLENDED",
                                        "DEPTH_ONLY", "CLOUDS",   "STARS", "REFRACTED", "FLASHING", "FLARING"};
    std::string text = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
    for (size_t bit = 0; bit < kMacros.size(); ++bit) {
        if (features & (1u << bit)) text += fmt::format("#define {}\n", kMacros[bit]);
    }
    return text + glsl::kViewBlock;
}

void Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // it lives on until the program goes

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    // A longer log is cut to fit, and the zeroed array reads as empty text if there is no log.
    std::array<char, 1024> message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    throw std::runtime_error(fmt::format("A shader does not compile: {}", message.data()));
}

void Link(GLuint program) {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> message{};
    glGetProgramInfoLog(program, message.size(), nullptr, message.data());
    throw std::runtime_error(fmt::format("A shader does not link: {}", message.data()));
}

}  // namespace

Shader::~Shader() {
    for (const auto& [features, program] : _programs) glDeleteProgram(program.Name);
}

const ShaderProgram& Shader::Use(uint32_t features) {
    auto found = _programs.find(features);
    // Build throws before anything is stored, so a failed set is tried again next time. The map's
    // elements do not move when it grows, so references returned earlier stay valid.
    if (found == _programs.end()) found = _programs.emplace(features, Build(features)).first;
    glUseProgram(found->second.Name);
    return found->second;
}

ShaderProgram Shader::Build(uint32_t features) const {
    const GLuint name = glCreateProgram();
    Attach(name, GL_VERTEX_SHADER, Preamble(features) + _vertex);
    Attach(name, GL_FRAGMENT_SHADER, Preamble(features) + _fragment);
    Link(name);

    const auto place = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
    // glUniform1i writes to the current program, so this one must be current first.
    glUseProgram(name);
    glUniform1i(place("uImage"), kImageUnit);
    glUniform1i(place("uShadowMap"), kShadowUnit);
    if (const GLuint view = glGetUniformBlockIndex(name, "View"); view != GL_INVALID_INDEX) {
        glUniformBlockBinding(name, view, kViewBinding);
    }
    return {.Name = name,
            .World = place("uWorld"),
            .Joints = place("uJoints"),
            .Color = place("uColor"),
            .Emission = place("uEmission"),
            .Glow = place("uGlow"),
            .Options = place("uOptions"),
            .FogColor = place("uFogColor"),
            .Recolour = place("uRecolour")};
}

}  // namespace engine
