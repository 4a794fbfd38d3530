#pragma once

#include "engine/animation/animation_clip.h"

namespace engine {

/// The name of a parameter, a state or a tag, as a number that is quick to compare.
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    constexpr AnimatorId(std::string_view name) {
        for (const char letter : name) _hash = (_hash ^ static_cast<uint8_t>(letter)) * kFnvPrime;
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    bool operator==(const AnimatorId&) const = default;

private:
    static constexpr uint64_t kFnvPrime = 0x100000001B3;
    uint64_t _hash = 0xCBF29CE484222325;
};

/// What an animator plays: parameters, and layers of states. docs/animation.md has the file format.
struct AnimatorController {
    enum class EParameterType : uint8_t { Int, Float, Bool, Trigger };
    enum class EComparison : uint8_t { Equal, NotEqual, Greater, Less, AtLeast, AtMost };

    struct Parameter {
        AnimatorId Id;
        EParameterType Type;
        double Default;
    };
    struct Condition {
        size_t Parameter;
        EComparison Comparison;
        double Value;
    };
    struct Transition {
        size_t Target;
        std::vector<Condition> Conditions;
        std::optional<float> ExitTime;  // a share of the clip
        float Offset;                   // likewise
        float Duration;                 // seconds
        bool ToSelf;
    };
    struct State {
        AnimatorId Id;
        AnimatorId Tag;
        std::shared_ptr<const AnimationClip> Clip;  // never null, and never of length 0
        std::vector<size_t> Channels;               // for each track of the clip
        bool Loops;
        float Speed;
        std::optional<size_t> SpeedParameter;
        std::vector<Transition> Transitions;
    };
    struct Layer {
        AnimatorId Id;
        float Weight;
        bool IsAdditive;
        std::vector<std::string> Mask;
        size_t DefaultState;
        std::vector<State> States;
        std::vector<Transition> FromAnyState;
    };

    /// Shared. Throws SceneFileError, with the line, for a faulty file.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    std::optional<size_t> FindParameter(AnimatorId id) const;

    std::vector<Parameter> Parameters;
    std::vector<Layer> Layers;
    std::vector<AnimationChannel> Channels;
    std::optional<size_t> RootChannel;      // the position that carries root motion
    std::optional<size_t> RootTurnChannel;  // the rotation whose turn about the up axis is root motion
};

}  // namespace engine
