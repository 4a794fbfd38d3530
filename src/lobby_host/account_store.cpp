/*
 * Keeps accounts, sessions, profiles and receipts under Redis keys, and guards each profile commit
 * with a version counter. A turn starts in Begin or BeginFor, whose script reads the earlier
 * answer, or else the profile and its version; the caller can work on the profile through Open and
 * EncodeChanged, and Commit writes only if that version still stands. Redis runs a script without
 * interleaving other commands, which makes the comparison and the write one step. Sign-in calls
 * block on _redis, while turns are awaited on _pipeline.
 */
#include "lobby_host/account_store.h"

#include <openssl/sha.h>

#include "engine/platform/deployment.h"
#include "gamedata/design_data.h"
#include "gamedata/runtime/game_core.h"
#include "gamedata/storage/security.h"
#include "lobby_service/host/game.h"
#include "profile/storage/profile_file_text.h"

namespace lobby_host {
namespace {

// Durations are text because they go to Redis as command arguments. This one is 24 hours from
// sign-in; reading a session does not extend it.
constexpr std::string_view kSessionSeconds = "86400";
// For an hour a repeated request finds its earlier answer; after that it would run as a new one.
constexpr std::string_view kReceiptSeconds = "3600";
constexpr std::string_view kOnlineSeconds = "300";  // who asked within this long counts as online
// A player's presence is noted again only after this long, so that most requests write nothing.
constexpr std::string_view kPresenceRefreshSeconds = "30";
constexpr uint64_t kPublicIdMask = (uint64_t{1} << 48) - 1;  // its text holds no more

// Shared by both ways into a turn: ARGV[1] is the receipt key. The answer comes first, as it spares the profile.
constexpr std::string_view kReadTurn = R"(
local function read_turn(player, answer_key, read_profile)
    local answer = redis.call('GET', answer_key)
    local profile, version = false, false
    if not answer and read_profile then
        profile = redis.call('GET', 'profile:' .. player)
        version = redis.call('GET', 'version:' .. player)
    end
    return {answer, profile, version}
end
)";

// KEYS[1] the session's key; ARGV: receipt prefix, receipt suffix, '1' to read the profile, online seconds, refresh
// seconds. Returns nothing for an unknown session, else {player, online, answer, profile, version}.
constexpr std::string_view kBegin = R"(
local player = redis.call('GET', KEYS[1])
if not player then return false end
local now = tonumber(redis.call('TIME')[1])
local seen = redis.call('ZSCORE', 'online', player)
if not seen or now - tonumber(seen) >= tonumber(ARGV[5]) then
    redis.call('ZADD', 'online', now, player)
    redis.call('ZREMRANGEBYSCORE', 'online', '-inf', now - tonumber(ARGV[4]))
end
local turn = read_turn(player, 'answer:' .. ARGV[1] .. ':' .. player .. ':' .. ARGV[2], ARGV[3] == '1')
return {player, redis.call('ZCARD', 'online'), turn[1], turn[2], turn[3]}
)";

// ARGV: the player, the receipt key. Returns {answer, profile, version}.
constexpr std::string_view kBeginFor = R"(
return read_turn(ARGV[1], 'answer:' .. ARGV[2], true)
)";

// KEYS: version, profile, receipt; ARGV: the version read, '1' to write the profile, the profile, receipt seconds,
// the answer. Returns 1 when done, 0 when the profile was written since it was read.
constexpr std::string_view kCommit = R"(
if redis.call('EXISTS', KEYS[3]) == 1 then return 1 end
if (redis.call('GET', KEYS[1]) or '0') ~= ARGV[1] then return 0 end
if ARGV[2] == '1' then
    redis.call('SET', KEYS[2], ARGV[3])
    redis.call('INCR', KEYS[1])
end
redis.call('SET', KEYS[3], ARGV[5], 'EX', ARGV[4])
return 1
)";

