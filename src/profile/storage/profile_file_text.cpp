/*
 * Turns a profile into file content in two steps, sections to text and text to secured bytes, and
 * Decode undoes the two in reverse.
 */
#include "profile/storage/profile_file_text.h"

#include "framework/config/config_text_reader.h"
#include "framework/config/config_text_writer.h"
#include "gamedata/storage/security.h"

namespace profile {

Bytes ProfileFileText::Encode(const PlayerProfile& profile) {
    return Security::Secure(Text(profile));
}

PlayerProfile ProfileFileText::Decode(Bytes file) {
    return FromText(TextOf(std::move(file)));
}

Bytes ProfileFileText::Text(const PlayerProfile& profile) {
    ConfigTextWriter out;
    for (const EStore store : PlayerProfile::kFileOrder) profile.SaveSection(store, out);
    const std::string text = out.Text();
    return {text.begin(), text.end()};
}

Bytes ProfileFileText::TextOf(Bytes file) {
    return Security::Unsecure(std::move(file));
}

PlayerProfile ProfileFileText::FromText(Bytes text) {
    ConfigTextReader in;  // reads from `text`
    in.Read(text);
    PlayerProfile profile;
    // Sections are read in the order in which Text wrote them. They go into a new local profile,
    // so an exception leaves the caller nothing half filled.
    for (const EStore store : PlayerProfile::kFileOrder) profile.LoadSection(store, in);
    return profile;
}

}  // namespace profile
