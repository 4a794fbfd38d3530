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

/// Base of the binders that hear a press.
class PressBinder : public CallBinder, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) final { Pressed(); }

protected:
    virtual void Pressed() = 0;
};

/// One call a press: at once, or when the delay is over or the press ends, whichever is first.
class PointerDownBinder final : public PressBinder, public IPointerUpHandler, public IBeginDragHandler {
public:
    static void Describe(TypeBuilder<PointerDownBinder>& type) {
        type.Base<CallBinder>().Field("_delaySeconds", &PointerDownBinder::_delaySeconds);
    }

    void Awake() override {
        SetEnabled(true);
        CallBinder::Awake();
    }
    void Update() override {
        if (_active && Time::Now() - _timer > _delaySeconds) Fire();
    }
    void OnPointerUp(PointerEventData&) override {
        if (_active) Fire();
    }
    void OnBeginDrag(PointerEventData&) override { _active = false; }
    void OnDisable() override { _active = false; }

private:
    void Pressed() override {
        if (_delaySeconds <= 0) return Fire();
        _active = true;
        _timer = Time::Now();
    }
    void Fire() {
        _active = false;
        Call();
    }

    float _delaySeconds = 0;
    float _timer = 0;  // when the press began
    bool _active = false;
};

/// Calls again and again while it is held, and once more at the release.
class PointerDownPeriodicalBinder final : public PressBinder, public IPointerUpHandler, public IBeginDragHandler {
public:
    static void Describe(TypeBuilder<PointerDownPeriodicalBinder>& type) {
        using Self = PointerDownPeriodicalBinder;
        type.Base<CallBinder>()
            .Field("_period", &Self::_period)
            .Field("_delaySeconds", &Self::_delaySeconds)
            .Field("_isUnscaledTime", &Self::_isUnscaledTime);
    }

    void Awake() override {
        SetEnabled(true);
        CallBinder::Awake();
    }
    void Update() override {
        if (!_enabled) return;
        _callCounter -= _isUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
        if (_callCounter > 0) return;
        _callCounter = _period;  // set, not added to: at most one call a frame
        Call();
    }
    void OnPointerUp(PointerEventData&) override {
        if (!std::exchange(_enabled, false)) return;
        Call();
    }
    // A drag that starts within the delay was no press; a later one changes nothing.
    void OnBeginDrag(PointerEventData&) override {
        if (Time::Now() <= _timePress + _delaySeconds) _enabled = false;
    }
    void OnDisable() override { _enabled = false; }

private:
    void Pressed() override {
        _timePress = Time::Now();
        _enabled = true;
        if (_delaySeconds > 0) {
            _callCounter = _delaySeconds;
            return;
        }
        _callCounter = _period;
        Call();
    }

    float _period = 0.2f;
    float _delaySeconds = 0;
    bool _isUnscaledTime = false;
    float _callCounter = 0;  // seconds to the next call
    bool _enabled = false;   // held, and not called off by a drag
    float _timePress = 0;
};

class PointerUpBinder final : public CallBinder, public IPointerUpHandler {
public:
    void OnPointerUp(PointerEventData&) override { Call(); }
};

/// Calls its command at the press. Its release command is never looked up, so the release calls nothing.
class PointerDownUpBinder final : public PressBinder, public IPointerUpHandler {
public:
    void Awake() override {
        CallBinder::Awake();
        _actionDown = Action();
    }
    void OnPointerUp(PointerEventData&) override {
        if (_actionUp) (*_actionUp)();
    }

private:
    void Pressed() override {
        if (_actionDown) (*_actionDown)();
    }

    std::optional<BoundMember> _actionDown;
    std::optional<BoundMember> _actionUp;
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
        _store->SetValue(_keyToBoolean, _store->GetDataVal(_keyToBoolean) == 0);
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

    void Awake() override {
        if (dynamic_cast<Receiver*>(_receiver.Get())) _iReceiver = _receiver;
    }

protected:
    void Pass(void (Receiver::*method)(Component&, PointerEventData&), PointerEventData& event) {
        // Followed through its handle at each event, so that a receiver destroyed since is never called.
        if (auto* receiver = dynamic_cast<Receiver*>(_iReceiver.Get())) (receiver->*method)(*this, event);
    }

private:
    Handle<Component> _receiver;
    Handle<Component> _iReceiver;  // the receiver, kept only when it takes these events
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
