#pragma once

#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "pve/layer.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/binder.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace pve {

class ActionBase;
class TriggerBase;
class UIHint;
class UIHintManager;

enum class HintShowType : int32_t { Default, Skipable, Info, ContinuousByTrigger };
enum class HintShowPriority : int32_t { Replace, WaitForClose, IgnoreShow };

/// The bubble of a hint: its text, arrow and skip button, faded in and out.
class UIHintWidget final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UIHintWidget>& type);

    void Show(UIHint& hint, Vec2 position, bool flipped, std::function<void(UIHint&)> onHide);
    /// Fades out, then calls back, runs the hint's hide action and destroys itself.
    void Hide();
    void Update() override { LifeTime += Time::Delta(); }

    UIHint* Hint() const { return _hintSettings; }
    Object* SkipButton() const { return _skipButton; }
    std::string ToString() const;

    bool IsShow = false;
    float LifeTime = 0;  // seconds of game time since shown

private:
    Task<> Fade(float to);
    Task<> HideAfter(float seconds);
    Task<> FadeOutAndEnd();
    void End(bool callBack);

    Handle<Object> _mainContent, _arrowObject, _backObject, _portraitObject, _skipButton;
    Handle<CanvasGroup> _canvas;
    float _fadeTime = 0.5f;  // unscaled seconds
    std::function<void(UIHint&)> _onHide;
    Handle<UIHint> _hintSettings;
};

/// Points at the control on its object with a bubble, when its trigger fires or, as an information hint without a
/// trigger, when the player taps the control. An information hint hears the taps through the event trigger that it
/// adds to its object.
class UIHint final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UIHint>& type);

    void Awake() override;
    void Start() override;
    void OnPointerClick(PointerEventData& event);
    void TriggerOnFired();

    /// "Hint_" + the kind of mark + "_" + the hint's id; a one-time hint's mark is "OneTime".
    std::string GetHintKey(std::string_view type) const { return "Hint_" + std::string(type) + "_" + _guid; }
    std::string HintKey() const { return GetHintKey("OneTime"); }

    TriggerBase* Trigger() const { return _trigger; }
    ActionBase* ActionOnHide() const { return _actionOnHide; }
    // With a Get: a member named `HintShowType` or `HintShowPriority` would hide the enum of that name in the class.
    HintShowType GetHintShowType() const { return _hintShowType; }
    bool BlockUI() const { return _blockUI; }
    HintShowPriority GetHintShowPriority() const { return _hintShowPriority; }
    float TimeShow() const { return _timeShow; }
    Vec2 Offset() const { return _customOffset; }
    bool UseBounds() const { return _useBounds; }
    bool IgnoreFlip() const { return _ignoreFlip; }
    bool HideOnControlClick() const { return _hideOnControlClick; }
    UIHint* NextHint() const { return _nextHint; }
    bool CopyWithBinders() const { return _copyWithBinders; }
    bool IsOneTimeHint() const { return _oneTimeHint; }
    const std::string& DescriptionLocalizeKey() const { return _descriptionLocalizeKey; }
    const ObjectTemplate& OwnTemplate() const { return _ownTemplate; }
    void SetDescriptionLocalizeKey(std::string key) { _descriptionLocalizeKey = std::move(key); }
    bool IsShow() const;
    /// Takes its bubble off the screen, if it is up.
    void Hide();

    Handle<TriggerBase> _trigger;
    Handle<ActionBase> _actionOnHide;
    HintShowType _hintShowType = HintShowType::Info;
    bool _blockUI = true;
    HintShowPriority _hintShowPriority = HintShowPriority::Replace;
    float _timeShow = 3;  // seconds of game time
    bool _hideOnControlClick = true;
    bool _ignoreFlip = false;
    bool _useBounds = false;
    bool _copyWithBinders = false;
    bool _oneTimeHint = false;
    Vec2 _customOffset;
    std::string _descriptionLocalizeKey;
    ObjectTemplate _ownTemplate;
    Handle<UIHint> _nextHint;
    Color ArrowColor = Color::White();
    bool IsShowPortrait = false;
    Sprite Portrait;
    /// Laid over the copy of the control: its size times `HighlightScale`, moved by `HighlightOffset`.
    Sprite HighlightSprite;
    Vec2 HighlightScale, HighlightOffset;
    bool UseBlockerColor = true;
    Color BlockerColor{0, 0, 0, 0.8f};
    std::string _guid;

private:
    Handle<UIHintManager> _manager;
};

/// Gives a hint the text that its source chooses, so that a view model can say what the hint says.
class UIHintPanelDescriptionBinder final : public ValueBinder<std::string> {
public:
    static void Describe(TypeBuilder<UIHintPanelDescriptionBinder>& type);
    void Awake() override;

private:
    void Bind(bool init) override;

    Handle<UIHint> _hintPanel;  // the one on its own object when unset
};

/// Shows one hint at a time on its own canvas. A blocking hint darkens the rest of the screen and puts a working copy
/// of its control above the blocker. Other hints wait in line or follow in a chain.
class UIHintManager final : public Component {
public:
    static void Describe(TypeBuilder<UIHintManager>& type);
    /// Above the windows of the battle and of the lobby, below the loading screens.
    static constexpr int kHintOrder = 100;
    static constexpr float kBlockerDeafSeconds = 0.5f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool IsHintShown() const;
    UIHintWidget* CurrentHint() const { return _currentHint.Get(); }
    void ShowHint(UIHint& hint);
    /// Hides the hint on screen, its copy of the control and the blocker.
    void HideHint();
    /// The full hide behind `HideHint`, which the skip button, the blocker, the copied control, a replacing hint and
    /// the hide-current-hint action run.
    void HideHintInternal();
    /// The blocker passes drags on to it, so that the view still turns under a blocking hint.
    void SetDragRedirector(Component* panel);
    std::pair<Vec2, bool> GetHintPosition(const UIHint& hint) const;

private:
    void ShowNow(UIHint& hint);
    void CopyControl(UIHint& hint);
    static void Highlight(const UIHint& hint, Object& copy);
    void OnBlockerClick();
    void OnBubbleHidden(UIHint& hint);
    void KeepOnTheScreen(RectTransform& bubble) const;

    ObjectTemplate _defaultTemplate;
    Handle<RectTransform> _hintCanvas;
    Handle<Canvas> _hintsCanvas;  // the canvas that draws `_hintCanvas`
    Handle<UIHintWidget> _currentHint;
    Handle<Object> _uiBlocker;
    Handle<Object> _highlightedControl;
    std::vector<Handle<UIHint>> _delayedHints;
    float _lastHintShowTime = -kInfinity;
};

}  // namespace pve
