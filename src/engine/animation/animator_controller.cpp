/*
 * Reads a controller file into the tables of numbers that playback runs on. A file with a base
 * only gathers clip replacements and passes them on to that base, until a file without one is
 * reached and a ControllerReader reads it. The reader resolves names to indices as it goes, which
 * fixes the order: parameters before layers, and the state names of a layer before its
 * transitions. The tracks of all clips share one list of channels, which grows while the states
 * are read. A parameter or state name that cannot be resolved ends the load.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animation_file.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

using ClipOverrides = std::map<std::string, std::string>;

/// Turns one <Controller> into its data.
class ControllerReader {
public:
    using Controller = AnimatorController;

    // Keeps only references, so the file and the overrides must outlive the reader. The state
    // names are views as well and rest on the file's document.
    ControllerReader(const AnimationFile& file, const ClipOverrides& overrides) : _file(file), _overrides(overrides) {}

    // Serves for one call, since the result is moved out of the member. The root channels come
    // last and join a slot that some track already uses, or add one that no track moves.
    Controller Read() {
        const pugi::xml_node root = _file.Root();
        _file.Allow(root, "rootBone", "Parameter Layer");
        for (const pugi::xml_node node : root.children("Parameter")) ReadParameter(node);
        for (const pugi::xml_node node : root.children("Layer")) _controller.Layers.push_back(ReadLayer(node));
        if (const auto bone = root.attribute("rootBone")) {
            _controller.RootChannel = ChannelIndex({bone.value(), EAnimatedProperty::Position, {}});
            _controller.RootTurnChannel = ChannelIndex({bone.value(), EAnimatedProperty::Rotation, {}});
        }
        return std::move(_controller);
    }

private:
    void ReadParameter(pugi::xml_node node) {
        _file.Allow(node, "name type value");
        // Defaults are doubles whatever the type, so a truth value is stored as 1 or 0. Other text
        // is read as a number, and a missing attribute gives 0.
        const auto flag = TryParse<bool>(node.attribute("value").value());
        _controller.Parameters.push_back({node.attribute("name").value(),
                                          _file.Value(node, "type", Controller::EParameterType::Float),
                                          flag ? *flag : _file.Value(node, "value", 0.0)});
    }

    Controller::Layer ReadLayer(pugi::xml_node node) {
        _file.Allow(node, "name weight additive mask default", "State Transition");
        // A transition may lead to a state further down, so the names are gathered before any is
        // resolved. They replace those of the previous layer, so a transition cannot leave its own
        // layer.
        _stateNames.clear();
        for (const pugi::xml_node state : node.children("State"))
            _stateNames.push_back(state.attribute("name").value());
        if (_stateNames.empty()) _file.Fail(node, "the layer has no state");

        // Without a default attribute the first state is the default; it exists, because an empty
        // layer has failed above.
        Controller::Layer layer{.Id = node.attribute("name").value(),
                                .Weight = _file.Value(node, "weight", 1.0f),
                                .IsAdditive = _file.Value(node, "additive", false),
                                .Mask = SplitAny(node.attribute("mask").value(), kWhiteSpace, ESplit::SkipEmpty),
                                .DefaultState = node.attribute("default") ? StateIndex(node, "default") : 0,
                                .FromAnyState = ReadTransitions(node)};
        for (const pugi::xml_node state : node.children("State")) layer.States.push_back(ReadState(state));
        return layer;
    }

    Controller::State ReadState(pugi::xml_node node) {
        _file.Allow(node, "name clip tag loop length speed speedParameter", "Transition Track Curve Event");
        Controller::State state{.Id = node.attribute("name").value(),
                                .Tag = node.attribute("tag").value(),
                                .Clip = ReadClip(node),
                                .Speed = _file.Value(node, "speed", 1.0f),
                                .Transitions = ReadTransitions(node)};
        // The clip's own setting counts unless the state has a loop attribute, so the clip must
        // have been read by now.
        state.Loops = _file.Value(node, "loop", state.Clip->Loops);
        if (const auto name = node.attribute("speedParameter"))
            state.SpeedParameter = ParameterIndex(node, name.value());
        // Channels runs parallel to the tracks of the clip: Channels[i] is the pose slot that
        // Tracks[i] writes.
        for (const AnimationTrack& track : state.Clip->Tracks) state.Channels.push_back(ChannelIndex(track.Channel));
        return state;
    }

    std::shared_ptr<const AnimationClip> ReadClip(pugi::xml_node state) const {
        auto shared = std::make_shared<const AnimationClip>();
        if (std::string address = state.attribute("clip").value(); !address.empty()) {
            // Replaces once and does not follow chains: with a to b and b to c, a state that names
            // a plays b.
            if (_overrides.contains(address)) address = _overrides.at(address);
            shared = _file.At(state, [&] { return AnimationClip::Load(address); });
        }
        const bool adds =
            state.child("Track") || state.child("Curve") || state.child("Event") || state.attribute("length");
        // Only an unchanged clip that has a length is shared. Otherwise the state gets a copy, so
        // that its own tracks, curves and events do not show up wherever else the clip is used.
        if (!adds && shared->Length > 0) return shared;

        auto clip = std::make_shared<AnimationClip>(*shared);
        _file.ReadClipElements(state, *clip);
        clip->Length = _file.Value(state, "length", clip->Length);
        // Playback divides by the length, so 0 or less becomes 1 second.
        if (clip->Length <= 0) clip->Length = 1;
        return clip;
    }

    std::vector<Controller::Transition> ReadTransitions(pugi::xml_node parent) const {
        std::vector<Controller::Transition> transitions;
        for (const pugi::xml_node node : parent.children("Transition")) {
            _file.Allow(node, "to when exitTime offset duration self");
            Controller::Transition transition{.Target = StateIndex(node, "to"),
                                              .Offset = _file.Value(node, "offset", 0.0f),
                                              .Duration = _file.Value(node, "duration", 0.0f),
                                              .ToSelf = _file.Value(node, "self", false)};
            // Stays empty without the attribute, and the transition then waits for its conditions
            // alone. With neither it is due at once.
            if (node.attribute("exitTime")) transition.ExitTime = _file.Value(node, "exitTime", 1.0f);
            for (const std::string& text : Split(node.attribute("when").value(), ',', ESplit::SkipEmpty)) {
                transition.Conditions.push_back(ReadCondition(node, text));
            }
            transitions.push_back(std::move(transition));
        }
        return transitions;
    }

    // Splits the text at a comparison sign: "speed >= 2" gives the parameter speed, AtLeast and 2.
    Controller::Condition ReadCondition(pugi::xml_node node, std::string_view text) const {
        using enum Controller::EComparison;
        // The symbols of two characters must stand before those of one: were > tried first, "speed
        // >= 2" would leave "= 2" to be read as the number.
        constexpr std::tuple<std::string_view, std::string_view, Controller::EComparison> kSigns[] = {
            {"==", " eq ", Equal},  {"!=", " ne ", NotEqual}, {">=", " ge ", AtLeast},
            {"<=", " le ", AtMost}, {">", " gt ", Greater},   {"<", " lt ", Less}};
        for (const auto& [symbol, word, comparison] : kSigns) {
            const std::string_view sign = Contains(text, symbol) ? symbol : word;
            const size_t at = text.find(sign);
            if (at == text.npos) continue;
            const double value = _file.At(node, [&] { return Parse<double>(text.substr(at + sign.size())); });
            return {ParameterIndex(node, text.substr(0, at)), comparison, value};
        }
        // Text without a sign tests for truth: "grounded" becomes NotEqual 0, and "!grounded"
        // becomes Equal 0.
        const bool negated = TrimView(text).starts_with('!');
        return {ParameterIndex(node, TrimView(text).substr(negated ? 1 : 0)), negated ? Equal : NotEqual, 0};
    }

    // Fail does not return, hence no value after it.
    size_t ParameterIndex(pugi::xml_node node, std::string_view name) const {
        if (const auto index = _controller.FindParameter(TrimView(name))) return *index;
        _file.Fail(node, Format("unknown parameter {0}", TrimView(name)));
    }

    // Counts within the layer being read. Of two states with the same name, the first is meant.
    size_t StateIndex(pugi::xml_node node, const char* attribute) const {
        const std::string_view name = node.attribute(attribute).value();
        const auto found = std::ranges::find(_stateNames, name);
        if (found == _stateNames.end()) _file.Fail(node, Format("unknown state {0}", name));
        return found - _stateNames.begin();
    }

    // Finds the slot of the channel or appends one, so that tracks of different states that move
    // the same thing meet in one slot of the pose.
    size_t ChannelIndex(const AnimationChannel& channel) {
        auto& channels = _controller.Channels;
        const size_t index = std::ranges::find(channels, channel) - channels.begin();
        if (index == channels.size()) channels.push_back(channel);
        // Playback relies on finding the parameter of such a channel, so a missing one is added
        // here. Conditions read before this point cannot name it unless the file declares it.
        if (channel.Property == EAnimatedProperty::Parameter && !_controller.FindParameter(channel.Member)) {
            _controller.Parameters.push_back({channel.Member, Controller::EParameterType::Float, 0});
        }
        return index;
    }

    const AnimationFile& _file;
    const ClipOverrides& _overrides;
    Controller _controller;
    std::vector<std::string_view> _stateNames;  // of the layer being read
};

// Follows the bases down to the file that holds the layers, with the overrides growing on the way.
AnimatorController ReadController(std::string_view path, ClipOverrides overrides, int depth) {
    constexpr int kDeepestBase = 8;
    const AnimationFile file(path, "Controller");
    const pugi::xml_attribute base = file.Root().attribute("base");
    if (!base) return ControllerReader(file, overrides).Read();

    // The depth is the number of bases followed so far: eight are allowed, and a ninth is taken
    // for a loop.
    if (depth == kDeepestBase) file.Fail(file.Root(), "the controller is based on itself");
    file.Allow(file.Root(), "base", "Override");
    for (const pugi::xml_node node : file.Root().children()) {
        file.Allow(node, "clip with");
        // An entry that is already there stays, so the file nearest to the one asked for wins: if
        // it replaces a by b and its base replaces a by c, b is played.
        overrides.emplace(node.attribute("clip").value(), node.attribute("with").value());
    }
    return ReadController(base.value(), std::move(overrides), depth + 1);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    return LoadShared<AnimatorController>(path, [](std::string_view file) { return ReadController(file, {}, 0); });
}

// Compares hashes one after another and gives the first match, or nothing.
std::optional<size_t> AnimatorController::FindParameter(AnimatorId id) const {
    for (size_t index = 0; index < Parameters.size(); ++index) {
        if (Parameters[index].Id == id) return index;
    }
    return std::nullopt;
}

}  // namespace engine
