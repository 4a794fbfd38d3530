/*
 * Connects names, controls and life-cycle moments to AudioItems. The components for controls look
 * up the control on their own object in Awake, connect to its signal with themselves as the key,
 * and disconnect by that key in OnDestroy. Without such a control they stay silent.
 * NamedAudioItemSet instead offers its methods as callables, each of which finds the item by name
 * first.
 */
#include "framework/audio/audio_components.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/types/type_builder.h"

namespace framework {

void NamedAudioItemSet::ClipByName::Describe(TypeBuilder<ClipByName>& type) {
    type.Field("Name", &ClipByName::Name).Field("Clip", &ClipByName::Clip);
}

void NamedAudioItemSet::Describe(TypeBuilder<NamedAudioItemSet>& type) {
    type.Field("_clips", &NamedAudioItemSet::_clips)
        .Callable("PlayOneShot", &NamedAudioItemSet::PlayOneShot)
        .Callable("Play", &NamedAudioItemSet::Play)
        .Callable("PlayLooped", &NamedAudioItemSet::PlayLooped)
        .Callable("Stop", &NamedAudioItemSet::Stop);
}

void NamedAudioItemSet::PlayOneShot(const std::string& name) {
    if (AudioItem* item = Find(name)) item->PlayOneShot(this);
}

void NamedAudioItemSet::Play(const std::string& name) {
    if (AudioItem* item = Find(name)) item->PlaySimple(this);
}

void NamedAudioItemSet::PlayLooped(const std::string& name) {
    if (AudioItem* item = Find(name)) item->PlayLooped(this);
}

void NamedAudioItemSet::Stop(const std::string& name) {
    if (AudioItem* item = Find(name)) item->Stop(this);
}

// Searches in list order, so the first of two equal names wins. The pointer leads into _clips and
// is good only until that list changes.
AudioItem* NamedAudioItemSet::Find(std::string_view name) {
    const auto entry = std::ranges::find(_clips, name, &ClipByName::Name);
    return entry != _clips.end() ? &entry->Clip : nullptr;
}

void EventAudioButtonClick::Describe(TypeBuilder<EventAudioButtonClick>& type) {
    type.Field("_item", &EventAudioButtonClick::_item);
}

void EventAudioButtonClick::Awake() {
    _button = Owner().Get<Button>();
    // The handler captures this, so the connection must not outlive the component; OnDestroy cuts
    // it.
    if (_button) _button->Clicked.Connect(this, [this] { _item.PlayOneShot(this); });
}

void EventAudioButtonClick::OnDestroy() {
    // The button may already be gone by now, hence the second test of the handle.
    if (_button) _button->Clicked.Disconnect(this);
}

void EventAudioSlider::Describe(TypeBuilder<EventAudioSlider>& type) {
    type.Field("_item", &EventAudioSlider::_item);
}

void EventAudioSlider::Awake() {
    _slider = Owner().Get<Slider>();
    if (_slider) _slider->ValueChanged.Connect(this, &EventAudioSlider::OnMoved);
}

void EventAudioSlider::OnDestroy() {
    if (_slider) _slider->ValueChanged.Disconnect(this);
}

void EventAudioSlider::OnMoved() {
    // A drag can report many changes in a row. Those that arrive while the sound is still playing
    // are dropped, so it neither restarts nor piles up.
    if (!_item.IsPlaying()) _item.PlaySimple(this);
}

void EventAudioToggle::Describe(TypeBuilder<EventAudioToggle>& type) {
    type.Field("_itemOn", &EventAudioToggle::_itemOn).Field("_itemOff", &EventAudioToggle::_itemOff);
}

void EventAudioToggle::Awake() {
    _toggle = Owner().Get<Toggle>();
    // The signal passes the new state, which selects the item: on plays _itemOn, off plays
    // _itemOff.
    if (_toggle) _toggle->ValueChanged.Connect(this, [this](bool on) { (on ? _itemOn : _itemOff).PlayOneShot(this); });
}

void EventAudioToggle::OnDestroy() {
    if (_toggle) _toggle->ValueChanged.Disconnect(this);
}

void EventAudioItem::Describe(TypeBuilder<EventAudioItem>& type) {
    type.Field("_event", &EventAudioItem::_event).Field("_item", &EventAudioItem::_item);
}

void EventAudioItem::PlayAt(EMoment moment) const {
    // _event may combine several moments. With 6, Enabled and Disabled, the moment Disabled gives
    // 6 & 4 = 4 and plays, while Created gives 6 & 1 = 0 and stays silent. The casts are needed
    // because a scoped enum has no & of its own.
    if ((static_cast<int>(_event) & static_cast<int>(moment)) != 0) _item.PlayOneShot(this);
}

}  // namespace framework
