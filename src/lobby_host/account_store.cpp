#include "lobby_host/account_store.h"

#include "lobby_service/host/game.h"
#include "profile/storage/profile_storage_disk.h"

namespace lobby_host {
namespace {

constexpr std::string_view kSessionSeconds = "86400";
constexpr std::string_view kReceiptSeconds = "3600";
constexpr std::string_view kOnlineSeconds = "300";           // who asked within this long counts as online
constexpr uint64_t kPublicIdMask = (uint64_t{1} << 48) - 1;  // its text holds no more

std::string ProfileKey(PublicId player) {
    return "profile:" + std::to_string(player.Raw());
}

std::string StoredForm(const PlayerProfile& profile) {
    const Bytes bytes = ProfileStorageDisk::Encode(profile);
    return {bytes.begin(), bytes.end()};
}

PlayerProfile FreshProfile(PublicId player) {
    PlayerProfile profile;
    profile.ChangePublicId(player.ToString());
    profile.SetupFreshProfile();
    // The default name is the machine's, which here would be the host's.
    profile.InfoMut().Name = "Player-" + player.ToString().substr(0, PublicId::SepCharPosition);
    profile.StatsMut().Version = PlayerProfile::ProfileVersion;
    profile.MakeAsServerProfile();
    return profile;
}

}  // namespace

PublicId AccountStore::FindOrCreate(const ConnectionId& id) {
    return FindOrCreate(id, [](std::optional<PublicId>) { return true; }).value();
}

std::optional<PublicId> AccountStore::FindOrCreate(const ConnectionId& id,
                                                   const std::function<bool(std::optional<PublicId>)>& admit) {
    const std::string key = "account:" + Digest(id.EncodeToString());
    const std::optional<PublicId> known = ReadPlayer(key);
    if (!admit(known)) return std::nullopt;
    if (known) return known;
    _redis.Command({"SET", key, std::to_string(CreateProfile().Raw()), "NX"});
    return ReadPlayer(key).value();
}

PublicId AccountStore::CreateProfile() {
    while (true) {
        const PublicId player(lobby_service::Game::GenerateNewUid() & kPublicIdMask);
        if (_redis.Command({"SETNX", ProfileKey(player), StoredForm(FreshProfile(player))}).Integer == 1) return player;
    }
}

std::string AccountStore::OpenSession(PublicId player) {
    const std::string session = Guid::NewGuid().ToString("N");
    _redis.Command({"SETEX", "session:" + Digest(session), kSessionSeconds, std::to_string(player.Raw())});
    return session;
}

std::optional<PublicId> AccountStore::PlayerOf(const std::string& session) {
    return ReadPlayer("session:" + Digest(session));
}

int AccountStore::CountOnline(PublicId player) {
    constexpr std::string_view kScript =
        "local now = tonumber(redis.call('TIME')[1]) redis.call('ZADD', KEYS[1], now, ARGV[1]) "
        "redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - tonumber(ARGV[2])) return redis.call('ZCARD', KEYS[1])";
    return static_cast<int>(
        _redis.Command({"EVAL", kScript, "1", "online", std::to_string(player.Raw()), kOnlineSeconds}).Integer);
}

std::optional<PlayerProfile> AccountStore::Find(PublicId player) {
    const auto stored = _redis.Command({"GET", ProfileKey(player)}).Text;
    if (!stored) return std::nullopt;
    return ProfileStorageDisk::Decode(Bytes(stored->begin(), stored->end()));
}

std::optional<std::string> AccountStore::EarlierAnswer(const std::string& key) {
    return _redis.Command({"GET", "answer:" + key}).Text;
}

void AccountStore::Keep(const Receipt& receipt) {
    _redis.Command({"SETEX", "answer:" + receipt.Key, kReceiptSeconds, receipt.Answer});
}

void AccountStore::Commit(PublicId player, const PlayerProfile& profile, const Receipt& receipt) {
    constexpr std::string_view kScript =
        "redis.call('SET', KEYS[1], ARGV[1]) redis.call('SETEX', KEYS[2], ARGV[2], ARGV[3]) return 1";
    _redis.Command({"EVAL", kScript, "2", ProfileKey(player), "answer:" + receipt.Key, StoredForm(profile),
                    kReceiptSeconds, receipt.Answer});
}

Task<> AccountStore::Load(PlayerProfile& profile, PublicId pid) {
    profile = Find(pid).value();
    co_return;
}

std::string AccountStore::Digest(std::string_view credential) {
    return _redis.Command({"EVAL", "return redis.sha1hex(ARGV[1])", "0", credential}).Text.value();
}

std::optional<PublicId> AccountStore::ReadPlayer(const std::string& key) {
    const auto text = _redis.Command({"GET", key}).Text;
    return text ? std::optional(PublicId(std::stoull(*text))) : std::nullopt;
}

}  // namespace lobby_host
