/*
 * Describes every message between the game and the profile service as a constant that joins a
 * message id, an interface method and a field layout. The transcoders name these constants when
 * sending, and the kAll tuples gather them for code that has to go through all messages of one
 * direction. A layout is either a list of keys, one for each argument in order, or a lambda that
 * visits the fields. Such a lambda serves both loading and saving, with io.kLoading telling them
 * apart, so the two directions cannot drift apart in field order.
 */
#pragma once

#include "lobby_service/messages/message.h"
#include "lobby_service/messages/profile_api.h"

/// From the game to the profile service. Peers rely on the keys as they are spelt here.
namespace lobby_service::profile_requests {

using enum EProfileApiMessage;

// The bare ChangeName is the enumerator brought in by `using enum`, while the qualified name is
// the method. Since the method pointer fixes the argument types, the layout only has to supply the
// keys.
inline constexpr Message kChangeName{ChangeName, &IProfileApi::ChangeName, Keys("name")};
inline constexpr Message kChangeProfileIcon{ChangeProfileIcon, &IProfileApi::ChangeProfileIcon,
                                            Keys("profileIconIndex")};
// Needs a lambda because its fields are written in another order than the method's parameters: id,
// useCurrentProfile, advId. The lambda's own parameters still follow the method.
inline constexpr Message kConnectWithId{ConnectWithId, &IProfileApi::ConnectWithId,
                                        [](auto io, auto& id, auto& advId, auto& useCurrentProfile) {
                                            io.Field("", id);
                                            io.Field("useCurrentProfile", useCurrentProfile);
                                            io.Field("advId", advId);
                                        }};
// NoBody() marks a request that consists of its id alone.
inline constexpr Message kSkipTutorial{SkipTutorial, &IProfileApi::SkipTutorial, NoBody()};
inline constexpr Message kApplyTimeInGame{ApplyTimeInGame, &IProfileApi::ApplyTimeInGame, Keys("time")};
inline constexpr Message kApplyLaunchInGame{ApplyLaunchInGame, &IProfileApi::ApplyLaunchInGame, NoBody()};
inline constexpr Message kApplyFreeSkinSelected{ApplyFreeSkinSelected, &IProfileApi::ApplyFreeSkinSelected, NoBody()};

inline constexpr Message kBuyConsumable{BuyConsumable, &IProfileApi::BuyConsumable, Keys("consumablePack")};
inline constexpr Message kBuySlot{BuySlot, &IProfileApi::BuySlot, NoBody()};
// The key is "box" although the parameter is boxType. Renaming a parameter changes nothing on the
// wire; renaming a key does.
inline constexpr Message kAddBox{AddBox, &IProfileApi::AddBox, Keys("box")};
inline constexpr Message kBuyBox{BuyBox, &IProfileApi::BuyBox, Keys("box", "amount")};
// Here "boxType" carries the boxGroup argument, an ELootBoxType, and not the EntityType that
// AddBox and BuyBox send as "box".
inline constexpr Message kOpenBox{OpenBox, &IProfileApi::OpenBox, Keys("boxType", "boxIndex")};
// The id is AccelerateLootBox while the method is AccelerateBox, so the two names in this line
// differ on purpose of the enumeration and the interface.
inline constexpr Message kAccelerateBox{AccelerateLootBox, &IProfileApi::AccelerateBox, Keys("boxIndex", "isFull")};
// Uses an empty key list where most requests without arguments use NoBody(); ResetAllPerks does
// the same. Keep the two forms apart, as peers may not read them alike.
inline constexpr Message kGetDailyReward{GetDailyReward, &IProfileApi::GetDailyReward, Keys()};
inline constexpr Message kActivatePromocode{ActivatePromocode, &IProfileApi::ActivatePromocode, Keys("promocode")};

inline constexpr Message kUpgradeWeaponModule{UpgradeWeaponModule, &IProfileApi::UpgradeWeaponModule,
                                              Keys("weapon", "module", "useCards")};
inline constexpr Message kBuyWeapon{BuyWeapon, &IProfileApi::BuyWeapon, Keys("weapon", "useCards")};
inline constexpr Message kBuyWear{BuyWear, &IProfileApi::BuyWear, Keys("wear")};
inline constexpr Message kProlongTempWeapon{ProlongTempWeapon, &IProfileApi::ProlongTempWeapon,
                                            Keys("weapon", "startedProlongCount", "isEquip")};
inline constexpr Message kResetAllPerks{ResetAllPerks, &IProfileApi::ResetAllPerks, Keys()};
// The method's kind argument is sent as "element".
inline constexpr Message kUpgradePerk{UpgradePerk, &IProfileApi::UpgradePerk, Keys("element")};
inline constexpr Message kEquipWeapon{EquipWeapon, &IProfileApi::EquipWeapon, Keys("index")};
inline constexpr Message kEquipWear{EquipWear, &IProfileApi::EquipWear, Keys("wear")};
inline constexpr Message kBuySkin{BuySkin, &IProfileApi::BuySkin, Keys("skin", "useCards")};
inline constexpr Message kEquipSkin{EquipSkin, &IProfileApi::EquipSkin, Keys("skin")};

inline constexpr Message kContractsClaim{ContractsClaim, &IProfileApi::ContractsClaim, Keys("group", "index")};
inline constexpr Message kContractsClaimLine{ContractsClaimLine, &IProfileApi::ContractsClaimLine,
                                             Keys("group", "index")};
inline constexpr Message kContractsReset{ContractsReset, &IProfileApi::ContractsReset, Keys("group", "pay")};
inline constexpr Message kTasksClaim{TasksClaim, &IProfileApi::TasksClaim, Keys("condition")};
inline constexpr Message kTasksClaimDaily{TasksClaimDaily, &IProfileApi::TasksClaimDaily, NoBody()};
inline constexpr Message kTasksReset{TasksReset, &IProfileApi::TasksReset, NoBody()};
inline constexpr Message kMedalsClaim{MedalsClaim, &IProfileApi::MedalsClaim, Keys("condition")};

// The only leaderboard request with the key "eventId"; the requests after it send the same kind of
// argument as "Id".
inline constexpr Message kGetLeaderboard{GetLeaderboard, &IProfileApi::GetLeaderboard, Keys("eventId")};
inline constexpr Message kClaimLeaderboard{ClaimLeaderboard, &IProfileApi::ClaimLeaderboard, Keys("Id")};
// Keys are given with capitals here, "Id" and "Index", while the contract requests use a small
// "index". The spelling is part of the format and must not be made uniform.
inline constexpr Message kClaimReward{ClaimReward, &IProfileApi::ClaimReward, Keys("Id", "Index")};
inline constexpr Message kClaimLineReward{ClaimLineReward, &IProfileApi::ClaimLineReward, Keys("Id", "Index")};
inline constexpr Message kTryBuyMatchEnter{TryBuyMatchEnter, &IProfileApi::TryBuyMatchEnter, Keys("Id")};
inline constexpr Message kX3CoinsForAd{X3CoinsForAd, &IProfileApi::X3CoinsForAd, NoBody()};
inline constexpr Message kRestoreTickets{RestoreTickets, &IProfileApi::RestoreTickets, NoBody()};
inline constexpr Message kRestoreEnergy{RestoreEnergy, &IProfileApi::RestoreEnergy, NoBody()};

inline constexpr Message kSyncProfile{SyncProfile, &IProfileApi::SyncProfile, NoBody()};
// The keys are matched to the arguments by position, so a store added to Validate needs its key at
// the same place in this list.
inline constexpr Message kValidate{
    Validate, &IProfileApi::Validate,
    Keys("Info", "Sync", "Stats", "Resources", "Loot", "Characters", "Arsenal", "Quests", "Matches")};
inline constexpr Message kCheckTimers{CheckTimers, &IProfileApi::CheckTimers, NoBody()};
// A lambda is used because a plain key list has no place for the alignment step between fields.
inline constexpr Message kRunCheat{RunCheat, &IProfileApi::RunCheat, [](auto io, auto& name, auto& val1, auto& val2) {
                                       io.Field("name", name);
                                       // The name before this point varies in length, so the
                                       // position of the integers would vary too. Loading runs the
                                       // same step and therefore finds them where saving put them.
                                       io.Align4();
                                       io.Field("val1", val1);
                                       io.Field("val2", val2);
                                   }};

// One message mixes "PublicId" and "status"; the difference in case is part of the format.
inline constexpr Message kFriend_ChangeStatus{Friend_ChangeStatus, &IProfileApi::Friend_ChangeStatus,
                                              Keys("PublicId", "status")};
inline constexpr Message kFriend_SendInvite{Friend_SendInvite, &IProfileApi::Friend_SendInvite, Keys("PublicId")};
inline constexpr Message kFriend_InviteToRoom{Friend_InviteToRoom, &IProfileApi::Friend_InviteToRoom,
                                              Keys("PublicId", "RoomId")};

// A descriptor that is left out of this tuple can still be sent by name, but code that goes
// through kAll will not know it. Add each new request here as well as above.
inline constexpr std::tuple kAll{kChangeName,
                                 kChangeProfileIcon,
                                 kConnectWithId,
                                 kSkipTutorial,
                                 kApplyTimeInGame,
                                 kApplyLaunchInGame,
                                 kApplyFreeSkinSelected,
                                 kBuyConsumable,
                                 kBuySlot,
                                 kAddBox,
                                 kBuyBox,
                                 kOpenBox,
                                 kAccelerateBox,
                                 kGetDailyReward,
                                 kActivatePromocode,
                                 kUpgradeWeaponModule,
                                 kBuyWeapon,
                                 kBuyWear,
                                 kProlongTempWeapon,
                                 kResetAllPerks,
                                 kUpgradePerk,
                                 kEquipWeapon,
                                 kEquipWear,
                                 kBuySkin,
                                 kEquipSkin,
                                 kContractsClaim,
                                 kContractsClaimLine,
                                 kContractsReset,
                                 kTasksClaim,
                                 kTasksClaimDaily,
                                 kTasksReset,
                                 kMedalsClaim,
                                 kGetLeaderboard,
                                 kClaimLeaderboard,
                                 kClaimReward,
                                 kClaimLineReward,
                                 kTryBuyMatchEnter,
                                 kX3CoinsForAd,
                                 kRestoreTickets,
                                 kRestoreEnergy,
                                 kSyncProfile,
                                 kValidate,
                                 kCheckTimers,
                                 kRunCheat,
                                 kFriend_ChangeStatus,
                                 kFriend_SendInvite,
                                 kFriend_InviteToRoom};

}  // namespace lobby_service::profile_requests

