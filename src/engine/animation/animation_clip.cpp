/*
 * XML files and model animations are both turned into the same `AnimationClip`, which `Load`
 * shares by address. Sampling a track finds the keys around a time and mixes their values, or
 * evaluates the curve if the track has no keys.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/animation_file.h"
#include "engine/render/model_asset.h"

namespace engine {
namespace {

EAnimatedProperty PropertyOf(const ModelTrack& track) {
    if (track.Target == ModelTrack::Property::Position) return EAnimatedProperty::Position;
    return track.Target == ModelTrack::Property::Rotation ? EAnimatedProperty::Rotation : EAnimatedProperty::Scale;
}

AnimationClip ReadModelClip(std::string_view address) {
    const std::shared_ptr<const ModelClip> source = LoadModelClip(address);
    AnimationClip clip{.Length = source->Length, .Loops = source->Loops};
    for (const ModelTrack& track : source->Tracks) {
        // `HasEulerKeys` stays off, so the rotations of a model are mixed as quaternions.
        clip.Tracks.push_back({.Channel = {track.Node, PropertyOf(track), {}},
                               .Times = track.Times,
                               .Values = track.Values,
                               .IsStepped = track.IsStepped});
    }
    for (const ModelClipEvent& event : source->Events) clip.Events.push_back({event.Time, event.Name, {}});
    return clip;
}

AnimationClip ReadXmlClip(std::string_view path) {
    const AnimationFile file(path, "Clip");
    const pugi::xml_node root = file.Root();
    file.Allow(root, "length loop base", "Track Curve Event");
    AnimationClip clip;
    // The base is shared and constant, so it is copied; the elements of this file are added to its
    // own. Its length and loop flag hold unless tracks reach further or the attributes below
    // replace them.
    if (const auto base = root.attribute("base"))
        clip = *file.At(root, [&] { return AnimationClip::Load(base.value()); });
    file.ReadClipElements(root, clip);
    clip.Length = file.Value(root, "length", clip.Length);
    clip.Loops = file.Value(root, "loop", clip.Loops);
    return clip;
}

}  // namespace

Vec4 AnimationTrack::Sample(float time) const {
    uint32_t key = 0;
    return Sample(time, key);
}

Vec4 AnimationTrack::Sample(float time, uint32_t& key) const {
    if (Times.empty()) return Vec4(Curve.Evaluate(time));
    // The first key after `time`, as a search of them all would find it.
    const auto isNext = [&](size_t index) {
        // The bound on `index` comes first, as a remembered key may lie beyond the keys of this
        // track.
        return index <= Times.size() && (index == 0 || Times[index - 1] <= time) &&
               (index == Times.size() || time < Times[index]);
    };
    size_t next = key;
    if (!isNext(next)) {
        next = key + size_t{1};
        if (!isNext(next)) next = std::upper_bound(Times.begin(), Times.end(), time) - Times.begin();
    }
    key = static_cast<uint32_t>(next);
    // With keys at 0, 1 and 2 and a time of 1.5, `next` is 2 and the value goes half way from key
    // 1 to key 2 if linear. Before the first key its value holds, and after the last key the last
    // one.
    Vec4 value = Values[next > 0 ? next - 1 : 0];
    if (next > 0 && next < Times.size() && !IsStepped) {
        const float share = Eased(Ease, InverseLerp(Times[next - 1], Times[next], time));
        // Angles are mixed as plain numbers and made a quaternion only at the end: from 0 to 360
        // is a full turn, which two equal quaternions could not express.
        value = HasEulerKeys ? LerpUnclamped(value, Values[next], share)
                             : MixValues(Channel.Property, value, Values[next], share);
    }
    return HasEulerKeys ? AsValue(Euler(Vec3(value))) : value;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view address) {
    return LoadShared<AnimationClip>(address, address.ends_with(".xml") ? ReadXmlClip : ReadModelClip);
}

}  // namespace engine
