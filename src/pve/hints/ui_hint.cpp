/*
 * Shows tutorial and information hints as bubbles over the interface. A hint, fired by its trigger
 * or clicked, asks its manager to show it; the manager places a bubble and, for the blocking
 * types, lays a copy of the control over a blocker that catches other presses. The bubble fades
 * in, and fades out when it is hidden. When that fade ends, it calls back the manager, which goes
 * on to the linked hint or else to the queue. Hints can be destroyed while a bubble is up or
 * waiting, so they are held by handles that are tested before use.
 */
#include "pve/hints/ui_hint.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/prefs.h"
#include "engine/text/format.h"
#include "engine/types/editor_attributes.h"
#include "engine/types/type_builder.h"
#include "hud/input/drag_redirectors.h"
#include "pve/triggers/trigger_actions.h"
#include "ui/binders/controls/button_click_binder.h"
#include "ui/binding/binder.h"

namespace pve {
namespace {

constexpr float kTapDeafSeconds = 0.5f;  // an information bubble ignores taps for so long

// For these types ShowNow copies the control, may raise the blocker and connects the skip button.
// They are not closed by the timer or by Update.
bool IsBlocking(HintShowType type) {
    return type == HintShowType::Default || type == HintShowType::Skipable;
}

RectTransform& Stretched(Object& object) {
    RectTransform& rect = object.GetOrAdd<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return rect;
}

/// A bubble grows as tall as its words need at its width, which mends words cut off at the bubble's foot; it is not
/// made shorter than it was drawn.
void FitTheWords(RectTransform& bubble) {
    const Object* content = bubble.Owner().FindDeep("Content");
    if (!content) return;
    // The layout is rebuilt first, so that the height is measured for the words at the bubble's
    // present width.
    Layout::Rebuild(bubble.Owner());
    const float needed = Layout::Measure(content->Require<RectTransform>(), kVertical).Preferred;
    if (needed > bubble.SizeDelta().y) bubble.SetSizeDelta({bubble.SizeDelta().x, needed});
}

/// The point of the screen in the canvas's units, from its middle.
Vec2 CanvasPoint(const RectTransform& canvas, Vec2 pixel) {
    // Subtracting the centre makes the result independent of the canvas's pivot. It therefore fits
    // as an anchored position for anything anchored at the middle, as bubbles and copied controls
    // are. A pixel that cannot be mapped counts as the canvas's local origin.
    return canvas.ScreenToLocal(pixel).value_or(Vec2{}) - canvas.GetRect().Center();
}

}  // namespace

void UIHintWidget::Describe(TypeBuilder<UIHintWidget>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_mainContent", &UIHintWidget::_mainContent)
        .Field("_arrowObject", &UIHintWidget::_arrowObject)
        .Field("_backObject", &UIHintWidget::_backObject)
        .Field("_portraitObject", &UIHintWidget::_portraitObject)
        .Field("_skipButton", &UIHintWidget::_skipButton)
        .Field("_fadeTime", &UIHintWidget::_fadeTime)
        .Bindable("ShowSkipButton",
                  [](const UIHintWidget& self) {
                      // A binding may be read before Show has set a hint or after that hint is
                      // gone; both then give the value for no hint.
                      return self._hintSettings && self._hintSettings->_hintShowType == HintShowType::Skipable;
                  })
        .Bindable("DescriptionKey", [](const UIHintWidget& self) {
            return self._hintSettings ? self._hintSettings->_descriptionLocalizeKey : std::string();
        });
}

std::string UIHintWidget::ToString() const {
    if (!_hintSettings) return "none";
    return Format("{0} on {1}, {2}", EnumName(_hintSettings->_hintShowType), _hintSettings->Owner().Name(),
                  _hintSettings->_descriptionLocalizeKey);
}

// Takes a position measured from the middle of the canvas, which is why the anchors are moved
// there first. The hint and the canvas group have to be set before the fade starts and the
// bindings are refreshed, as both read them.
void UIHintWidget::Show(UIHint& hint, Vec2 position, bool flipped, std::function<void(UIHint&)> onHide) {
    _hintSettings = &hint;
    _onHide = std::move(onHide);
    _canvas = &Owner().GetOrAdd<CanvasGroup>();
    IsShow = true;
    RectTransform& rect = Owner().GetOrAdd<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetFloats(true);
    rect.SetAnchoredPosition(position);

    if (_arrowObject) {
        // A fully transparent arrow colour means no arrow.
        _arrowObject->SetActive(hint.ArrowColor.a > 0);
        if (Image* arrow = _arrowObject->Get<Image>()) arrow->SetColor(hint.ArrowColor);
    }
    if (_skipButton) _skipButton->SetActive(hint._hintShowType == HintShowType::Skipable);
    if (_portraitObject) {
        _portraitObject->SetActive(hint.IsShowPortrait);
        if (Image* portrait = _portraitObject->Get<Image>()) portrait->SetSprite(hint.Portrait);
    }

    // Mirrored, the bubble grows the other way from its point and its arrow and portrait change sides; its words are
    // turned back, so they read as they are.
    if (flipped) {
        const Vec3 scale = Owner().LocalScale();
        Owner().SetLocalScale({-scale.x, scale.y, scale.z});
        Owner().Visit([](Object& object) {
            // With the root at -1, a text with its own scale of 1 is turned to -1, and the two
            // cancel out to 1. A text that already reads the right way has a positive world scale
            // and must not be turned again.
            if (object.Get<Text>() && object.WorldScale().x < 0) {
                const Vec3 own = object.LocalScale();
                object.SetLocalScale({-own.x, own.y, own.z});
            }
        });
    }

    _canvas->SetAlpha(0);
    Spawn(Fade(1));
    // These two types also close by time. A tap or a lost trigger may close them sooner through
    // the manager's Update, and the later call to Hide then does nothing.
    if (hint._hintShowType == HintShowType::Info || hint._hintShowType == HintShowType::ContinuousByTrigger) {
        Spawn(HideAfter(hint._timeShow));
    }
    // The manager measures its deaf time for taps against this.
    LifeTime = 0;
    MakeBindReadyAndRebindAll();
}

Task<> UIHintWidget::Fade(float to) {
    // Starting from the present alpha lets a bubble that is hidden halfway through its fade-in go
    // out from there, without a jump.
    const float from = _canvas ? _canvas->Alpha() : to;
    // Unscaled time keeps the fade moving while the game's time is stopped. The canvas is tested
    // again after each frame, since it may be gone by then. With a fade time of 0.5 and frames of
    // 0.25 the steps are 0 and half way, and the line after the loop sets the end value. A fade
    // time of 0 skips the loop and its division.
    for (float passed = 0; _canvas && passed < _fadeTime; passed += Time::UnscaledDelta()) {
        _canvas->SetAlpha(Lerp(from, to, passed / _fadeTime));
        co_await NextFrame();
    }
    if (_canvas) _canvas->SetAlpha(to);
}

Task<> UIHintWidget::HideAfter(float seconds) {
    co_await Delay(seconds);
    Hide();
}

void UIHintWidget::Hide() {
    if (!IsShow) return;
    // Cleared before the fade, so the manager counts the bubble as hidden at once and a second
    // call to Hide returns early.
    IsShow = false;
    RebindProperty("DescriptionKey");
    if (Owner().ActiveInHierarchy() && _canvas) {
        Spawn(FadeOutAndEnd());
    } else {
        // An inactive bubble ends at once without the call back, so neither the linked hint nor
        // the queue is started from here.
        End(false);
    }
}

Task<> UIHintWidget::FadeOutAndEnd() {
    co_await Fade(0);
    End(true);
}

void UIHintWidget::End(bool callBack) {
    // The hint may have been destroyed during the fade; then there is nobody to report and no
    // action to fire, and the bubble just goes.
    if (UIHint* hint = _hintSettings.Get()) {
        if (callBack && _onHide) _onHide(*hint);
        // Fired on both ways out, with or without the call back.
        if (hint->_actionOnHide) hint->_actionOnHide->ManualFire();
    }
    Owner().Destroy();
}

void UIHint::Describe(TypeBuilder<UIHint>& type) {
    type.Base<APropertyBindableBehaviour>()
        .Field("_trigger", &UIHint::_trigger)
        .Field("_actionOnHide", &UIHint::_actionOnHide)
        .Field("_hintShowType", &UIHint::_hintShowType)
        .Field("_blockUI", &UIHint::_blockUI)
        .Field("_hintShowPriority", &UIHint::_hintShowPriority)
        .Field("_timeShow", &UIHint::_timeShow)
        .With(UnitsAttribute(UnitKind::sec))
        .Field("_hideOnControlClick", &UIHint::_hideOnControlClick)
        .Field("_ignoreFlip", &UIHint::_ignoreFlip)
        .Field("_useBounds", &UIHint::_useBounds)
        .Field("_copyWithBinders", &UIHint::_copyWithBinders)
        .Field("_oneTimeHint", &UIHint::_oneTimeHint)
        .Field("_customOffset", &UIHint::_customOffset)
        .Field("_descriptionLocalizeKey", &UIHint::_descriptionLocalizeKey)
        .Field("_ownTemplate", &UIHint::_ownTemplate)
        .Field("_nextHint", &UIHint::_nextHint)
        .Field("ArrowColor", &UIHint::ArrowColor)
        .Field("IsShowPortrait", &UIHint::IsShowPortrait)
        .Field("Portrait", &UIHint::Portrait)
        .Field("HighlightSprite", &UIHint::HighlightSprite)
        .Field("HighlightScale", &UIHint::HighlightScale)
        .Field("HighlightOffset", &UIHint::HighlightOffset)
        .Field("UseBlockerColor", &UIHint::UseBlockerColor)
        .Field("BlockerColor", &UIHint::BlockerColor)
        .Field("_guid", &UIHint::_guid)
        .Bindable("IsShow", &UIHint::IsShow);
}

bool UIHint::IsShow() const {
    const UIHintWidget* bubble = _manager ? _manager->CurrentHint() : nullptr;
    // Checks that the bubble belongs to this hint, so that Hide cannot close one that another hint
    // has opened.
    return bubble && bubble->IsShow && bubble->Hint() == this;
}

void UIHint::Hide() {
    if (IsShow()) _manager->HideHint();
}

void UIHint::Awake() {
    if (_hintShowType == HintShowType::Info) {
        Owner().GetOrAdd<EventTrigger>().PointerClick.Connect(this, &UIHint::OnPointerClick);
    }
    // A hint without a manager stays in place but does nothing: the methods below test for it
    // before they show or hide.
    _manager = Owner().GetInParent<UIHintManager>();
    if (!_manager) EngineLog::Error("[UIHint]-[Awake] there is no hint manager");
    // A trigger on the same object serves when none was assigned. Start and OnPointerClick rely on
    // this being settled, because a hint with a trigger does not answer clicks.
    if (!_trigger) _trigger = Owner().Get<TriggerBase>();
    if (_trigger) _trigger->Fired().Connect(this, &UIHint::TriggerOnFired);
}

void UIHint::Start() {
    if (_hintShowType != HintShowType::Info || _trigger) return;
    const std::vector<Graphic*> graphics = Owner().GetAllInChildren<Graphic>(true);
    if (graphics.empty()) {
        EngineLog::Error("[UIHint] - Start: there is no graphic to receive clicks on " + Owner().Name() +
                         ", call to [Code]:lead for details");
    }
    // A click reaches the hint only if a graphic under it takes raycasts, so an information hint
    // that opens by click turns this on for its graphics.
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(true);
}

void UIHint::TriggerOnFired() {
    if (_oneTimeHint) {
        // Written before the show, so that a hint dropped for another never comes.
        if (Prefs::GetInt(HintKey()) == 1) return;
        // The mark is set at the first firing, whatever ShowHint then decides by priority.
        Prefs::SetInt(HintKey(), 1);
    }
    if (_manager) _manager->ShowHint(*this);
}

void UIHint::OnPointerClick(PointerEventData&) {
    // A click while a bubble is up is dropped here, before the hint's priority could queue it or
    // replace the other.
    if (_trigger || !_manager || _manager->IsHintShown() || _hintShowType != HintShowType::Info) return;
    _manager->ShowHint(*this);
}

void UIHintPanelDescriptionBinder::Describe(TypeBuilder<UIHintPanelDescriptionBinder>& type) {
    type.Base<ABinder>().Field("_hintPanel", &UIHintPanelDescriptionBinder::_hintPanel);
}

void UIHintPanelDescriptionBinder::Awake() {
    ValueBinder::Awake();
    OwnUnlessSet(_hintPanel);
}

void UIHintPanelDescriptionBinder::Bind(bool) {
    _hintPanel->SetDescriptionLocalizeKey(_getter());
}

void UIHintManager::Describe(TypeBuilder<UIHintManager>& type) {
    type.Field("_defaultTemplate", &UIHintManager::_defaultTemplate).Field("_hintCanvas", &UIHintManager::_hintCanvas);
}

// Prepares the canvas and the blocker once, for ShowNow to reuse with each hint. A canvas assigned
// beforehand is kept as it is, with its own sorting order.
void UIHintManager::Awake() {
    if (!_hintCanvas) {
        Object& canvas = Object::Create("HintCanvas", &Owner());
        _hintCanvas = &Stretched(canvas);
        canvas.Add<Canvas>().SetSortingOrder(kHintOrder);
        canvas.Add<GraphicRaycaster>();
    }
    Object& blocker = Object::Create("Blocker", &_hintCanvas->Owner(), false);
    Stretched(blocker);
    blocker.Add<SolidImage>().SetRaycastTarget(true);  // a picture-less image would draw no tint
    blocker.Add<Button>().Clicked.Connect(this, &UIHintManager::OnBlockerClick);
    blocker.Add<hud::UIDragRedirector>();
    _uiBlocker = &blocker;
    _hintsCanvas = _hintCanvas->Owner().GetInParent<Canvas>();
    // Comes after the blocker is made, so that it gets the layer as well.
    _hintCanvas->Owner().SetLayerRecursively(kHintLayer);
}

void UIHintManager::SetDragRedirector(Component* panel) {
    if (_uiBlocker) _uiBlocker->Require<hud::UIDragRedirector>().SetDragReceiver(panel);
}

bool UIHintManager::IsHintShown() const {
    return _currentHint && _currentHint->IsShow;
}

// The priority matters only while another bubble is up; otherwise the hint is shown straight away.
void UIHintManager::ShowHint(UIHint& hint) {
    // Noted even for a hint that is then ignored or queued, so such a request also starts the
    // blocker's deaf time anew.
    _lastHintShowTime = Time::Now();
    if (IsHintShown()) {
        switch (hint._hintShowPriority) {
            case HintShowPriority::IgnoreShow: return;
            case HintShowPriority::WaitForClose: _delayedHints.emplace_back(&hint); return;
            case HintShowPriority::Replace: HideHintInternal(); break;
            default: throw std::out_of_range("There is no such hint priority");
        }
    }
    ShowNow(hint);
}

void UIHintManager::ShowNow(UIHint& hint) {
    if (_currentHint) _currentHint->Owner().DestroyImmediate();
    // The hint's own bubble goes before the default. With neither, the error is logged before any
    // control is copied or the blocker raised.
    const ObjectTemplate& bubbleTemplate = hint._ownTemplate ? hint._ownTemplate : _defaultTemplate;
    if (!bubbleTemplate)
        return EngineLog::Error("[UIHintManager] - ShowHint: there is no bubble for " + hint.Owner().Name());
    Object& bubble = bubbleTemplate.Instantiate(&_hintCanvas->Owner());
    _currentHint = &bubble.GetOrAdd<UIHintWidget>();

    if (IsBlocking(hint._hintShowType)) {
        CopyControl(hint);
        if (hint._blockUI) {
            // A clear blocker is unseen but still takes the presses meant for the interface
            // beneath it.
            _uiBlocker->Require<Image>().SetColor(hint.UseBlockerColor ? hint.BlockerColor : Color::Clear());
            _uiBlocker->SetActive(true);
            _uiBlocker->SetAsFirstSibling();
        }
        if (Object* skip = _currentHint->SkipButton()) {
            if (Button* button = skip->GetInChildren<Button>())
                button->Clicked.Connect(this, &UIHintManager::HideHintInternal);
        }
    }
    const auto [position, flipped] = GetHintPosition(hint);
    _currentHint->Show(hint, position, flipped, [this](UIHint& hidden) { OnBubbleHidden(hidden); });
    // Show has to come first, because it binds the words that are measured here. The screen check
    // comes last, as it needs the bubble's final height.
    FitTheWords(bubble.Require<RectTransform>());
    KeepOnTheScreen(bubble.Require<RectTransform>());
}

void UIHintManager::KeepOnTheScreen(RectTransform& bubble) const {
    // A bubble whose place lies partly beyond the screen's edge, as a squarer screen leaves it, could not be read
    // there: it moves in just far enough to stand whole on the screen.
    const Rect screen = _hintCanvas->ScreenRect(), placed = bubble.ScreenRect();
    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = placed.Min()[axis] - screen.Min()[axis], high = placed.Max()[axis] - screen.Max()[axis];
        // On a screen from 0 to 1000, a bubble from 700 to 1100 moves by -100. One from 50 to 1100
        // is too wide to fit and moves by -50, which keeps its low edge in view rather than
        // pushing it out on the other side.
        shift[axis] = low < 0 ? -low : high > 0 ? -std::min(high, low) : 0;
    }
    if (shift == Vec2{}) return;
    const Vec2 from = placed.Center();
    // The shift is in pixels while the anchored position is in canvas units. The difference of two
    // converted points gives the same move in those units.
    bubble.SetAnchoredPosition(bubble.AnchoredPosition() + CanvasPoint(*_hintCanvas, from + shift) -
                               CanvasPoint(*_hintCanvas, from));
}

