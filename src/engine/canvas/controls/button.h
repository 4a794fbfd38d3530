#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/scene/authored_callback.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    void OnPointerClick(PointerEventData& event) override;

    Signal<> Clicked;

private:
    AuthoredCallback _onClick;
};

class ToggleGroup;

/// A switch, check box or tab. It counts as selected while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return _on; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    bool IsSelected() const override { return _on; }
    void Awake() override;
    void OnPointerClick(PointerEventData& event) override;

    Signal<bool> ValueChanged;

private:
    bool _on = false;
    Handle<ToggleGroup> _group;
    Handle<Object> _whenOn;
    Handle<Object> _whenOff;
};

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& type);

    Toggle* ActiveToggle() const;

private:
    friend class Toggle;

    bool _allowSwitchOff = false;  // whether a click may switch the one that is on off
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace engine
