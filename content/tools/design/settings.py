"""Battle tuning, feature toggles and the other small sections."""

from .nodes import entity, node
from .tables import TIERS

VERSION = 1  # raise it when the tables change in a way that a running service must hand to its clients
TOGGLES = ["Boot_BypassLobby", "Boot_BypassAuth", "Boot_ExactBattleAddress", "Match_BypassOnboarding",
           "Match_OnboardingFromBattle",
           "Match_CardConditions", "Battle_InsideShootGroupRun", "Battle_ShowMoveStick", "Battle_ShowScopeShadow",
           "Battle_StartCameraSpan"]
NOTIFICATIONS = {"FreeBundle": "FreeBundle", "LootBox": "LootBox", "ReturnInGame": "Return", "_16HoursMiss": "Return",
                 "_32HoursMiss": "Return"}  # member prefix -> its texts


def flare(start, idle):
    return node("FlareTierSettings", MaxMobInScopeSize=0.16, StartMatchDisableTime=start, MiserableDeath=2,
                TimeWithoutAction=idle, HelperShowTime=2.0)


def radar(start, refresh):
    return node("RadarTierSettings", StartMatchTime=start, MaxAngle=10.0, MinAngle=3.0, RadarRefreshTime=refresh)


def battle_info(tables):
    movement = tables["scores.movement"]
    return node(
        "BattleInfo", **tables["scores.points"], LowHealthThreshold=0.3, FirstPersonSensivity=1.0,
        ThirdPersonSensivity=1.0,
        Speed=movement["speed"], StartMatchMovementCooldown=movement["start_cooldown"],
        HumanMovementCooldown=movement["human_cooldown"], BotMovementCooldown=movement["bot_cooldown"],
        CoverCooldown=movement["cover_cooldown"], ForceRespawn=movement.price("respawn_price"),
        AimHelperTutorialSettings=flare(3, 4), AimHelperSettingsIntensity=[flare(6, 7), flare(20, 20), flare(30, 30)],
        RadarTutorialSettings=radar(3, 1.0), RadarSettingsIntensity=[radar(6, 2.0), radar(20, 3.0), radar(30, 4.0)],
        HighlightDelay=0.1, HighlightDuration=0.4, HighlightColor=node("Color", r=0.94, g=0.35, b=0.3, a=1),
        YellowThresholdPercent=10, RedThresholdPercent=30, BotHitBreakablePropChance=0.3, SeekPropDistance=2.0,
        SeekHumanDistance=3.0)


def feature_toggles(tables):
    file = tables["career"]
    file.require(set(file["features"]) <= set(TOGGLES), f"the features are {TOGGLES}")
    return node("FeatureTogglesGdInfoSection", _types=[], **{name: name in file["features"] for name in TOGGLES})


def vibration():
    def pulse(strength, milliseconds):
        return node("DeviceVibrationData", Type=strength, TimeMsec=milliseconds)

    return node("DeviceVibrationSettings", ShootVibratePattern=[pulse("Week50", 50)],
                HitVibratePattern=[pulse("Mid100", 100)],
                LowHpVibratePattern=[pulse("Mid100", 200), pulse("Mid100", 200)])


def notifications(tables):
    loot = tables["loot"]
    texts = {}
    for prefix, topic in NOTIFICATIONS.items():
        texts |= {f"{prefix}NotifyKey{part}": tables.text(f"Notifications/{topic}/{part}", loot)
                  for part in ("Title", "Body")}
        texts |= {f"{prefix}Notify{size}Icon": "" for size in ("Small", "Large")}
    return node("LocalNotificationInfo", DaysToReturnReward=7,
                ReturnRewardLootboxPerTier2=[tables.loot(f"box {loot['return_box']}", loot)] * TIERS,
                TimeOfDayDelayReceiveNotification=0, _rewards=[], LootBoxId=entity(), **texts)


def offline_limits():
    return node("OfflineRewardInfo", OfflineModeXpPool=10_000_000, OfflineRewardResetOffset=4,
                OfflineRewardResetPeriod=24)


def online_counter():
    return node("OnlineSettings", PlayersMin=100, PlayersMax=1000, PlayersMultMin=2.0)