void UIHintManager::CopyControl(UIHint& hint) {
    Object& control = hint.Owner();
    const auto* rect = control.Get<RectTransform>();
    // An object without a rectangle has no place on the canvas that could be copied, so its hint
    // shows the bubble alone.
    if (!rect) return;
    const Rect screen = rect->ScreenRect();

    // The place on the screen is read before this. The control stays off until the stripped copy
    // has been switched on.
    control.SetActive(false);
    Object& copy = Instantiate(control, &_hintCanvas->Owner(), EActivation::Inactive);
    // Before it wakes: the copy must neither fire again nor bind to a window that is not its own. A copy whose press
    // goes on to the real control keeps no click binders: the real one runs the command.
    const bool forwardsPress = hint._hideOnControlClick && copy.GetInChildren<Button>() != nullptr;
    // Collected first and destroyed after the walk, since destroying a component in the loop would
    // change the list being walked.
    std::vector<Component*> dropped;
    copy.Visit([&](Object& object) {
        for (const auto& component : object.Components()) {
            Component* part = component.get();
            if (dynamic_cast<UIHint*>(part) || dynamic_cast<TriggerBase*>(part) ||
                (forwardsPress && dynamic_cast<ButtonClickBinder*>(part)) ||
                (!hint._copyWithBinders && (dynamic_cast<ABinder*>(part) || part->TypeName() == "PeriodicRebinder"))) {
                dropped.push_back(part);
            }
        }
    });
    for (Component* part : dropped) part->DestroyImmediate();
    copy.SetName(Format("Copy of {0}", control.Name()));
    RectTransform& placed = copy.GetOrAdd<RectTransform>();
    placed.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    placed.SetFloats(true);
    // Pixels become canvas units: 300 pixels at a scale factor of 1.5 make 200. As the anchors
    // coincide, the size delta is the whole size.
    placed.SetSizeDelta(screen.Size() / Canvas::ScaleFactor());
    // The anchored position refers to the pivot, not the centre. For a width of 200 and a pivot at
    // x = 0, the point lies 100 left of the centre.
    placed.SetAnchoredPosition(CanvasPoint(*_hintCanvas, screen.Center()) +
                               (placed.Pivot() - Vec2{0.5f, 0.5f}) * placed.SizeDelta());
    copy.SetActive(true);
    control.SetActive(true);
    // Puts the copy between the blocker and the bubble. The order blocker, bubble, copy becomes
    // blocker, copy, bubble, and later siblings are drawn on top.
    copy.SetSiblingIndex(1);
    _highlightedControl = &copy;
    if (hint.HighlightSprite) Highlight(hint, copy);

    if (!hint._hideOnControlClick) return;
    Button* real = control.GetInChildren<Button>();
    if (Button* button = copy.GetInChildren<Button>()) {
        // The copy can be pressed even if the real button was disabled when it was copied.
        button->SetInteractable(true);
        button->Clicked.Connect(this, &UIHintManager::HideHintInternal);
        // Held as a handle because the real button may be gone, or may never have existed, by the
        // time the copy is pressed.
        Handle<Button> target = real;
        button->Clicked.Connect(this, [target] {
            if (!target) return;
            PointerEventData click;
            EventSystem::Send(&target->Owner(), &IPointerClickHandler::OnPointerClick, click);
        });
    } else if (Slider* slider = copy.GetInChildren<Slider>()) {
        slider->ValueChanged.Connect(this, [this](float) { HideHintInternal(); });
    }
}