// KEYS[1] is a sorted set scored by last visit; ARGV: the player, online seconds. The time is
// Redis's own, so hosts with differing clocks agree. Adding a player again only moves the score,
// so nobody counts twice. At time 1000 with a window of 300, scores up to and including 700 are
// dropped.
constexpr std::string_view kCountOnline = R"(
local now = tonumber(redis.call('TIME')[1])
redis.call('ZADD', KEYS[1], now, ARGV[1])
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', now - tonumber(ARGV[2]))
return redis.call('ZCARD', KEYS[1])
)";

// The scripts build this key themselves from the decimal id, so the spelling here must match
// kReadTurn.
std::string ProfileKey(PublicId player) {
    return "profile:" + std::to_string(player.Raw());
}

// The counter is first created by a commit that writes the profile. Until then it is missing,
// which both TurnOf and kCommit read as "0".
std::string VersionKey(PublicId player) {
    return "version:" + std::to_string(player.Raw());
}

// Only builds the profile in memory; CreateProfile stores it. A configured level of 1 or less
// leaves the experience as SetupFreshProfile set it.
PlayerProfile FreshProfile(PublicId player) {
    PlayerProfile profile;
    profile.ChangePublicId(player.ToString());
    profile.SetupFreshProfile();
    // A test server may open its new players' career further on, where the larger matches are.
    if (const int level = Deployment::GetInt("FRESH_PROFILES_LEVEL"); level > 1)
        profile.StatsMut().SetXp(GameCore::Info().Levels().GetExperience(level));
    // The default name is the machine's, which here would be the host's.
    profile.InfoMut().Name = "Player-" + player.ToString().substr(0, PublicId::SepCharPosition);
    profile.StatsMut().Version = PlayerProfile::ProfileVersion;
    profile.MakeAsServerProfile();
    return profile;
}

/// Waits for a reply whose content says nothing more.
Task<> Acknowledged(Task<RedisReply> reply) {
    // The reply is awaited even though it is dropped, so that a failed command reaches whoever
    // awaits this task.
    static_cast<void>(co_await reply);
}

// The views own nothing. A temporary string passed in ends with the full statement, so the result
// must be used within that statement and not stored.
template <class... Texts>
std::array<std::string_view, sizeof...(Texts)> Views(const Texts&... texts) {
    return {std::string_view(texts)...};
}

}  // namespace

// The address is copied into _redis before it is moved into _pipeline; this holds because members
// are initialised in the order they are declared. kReadTurn is put in front of both turn scripts,
// as a local Lua function exists only within its own script.
AccountStore::AccountStore(RedisAddress address)
    : _redis(address),
      _pipeline(std::move(address)),
      _begin(std::string(kReadTurn) + std::string(kBegin)),
      _beginFor(std::string(kReadTurn) + std::string(kBeginFor)),
      _commit(std::string(kCommit)),
      _online(std::string(kCountOnline)) {}

std::optional<PublicId> AccountStore::FindAccount(const ConnectionId& id) {
    return ReadPlayer("account:" + Digest(id.EncodeToString()));
}

AccountStore::NewAccount AccountStore::CreateAccount(const ConnectionId& id) {
    const std::string key = "account:" + Digest(id.EncodeToString());
    // The profile is stored before the account key, so that the key never names a player whose
    // profile is still to be written.
    NewAccount made = CreateProfile();
    // Answers the player that another host stored meanwhile, if one did; nothing when this one was stored.
    const std::optional<std::string> earlier =
        _redis.Command({"SET", key, std::to_string(made.Player.Raw()), "NX", "GET"}).Text;
    // Another host won the race: its profile, not this one, is the player's.
    if (earlier) return {.Player = PublicId(std::stoull(*earlier)), .Profile = std::nullopt};
    return made;
}

// SETNX answers 1 only if the key was free. On 0 the id is already taken, so another is drawn and
// the existing profile stays untouched.
AccountStore::NewAccount AccountStore::CreateProfile() {
    while (true) {
        const PublicId player(lobby_service::Game::GenerateNewUid() & kPublicIdMask);
        PlayerProfile profile = FreshProfile(player);
        if (_redis.Command({"SETNX", ProfileKey(player), Encode(profile)}).Integer == 1) {
            return {.Player = player, .Profile = std::move(profile)};
        }
    }
}

