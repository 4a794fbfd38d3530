#pragma once

#include <deque>

#include "core/game/game.h"
#include "engine/animation/animation.h"
#include "engine/tasks/task.h"
#include "framework/audio/audio_item.h"
#include "gamedata/settings/battle_info.h"
#include "lobby_ui/layer.h"
#include "ui/binding/bindable_behaviour.h"

namespace lobby_ui {

/// Shows short messages one after another, on real time, each with the in and out clips of its object's animation
/// component. Its object needs that component and a canvas group.
class UINotificationQueue final : public APropertyBindableBehaviour {
public:
    static void Describe(TypeBuilder<UINotificationQueue>& type);

    void AddInQ(const std::string& message) { _qData.push_back({0, message}); }
    void AddInQ(EKillStreak killStreak, const std::string& message);
    /// Also logs it. A message that is still waiting is not queued again.
    void AddInQ(core::GameNotificationType gameNotificationType, const std::string& message);

    std::string Message() const { return _currentData.Message; }
    EKillStreak KillStreakType() const { return static_cast<EKillStreak>(_currentData.Type); }
    core::GameNotificationType GameNotificationType() const {
        return static_cast<core::GameNotificationType>(_currentData.Type);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct DataView {
        bool operator==(const DataView&) const = default;

        int32_t Type = 0;
        std::string Message;
    };

    Task<> ShowCurrent();
    void PlayFromStart(const std::string& clip);

    std::string _animationIn;
    std::string _animationOut;
    float _timeShow = 2.5f;
    bool _useBackAnimationJustOnLast = false;
    AudioItem _audioIn;

    Handle<Animation> _animation;
    std::deque<DataView> _qData;
    DataView _currentData;
    bool _isShow = false;
};

}  // namespace lobby_ui