// The picture is a child of the copy, so it covers the same area and goes when the copy is
// destroyed. Its scale applies on top of that: 1.25 on a copy 200 wide gives 250.
void UIHintManager::Highlight(const UIHint& hint, Object& copy) {
    Object& highlight = Object::Create("highlight", &copy);
    RectTransform& rect = Stretched(highlight);
    rect.SetFloats(true);
    Image& image = highlight.Add<Image>();
    image.SetSprite(hint.HighlightSprite);
    image.SetRaycastTarget(false);  // the copy underneath takes the press
    highlight.SetLocalScale({hint.HighlightScale.x, hint.HighlightScale.y, 0});
    highlight.SetLocalPosition({hint.HighlightOffset.x, hint.HighlightOffset.y, 0});
    highlight.SetLocalRotation({});
}

void UIHintManager::HideHint() {
    HideHintInternal();
}

// Also clears the blocker and the copy when no bubble is up, so it can be called repeatedly. The
// blocker goes at once, without waiting for the bubble's fade.
void UIHintManager::HideHintInternal() {
    if (_currentHint && _currentHint->IsShow) {
        _currentHint->Hide();
        // The manager lets go of the bubble while it fades, so that ShowNow does not destroy it
        // early for the next hint.
        _currentHint = nullptr;
    }
    if (_uiBlocker) _uiBlocker->SetActive(false);
    if (_highlightedControl) _highlightedControl->Destroy();
    _highlightedControl = nullptr;
}

