/*
 * The constructor parses the file and checks its root; the readers then turn elements into tracks,
 * curves and events. The parsing helpers at the top know no node and throw plain exceptions, which
 * `At` turns into a `SceneFileError` for the element being read. The text is kept beside the
 * parsed document to work out line numbers.
 */
#include "engine/animation/animation_file.h"

#include "engine/platform/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/text/format.h"
#include "engine/text/parse.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

AnimationChannel ParseChannel(std::string target, std::string_view property) {
    constexpr std::pair<std::string_view, EAnimatedProperty> kNames[] = {{"position", EAnimatedProperty::Position},
                                                                         {"rotation", EAnimatedProperty::Rotation},
                                                                         {"scale", EAnimatedProperty::Scale},
                                                                         {"active", EAnimatedProperty::Active}};
    for (const auto& [name, kind] : kNames) {
        // Only the four fixed names leave `Member` empty. A name with a dot, such as
        // "Light.range", becomes a `Field` with the whole text as its member.
        if (property == name) return {std::move(target), kind, {}};
    }
    if (!Contains(property, ".")) throw std::invalid_argument(Format("unknown property \"{0}\"", property));
    return {std::move(target), EAnimatedProperty::Field, std::string(property)};
}

/// Up to four numbers, of which a single one stands for all; or a colour.
Vec4 ParseKeyValue(std::string_view text) {
    const std::vector<std::string> words = SplitAny(text, kWhiteSpace, ESplit::SkipEmpty);
    if (words.empty() || words.size() > 4) throw std::invalid_argument("a key has one to four numbers");
    // When the first word is no number, the whole text is read as one colour, not word by word.
    if (!TryParse<float>(words[0])) {
        const auto color = ParseAs<Color>(TrimView(text));
        return {color.r, color.g, color.b, color.a};
    }
    // "2" gives 2 2 2 2, while "1 2" gives 1 2 1 1: with more than one number, those left out are
    // 1.
    Vec4 value(words.size() == 1 ? Parse<float>(words[0]) : 1);
    for (int index = 0; const std::string& word : words) value[index++] = Parse<float>(word);
    return value;
}

void ParseKeys(std::string_view text, AnimationTrack& track) {
    // "0: 0 0 0; 1.5: 0 90 0" gives times 0 and 1.5. Empty parts are skipped, so a closing
    // semicolon does no harm.
    for (const std::string& key : Split(TrimView(text), ';', ESplit::SkipEmpty)) {
        const std::vector<std::string> halves = Split(key, ':');
        if (halves.size() != 2) throw std::invalid_argument("a key is written \"time: value\"");
        const auto time = Parse<float>(halves[0]);
        // Equal times pass, which allows a jump: with two keys at 1, sampling comes up to the
        // first and from 1 on starts at the second.
        if (!track.Times.empty() && time < track.Times.back()) throw std::invalid_argument("the keys are out of order");
        track.Times.push_back(time);
        track.Values.push_back(ParseKeyValue(halves[1]));
    }
    // `ReadClipElements` takes the last time of each track it reads and relies on there being one.
    if (track.Times.empty()) throw std::invalid_argument("the track has no keys");
}

}  // namespace

AnimationFile::AnimationFile(std::string_view path, std::string_view rootName)
    : _path(path), _text(Assets::ReadText(path)) {
    // `load_buffer` parses a copy, so `_text` keeps its line breaks for `FailAt` to count.
    const pugi::xml_parse_result result = _document.load_buffer(_text.data(), _text.size());
    if (!result) FailAt(result.offset, result.description());
    if (Root().name() != rootName) Fail(Root(), Format("expected <{0}>", rootName));
}

void AnimationFile::Fail(pugi::xml_node node, std::string_view reason) const {
    FailAt(node.offset_debug(), reason);
}

void AnimationFile::FailAt(ptrdiff_t offset, std::string_view reason) const {
    const auto line = 1 + std::ranges::count(std::string_view(_text).substr(0, offset), '\n');
    throw SceneFileError(Format("{0}:{1}: {2}", _path, line, reason));
}

void AnimationFile::Allow(pugi::xml_node node, std::string_view attributes, std::string_view children) const {
    const auto lists = [](std::string_view list, const char* name) {
        // Names are compared as whole words of the list, with upper and lower case kept apart.
        return std::ranges::count(Split(list, ' '), name) > 0;
    };
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (!lists(attributes, attribute.name())) Fail(node, Format("unknown attribute {0}", attribute.name()));
    }
    for (const pugi::xml_node child : node.children()) {
        if (!lists(children, child.name())) Fail(child, Format("unknown element {0}", child.name()));
    }
}

void AnimationFile::ReadClipElements(pugi::xml_node node, AnimationClip& clip) const {
    for (const pugi::xml_node element : node.children("Track")) {
        // Tracks only ever lengthen the clip: keys ending at 1.5 and 2 give 2, and a longer base
        // keeps its length.
        clip.Length = std::max(clip.Length, clip.Tracks.emplace_back(ReadTrack(element)).Times.back());
    }
    for (const pugi::xml_node element : node.children("Curve")) {
        Allow(element, "parameter keys");
        AnimationTrack& track = clip.Tracks.emplace_back();
        track.Channel = {{}, EAnimatedProperty::Parameter, element.attribute("parameter").value()};
        track.Curve = At(element, [&] { return AnimationCurve::Parse(element.attribute("keys").value()); });
    }
    for (const pugi::xml_node element : node.children("Event")) {
        Allow(element, "time name argument");
        clip.Events.push_back(
            {Value(element, "time", 0.0f), element.attribute("name").value(), element.attribute("argument").value()});
    }
    // Covers the events of a base too, and puts the latest at the back for the length below. The
    // sort is not stable, so events at the same time have no promised order.
    std::ranges::sort(clip.Events, {}, &AnimationEvent::Time);
    // Curves and events set the length only when nothing has so far. With tracks ending at 2, an
    // event at 3 leaves the length at 2; the clip's own length attribute is read later and
    // overrides either.
    if (clip.Length > 0) return;
    for (const AnimationTrack& track : clip.Tracks) clip.Length = std::max(clip.Length, track.Curve.EndTime());
    if (!clip.Events.empty()) clip.Length = std::max(clip.Length, clip.Events.back().Time);
}

AnimationTrack AnimationFile::ReadTrack(pugi::xml_node node) const {
    Allow(node, "target property keys ease");
    AnimationTrack track;
    At(node, [&] {
        track.Channel = ParseChannel(node.attribute("target").value(), node.attribute("property").value());
        ParseKeys(node.attribute("keys").value(), track);
    });
    const bool steps = node.attribute("ease").value() == std::string_view("Step");
    // "Step" is kept in `IsStepped` and never parsed as an ease; any other word must be an
    // `EEase`.
    if (!steps) track.Ease = Value(node, "ease", EEase::Linear);
    // On and off have nothing between them, so `Active` tracks step whatever their ease.
    track.IsStepped = steps || track.Channel.Property == EAnimatedProperty::Active;
    track.HasEulerKeys = track.Channel.Property == EAnimatedProperty::Rotation;
    return track;
}

Vec4 MixValues(EAnimatedProperty property, Vec4 from, Vec4 to, float share) {
    if (property == EAnimatedProperty::Rotation) return AsValue(Lerp(AsRotation(from), AsRotation(to), share));
    // A share beyond 1 goes past the target: from 0 to 10, a share of 1.1 gives 11.
    return LerpUnclamped(from, to, share);
}

}  // namespace engine