// The caller gets the only plain copy of the session. Key and lifetime are set by one command, so
// no session can be left without an expiry. Earlier sessions of the player stay valid until their
// own expiry.
std::string AccountStore::OpenSession(PublicId player) {
    const std::string session = Guid::NewGuid().ToString("N");
    _redis.Command({"SETEX", "session:" + Digest(session), kSessionSeconds, std::to_string(player.Raw())});
    return session;
}

// The session is taken by value, so the coroutine owns it for as long as it is suspended. Unlike
// Begin, this does not note the player's presence.
Task<std::optional<PublicId>> AccountStore::PlayerOf(std::string session) {
    const RedisReply reply = co_await _pipeline.Command({"GET", "session:" + Digest(session)});
    co_return reply.Text ? std::optional(PublicId(std::stoull(*reply.Text))) : std::nullopt;
}

int AccountStore::CountOnline(PublicId player) {
    const std::string id = std::to_string(player.Raw());
    return static_cast<int>(_redis.Run(_online, Views("online"), Views(id, kOnlineSeconds)).Integer);
}

// Not a coroutine itself: the arguments are built while the caller's strings still live, and only
// the pending reply goes to ReadTurn. The script completes the receipt key, as the player is known
// only once the session is found: prefix a, player 7 and suffix b give answer:a:7:b. A later
// Commit must name the receipt a:7:b to match.
Task<std::optional<AccountStore::Turn>> AccountStore::Begin(const std::string& session, std::string_view receiptPrefix,
                                                            std::string_view receiptSuffix, bool readProfile) {
    const std::string key = "session:" + Digest(session);
    return ReadTurn(_pipeline.Run(
        _begin, Views(key),
        Views(receiptPrefix, receiptSuffix, readProfile ? "1" : "0", kOnlineSeconds, kPresenceRefreshSeconds)));
}

Task<std::optional<AccountStore::Turn>> AccountStore::ReadTurn(Task<RedisReply> pending) {
    const RedisReply reply = co_await pending;
    constexpr size_t kFields = 5;
    // An unknown session makes the script return false, which arrives as a nil reply without
    // values.
    if (reply.Values.size() != kFields || !reply.Values[0]) co_return std::nullopt;
    Turn turn = TurnOf(PublicId(std::stoull(*reply.Values[0])), reply, 2);
    turn.Online = static_cast<int>(std::stoll(reply.Values[1].value_or("0")));
    co_return turn;
}

// Needs no session and notes no presence. The profile is requested, but the script still skips it
// when an earlier answer exists.
Task<AccountStore::Turn> AccountStore::BeginFor(PublicId player, const std::string& receiptKey) {
    const std::string id = std::to_string(player.Raw());
    return ReadTurnFor(player, _pipeline.Run(_beginFor, {}, Views(id, receiptKey)));
}

Task<AccountStore::Turn> AccountStore::ReadTurnFor(PublicId player, Task<RedisReply> pending) {
    co_return TurnOf(player, co_await pending, 0);
}

// The turn's three fields start at first: index 2 after the player and count of kBegin, 0 for
// kBeginFor. A missing field still holds its place, as Lua's false becomes a nil entry. With an
// earlier answer the snapshot has no profile and version "0", which says nothing about what is
// stored.
AccountStore::Turn AccountStore::TurnOf(PublicId player, const RedisReply& reply, size_t first) {
    constexpr size_t kFields = 3;
    if (reply.Values.size() != first + kFields) throw RedisError("Redis answered a turn in a shape of its own");
    return {.Player = player,
            .Online = 0,
            .EarlierAnswer = reply.Values[first],
            .Profile = {.Stored = reply.Values[first + 1], .Version = reply.Values[first + 2].value_or("0")}};
}

std::optional<PlayerProfile> AccountStore::Find(PublicId player) {
    const auto stored = _redis.Command({"GET", ProfileKey(player)}).Text;
    if (!stored) return std::nullopt;
    // Copies the profile out of the shared entry, so the caller may change it freely.
    return _decoded.Decode(player, *stored)->Profile;
}

PlayerProfile AccountStore::Decode(const std::string& stored) {
    return ProfileFileText::Decode(Bytes(stored.begin(), stored.end()));
}