void UIHintManager::OnBlockerClick() {
    // A quick second tap, just after the hint was asked for, must not close it unread.
    if (Time::Now() - _lastHintShowTime > kBlockerDeafSeconds) HideHintInternal();
}

void UIHintManager::OnBubbleHidden(UIHint& hint) {
    // A linked hint goes ahead of those that wait. The queue gets its turn when a hint without a
    // link closes.
    if (hint._nextHint) return ShowNow(*hint._nextHint);
    // A hint destroyed while it waited is passed over: it has no control left to point at.
    while (!_delayedHints.empty()) {
        // The handle is copied before the erase, which would leave a reference to the front entry
        // dangling.
        const Handle<UIHint> next = _delayedHints.front();
        _delayedHints.erase(_delayedHints.begin());
        if (next) return ShowNow(*next);
    }
}

void UIHintManager::Update() {
    UIHintWidget* bubble = _currentHint.Get();
    if (!bubble || !bubble->IsShow || !bubble->Hint()) return;
    const UIHint& hint = *bubble->Hint();
    // A press, not a held touch: in battle the captured mouse is one for good. A press that a control's key took
    // counts as well, as the finger that presses a button does.
    const auto isPress = [](const InputEvent& event) {
        return (event.Type == InputEvent::Kind::KeyDown && event.Code == Key::MouseLeft) ||
               event.Type == InputEvent::Kind::TouchDown;
    };
    const bool tapped = hint._hintShowType == HintShowType::Info && bubble->LifeTime > kTapDeafSeconds &&
                        std::ranges::any_of(Input::Events(), isPress);
    // A missing trigger counts as one that no longer holds, so the bubble does not outlast it.
    const bool triggerGone =
        hint._hintShowType == HintShowType::ContinuousByTrigger && (!hint._trigger || !hint._trigger->CheckFire());
    if (tapped || triggerGone) HideHintInternal();
}

