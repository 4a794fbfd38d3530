#pragma once

#include "gamedata/design/type_info.h"

namespace gamedata {

class BattleInfo;
class BattleScoreTypes;
class BotProgressionInfo;
class ConsumablesGdInfoSection;
class DeviceVibrationSettings;
class EquipmentsGdInfoSection;
class EventsInfo;
class FeatureTogglesGdInfoSection;
class GameTipsGdInfoSection;
class LevelsInfo;
class LocalNotificationInfo;
class LootGdInfoSection;
class MapsGdInfoSection;
class MatchesGdInfoSection;
class MobsGdInfoSection;
class NickNameGenerator;
class OfflineRewardInfo;
class OnlineSettings;
class PerksGdInfoSection;
class ProfleFreshData;
class PromocodeInfos;
class QuestsInfo;
class RanksInfo;
class SkinsGDInfoSection;
class UILevelLocks;
class WeaponsGdInfoSection;

/// The root of the design data: the settings objects, the sections, and the registry of all their records.
/// "gamedata/design_data.h" brings in every class that it hands out.
class GDInfo final : public Pinned {
public:
    static void Describe(TypeBuilder<GDInfo>& type);

    /// The root that was initialised last, through which entity types find their records. Throws when there is none.
    static const GDInfo& Current();
    static const GDInfo* TryCurrent();

    struct Internal {
        /// The root that ran `Init` last, or null.
        static inline const GDInfo* InfoRef = nullptr;
    };

    GDInfo();
    ~GDInfo();

    /// Makes this root the current one, builds the registry and initialises the sections.
    void Init();
    void MakeCurrent() const;
    /// `name` is for the log.
    void RegisterBox(GdInfoSection* box, std::string_view name = {});

    /// An unknown id is logged and gives null.
    const TypeInfo* Get(EntityType id) const;
    const TypeInfo* TryGet(EntityType id) const;
    /// As `Get`, for records that link themselves together in their `Init`.
    TypeInfo* GetForInit(EntityType id);
    bool Exists(EntityType id) const;
    /// Null for a category without a section; throws for a number that is no category.
    const GdInfoSection* GetCategoryInfoBox(EntityType::EnityKind kind) const;

    // Buttons of the design tools, which write the document themselves; the game does nothing.
    void SerializeNew() {}
    void SerializeCurrent() {}

    uint16_t Version() const { return _version; }
    void SetVersion(uint16_t version) { _version = version; }

    // Each of these throws when the document lacks the object.
    const LevelsInfo& Levels() const { return Present(_levels); }
    const RanksInfo& Ranks() const { return Present(_ranks); }
    const QuestsInfo& Quests() const { return Present(_quests); }
    const gamedata::BattleScoreTypes& BattleScoreTypes() const { return Present(_battleScoreTypes); }
    const EventsInfo& Events() const { return Present(_events); }
    const gamedata::PromocodeInfos& PromocodeInfos() const { return Present(_promocodeInfos); }
    const ProfleFreshData& ProfileFreshData() const { return Present(_profileFreshData); }
    const gamedata::BattleInfo& BattleInfo() const { return Present(_battleInfo); }
    const OfflineRewardInfo& OfflineRewardLimits() const { return Present(_battleRewardLimits); }
    const BotProgressionInfo& BotProgression() const { return Present(_botProgression); }
    const gamedata::UILevelLocks& UILevelLocks() const { return Present(_uILevelLocks); }
    const gamedata::LocalNotificationInfo& LocalNotificationInfo() const { return Present(_localNotificationInfo); }
    const gamedata::OnlineSettings& OnlineSettings() const { return Present(_onlineSettings); }
    const gamedata::DeviceVibrationSettings& DeviceVibrationSettings() const {
        return Present(_deviceVibrationSettings);
    }
    const gamedata::NickNameGenerator& NickNameGenerator() const { return Present(_nickNameGenerator); }
    const FeatureTogglesGdInfoSection& FeatureToggles() const { return Present(_featureToggles); }
    const gamedata::GameTipsGdInfoSection& GameTipsGdInfoSection() const { return Present(_gameTipsGdInfoSection); }

    const MobsGdInfoSection& Mobs() const { return Present(_mobs); }
    const WeaponsGdInfoSection& Weapons() const { return Present(_weapons); }
    const GdInfoSection& Bots() const { return Present(_bots); }
    const LootGdInfoSection& Loot() const { return Present(_loot); }
    const PerksGdInfoSection& Perks() const { return Present(_perks); }
    const ConsumablesGdInfoSection& Consumables() const { return Present(_consumables); }
    const EquipmentsGdInfoSection& Equipment() const { return Present(_equipment); }
    const MapsGdInfoSection& Maps() const { return Present(_maps); }
    const MatchesGdInfoSection& Matches() const { return Present(_matches); }
    const SkinsGDInfoSection& Skins() const { return Present(_skins); }

private:
    template <class T>
    static const T& Present(const std::unique_ptr<T>& member) {
        if (!member) throw std::runtime_error("The design data lacks a settings object or section");
        return *member;
    }

    uint16_t _version = 0;
    std::unique_ptr<LevelsInfo> _levels;
    std::unique_ptr<RanksInfo> _ranks;
    std::unique_ptr<QuestsInfo> _quests;
    std::unique_ptr<gamedata::BattleScoreTypes> _battleScoreTypes;
    std::unique_ptr<EventsInfo> _events;
    std::unique_ptr<gamedata::PromocodeInfos> _promocodeInfos;
    std::unique_ptr<ProfleFreshData> _profileFreshData;
    std::unique_ptr<gamedata::BattleInfo> _battleInfo;
    std::unique_ptr<OfflineRewardInfo> _battleRewardLimits;
    std::unique_ptr<BotProgressionInfo> _botProgression;
    std::unique_ptr<gamedata::UILevelLocks> _uILevelLocks;
    std::unique_ptr<gamedata::LocalNotificationInfo> _localNotificationInfo;
    std::unique_ptr<gamedata::OnlineSettings> _onlineSettings;
    std::unique_ptr<gamedata::DeviceVibrationSettings> _deviceVibrationSettings;
    std::unique_ptr<gamedata::NickNameGenerator> _nickNameGenerator;
    std::unique_ptr<FeatureTogglesGdInfoSection> _featureToggles;
    std::unique_ptr<gamedata::GameTipsGdInfoSection> _gameTipsGdInfoSection;
    std::unique_ptr<MobsGdInfoSection> _mobs;
    std::unique_ptr<WeaponsGdInfoSection> _weapons;
    std::unique_ptr<GdInfoSection> _bots;
    std::unique_ptr<LootGdInfoSection> _loot;
    std::unique_ptr<PerksGdInfoSection> _perks;
    std::unique_ptr<ConsumablesGdInfoSection> _consumables;
    std::unique_ptr<EquipmentsGdInfoSection> _equipment;
    std::unique_ptr<MapsGdInfoSection> _maps;
    std::unique_ptr<MatchesGdInfoSection> _matches;
    std::unique_ptr<SkinsGDInfoSection> _skins;

    std::unordered_map<EntityType, TypeInfo*> _infos;
    std::map<EntityType::EnityKind, const GdInfoSection*> _sections;
};

}  // namespace gamedata
