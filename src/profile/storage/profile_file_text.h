#pragma once

#include "profile/player/player_profile.h"

namespace profile {

/// The profile file's content, made and read by the configuration text writer and reader, which build no tree: the
/// lobby host turns a profile into its stored form and back on every request. It gives the same text and the same
/// profile as the disk storage's serializer; the profile file's fuzz target compares the two.
class ProfileFileText {
public:
    /// The file's content for a profile. Throws when it would not fit the format's 64 KiB.
    static Bytes Encode(const PlayerProfile& profile);
    /// The profile in a file's content, whatever its version. Throws when it is damaged.
    static PlayerProfile Decode(Bytes file);
    /// The configuration text that Encode puts in the container. Two encodings of one profile differ in the
    /// container's key, but their texts are equal.
    static Bytes Text(const PlayerProfile& profile);
    /// The text in a file's content. Throws when it is damaged.
    static Bytes TextOf(Bytes file);
    /// The profile in a text, as Decode reads it. A text that fails halfway changes no store.
    static PlayerProfile FromText(Bytes text);
};

}  // namespace profile