void UIHintManager::OnDisable() {
    UIHintWidget* bubble = _currentHint.Get();
    // Bubbles of the other types are left as they are. If the bubble has become inactive along
    // with the manager, Hide ends it without a fade.
    if (bubble && bubble->Hint() && bubble->Hint()->_hintShowType == HintShowType::Info) bubble->Hide();
}

std::pair<Vec2, bool> UIHintManager::GetHintPosition(const UIHint& hint) const {
    const auto* rect = hint.Owner().Get<RectTransform>();
    // Without a rectangle to measure, the custom offset alone is the place, counted from the
    // middle of the canvas, and the bubble is not mirrored.
    if (!rect || !_hintCanvas) return {hint._customOffset, false};
    const Rect screen = rect->ScreenRect();
    // At the control's pivot, which is where its object stands.
    const Vec2 pivot = CanvasPoint(*_hintCanvas, screen.Center()) +
                       (rect->Pivot() - Vec2{0.5f, 0.5f}) * (screen.Size() / Canvas::ScaleFactor());
    Vec2 point = pivot + hint._customOffset;
    // Right of the middle the bubble is mirrored, so it grows back towards the middle instead of
    // off the near edge.
    const bool flipped = !hint._ignoreFlip && point.x > 0;
    if (hint._useBounds) {
        const float left = CanvasPoint(*_hintCanvas, screen.Min()).x;
        const float right = CanvasPoint(*_hintCanvas, screen.Max()).x;
        // Keeps the point off the control's face. For a control from 100 to 300 with its pivot at
        // 200 and an offset of 20, the point 220 is mirrored and moves to 100, the left edge. From
        // -300 to -100, the point -180 moves to -100, the right edge.
        point.x = flipped ? std::min(point.x, left) : std::max(point.x, right);
    }
    return {point, flipped};
}

}  // namespace pve
