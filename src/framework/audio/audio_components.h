#pragma once

#include "framework/audio/audio_item.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

namespace framework {

/// Sounds that controls and animations play by name. An unknown name does nothing.
class NamedAudioItemSet final : public Component {
public:
    struct ClipByName {
        static void Describe(TypeBuilder<ClipByName>& type);

        std::string Name;
        AudioItem Clip;
    };

    static void Describe(TypeBuilder<NamedAudioItemSet>& type);

    void PlayOneShot(const std::string& name);
    void Play(const std::string& name);
    void PlayLooped(const std::string& name);
    void Stop(const std::string& name);

private:
    AudioItem* Find(std::string_view name);

    std::vector<ClipByName> _clips;
};

/// Sounds the clicks of the button on its object.
class EventAudioButtonClick final : public Component {
public:
    static void Describe(TypeBuilder<EventAudioButtonClick>& type);

    void Awake() override;
    void OnDestroy() override;

private:
    AudioItem _item;
    Handle<Button> _button;
};

/// Sounds the moves of the slider on its object, one sound at a time.
class EventAudioSlider final : public Component {
public:
    static void Describe(TypeBuilder<EventAudioSlider>& type);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMoved();

    AudioItem _item;
    Handle<Slider> _slider;
};

/// Sounds the switching of the toggle on its object.
class EventAudioToggle final : public Component {
public:
    static void Describe(TypeBuilder<EventAudioToggle>& type);

    void Awake() override;
    void OnDestroy() override;

private:
    AudioItem _itemOn;
    AudioItem _itemOff;
    Handle<Toggle> _toggle;
};

/// Plays a sound at moments of its own life.
class EventAudioItem final : public Component {
public:
    enum class EMoment : uint8_t { Created = 1, Enabled = 2, Disabled = 4, Destroyed = 8 };

    static void Describe(TypeBuilder<EventAudioItem>& type);

    void Awake() override { PlayAt(EMoment::Created); }
    void OnEnable() override { PlayAt(EMoment::Enabled); }
    void OnDisable() override { PlayAt(EMoment::Disabled); }
    void OnDestroy() override { PlayAt(EMoment::Destroyed); }

private:
    void PlayAt(EMoment moment) const;

    EMoment _event = EMoment::Enabled;  // a mask
    AudioItem _item;
};

}  // namespace framework