std::string AccountStore::Encode(const PlayerProfile& profile) {
    const Bytes bytes = ProfileFileText::Encode(profile);
    return {bytes.begin(), bytes.end()};
}

AccountStore::Opened AccountStore::Open(PublicId player, const std::string& stored) {
    std::shared_ptr<const DecodedProfile> before = _decoded.Decode(player, stored);
    // Initialisers run from left to right, so the profile is copied before the pointer to it is
    // moved away.
    return {.Profile = before->Profile, .Before = std::move(before)};
}

std::optional<std::string> AccountStore::EncodeChanged(const PlayerProfile& profile, const DecodedProfile& before) {
    // A profile equal in every store writes the same text, which spares writing it.
    const bool isSame = std::ranges::none_of(PlayerProfile::kFileOrder,
                                             [&](EStore store) { return profile.Differs(store, before.Profile); });
    if (isSame) return std::nullopt;
    const Bytes text = ProfileFileText::Text(profile);
    // Texts are compared instead of stored forms, because securing the same text twice gives
    // different bytes. This catches a profile that differs in memory but writes the same text.
    if (text == before.Text) return std::nullopt;
    const Bytes bytes = Security::Secure(text);
    return std::string(bytes.begin(), bytes.end());
}

// With version "4" read, the write goes through and makes it 5; if another request got there
// first, the counter no longer says 4 and the result is Stale. An unchanged profile still has its
// version checked, but only the receipt is written and the counter stays.
Task<AccountStore::ECommit> AccountStore::Commit(PublicId player, const Snapshot& read, const std::string& profile,
                                                 const Receipt& receipt) {
    // The comparison is byte for byte, so a caller with nothing changed must pass the snapshot's
    // own text; encoding again would count as a change.
    const bool isChanged = read.Stored != profile;
    return ReadCommit(
        _pipeline.Run(_commit, Views(VersionKey(player), ProfileKey(player), "answer:" + receipt.Key),
                      Views(read.Version, isChanged ? "1" : "0", profile, kReceiptSeconds, receipt.Answer)));
}

Task<AccountStore::ECommit> AccountStore::ReadCommit(Task<RedisReply> pending) {
    co_return (co_await pending).Integer == 1 ? ECommit::Done : ECommit::Stale;
}

// Checks no version and touches no profile. Unlike Commit, it replaces a receipt already under
// that key and restarts its hour.
Task<> AccountStore::Keep(const Receipt& receipt) {
    return Acknowledged(_pipeline.Command({"SETEX", "answer:" + receipt.Key, kReceiptSeconds, receipt.Answer}));
}

void AccountStore::Preload(PublicId player, std::optional<std::string> stored) {
    // There is room for one player only; a call without a profile still clears what an earlier one
    // left.
    _preloaded.reset();
    if (stored) _preloaded.emplace(player, std::move(*stored));
}

Task<> AccountStore::Load(PlayerProfile& profile, PublicId pid) {
    // The slot is emptied whichever player is asked for, so a preloaded text serves one Load at
    // most and cannot turn up later, when it may be outdated.
    if (auto preloaded = std::exchange(_preloaded, std::nullopt); preloaded && preloaded->first == pid) {
        profile = _decoded.Decode(pid, preloaded->second)->Profile;
    } else {
        // A player without a stored profile makes value() throw.
        profile = Find(pid).value();
    }
    co_return;
}

// Gives the SHA-1 as 40 lowercase hex digits, high half of each byte first: 0x3C becomes "3c".
// Account and session keys are built from this text, so changing its form would leave the existing
// keys unfound.
std::string AccountStore::Digest(std::string_view credential) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(credential.data()), credential.size(), digest.data());
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

// The value must be a decimal id, as CreateAccount writes it; text that does not start with a
// number makes stoull throw.
std::optional<PublicId> AccountStore::ReadPlayer(const std::string& key) {
    const auto text = _redis.Command({"GET", key}).Text;
    return text ? std::optional(PublicId(std::stoull(*text))) : std::nullopt;
}

}  // namespace lobby_host
