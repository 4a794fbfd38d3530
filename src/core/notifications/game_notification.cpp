/*
 * Packs notifications into bytes and unpacks them again. The writer and the reader mirror each
 * other: version, count, then for each notification its id, the texts in the order of
 * kStoredTexts, the data pairs, the badge and the delivery time. A change of order or width on one
 * side must therefore be made on the other. Numbers are copied as they lie in memory. Scheduled is
 * not stored and reads back as false.
 */
#include "core/notifications/game_notification.h"

#include <cstring>

#include "engine/text/strings.h"

namespace core {
namespace {

constexpr uint8_t kFileVersion = 0;
// A text's length is written seven bits to a byte, the low ones first.
constexpr int kLengthBits = 7;
constexpr uint8_t kMoreFollows = 1 << kLengthBits;

constexpr std::array kStoredTexts{&GameNotification::Title, &GameNotification::Body,      &GameNotification::Subtitle,
                                  &GameNotification::Group, &GameNotification::SmallIcon, &GameNotification::LargeIcon};

struct NotificationWriter {
    template <class Number>
    void Write(Number number) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&number);
        File.insert(File.end(), bytes, bytes + sizeof number);
    }
    void Write(std::optional<int32_t> number) {
        Write<uint8_t>(number.has_value());
        if (number) Write(*number);
    }
    void Write(const std::string& text) {
        size_t length = text.size();
        // The cast to a byte drops the bits above the eighth. A length of 300 gives 300 | 128, cut
        // to 172, then 300 >> 7 = 2, so the bytes are 172 and 2; ReadText restores 44 + (2 << 7) =
        // 300.
        for (; length >= kMoreFollows; length >>= kLengthBits) Write<uint8_t>(length | kMoreFollows);
        Write<uint8_t>(length);
        File.insert(File.end(), text.begin(), text.end());
    }

    Bytes File;
};

struct NotificationReader {
    std::span<const uint8_t> Take(size_t count) {
        // Checked before the cut, so a damaged length ends in the exception that
        // DecodeNotifications catches, not in a read past the end.
        if (count > Rest.size()) throw std::out_of_range("The file ends early");
        return std::exchange(Rest, Rest.subspan(count)).first(count);
    }
    template <class Number>
    Number Read() {
        Number number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }
    std::optional<int32_t> ReadOptional() { return Read<uint8_t>() ? std::optional(Read<int32_t>()) : std::nullopt; }
    std::string ReadText() {
        size_t length = 0;
        // At most five bytes, with shifts of 0, 7, 14, 21 and 28.
        for (int shift = 0; shift < 32; shift += kLengthBits) {
            const auto byte = Read<uint8_t>();
            length |= static_cast<size_t>(byte & ~kMoreFollows) << shift;
            if (!(byte & kMoreFollows)) return std::string(AsText(Take(length)));
        }
        throw std::out_of_range("A length has no end");
    }

    std::span<const uint8_t> Rest;
};

}  // namespace

Bytes EncodeNotifications(std::span<const GameNotification> notifications) {
    NotificationWriter out;
    out.Write(kFileVersion);
    out.Write<int32_t>(notifications.size());
    for (const GameNotification& notification : notifications) {
        out.Write(notification.Id);
        for (const auto text : kStoredTexts) out.Write(notification.*text);
        out.Write<int32_t>(notification.Data.size());
        for (const auto& [key, value] : notification.Data) {
            out.Write(key);
            out.Write(value);
        }
        out.Write(notification.BadgeNumber);
        // No flag marks a missing time, so a decoded notification has its DeliveryTime set in any
        // case.
        out.Write(notification.DeliveryTime.value_or(DateTime()).Ticks());
    }
    return out.File;
}

std::vector<GameNotification> DecodeNotifications(std::span<const uint8_t> file) try {
    NotificationReader in{file};
    std::vector<GameNotification> notifications;
    in.Take(sizeof kFileVersion);
    for (auto count = in.Read<uint32_t>(); count > 0; --count) {
        GameNotification& notification = notifications.emplace_back();
        notification.Id = in.ReadOptional();
        for (const auto text : kStoredTexts) notification.*text = in.ReadText();
        for (auto pairs = in.Read<uint32_t>(); pairs > 0; --pairs) {
            // The key needs its own statement: in a single assignment the right side, here the
            // value, would be read first.
            const std::string key = in.ReadText();
            notification.Data[key] = in.ReadText();
        }
        notification.BadgeNumber = in.ReadOptional();
        notification.DeliveryTime = DateTime(in.Read<int64_t>(), DateTimeKind::Local);
    }
    return notifications;
} catch (const std::out_of_range&) {
    // Also drops the notifications that were read before the damage. An empty input ends here too,
    // at the version byte.
    return {};
}

}  // namespace core
