// A client may send the profile service anything, and the service must still be able to save what it holds.

#include <set>

#include "framework/compression/lz4.h"
#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "lobby_service/messages/message_ids.h"
#include "lobby_service/messages/profile_api_transcoder.h"
#include "profile/requests/profile_api_router.h"
#include "profile/storage/profile_storage.h"
#include "support/framework/fuzzed_message.h"
#include "support/gamedata/design_data_test.h"

namespace lobby_service {
namespace {

using enum EProfileApiMessage;

/// Every request that the service reads; profile_requests.dict names them too.
constexpr auto kTypes = MessageTypes(
    ChangeName, ConnectWithId, ChangeProfileIcon, SkipTutorial, ApplyTimeInGame, ApplyLaunchInGame,
    ApplyFreeSkinSelected, UpgradeWeaponModule, EquipWeapon, BuyWeapon, EquipWear, BuyWear, ProlongTempWeapon,
    BuyConsumable, OpenBox, AccelerateLootBox, BuySlot, AddBox, BuyBox, GetDailyReward, ActivatePromocode,
    ResetAllPerks, UpgradePerk, BuySkin, EquipSkin, ContractsClaim, ContractsClaimLine, ContractsReset, TasksClaim,
    TasksClaimDaily, TasksReset, MedalsClaim, SyncProfile, Validate, CheckTimers, GetLeaderboard, ClaimLeaderboard,
    ClaimReward, TryBuyMatchEnter, ClaimLineReward, X3CoinsForAd, RestoreTickets, RestoreEnergy, Friend_ChangeStatus,
    Friend_SendInvite, Friend_InviteToRoom, RunCheat);

struct Nobody final : ISender {
    Task<ApiResponse> Send(EChannel, MessageHeader, std::span<uint8_t>, int) override { return Answered(); }
    void SetReceiver(IReceiver*) override {}
};

/// Keeps nothing, and notes which stores of the profile a request has changed.
struct NotingStorage final : IProfileStorage {
    Task<> Load(PlayerProfile&, PublicId) override { co_return; }
    Task<> SaveStore(EStore store, const PlayerProfile&) override {
        Changed.insert(store);
        co_return;
    }

    std::set<EStore> Changed;
};

/// The store as the profile file holds it.
Bytes Saved(const PlayerProfile& profile, EStore store) {
    Bytes text(LZ4::kMaxRawLength);
    ConfigTextWriter out;
    out.StartMessage(text);
    profile.SaveSection(store, out);
    text.resize(out.WriteEnd(text, false));
    return text;
}

/// The service and a rich player, made once; each request meets the player as it was at the start.
class ServiceUnderFuzz final : public DesignDataTest {
public:
    ServiceUnderFuzz() {
        _wealthy.ChangePublicId(PublicId(1).ToString());
        _wealthy.SetupFreshProfile();
        _wealthy.StatsMut().SetXp(100'000);
        _wealthy.ResourcesMut().SoftMoneyMut(500'000);
        _wealthy.ResourcesMut().HardMoneyMut(50'000);
        _requests.ClientApi = &_replies;
        Reset();
        // The first request brings the player's timers up to date, which would otherwise change on every request.
        const uint8_t checkTimers[] = {static_cast<uint8_t>(CheckTimers)};
        FuzzedMessage::TryMake(checkTimers, kTypes, ENetworkEncoding::Binary, 1)->DeliverTo(_requests);
        Step();
        _storage.Changed.clear();
        _wealthy = _profile;
        Reset();
    }

    void Feed(std::span<const uint8_t> input) {
        const auto request = FuzzedMessage::TryMake(input, kTypes, ENetworkEncoding::Binary, 1);
        if (!request) return;
        request->DeliverTo(_requests);
        Step();
        Errors.Take("");
        // Saving and loading the whole profile costs a hundred requests, so only the stores that a request saved and
        // changed take the trip.
        if (_storage.Changed.empty()) return;
        for (const EStore store : std::exchange(_storage.Changed, {})) {
            if (!_profile.Differs(store, _wealthy)) continue;
            const Bytes text = Saved(_profile, store);
            ConfigTextReader in;  // reads from `text`
            in.Read(text);
            PlayerProfile().LoadSection(store, in);
        }
        Reset();
    }

private:
    void TestBody() override {}

    /// The player as it was, and a router that has seen no request, as the host makes one for each.
    void Reset() {
        _profile = _wealthy;
        _requests.Receiver = &_router.emplace(RequestContext(&_profile, &_replies, &_storage), nullptr);
    }

    PlayerProfile _wealthy;
    PlayerProfile _profile;
    NotingStorage _storage;
    Nobody _client;
    ProfileClientApiTranscoder<BinarySerializer> _replies{&_client, nullptr};
    std::optional<ProfileApiRouter> _router;
    ProfileApiTranscoder<BinarySerializer> _requests{nullptr, nullptr};
};

}  // namespace
}  // namespace lobby_service

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: it would outlive the statics that it uses.
    static auto* const volatile service = new lobby_service::ServiceUnderFuzz;
    service->Feed({data, size});
    return 0;
}
