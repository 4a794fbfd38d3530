// A client may send the profile service anything, and the service must still be able to save what it holds.

#include "lobby_service/messages/profile_api_transcoder.h"
#include "profile/requests/profile_api_router.h"
#include "profile/storage/profile_storage_disk.h"
#include "support/gamedata/design_data_test.h"

namespace lobby_service {
namespace {

struct Nobody final : ISender {
    Task<ApiResponse> Send(EChannel, MessageHeader, std::span<uint8_t>, int) override { return Answered(); }
    void SetReceiver(IReceiver*) override {}
};

class ServiceUnderFuzz final : public DesignDataTest {
public:
    ServiceUnderFuzz() {
        _wealthy.ChangePublicId(PublicId(1).ToString());
        _wealthy.SetupFreshProfile();
        _wealthy.StatsMut().SetXp(100'000);
        _wealthy.ResourcesMut().SetSoftMoney(500'000);
        _wealthy.ResourcesMut().SetHardMoney(50'000);
        _requests.ClientApi = &_replies;
    }

    void Feed(uint8_t type, std::span<const uint8_t> body) {
        _profile = _wealthy;
        const auto header = MessageHeader::Make(type, ENetworkEncoding::Binary, static_cast<int>(body.size()), 1);
        _requests.Receive(header, body, 0);
        Step();
        Errors.Take("");
        ProfileStorageDisk::Decode(ProfileStorageDisk::Encode(_profile));
    }

private:
    void TestBody() override {}

    PlayerProfile _wealthy;
    PlayerProfile _profile;
    ProfileStorageNull _storage;
    Nobody _client;
    ProfileClientApiTranscoder<BinarySerializer> _replies{&_client, nullptr};
    ProfileApiRouter _router{{&_profile, &_replies, &_storage}, nullptr};
    ProfileApiTranscoder<BinarySerializer> _requests{nullptr, &_router};
};

}  // namespace
}  // namespace lobby_service

/// The first byte is the request's type, the rest its body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: it would outlive the statics that it uses.
    static auto* const volatile service = new lobby_service::ServiceUnderFuzz;
    if (size > 0 && size <= framework::MessageHeader::kMaxBodySize) service->Feed(data[0], {data + 1, size - 1});
    return 0;
}
