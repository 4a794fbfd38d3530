#include "engine/canvas/controls/button.h"
#include "ui/binders/binder_families.h"
#include "ui/binders/controls/button_click_binder.h"
#include "ui/binders/drag_receivers.h"
#include "ui/binding/data_store.h"

namespace ui {
namespace {

class PointerClickBinder final : public CallBinder, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<PointerClickBinder>& type) {
        type.Base<CallBinder>().Field("_fireOnDragging", &PointerClickBinder::_fireOnDragging);
    }

    void OnPointerClick(PointerEventData& event) override {
        if (!event.Dragging || _fireOnDragging) Call();
    }

private:
    bool _fireOnDragging = false;
};

/// Base of the binders that follow a press from start to end. A disabled control on their object silences them.
class PressBinder : public CallBinder, public IPointerDownHandler, public IPointerUpHandler, public IBeginDragHandler {
public:
    static void Describe(TypeBuilder<PressBinder>& type) {
        type.Base<CallBinder>().Field("_delaySeconds", &PressBinder::_delaySeconds);
    }

    void OnDisable() override { _held = false; }
    void OnPointerUp(PointerEventData&) override {
        if (std::exchange(_held, false)) Call();
    }
    void OnPointerDown(PointerEventData&) final {
        // A greyed-out control that still answered a press would do what the screen shows it cannot.
        const auto* control = Owner().Get<Selectable>();
        if (control && !control->Interactable()) return;
        _timePress = Time::Now();
        _held = true;
        Pressed();
    }

protected:
    virtual void Pressed() = 0;
    bool DelayIsOver() const { return Time::Now() > _timePress + _delaySeconds; }

    float _delaySeconds = 0;
    bool _held = false;  // the press binders' `_active` and `_enabled`: pressed, and not yet called off

private:
    float _timePress = 0;
};

/// One call a press: at once, or when the delay is over or the press ends, whichever is first.
class PointerDownBinder final : public PressBinder {
public:
    void OnBeginDrag(PointerEventData&) override { _held = false; }
    void Update() override {
        if (_held && DelayIsOver()) Fire();
    }

private:
    void Pressed() override {
        if (_delaySeconds <= 0) Fire();
    }
    void Fire() {
        _held = false;
        Call();
    }
};

/// Calls again and again while it is held, and once more at the release.
class PointerDownPeriodicalBinder final : public PressBinder {
public:
    static void Describe(TypeBuilder<PointerDownPeriodicalBinder>& type) {
        type.Base<PressBinder>()
            .Field("_period", &PointerDownPeriodicalBinder::_period)
            .Field("_isUnscaledTime", &PointerDownPeriodicalBinder::_isUnscaledTime);
    }

    void OnBeginDrag(PointerEventData&) override { _held &= DelayIsOver(); }
    void Update() override {
        if (!_held) return;
        _callCounter -= _isUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
        CallIfDue();
    }

private:
    void Pressed() override {
        _callCounter = _delaySeconds;
        CallIfDue();
    }
    void CallIfDue() {
        if (_callCounter > 0) return;
        _callCounter = _period;
        Call();
    }

    float _period = 0.2f;
    bool _isUnscaledTime = false;
    float _callCounter = 0;
};

class PointerUpBinder final : public CallBinder, public IPointerUpHandler {
public:
    void OnPointerUp(PointerEventData&) override { Call(); }
};

/// Calls at the press and again at the release, for a command that toggles.
class PointerDownUpBinder final : public PressBinder {
public:
    // Press and release both call the one command of the base, so there is no `_actionDown` and `_actionUp` pair.
    void OnBeginDrag(PointerEventData&) override {}

private:
    void Pressed() override { Call(); }
};

/// Flips a flag of a data store at each click.
class ButtonClickDataStoreBooleanToggler final : public Component {
public:
    static void Describe(TypeBuilder<ButtonClickDataStoreBooleanToggler>& type) {
        using Self = ButtonClickDataStoreBooleanToggler;
        type.Field("_store", &Self::_store).Field("_keyToBoolean", &Self::_keyToBoolean);
    }

    void Awake() override {
        if (auto* button = Owner().Get<Button>())
            button->Clicked.Connect(this, &ButtonClickDataStoreBooleanToggler::Do);
    }

private:
    void Do() {
        // GetInt reads the number kept under the key, where a flag is 1 or 0.
        _store->SetValue(_keyToBoolean, _store->GetInt(_keyToBoolean) == 0);
        _store->MakeBindReadyAndRebindAll();
    }

    Handle<BindableDataStore> _store;
    std::string _keyToBoolean;
};

/// Passes pointer events on to the `_receiver`, where that can take them.
template <class Receiver>
class EventsRedirector : public Component {
public:
    static void Describe(TypeBuilder<EventsRedirector>& type) { type.Field("_receiver", &EventsRedirector::_receiver); }

protected:
    void Pass(void (Receiver::*method)(Component&, PointerEventData&), PointerEventData& event) {
        // Cast at each event, not kept as `_iReceiver`, so that a receiver destroyed since is never called.
        if (auto* receiver = dynamic_cast<Receiver*>(_receiver.Get())) (receiver->*method)(*this, event);
    }

private:
    Handle<Component> _receiver;
};

class DragEventsRedirector final : public EventsRedirector<IDragEventsReceiver>,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& event) override { Pass(&IDragEventsReceiver::OnBeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Pass(&IDragEventsReceiver::OnDrag, event); }
    void OnEndDrag(PointerEventData& event) override { Pass(&IDragEventsReceiver::OnEndDrag, event); }
};

class DropEventsRedirector final : public EventsRedirector<IDropEventsReceiver>,
                                   public IDropHandler,
                                   public IPointerEnterHandler,
                                   public IPointerExitHandler {
public:
    void OnDrop(PointerEventData& event) override { Pass(&IDropEventsReceiver::OnDrop, event); }
    void OnPointerEnter(PointerEventData& event) override {
        if (event.Dragging && event.PointerDrag) Pass(&IDropEventsReceiver::OnDragEnter, event);
    }
    void OnPointerExit(PointerEventData& event) override {
        if (event.Dragging && event.PointerDrag) Pass(&IDropEventsReceiver::OnDragExit, event);
    }
};

}  // namespace

void RegisterCommandBinders(TypeRegistry& registry) {
    registry
        .Add<ButtonClickBinder, PointerClickBinder, PointerDownBinder, PointerDownPeriodicalBinder, PointerUpBinder>()
        .Add<PointerDownUpBinder, ButtonClickDataStoreBooleanToggler, DragEventsRedirector, DropEventsRedirector>();
}

}  // namespace ui