/// From the profile service to the game.
namespace lobby_service::profile_replies {

using enum EProfileClientApiMessage;

// Writes one leaderboard row. It serves both the rows of the top list and the player's own row, so
// a change to its fields alters both at once.
void ScoreFields(auto io, auto& item) {
    // Each row ends with a nick of varying length, so the next one may start anywhere; aligning
    // first gives the fixed-size fields of every row the same footing.
    io.Align8();
    io.Field("place", item.Place);
    io.Field("score", item.Score);
    io.Field("kills", item.Kills);
    io.Field("deaths", item.Deaths);
    // The time travels as a 64-bit integer. When loading, this first value merely comes from the
    // item as it stands and is replaced by the Field call below.
    int64_t time = ToBinaryDate(item.Time);
    io.Field("time", time);
    // Only loading writes back to the item. With `if constexpr` the assignment is not even
    // instantiated when saving, so a const item can be saved.
    if constexpr (decltype(io)::kLoading) item.Time = FromBinaryDate(time);
    // Comes last, so that its varying length does not shift the fields of its own row.
    io.Field("nick", item.Nick);
}

// There is no key for a sid: it is given to ReplyTo separately and is not a field of this message.
inline constexpr Message kStatusMessage{StatusMessage, &IProfileClientApi::StatusMessage, Keys("msg", "status")};
inline constexpr Message kSyncInfo{SyncInfo, &IProfileClientApi::SyncInfo, Keys("")};
inline constexpr Message kSyncStats{SyncStats, &IProfileClientApi::SyncStats, Keys("")};
inline constexpr Message kSyncResources{SyncResources, &IProfileClientApi::SyncResources, Keys("")};
// The store does its own reading and writing through the raw serializer, because its methods take
// an extra flag that a key list could not pass.
inline constexpr Message kSyncLoot{SyncLoot, &IProfileClientApi::SyncLoot, [](auto io, auto& loot) {
                                       // One constant serves both branches. Loading with another
                                       // value than the one used for saving would misread the
                                       // times.
                                       constexpr bool kIsTimeRelative = true;
                                       if constexpr (decltype(io)::kLoading) {
                                           loot.Load(io.Serializer(), kIsTimeRelative);
                                       } else {
                                           loot.Save(io.Serializer(), kIsTimeRelative);
                                       }
                                   }};
inline constexpr Message kSyncSync{SyncSync, &IProfileClientApi::SyncSync, Keys("")};
inline constexpr Message kSyncArsenal{SyncArsenal, &IProfileClientApi::SyncArsenal, Keys("")};
inline constexpr Message kSyncCharacters{SyncCharacters, &IProfileClientApi::SyncCharacters, Keys("")};
inline constexpr Message kSyncQuests{SyncQuests, &IProfileClientApi::SyncQuests, Keys("")};
inline constexpr Message kSyncMatches{SyncMatches, &IProfileClientApi::SyncMatches, Keys("")};
inline constexpr Message kSyncFriends{SyncFriends, &IProfileClientApi::SyncFriends, Keys("")};
// Sends the weapon as its raw 64-bit value under the id SyncArsenalWeapon. As with the time of a
// score row, the value taken from the weapon beforehand matters only when saving.
inline constexpr Message kSyncWeapon{SyncArsenalWeapon, &IProfileClientApi::SyncWeapon, [](auto io, auto& weapon) {
                                         uint64_t raw = weapon.GetRaw();
                                         io.Field("weapon", raw);
                                         // Rebuilds the weapon from the number just read. When
                                         // saving, this is dropped at compile time, so the weapon
                                         // may be const.
                                         if constexpr (decltype(io)::kLoading) weapon = WeaponItem(raw);
                                     }};
// The order is id, top rows, own row, total. The own row is written even if the list is empty, so
// a reader can count on it.
inline constexpr Message kSyncLeaderboard{
    SyncLeaderboard, &IProfileClientApi::SyncLeaderboard, [](auto io, auto& id, auto& board) {
        io.Align2();
        WireField(io, "id", id);
        // The count is stored as a uint8_t, which holds at most 255: a list of 300 would be
        // counted as 300 - 256 = 44. That is why the sender has to shorten the list first.
        io.List("topCount", As<uint8_t>, "Top", board.Top, [&](auto& item) { ScoreFields(io, item); });
        ScoreFields(io, board.Me);
        // The own row has just ended with a nick of varying length, so the position is aligned
        // again before the total.
        io.Align4();
        io.Field("totalScores", board.TotalScores);
    }};
// Sent under the id GainedResources, and with the reward ahead of msg although the method takes
// msg first. The lambda exists for this change of order.
inline constexpr Message kGainedLoot{GainedResources, &IProfileClientApi::GainedLoot,
                                     [](auto io, auto& msg, auto& reward) {
                                         io.Field("", reward);
                                         io.Field("msg", msg);
                                     }};
// A key list is enough here, as the uid and the data are written in the order of the parameters.
inline constexpr Message kDuplicateInfo{DuplicateInfo, &IProfileClientApi::DuplicateInfo, Keys("uid", "")};

// Holds a descriptor for each method of IProfileClientApi except LogError, which is not sent. A
// new reply has to be added here to be found by code that goes through the tuple.
inline constexpr std::tuple kAll{kStatusMessage, kSyncInfo,    kSyncStats,       kSyncResources, kSyncLoot,
                                 kSyncSync,      kSyncArsenal, kSyncCharacters,  kSyncQuests,    kSyncMatches,
                                 kSyncFriends,   kSyncWeapon,  kSyncLeaderboard, kGainedLoot,    kDuplicateInfo};

}  // namespace lobby_service::profile_replies
